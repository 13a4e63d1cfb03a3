/*
 * These tests drive TerminalSpeaker with a fake clock and a counting bell. They show that the
 * terminal bell rings at most once per burst of tones, while every tone still waits its full
 * duration.
 */
#include "terminal_speaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::terminal {
namespace {

class TerminalSpeakerTest : public ::testing::Test {
 protected:
  FakeClock clock_;
  int bells_ = 0;
  // Each bell the speaker rings increments bells_.
  TerminalSpeaker speaker_{clock_, [this] { ++bells_; }};
};

TEST_F(TerminalSpeakerTest, ABeepRingsOnceAndWaitsItsDuration) {
  speaker_.Sound(800, 3);
  EXPECT_EQ(bells_, 1);
  EXPECT_EQ(clock_.waits(), std::vector<double>{3});
}

TEST_F(TerminalSpeakerTest, ASweepOfAHundredTonesRingsOnceAndKeepsItsTiming) {
  // 100 tones of 0.05 each give the clock a total of 5.0. Only the first tone rings, because the
  // rest follow too closely.
  for (int step = 0; step < 100; ++step) speaker_.Sound(1345 + step * 22, 0.05);
  EXPECT_EQ(bells_, 1);
  EXPECT_EQ(clock_.waits().size(), 100u);
  EXPECT_NEAR(clock_.Now(), 5.0, 1e-9);
}

TEST_F(TerminalSpeakerTest, BeepsHalfASecondApartRingEach) {
  speaker_.Sound(800, 2);
  clock_.Advance(8);  // 10 ticks after the first bell: more than half a second
  speaker_.Sound(800, 2);
  EXPECT_EQ(bells_, 2);
}

TEST_F(TerminalSpeakerTest, SilentFrequenciesRingNothingButWait) {
  speaker_.Sound(32767, 4);  // BASIC's silent pause
  speaker_.Sound(0, 1);
  // Silent tones still take their time.
  EXPECT_EQ(bells_, 0);
  EXPECT_EQ(clock_.waits(), (std::vector<double>{4, 1}));
}

}  // namespace
}  // namespace platform::terminal
