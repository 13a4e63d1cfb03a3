// Running a command line through the command interpreter, as a DOS program's SHELL does: the
// interpreter named by COMSPEC runs it with "/C", the program waits, and whatever the child drew
// stays on the screen.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ChildRunner {
 public:
  virtual ~ChildRunner() = default;
  // Runs COMSPEC /C command_line and waits for it to end. Returns the interpreter's exit code
  // (128 + the signal for one killed by a signal, 127 when it could not be started).
  virtual int Run(std::string_view command_line) = 0;
};

// The interpreter to run: COMSPEC when set, otherwise "vorbcmd" beside the running program.
std::string DefaultComspec();

// The running program's own host folder: the interpreter looks there first for outside commands
// (VORB_PROGRAMS), so the programs installed beside it are the ones its batch files run.
std::string DefaultProgramsFolder();

// The real runner. The child runs in a pseudo-terminal of 80 x 25 cells, whose size tells it as
// many rows as the user sees (Display::RowsShown(): 24 on a terminal of 24 rows, following
// resizes), so that a full-screen child such as LIST fits its page to them, in the current
// directory (the host directory of the current DOS directory), with the PC's drive map in
// VORB_DRIVES, the programs folder in VORB_PROGRAMS (searched before the current directory, so a
// PKZIP.BAT lying beside an archive never runs in place of the real one) and PATH as it is. Its
// output is interpreted by a terminal emulator straight into the installed PC's video memory,
// starting from what the screen held, so on return the screen shows what the child left, exactly as
// on DOS. Keys typed meanwhile reach the child as xterm key sequences, one at a time: the next only
// once the child has taken the one before from its terminal (see key_handoff.h). A scripted
// keyboard (ReadableFd() == -1) gives its next key whenever the child has gone quiet while reading
// keys one by one (its terminal out of line mode), so a test's script feeds a "pause" without
// racing the child. Keys the child never took go back to the keyboard (Keyboard::PushBack) when it
// ends, as DOS's keyboard buffer keeps them for the program that ran it.
class PtyChildRunner : public ChildRunner {
 public:
  explicit PtyChildRunner(std::string comspec = DefaultComspec(),
                          std::string programs_folder = DefaultProgramsFolder())
      : comspec_(std::move(comspec)), programs_folder_(std::move(programs_folder)) {}
  int Run(std::string_view command_line) override;

 private:
  std::string comspec_;
  std::string programs_folder_;
};

}  // namespace platform
