// The main window every ZOBRIK screen is drawn in: a shaded desk and a framed cyan window.
#pragma once

namespace zobrik {

// Clears the screen, shades it with character 176 (15 on 0) and draws the window: interior rows
// 3-22, columns 3-77, style 2 frame in yellow on cyan, titled "VORB'S QEL 2.7Z ZOBRIK.EXE", with a
// shadow on the right.
void DrawMainScreen();

}  // namespace zobrik
