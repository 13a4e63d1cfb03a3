// LPT1: a file port and a command port, and when the port is ready.
#include "platform/printer.h"

#include <filesystem>
#include <fstream>

#include "console/disk_operations.h"
#include "temp_drive_test.h"

namespace {

using testing_support::TempDriveTest;

class PrinterPort : public TempDriveTest {
 protected:
  // The lines are cut to exactly 10000 bytes, then a NUL and a Ctrl-Z are placed mid-file. Any
  // port that stopped at either byte would deliver less than the whole.
  std::string TenThousandBytes() {
    std::string bytes;
    for (int i = 0; bytes.size() < 10000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    bytes.resize(10000);
    bytes[5000] = '\0';
    bytes[5001] = '\x1a';
    return bytes;
  }
};

// PrinterReady gives -1 for a ready port, and InitPrinter gives status 0x90. The 4096-byte buffer
// is smaller than the file. A second job appends to the port file rather than replacing it.
TEST_F(PrinterPort, PrintFileArrivesWholeInAFilePortAndIsAppended) {
  std::string form = TenThousandBytes();
  WriteHostFile("qelreg.frm", form);
  std::string buffer(4096, ' ');
  EXPECT_EQ(console::PrinterReady(1), -1);
  EXPECT_EQ(console::InitPrinter(1), 0x90);
  ASSERT_EQ(console::PrintFile("QELREG.FRM", buffer), 0);
  EXPECT_EQ(PrinterOutput(), form);
  ASSERT_EQ(console::PrintFile("QELREG.FRM", buffer), 0);
  EXPECT_EQ(PrinterOutput(), form + form);
  EXPECT_NE(console::PrintFile("NONE.FRM", buffer), 0);
}

TEST_F(PrinterPort, PrintFileArrivesWholeThroughACommand) {
  std::string form = TenThousandBytes();
  WriteHostFile("qelreg.frm", form);
  std::string piped = outside() + "/piped.out";
  // A target starting with '|' is a command. Its own standard output ("noise") must not reach the
  // piped file.
  platform::PortPrinter command("|cat > '" + piped + "'; echo noise");
  pc().printer = &command;
  std::string buffer(4096, ' ');
  EXPECT_EQ(console::PrinterReady(1), -1);
  ASSERT_EQ(console::PrintFile("QELREG.FRM", buffer), 0);
  // PrintFile returns after the command has ended, so its output is complete now.
  std::ifstream in(piped, std::ios::binary);
  std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(received, form);

  // cat takes all the data, yet the command's exit code of 3 still makes PrintFile report failure.
  platform::PortPrinter failing("|cat > /dev/null; exit 3");
  pc().printer = &failing;
  EXPECT_NE(console::PrintFile("QELREG.FRM", buffer), 0);
  // The local port ends with this test, so the fixture's printer is put back.
  pc().printer = &printer();
}

TEST_F(PrinterPort, ReadyOnlyWhenConfiguredAndWritable) {
  WriteHostFile("plain.txt", "");
  struct Case {
    std::string target;
    int status;
  };
  // 0x90 means ready. 0x30 means nothing is configured, including a '|' followed only by blanks.
  // 0x08 means the file cannot be created.
  const Case cases[] = {
      {outside() + "/new.prn", 0x90},  // created on the first job
      {"/dev/null", 0x90},
      {"|lp", 0x90},
      {"", 0x30},  // not configured
      {"|  ", 0x30},
      {outside() + "/missing folder/lpt1.prn", 0x08},
      // Under a regular file: no one can create it, root included.
      {root() + "/plain.txt/lpt1.prn", 0x08},
  };
  std::string buffer(512, ' ');
  for (const Case& c : cases) {
    platform::PortPrinter port(c.target);
    pc().printer = &port;
    EXPECT_EQ(console::InitPrinter(1), c.status) << c.target;
    EXPECT_EQ(console::PrinterReady(1), c.status == 0x90 ? -1 : 0) << c.target;
    EXPECT_EQ(console::PrinterReady(2), 0) << "only LPT1 exists";
  }
  pc().printer = &printer();
  // Querying the status of an unwritten file port must not create it.
  EXPECT_FALSE(std::filesystem::exists(outside() + "/new.prn")) << "asking made no file";
}

TEST_F(PrinterPort, NotReadyPortPrintsNothing) {
  WriteHostFile("qelreg.frm", "form");
  platform::PortPrinter port(root() + "/qelreg.frm/lpt1.prn");
  pc().printer = &port;
  std::string buffer(4096, ' ');
  EXPECT_NE(console::PrintFile("QELREG.FRM", buffer), 0);
  pc().printer = &printer();
}

}  // namespace
