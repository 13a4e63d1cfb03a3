// The base of every in-process screen test: a headless PC installed for the test's lifetime. A key
// script that runs out while the program still waits fails the test at once, with the screen.
#pragma once

#include <gtest/gtest.h>

#include "console/basic_console.h"
#include "console/toolkit.h"
#include "platform/headless_pc.h"
#include "screen_text.h"

namespace testing_support {

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  platform::VideoMemory& video() { return machine_.video(); }
  platform::ScriptedKeyboard& keys() { return machine_.keys(); }
  platform::FakeClock& clock() { return machine_.clock(); }
  platform::RecordingSpeaker& speaker() { return machine_.speaker(); }
  platform::Pc& pc() { return machine_.pc(); }
  // Plays the command interpreter's children (installed as pc().runner).
  platform::ScriptedChildRunner& runner() { return machine_.runner(); }

  std::string Row(int row, int from = 1, int to = 80) { return RowText(video(), row, from, to); }
  int Attr(int row, int col) { return AttrAt(video(), row, col); }
  std::string Screen() { return DumpScreen(video()); }

  // Types an extended key (scan code) into the script.
  void TypeScan(uint8_t scan) { keys().Type(platform::Key::Extended(scan)); }

 private:
  platform::HeadlessPc machine_;
  platform::PcScope scope_;
};

}  // namespace testing_support
