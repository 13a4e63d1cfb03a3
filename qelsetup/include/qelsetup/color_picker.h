// Changing one colour setting with the arrow keys, on its live sample row of the CONTENTS box.
#pragma once

#include <cstdint>

namespace qelsetup {

// Tones of the picker: hertz and clock ticks.
inline constexpr double kWrongKeyHz = 100, kWrongKeyTicks = 0.1;       // a key the picker ignores
inline constexpr double kSameColorsHz = 8000, kSameColorsTicks = 0.1;  // text as dark as its ground

// Up and Down step the foreground through 0-15, Right and Left the background through 0-7 (both
// wrap around); the item's sample row is repainted after every key. Enter keeps the new colour;
// Esc puts back the value held on entry, exactly. Changes only `setting`, in memory.
void PickColor(int16_t& setting, int item);

}  // namespace qelsetup
