#define NCURSES_WIDECHAR 1

#include "terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "last_screen.h"
#include "platform/cp437_unicode.h"
#include "terminal_signals.h"
#include "terminfo.h"
#include "view_rows.h"
#include "word_wrap.h"

namespace platform::terminal {
namespace {

bool CtypeIsUtf8() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// ncurses writes wide characters in the encoding of LC_CTYPE and, in a non-UTF-8 locale, turns
// box drawing into the terminal's line-drawing set. The screen is sent as UTF-8 whatever the
// user's locale, so LC_CTYPE (only that category: numbers and messages stay as they are) is a
// UTF-8 one while the terminal is ours.
void UseUtf8Ctype() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && CtypeIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && CtypeIsUtf8()) return;
  }
}

// tmux and screen send the VT220 editing keys to a pane whatever its TERM says (Home ESC [ 1 ~, End
// ESC [ 4 ~), and an xterm type lists other sequences for them (ESC O H, ESC O F). Sequences the
// terminfo entry leaves unnamed are taught to ncurses as these keys, so that a pane claiming to be
// an xterm does not lose them; a sequence the entry names (or that begins one) stays its own.
void DefineMissingEditingKeys() {
  static constexpr struct {
    const char* sequence;
    int key;
  } kEditingKeys[] = {
      {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END}, {"\x1b[7~", KEY_HOME},  {"\x1b[8~", KEY_END},
      {"\x1b[H", KEY_HOME},  {"\x1b[F", KEY_END},  {"\x1bOH", KEY_HOME},   {"\x1bOF", KEY_END},
      {"\x1b[2~", KEY_IC},   {"\x1b[3~", KEY_DC},  {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
  };
  for (const auto& [sequence, key] : kEditingKeys) {
    if (key_defined(sequence) == 0) define_key(sequence, key);
  }
}

}  // namespace

std::unique_ptr<TerminalScreen> TerminalScreen::Open(std::string& reason) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    reason = "standard input and output must be a terminal";
    return nullptr;
  }
  std::unique_ptr<TerminalScreen> terminal(new TerminalScreen);
  if (!terminal->Start(reason)) return nullptr;
  return terminal;
}

bool TerminalScreen::Start(std::string& reason) {
  saved_ctype_ = std::setlocale(LC_CTYPE, nullptr);
  UseUtf8Ctype();
  if (!TerminalUsable(reason) || tcgetattr(STDOUT_FILENO, &shell_mode_) != 0) {
    std::setlocale(LC_CTYPE, saved_ctype_.c_str());
    if (reason.empty()) reason = "the terminal's mode cannot be read";
    return false;
  }
  struct sigaction stop {};
  sigaction(SIGTSTP, nullptr, &stop);
  job_control_ = stop.sa_handler != SIG_IGN;

  // Before ncurses starts, so that it keeps its hands off these signals.
  InstallSignalHandlers();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    RemoveSignalHandlers();
    std::setlocale(LC_CTYPE, saved_ctype_.c_str());
    reason = "the terminal cannot be set up";
    return false;
  }
  set_term(screen_);
  restore_bytes_ = RestoreSequence();
  ArmRestore(restore_bytes_, shell_mode_);

  // Raw, not cbreak: Ctrl-C, Ctrl-Z and Ctrl-\ arrive as characters, as on the PC.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  DefineMissingEditingKeys();
  nodelay(stdscr, TRUE);
  // ncurses would break off an update when a key is waiting and finish it with the next one; a
  // screen whose video memory did not change is not updated again, so every update runs whole.
  typeahead(-1);
  // ncurses' own default is a whole second.
  set_escdelay(static_cast<int>(kEscapeDelay.count()));
  SetUpColors();
  ApplySize();
  return true;
}

TerminalScreen::~TerminalScreen() {
  if (screen_ == nullptr) return;  // never taken (Start failed and undid its own steps)
  endwin();
  DisarmRestore();
  delscreen(screen_);
  RemoveSignalHandlers();
  std::setlocale(LC_CTYPE, saved_ctype_.c_str());
}

void TerminalScreen::SetUpColors() {
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= PairsNeeded(ColorDepth::kSixteen)) {
    depth_ = ColorDepth::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= PairsNeeded(ColorDepth::kEight)) {
    depth_ = ColorDepth::kEight;
  } else {
    return;
  }
  int foregrounds = depth_ == ColorDepth::kSixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      int pair = 1 + fg + foregrounds * bg;
      if (pair < PairsNeeded(depth_)) init_pair(static_cast<short>(pair), fg, bg);
    }
  }
}

void TerminalScreen::ApplySize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  too_small_ = LINES < kMinRows || COLS < kMinCols;
  notice_shown_ = false;
  drawn_valid_ = false;
  // The terminal may have lost or shifted what it showed: the next update repaints it all.
  clearok(curscr, TRUE);
  const int rows_shown = std::clamp(LINES, kMinRows, VideoMemory::kRows);
  if (rows_shown != rows_shown_) {
    rows_shown_ = rows_shown;
    if (rows_shown_changed_) rows_shown_changed_();
  }
}

void TerminalScreen::Present(const VideoMemory& video) {
  if (&video != video_) drawn_valid_ = false;
  video_ = &video;
  if (TakeResize()) ApplySize();
  Draw();
}

void TerminalScreen::ServiceResize() {
  if (!TakeResize()) return;
  ApplySize();
  if (video_ != nullptr) Draw();
}

void TerminalScreen::Draw() {
  if (too_small_) {
    if (!notice_shown_) ShowNotice();
    return;
  }
  if (video_ == nullptr) return;
  const VideoMemory& video = *video_;
  if (drawn_valid_ && drawn_generation_ == video.generation()) return;
  int first_row = FirstRowShown(video, LINES);
  if (first_row != first_row_) drawn_valid_ = false;
  first_row_ = first_row;
  int last_row = std::min(VideoMemory::kRows, first_row + LINES - 1);
  if (!drawn_valid_) werase(stdscr);
  const VideoMemory::Cells& cells = video.cells();
  for (int row = first_row; row <= last_row; ++row) {
    for (int col = 1; col <= VideoMemory::kCols; ++col) {
      int index = VideoMemory::Index(row, col);
      if (drawn_valid_ && cells[index] == drawn_[index]) continue;
      DrawCell(row - first_row + 1, col, cells[index]);
    }
  }
  PlaceCursor(video, last_row);
  wnoutrefresh(stdscr);
  doupdate();
  drawn_ = cells;
  drawn_valid_ = true;
  drawn_generation_ = video.generation();
}

void TerminalScreen::DrawCell(int row, int col, Cell cell) {
  CellColors colors = ColorsForAttribute(cell.attr, depth_);
  wchar_t text[2] = {colors.blank ? L' ' : static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  attr_t attributes = A_NORMAL;
  if (colors.bold) attributes |= A_BOLD;
  if (colors.blink) attributes |= A_BLINK;
  if (colors.reverse) attributes |= A_REVERSE;
  cchar_t shown;
  setcchar(&shown, text, attributes, static_cast<short>(colors.pair), nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &shown);
}

void TerminalScreen::PlaceCursor(const VideoMemory& video, int last_row) {
  int row = std::clamp(video.cursor_row(), 1, VideoMemory::kRows);
  int col = std::clamp(video.cursor_col(), 1, VideoMemory::kCols);
  int shown = video.cursor_visible() && row >= first_row_ && row <= last_row ? 1 : 0;
  if (shown != cursor_shown_) {
    curs_set(shown);
    cursor_shown_ = shown;
  }
  // A hidden cursor is left wherever the last change put it, which saves the bytes of a move.
  leaveok(stdscr, shown == 0);
  if (shown) wmove(stdscr, row - first_row_, col - 1);
}

void TerminalScreen::ShowNotice() {
  std::string notice = "This terminal has " + std::to_string(COLS) + " columns and " +
                       std::to_string(LINES) + " rows; the program needs at least " +
                       std::to_string(kMinCols) + " columns and " + std::to_string(kMinRows) +
                       " rows. Please make the window larger, or press Esc or Ctrl-C to leave.";
  werase(stdscr);
  curs_set(0);
  cursor_shown_ = 0;
  std::vector<std::string> lines = WrapWords(notice, COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row) {
    mvwaddstr(stdscr, row, 0, lines[static_cast<size_t>(row)].c_str());
  }
  wnoutrefresh(stdscr);
  doupdate();
  notice_shown_ = true;
}

void TerminalScreen::Suspend() {
  if (!job_control_) return;
  endwin();
  DisarmRestore();
  // The default action of SIGTSTP stops the program; ncurses' own handler would draw again from
  // inside the signal, so it stays out of this (deliberate) suspension.
  struct sigaction stop {
  }, previous{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  ArmRestore(restore_bytes_, shell_mode_);
  // The first update after endwin() takes the terminal back (program mode, keypad, alternate
  // screen). The size may have changed meanwhile, and the screen needs painting anyway.
  cursor_shown_ = -1;
  NoteResize();
  ServiceResize();
  if (video_ == nullptr) doupdate();
}

void TerminalScreen::RingBell() {
  beep();
}

std::string TerminalScreen::LastScreen(const VideoMemory& video) const {
  if (!isatty(STDOUT_FILENO)) {
    return LastScreenText(video, depth_, nullptr);
  }
  const ColorSequences sequences{CellColorSequence, NormalSequence()};
  return LastScreenText(video, depth_, &sequences);
}

}  // namespace platform::terminal
