// Named CP437 characters. Program text is CP437 bytes in std::string, as on DOS; characters
// outside ASCII are written through these names, never as UTF-8 literals.
#pragma once

namespace cp437 {

// Bytes below 0x20 are control codes. They show these glyphs only as screen cells, where
// Cp437ToUnicode gives their ROM glyphs; text such as an archive name keeps them as control
// characters.
inline constexpr char kRightTriangle = '\x10';     // ►
inline constexpr char kLeftTriangle = '\x11';      // ◄
inline constexpr char kArrowUp = '\x18';           // ↑
inline constexpr char kArrowDown = '\x19';         // ↓
inline constexpr char kArrowRight = '\x1a';        // →
inline constexpr char kArrowLeft = '\x1b';         // ←
// Where char is signed, bytes from 0x80 up are negative values, so compare them as char with bytes
// read from video memory or a file, or cast both sides to uint8_t.
inline constexpr char kGuillemetLeft = '\xae';     // «
inline constexpr char kGuillemetRight = '\xaf';    // »
inline constexpr char kShadeLight = '\xb0';        // ░
inline constexpr char kShadeMedium = '\xb1';       // ▒
inline constexpr char kShadeDark = '\xb2';         // ▓
// A corner's name gives the directions its strokes leave it: DownLeft is the corner whose lines
// run down and to the left.
inline constexpr char kSingleVertical = '\xb3';    // │
inline constexpr char kSingleDownLeft = '\xbf';    // ┐
inline constexpr char kSingleUpRight = '\xc0';     // └
inline constexpr char kSingleHorizontal = '\xc4';  // ─
inline constexpr char kSingleUpLeft = '\xd9';      // ┘
inline constexpr char kSingleDownRight = '\xda';   // ┌
inline constexpr char kDoubleVertical = '\xba';    // ║
inline constexpr char kDoubleDownLeft = '\xbb';    // ╗
inline constexpr char kDoubleUpLeft = '\xbc';      // ╝
inline constexpr char kDoubleUpRight = '\xc8';     // ╚
inline constexpr char kDoubleDownRight = '\xc9';   // ╔
inline constexpr char kDoubleHorizontal = '\xcd';  // ═
// Single vertical meeting double horizontal (style 2 boxes).
inline constexpr char kDownSingleLeftDouble = '\xb8';   // ╕
// In this group and the next, Up and Down name the vertical stroke and Left and Right the
// horizontal one, each with its own weight.
inline constexpr char kUpSingleLeftDouble = '\xbe';     // ╛
inline constexpr char kUpSingleRightDouble = '\xd4';    // ╘
inline constexpr char kDownSingleRightDouble = '\xd5';  // ╒
// Double vertical meeting single horizontal (style 4 boxes).
inline constexpr char kDownDoubleLeftSingle = '\xb7';   // ╖
inline constexpr char kUpDoubleLeftSingle = '\xbd';     // ╜
inline constexpr char kUpDoubleRightSingle = '\xd3';    // ╙
inline constexpr char kDownDoubleRightSingle = '\xd6';  // ╓
// Each half block fills one half of a cell in the foreground colour and leaves the other half in
// the background colour.
inline constexpr char kFullBlock = '\xdb';              // █
inline constexpr char kLowerHalfBlock = '\xdc';         // ▄
inline constexpr char kLeftHalfBlock = '\xdd';          // ▌
inline constexpr char kRightHalfBlock = '\xde';         // ▐
inline constexpr char kUpperHalfBlock = '\xdf';         // ▀
inline constexpr char kSigma = '\xe4';                  // Σ
inline constexpr char kMiddleDot = '\xfa';              // ·
inline constexpr char kBlackSquare = '\xfe';            // ■

}  // namespace cp437
