/*
 * Links a child program's terminal to the PC's video memory through a libvterm terminal of 80 x
 * 25. The constructor seeds that terminal with the current screen. Feed() writes the child's bytes
 * into it and copies back only the damaged cells, as CP437 characters with DOS attributes.
 * KeyBytes() turns a PC key into the bytes an xterm would send. The damage callback fills
 * damaged_, which CopyDamagedCells() clears after each copy; the output callback fills key_bytes_,
 * which KeyBytes() clears before each key.
 */
#include "child_screen.h"

#include <array>
#include <utility>

#include "platform/cp437_unicode.h"

namespace platform {
namespace {

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to DOS order (black,
// blue, green, cyan, red, magenta, brown, white) and back: the table is its own inverse.
constexpr std::array<uint8_t, 8> kAnsiDos = {0, 4, 2, 6, 1, 5, 3, 7};

// The sixteen xterm colours, to place an RGB colour of the child on the nearest DOS one.
constexpr std::array<std::array<int, 3>, 16> kXtermRgb = {{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// The low three bits go through the table and bit 3 (bright) is kept; for example ANSI 9 (bright
// red) gives kAnsiDos[1] = 4, plus 8, which is DOS 12.
uint8_t AnsiToDos(int ansi) {
  return static_cast<uint8_t>(kAnsiDos[ansi & 7] + (ansi & 8));
}

// Expects an RGB colour and returns the xterm index 0-15 with the smallest squared distance.
// best_distance of -1 means no candidate yet, and only a strictly smaller distance replaces the
// best, so a tie keeps the lower index.
uint8_t NearestAnsi(const VTermColor& rgb) {
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < 16; ++i) {
    long dr = rgb.rgb.red - kXtermRgb[i][0];
    long dg = rgb.rgb.green - kXtermRgb[i][1];
    long db = rgb.rgb.blue - kXtermRgb[i][2];
    long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

// Extended keys with an xterm key of their own.
struct ScanKey {
  uint8_t scan;
  VTermKey key;
  VTermModifier modifier;
};
// KeyBytes() searches this table before the numeric runs of function and Alt keys, because these
// scan codes do not fall in runs.
constexpr std::array kScanKeys = {
    ScanKey{scan::kUp, VTERM_KEY_UP, VTERM_MOD_NONE},
    ScanKey{scan::kDown, VTERM_KEY_DOWN, VTERM_MOD_NONE},
    ScanKey{scan::kLeft, VTERM_KEY_LEFT, VTERM_MOD_NONE},
    ScanKey{scan::kRight, VTERM_KEY_RIGHT, VTERM_MOD_NONE},
    ScanKey{scan::kHome, VTERM_KEY_HOME, VTERM_MOD_NONE},
    ScanKey{scan::kEnd, VTERM_KEY_END, VTERM_MOD_NONE},
    ScanKey{scan::kPgUp, VTERM_KEY_PAGEUP, VTERM_MOD_NONE},
    ScanKey{scan::kPgDn, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE},
    ScanKey{scan::kIns, VTERM_KEY_INS, VTERM_MOD_NONE},
    ScanKey{scan::kDel, VTERM_KEY_DEL, VTERM_MOD_NONE},
    ScanKey{scan::kShiftTab, VTERM_KEY_TAB, VTERM_MOD_SHIFT},
    ScanKey{scan::kCtrlLeft, VTERM_KEY_LEFT, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlRight, VTERM_KEY_RIGHT, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlUp, VTERM_KEY_UP, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlDown, VTERM_KEY_DOWN, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlHome, VTERM_KEY_HOME, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlEnd, VTERM_KEY_END, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlPgUp, VTERM_KEY_PAGEUP, VTERM_MOD_CTRL},
    ScanKey{scan::kCtrlPgDn, VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL},
    ScanKey{scan::kF11, static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + 11), VTERM_MOD_NONE},
    ScanKey{scan::kF12, static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + 12), VTERM_MOD_NONE},
};

VTermKey FunctionKey(int n) {
  return static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + n);
}

// F1-F10 plain, with Shift, with Ctrl and with Alt: four runs of ten scan codes.
constexpr uint8_t kShiftF1 = 84;
constexpr uint8_t kCtrlF1 = 94;
constexpr uint8_t kAltF1 = 104;
constexpr uint8_t kAltDigit1 = 120;  // Alt-1..Alt-9, Alt-0 are 120..129

// Alt with a letter: the letters of the PC keyboard's rows in scan-code order.
constexpr std::string_view kAltRow1 = "qwertyuiop";  // from scan::kAltQ
constexpr std::string_view kAltRow2 = "asdfghjkl";   // from scan::kAltA
constexpr std::string_view kAltRow3 = "zxcvbnm";     // from scan::kAltZ
constexpr std::string_view kDigits = "1234567890";

// Returns the character that Alt was pressed with, or 0 when the code is in no row. For example,
// 31 is index 1 of the row from scan::kAltA and gives 's'; 129 is the last of the digit run and
// gives '0'.
char AltCharacter(uint8_t code) {
  auto in = [code](uint8_t first, std::string_view row) -> char {
    return code >= first && code < first + row.size() ? row[code - first] : 0;
  };
  if (char c = in(scan::kAltQ, kAltRow1)) return c;
  if (char c = in(scan::kAltA, kAltRow2)) return c;
  if (char c = in(scan::kAltZ, kAltRow3)) return c;
  return in(kAltDigit1, kDigits);
}

}  // namespace

// Resets the pen, then sets the DOS colours through kAnsiDos, which also maps DOS to ANSI because
// the table is its own inverse. For example, attribute 0x1E has foreground 14, giving 90 +
// kAnsiDos[6] = 93, and background 1, giving 44, so the result is "\x1b[0;93;44m". Bit 7 adds
// blink (5).
std::string AttributeSgr(uint8_t attr) {
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  std::string sgr = "\x1b[0;";
  sgr += std::to_string(fg < 8 ? 30 + kAnsiDos[fg] : 90 + kAnsiDos[fg - 8]);
  sgr += ";" + std::to_string(40 + kAnsiDos[bg]);
  if (attr & 0x80) sgr += ";5";
  return sgr + "m";
}

ChildScreen::ChildScreen(VideoMemory& video) : video_(video) {
  vt_ = vterm_new(VideoMemory::kRows, VideoMemory::kCols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_, &ChildScreen::OnOutput, this);

  // Each row begins with an explicit cursor position, so no row depends on wrapping from the one
  // before. pen starts at -1 so that the first cell always emits its attribute; after that, an SGR
  // is emitted only when the attribute changes.
  std::string seed;
  int pen = -1;
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    seed += "\x1b[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= VideoMemory::kCols; ++col) {
      Cell cell = video_.At(row, col);
      if (cell.attr != pen) seed += AttributeSgr(cell.attr);
      pen = cell.attr;
      AppendUtf8(seed, Cp437ToUnicode(cell.ch));
    }
  }
  seed += "\x1b[" + std::to_string(video_.cursor_row()) + ";" +
          std::to_string(video_.cursor_col()) + "H";
  // Leaves the pen at the attribute under the cursor, so text the child writes without setting
  // colours takes the colour already there.
  seed += AttributeSgr(video_.At(video_.cursor_row(), video_.cursor_col()).attr);
  vterm_input_write(vt_, seed.data(), seed.size());

  // Only what the child changes from here on is copied back.
  callbacks_.damage = &ChildScreen::OnDamage;
  callbacks_.settermprop = &ChildScreen::OnTermProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
}

ChildScreen::~ChildScreen() {
  vterm_free(vt_);
}

// The bytes that guard_.Pass() returns are written to the terminal. Flushing the damage delivers
// any pending damage callbacks before the copy. libvterm's cursor position counts from 0, so 1 is
// added to match video memory.
void ChildScreen::Feed(std::string_view bytes) {
  bytes = guard_.Pass(bytes);
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
  CopyDamagedCells();
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  video_.SetCursor(cursor.row + 1, cursor.col + 1);
}

// The rectangle is half-open and counts from 0, so cell (row, col) is bit row * 80 + col.
// Returning 1 reports the damage as handled.
int ChildScreen::OnDamage(VTermRect rect, void* self) {
  auto* screen = static_cast<ChildScreen*>(self);
  for (int row = rect.start_row; row < rect.end_row; ++row) {
    for (int col = rect.start_col; col < rect.end_col; ++col) {
      screen->damaged_.set(static_cast<size_t>(row * VideoMemory::kCols + col));
    }
  }
  return 1;
}

// Only cursor visibility reaches the PC; every other property is accepted and dropped.
int ChildScreen::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    static_cast<ChildScreen*>(self)->video_.ShowCursor(value->boolean != 0);
  }
  return 1;
}

void ChildScreen::OnOutput(const char* bytes, size_t length, void* self) {
  static_cast<ChildScreen*>(self)->key_bytes_.append(bytes, length);
}

// Walks all 2000 cells in the hardware's row-major order and converts each index back to a row and
// column counted from 1.
void ChildScreen::CopyDamagedCells() {
  if (damaged_.none()) return;
  for (int index = 0; index < VideoMemory::kCells; ++index) {
    if (!damaged_.test(static_cast<size_t>(index))) continue;
    int row = index / VideoMemory::kCols + 1;
    int col = index % VideoMemory::kCols + 1;
    video_.Put(row, col, CellAt(row, col));
  }
  damaged_.reset();
}

Cell ChildScreen::CellAt(int row, int col) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  auto colour = [this](VTermColor c, bool is_default, int fallback) -> int {
    if (is_default) return fallback;
    if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx < 16) return AnsiToDos(c.indexed.idx);
    vterm_screen_convert_color_to_rgb(screen_, &c);
    return AnsiToDos(NearestAnsi(c));
  };
  // Default colours become DOS grey on black.
  int fg = colour(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg), 7);
  int bg = colour(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg), 0);
  if (cell.attrs.bold && fg < 8) fg += 8;  // a bold colour is the bright one, as ANSI.SYS shows it
  // The swap comes after the bold step, so a brightened foreground that becomes the background
  // loses bit 3 through & 7. For example, bold reverse red gives fg 4, then 12, then after the
  // swap bg 12 & 7 = 4.
  if (cell.attrs.reverse) std::swap(fg, bg);
  Cell out;
  out.attr = static_cast<uint8_t>((fg & 15) | (bg & 7) << 4 | (cell.attrs.blink ? 0x80 : 0));
  uint32_t ch = cell.chars[0];
  // A character with no CP437 glyph shows as '?'.
  if (ch == 0 || ch == static_cast<uint32_t>(-1)) {
    out.ch = ' ';  // empty, or the right half of a wide character
  } else {
    out.ch = UnicodeToCp437(ch).value_or('?');
  }
  return out;
}

// The libvterm calls below produce their bytes through OnOutput into key_bytes_, which is why the
// buffer is cleared first. A scan code that matches nothing returns an empty string.
std::string ChildScreen::KeyBytes(Key key) {
  key_bytes_.clear();
  if (!key.extended()) {
    switch (key.ch) {
      case ascii::kEnter: vterm_keyboard_key(vt_, VTERM_KEY_ENTER, VTERM_MOD_NONE); break;
      case ascii::kTab: vterm_keyboard_key(vt_, VTERM_KEY_TAB, VTERM_MOD_NONE); break;
      case ascii::kBackspace: vterm_keyboard_key(vt_, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE); break;
      case ascii::kEsc: vterm_keyboard_key(vt_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE); break;
      default: {
        // Control characters (Ctrl-C is 3) go as they are; the rest as the glyph's code point.
        uint32_t c = key.ch < 0x80 ? key.ch : Cp437ToUnicode(key.ch);
        vterm_keyboard_unichar(vt_, c, VTERM_MOD_NONE);
        break;
      }
    }
    return key_bytes_;
  }
  for (const ScanKey& entry : kScanKeys) {
    if (entry.scan == key.scan) {
      vterm_keyboard_key(vt_, entry.key, entry.modifier);
      return key_bytes_;
    }
  }
  // For example, F3 (scan 61) becomes function key 3, and Ctrl-F2 (scan 95) becomes function key 2
  // with Ctrl.
  uint8_t code = key.scan;
  if (code >= scan::kF1 && code <= scan::kF10) {
    vterm_keyboard_key(vt_, FunctionKey(code - scan::kF1 + 1), VTERM_MOD_NONE);
  } else if (code >= kShiftF1 && code < kShiftF1 + 10) {
    vterm_keyboard_key(vt_, FunctionKey(code - kShiftF1 + 1), VTERM_MOD_SHIFT);
  } else if (code >= kCtrlF1 && code < kCtrlF1 + 10) {
    vterm_keyboard_key(vt_, FunctionKey(code - kCtrlF1 + 1), VTERM_MOD_CTRL);
  } else if (code >= kAltF1 && code < kAltF1 + 10) {
    vterm_keyboard_key(vt_, FunctionKey(code - kAltF1 + 1), VTERM_MOD_ALT);
  } else if (char c = AltCharacter(code)) {
    vterm_keyboard_unichar(vt_, static_cast<uint8_t>(c), VTERM_MOD_ALT);
  }
  return key_bytes_;
}

}  // namespace platform
