/*
 * Exercises the scripted keyboard's three queues (keys typed for Wait, type-ahead for Poll, and
 * keys pushed back), the handler run when the script is empty, the Inkey string of keys with
 * Alt-letter scan codes, and the real clock's wait counted in ticks.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/key.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

TEST(ScriptedKeyboard, TypedKeysArriveOnlyWhenWaitedForAndTypeAheadIsPending) {
  ScriptedKeyboard keys;
  keys.Type("ab");
  keys.TypeAhead(Key::Extended(scan::kF1));
  EXPECT_EQ(keys.Poll(), Key::Extended(scan::kF1));
  EXPECT_EQ(keys.Poll(), std::nullopt) << "scripted keys are typed only when the program waits";
  EXPECT_EQ(keys.Wait(), Key::Char('a'));
  EXPECT_EQ(keys.Wait(), Key::Char('b'));
}

TEST(ScriptedKeyboard, RunningOutWhileWaitingEndsAtOnceThroughTheHandler) {
  ScriptedKeyboard keys;
  bool reported = false;
  keys.OnExhausted([&] { reported = true; });
  EXPECT_THROW(keys.Wait(), KeyScriptExhausted);
  EXPECT_TRUE(reported);
}

// Keys a child left unread come back ahead of everything typed since, in the order typed.
TEST(Keyboard, KeysPushedBackComeFirstInTheirOrder) {
  ScriptedKeyboard keys;
  keys.Type("c");
  keys.TypeAhead(Key::Char('b'));
  keys.PushBack({Key::Char(27), Key::Char('a')});
  keys.PushBack({Key::Extended(scan::kUp)});  // given back later, typed earlier
  // remaining counts all three queues: two pushed-back groups holding three keys, one type-ahead
  // key and one typed key.
  EXPECT_EQ(keys.remaining(), 5u);
  EXPECT_EQ(keys.Poll(), Key::Extended(scan::kUp));
  // Wait also takes pushed-back keys before the script, so nothing typed is used while they
  // remain.
  EXPECT_EQ(keys.Wait(), Key::Char(27));
  EXPECT_EQ(keys.Poll(), Key::Char('a'));
  EXPECT_EQ(keys.Poll(), Key::Char('b'));
  EXPECT_EQ(keys.Wait(), Key::Char('c'));
}

TEST(Key, InkeyFormAndAltLetterScanCodes) {
  EXPECT_EQ(Key::Char(13).Inkey(), "\r");
  // An extended key reads as two bytes, a NUL and then the scan code as a character.
  EXPECT_EQ(Key::Extended(72).Inkey(), std::string({'\0', 'H'}));
  // Case does not matter, and a non-letter gives 0.
  const std::pair<char, int> alt[] = {{'q', 16}, {'P', 25}, {'a', 30}, {'l', 38},
                                      {'z', 44}, {'x', 45}, {'M', 50}, {'1', 0}};
  for (auto [letter, code] : alt) EXPECT_EQ(AltLetterScan(letter), code) << letter;
}

TEST(SystemClock, WaitsAtLeastTheTicksAskedFor) {
  SystemClock clock;
  double before = clock.Now();
  clock.Wait(1.82);  // 0.1 s
  EXPECT_GE(clock.Now() - before, 1.82);
}

}  // namespace
}  // namespace platform
