// The keys program tests type most: Esc, Enter and the cursor keys.
#pragma once

#include "platform/key.h"

namespace testing_support::test_keys {

// Character keys are built from their ASCII code. The cursor and function keys below are extended
// keys, which carry a scan code instead.
inline constexpr platform::Key kEsc = platform::Key::Char(platform::ascii::kEsc);
inline constexpr platform::Key kEnter = platform::Key::Char(platform::ascii::kEnter);
inline constexpr platform::Key kSpace = platform::Key::Char(platform::ascii::kSpace);
inline constexpr platform::Key kUp = platform::Key::Extended(platform::scan::kUp);
inline constexpr platform::Key kDown = platform::Key::Extended(platform::scan::kDown);
inline constexpr platform::Key kLeft = platform::Key::Extended(platform::scan::kLeft);
inline constexpr platform::Key kRight = platform::Key::Extended(platform::scan::kRight);
inline constexpr platform::Key kHome = platform::Key::Extended(platform::scan::kHome);
inline constexpr platform::Key kEnd = platform::Key::Extended(platform::scan::kEnd);
// Other keys are built the same way in a test, or typed through TypeScan with a scan code.
inline constexpr platform::Key kF1 = platform::Key::Extended(platform::scan::kF1);

}  // namespace testing_support::test_keys
