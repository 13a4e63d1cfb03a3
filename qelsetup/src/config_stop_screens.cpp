/*
 * Shows the full-screen stop message for a VORB.CNF that cannot be read or written, then ends the
 * program. Each public function clears the screen under its heading, prints the file's path, the
 * cause and how to recover, and finishes in EndScreen. EndScreen restores the colour, closes every
 * open file and ends with code 0, so neither caller ever gets control back.
 */
#include "qelsetup/config_stop_screens.h"

#include <string>

#include "console/basic_console.h"
#include "console/basic_files.h"
#include "platform/program_end.h"

namespace qelsetup {
namespace {

// Only the ASCII letters a to z change; every other byte passes through as it is.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

void StartScreen(std::string_view heading) {
  console::Color(15, 0);
  console::Cls();
  console::PrintLine(heading);
  console::PrintLine();
}

[[noreturn]] void EndScreen() {
  console::Color(7, 0);
  console::CloseAllFiles();
  platform::EndProgram(0);
}

// read.item is the item where reading stopped. With kEndsEarly at item 7 the text says "AFTER 6".
// The default covers kNotANumber and any other code.
std::string WhatIsWrong(const ConfigRead& read) {
  const std::string setting = "SETTING " + std::to_string(read.item);
  switch (read.error) {
    case ConfigReadError::kEndsEarly:
      return "IT ENDS BEFORE ITS NINTH SETTING (AFTER " + std::to_string(read.item - 1) + ").";
    case ConfigReadError::kNumberOutOfRange: return setting + " IS A NUMBER OUTSIDE -32768..32767.";
    default: return setting + " SHOULD BE A NUMBER AND IS NOT.";
  }
}

}  // namespace

void StopUnreadableConfig(std::string_view path, const ConfigRead& read) {
  StartScreen(" -- VORB.CNF CANNOT BE READ --");
  console::PrintLine("   " + std::string(path));
  console::PrintLine("   " + WhatIsWrong(read));
  console::PrintLine();
  console::PrintLine("   QELSETUP HAS NOT USED OR CHANGED THE FILE.");
  console::PrintLine("   TO RECOVER: ERASE VORB.CNF AND RUN QELSETUP AGAIN.");
  console::PrintLine("   IT THEN CREATES A NEW VORB.CNF WITH THE DEFAULT SETTINGS.");
  EndScreen();
}

void StopUnwrittenConfig(std::string_view path, platform::DosError error, bool saving) {
  StartScreen(saving ? " -- VORB.CNF COULD NOT BE SAVED --"
                     : " -- VORB.CNF COULD NOT BE CREATED --");
  console::PrintLine("   " + std::string(path));
  // The DOS message is upper-cased to match the rest of this all-capitals screen and given a
  // closing full stop.
  console::PrintLine("   " + Upper(platform::DosErrorMessage(error)) + ".");
  console::PrintLine();
  // saving is true when WriteConfig calls and false when CreateConfig calls, so only a save claims
  // the earlier file is still there.
  if (saving) {
    console::PrintLine("   THE FILE IS AS IT WAS BEFORE; THE NEW SETTINGS WERE NOT SAVED.");
  } else {
    console::PrintLine("   NO FILE WAS WRITTEN.");
  }
  console::PrintLine("   TO RECOVER: FREE SOME DISK SPACE, MAKE SURE VORB.CNF AND ITS");
  console::PrintLine("   DIRECTORY MAY BE WRITTEN, AND RUN QELSETUP AGAIN.");
  EndScreen();
}

}  // namespace qelsetup
