// Printing the mailer form on LPT1.
#include "qelsetup/mailer_form.h"

#include <gtest/gtest.h>

#include "setup_test.h"

namespace qelsetup {
namespace {

using platform::Key;
namespace scan = platform::scan;

using namespace test_keys;

// Keeps the size of every write, to see the chunks the form is copied in.
class ChunkPrinter : public platform::RecordingPrinter {
 public:
  platform::DosError Write(std::string_view bytes) override {
    chunks_.push_back(bytes.size());
    return RecordingPrinter::Write(bytes);
  }
  std::vector<size_t> chunks_;
};

class MailerFormTest : public SetupDriveTest {
 protected:
  MailerFormTest() { MakeHostDirectory("util"); }
  void Print() { PrintMailerForm("C", "C:\\UTIL\\"); }
  static std::string Form(size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 7 % 256);
    return bytes;
  }
};

TEST_F(MailerFormTest, TheFormGoesToTheFilePortByteForByte) {
  for (size_t size : {10000u, 4096u}) {
    std::string form = Form(size);
    form.replace(0, 4, "A\r\n\x1a");  // line ends and an end-of-file byte pass unchanged
    WriteHostFile("util/QELREG.FRM", form);
    keys().Type(kEnter);  // CONTINUE
    std::string before = PrinterOutput();
    Print();
    EXPECT_EQ(PrinterOutput().substr(before.size()), form) << size;
  }
}

TEST_F(MailerFormTest, TheFormIsCopiedIn4096ByteChunks) {
  struct Case {
    size_t size;
    std::vector<size_t> chunks;
  };
  const Case cases[] = {{10000, {4096, 4096, 1808}}, {4096, {4096}}, {1, {1}}};
  for (const auto& c : cases) {
    ChunkPrinter chunk_printer;
    pc().printer = &chunk_printer;
    WriteHostFile("util/QELREG.FRM", Form(c.size));
    keys().Type(kEnter);
    Print();
    EXPECT_EQ(chunk_printer.chunks_, c.chunks) << c.size;
    EXPECT_EQ(chunk_printer.printed(), Form(c.size));
    EXPECT_EQ(chunk_printer.initializations(), 1);
  }
}

TEST_F(MailerFormTest, AbortTouchesNeitherPrinterNorForm) {
  WriteHostFile("util/QELREG.FRM", "form");
  for (std::vector<Key> answer : {std::vector<Key>{kDown, kEnter}, std::vector<Key>{kEsc}}) {
    platform::RecordingPrinter recording;
    pc().printer = &recording;
    for (Key key : answer) keys().Type(key);
    recorder_.Clear();
    Print();
    EXPECT_TRUE(WasShownOnRow("VORB CAN ONLY PRINT TO LPT1:", 10));
    EXPECT_TRUE(WasShownOnRow("CONTINUE", 11));
    EXPECT_TRUE(WasShownOnRow("ABORT", 12));
    EXPECT_EQ(recording.initializations(), 0);
    EXPECT_EQ(recording.printed(), "");
  }
}

TEST_F(MailerFormTest, AMissingFormIsReportedBeforeThePrinterIsTouched) {
  platform::RecordingPrinter recording;
  pc().printer = &recording;
  keys().Type(kEnter);
  Print();
  EXPECT_TRUE(WasShown("CANNOT LOCATE QELREG.FRM FILE", 10, 10));
  EXPECT_EQ(AttrWhenShown("CANNOT LOCATE QELREG.FRM FILE", 10, 10, 10, 10), 62);
  EXPECT_EQ(AttrWhenShown("CANNOT LOCATE QELREG.FRM FILE", 10, 10, 8, 10), 49);
  EXPECT_EQ(clock().waits(), std::vector<double>{54});
  EXPECT_EQ(speaker().tones().front(), (platform::Tone{500, 2}));
  EXPECT_EQ(recording.initializations(), 0);
}

TEST_F(MailerFormTest, AReadyPrinterIsInitialisedOnceAfterTheNote) {
  platform::RecordingPrinter recording;
  pc().printer = &recording;
  EXPECT_EQ(ReadyPrinter(1), -1);
  EXPECT_EQ(recording.initializations(), 1);
  EXPECT_EQ(AttrWhenShown("INITIALIZING PRINTER", 3, 4, 3, 4), 62);
  EXPECT_EQ(AttrWhenShown("INITIALIZING PRINTER", 3, 4, 1, 1), 49);
  EXPECT_EQ(clock().waits(), (std::vector<double>{18, 36}));
  EXPECT_TRUE(speaker().tones().empty());
}

TEST_F(MailerFormTest, AnUnconfiguredPrinterIsAskedAboutAndRetried) {
  platform::PortPrinter unconfigured("");
  pc().printer = &unconfigured;
  WriteHostFile("util/QELREG.FRM", "form");
  keys().Type(kEnter);  // CONTINUE
  keys().Type(kEnter);  // RETRY LPT1:
  keys().Type(kEsc);    // then give up
  Print();
  EXPECT_TRUE(WasShownOnRow("PRINTER LPT1: NOT READY.", 10));
  EXPECT_TRUE(WasShownOnRow("RETRY LPT1:", 11));
  // Every try shows the note, initialises and waits two seconds.
  EXPECT_EQ(clock().waits(), (std::vector<double>{18, 36, 18, 36}));
  EXPECT_EQ(PrinterOutput(), "");
}

// A port that fails during the job is asked about like one that is not ready: a command that
// cannot start, one that ends with an error, a file whose writes fail.
TEST_F(MailerFormTest, AJobThePortFailsAsksAsForAnUnreadyPort) {
  WriteHostFile("util/QELREG.FRM", Form(10000));
  for (const char* target : {"|exit 3", "|vorb-no-such-printer-command", "/dev/full"}) {
    platform::PortPrinter port(target);
    pc().printer = &port;
    keys().Type(kEnter);  // CONTINUE
    keys().Type(kEsc);    // ABORT at the question
    recorder_.Clear();
    clock().ClearWaits();
    Print();
    EXPECT_TRUE(WasShownOnRow("PRINTER LPT1: NOT READY.", 10)) << target;
    EXPECT_TRUE(WasShownOnRow("RETRY LPT1:", 11)) << target;
    // The printer was ready when tested: the question comes after one try.
    EXPECT_EQ(clock().waits(), (std::vector<double>{18, 36})) << target;
  }
}

// Fails its first job after taking part of it; the retry prints the whole form again.
class FailingOncePrinter : public platform::RecordingPrinter {
 public:
  platform::DosError EndJob() override {
    RecordingPrinter::EndJob();
    if (failed_) return platform::DosError::kNone;
    failed_ = true;
    lost_ = printed();
    return platform::DosError::kWriteFault;
  }
  bool failed_ = false;
  std::string lost_;
};

TEST_F(MailerFormTest, ARetryAfterAFailedJobPrintsTheWholeFormAgain) {
  WriteHostFile("util/QELREG.FRM", "form");
  FailingOncePrinter port;
  pc().printer = &port;
  keys().Type(kEnter);  // CONTINUE
  keys().Type(kEnter);  // RETRY LPT1: after the failed job
  Print();
  EXPECT_EQ(port.lost_, "form");
  EXPECT_EQ(port.printed(), "formform");
  EXPECT_EQ(port.jobs(), 2);
  EXPECT_EQ(port.initializations(), 2);
}

}  // namespace
}  // namespace qelsetup
