// The CONTENTS box of the setup screen: a live view of every setting. Rows 6-10 show a sample
// line in each of the five colours, rows 11-14 the other four settings in words, and the row of
// the setting being edited is marked by a pointer at each end.
#pragma once

#include "qelsetup/setup_config.h"

namespace qelsetup {

// The screen row of a menu item's CONTENTS line.
inline int ContentsRow(int item) {
  return item + 5;
}

// Writes rows 6-14 of the CONTENTS box from the settings.
void DrawSettingsPanel(const SetupConfig& config);

// Mode 1 shows the pointers on the item's row (» at column 44, « at column 74); any other mode
// removes them. Leaves the colours at 7 on 0.
void PointAtRow(int item, int mode);

// The attribute a colour setting is shown in. Values 0-255 are the attribute byte itself; a value
// outside that range (only a hand-edited file holds one) is shown by its low byte, as the
// hardware would take it.
int DisplayAttribute(int color_setting);

}  // namespace qelsetup
