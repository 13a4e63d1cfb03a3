// ZOBRIK from its first start to its end in a real terminal, on archives made by Info-ZIP zip: the
// first start makes the work directory, the archive list is sorted, an archive with a 5-byte
// member and a long member name is listed and tagged, the action menu comes, Esc lists the
// archive again untagged, and EXIT ends the program with the terminal restored and no work file
// left.
#include "zobrik_tmux.h"

#include <filesystem>

#include "host_files.h"

namespace zobrik {
namespace {

namespace fs = std::filesystem;
using terminal_testing::ShellQuote;

constexpr char kLongName[] = "A member name longer than fifteen.txt";

class ZobrikStartInTmux : public ZobrikInTmux {
 protected:
  // BETA.ZIP comes before alpha.zip in directory order (host name bytes); the list sorts them.
  ZobrikStartInTmux() {
    Shell(
        "mkdir -p src && cd src && printf 'tiny\\n' > tiny.txt && "
        "printf 'read me\\n' > readme.txt && printf 'a long one\\n' > " +
        ShellQuote(kLongName) + " && : > empty.txt && zip -q ../user/alpha.zip tiny.txt " +
        "readme.txt empty.txt " + ShellQuote(kLongName) + " && zip -q ../user/BETA.ZIP readme.txt");
  }
};

TEST_F(ZobrikStartInTmux, FirstStartTagActionMenuRetagAndExit) {
  StartZobrik();
  ASSERT_TRUE(WaitForText("Work directory not found.  Creating one now . . ."));
  ASSERT_TRUE(WaitForText("Work directory created.  Installation complete."));
  EXPECT_TRUE(fs::is_directory(work_directory()));

  ASSERT_TRUE(WaitForText("[ENTER] TO SELECT FILE")) << Screen();
  EXPECT_TRUE(WaitForRow(6, "ALPHA.ZIP")) << Screen();
  EXPECT_TRUE(WaitForRow(7, "BETA.ZIP")) << Screen();

  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForText("CONTENTS OF ZIP FILE")) << Screen();
  // Sorted by the first six characters; the empty member left out, the 5-byte one listed.
  EXPECT_TRUE(WaitForRow(8, "A member name l")) << Screen();
  EXPECT_TRUE(WaitForRow(9, "readme.txt")) << Screen();
  EXPECT_TRUE(WaitForRow(10, "tiny.txt")) << Screen();
  EXPECT_TRUE(WaitForRow(11, "\u255a")) << Screen();  // the frame's bottom

  for (const char* key : {"Space", "Down", "Down", "Space", "F1"}) tmux_->SendKey(key);
  ASSERT_TRUE(WaitForText("View tagged files using LIST.")) << Screen();
  EXPECT_EQ(testing_support::ReadWholeFile(bin() / "ZBLST$.LS$"),
            std::string(kLongName) + "\r\ntiny.txt\r\n");

  tmux_->SendKey("Escape");
  ASSERT_TRUE(WaitForText("CONTENTS OF ZIP FILE")) << Screen();
  ASSERT_TRUE(WaitForRow(11, "\u255a")) << Screen();  // drawn down to the frame's bottom
  EXPECT_FALSE(ScreenHas("\u00bb")) << Screen();

  tmux_->SendKey("Space");
  tmux_->SendKey("Enter");
  ASSERT_TRUE(WaitForText("View tagged files using LIST.")) << Screen();
  tmux_->SendText("x");
  ASSERT_TRUE(WaitForText("EXIT ZOBRIK?")) << Screen();
  tmux_->SendKey("Enter");
  EXPECT_EQ(WaitForEnd(), "0\n") << Screen();
  EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
  EXPECT_TRUE(WaitForText("THANK YOU FOR USING ZOBRIK."));

  // No work file behind: the list file, the batch file, the reports; the work directory stays.
  for (const fs::path& file : {bin() / "ZBLST$.LS$", work() / "ZB$T$.BAT", work() / "$qrt$.err",
                               work() / "$$S$L.S$S", work_directory() / "$SZBLST$.$Z$"})
    EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::is_empty(work_directory()));
}

}  // namespace
}  // namespace zobrik
