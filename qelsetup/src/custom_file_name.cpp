// EnterCustomFilespec: the file name the shell offers as its default custom filespec.
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "qelsetup/setting_choosers.h"
#include "qelsetup/settings_panel.h"
#include "typed_entry.h"

namespace qelsetup {

void EnterCustomFilespec(std::string& custom_filespec, int item) {
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  PointAtRow(item, 1);
  std::string typed = ReadTypedEntry("ENTER DEFAULT CUSTOM FILENAME.WFS: ", 12);
  if (!typed.empty()) {
    // VORB.CNF holds the filespec between double quotes and has no way to escape one.
    if (typed.find('"') == std::string::npos && console::ValidFileName(typed) == -1) {
      custom_filespec = UpperCase(typed);
      if (!custom_filespec.ends_with("WFS")) {
        console::MessageBox("VORB DIALOG: FYI",
                            "ONLY THE EXTENTION .WFS IS PICKED UP IN VORB'S SCROLL BOX.", 10, 11, 5,
                            0, console::MakeAttribute(15, 3), console::MakeAttribute(0, 3));
      }
    } else {
      ShowInvalidEntry("   INVALID FILESPEC   ");
    }
  }
  console::RestoreScreen(saved);
}

}  // namespace qelsetup
