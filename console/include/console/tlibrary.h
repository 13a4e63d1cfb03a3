// TLIBRARY: the dialogs and utilities both programs are built from: timed message boxes, questions
// with two or three answers, text fitting, program location, drive retry, the fatal-error and
// farewell screens, 8.3 file-name checks and the text-file viewer.
//
// ZOBRIK and QELSETUP use the same operations with a few differences (the colours of a question,
// the answers of the drive-retry question, the fatal-error text, how a program leaves). These
// differences live in a Profile that each program installs once at start, before anything else:
//
//   int main() {                                  // QELSETUP
//     console::InstallProfile(console::SetupProgramProfile(
//         [](console::LeaveReason reason, const std::string&) {
//           SetupScreen(reason == console::LeaveReason::kDriveGivenUp ? 2 : 3);
//         }));
//     ...
//   }
//   console::InstallProfile(console::ZipManagerProfile(             // ZOBRIK
//       [](console::LeaveReason, const std::string& directory) {
//         EraseWorkFiles(directory);
//         console::ExitProgram(1);
//       }));
//
// Where an operation here ends the program it draws its last screen first and then calls
// platform::EndProgram() (which throws platform::ProgramEnded up to main()).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace console {

// The support telephone number of the fatal-error and farewell screens.
inline constexpr std::string_view kSupportBbsTelephone = "555-0142";

// ---- The per-program profile ----------------------------------------------------------------

// Why the library leaves the program through the program's leave routine.
enum class LeaveReason {
  kProgramPathUnknown,  // GetProgramDirectory could not find the program file
  kDriveGivenUp,        // the user left at DriveRetry's question (or pressed Esc there)
  kUserLeft,  // the user left from outside the program's screens (the terminal's "too small"
              // notice), after the program's frames have unwound
};

// The program's leave routine: it tidies up and ends the program. `directory` is the directory
// whose work files are to be erased: the directory text GetProgramDirectory held when it failed,
// or empty (the current directory) from DriveRetry. It should not return; if it does, the library
// ends the program itself.
using LeaveRoutine = std::function<void(LeaveReason reason, const std::string& directory)>;

struct Profile {
  // ChoiceBox: the list's colour, and whether an empty first answer offers "YES" and "NO".
  int choice_normal_attr = 0x3F;  // 15 on 3
  bool yes_no_when_first_answer_empty = true;
  // MessageBox: a beeping box also sounds the rising sweep while it opens.
  bool sweep_when_beeping = false;
  // DriveRetry: the second answer, and whether a third answer "ABORT" (result -1) is offered.
  std::string drive_exit_answer = "EXIT TO DOS";
  bool drive_offers_abort = true;
  // CheckEmptyFile: the setup program's further lines of explanation, and whether an empty file
  // ends the program at once (else CheckEmptyFile returns -1 and the caller decides).
  bool fatal_screen_setup_lines = false;
  bool empty_file_ends_program = true;
  // Runs when GetProgramDirectory or DriveRetry must leave the program.
  LeaveRoutine leave;
};

// ZOBRIK: three answers and YES/NO defaults, colours 15 on 3, DriveRetry with "EXIT TO DOS" and
// "ABORT", an empty data file ends the program.
Profile ZipManagerProfile(LeaveRoutine leave);
// QELSETUP: colours 15 on 1, a beeping message box sweeps, DriveRetry with "EXIT SETUP" and no
// abort, the longer fatal-error text, CheckEmptyFile reports -1.
Profile SetupProgramProfile(LeaveRoutine leave);

// Installs the running program's profile. Until a program installs one, the ZIP manager's
// settings apply with a leave routine that just ends the program. The profile's leave routine
// also serves the PC's own way out (platform::LeaveRequested), with kUserLeft and an empty
// directory.
void InstallProfile(Profile profile);
const Profile& CurrentProfile();

// Installs a profile for the lifetime of a scope and puts the previous one back (tests).
class ProfileScope {
 public:
  explicit ProfileScope(Profile profile);
  ~ProfileScope();
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  Profile previous_;
};

// ---- Dialogs --------------------------------------------------------------------------------

// Trims the text's blanks and centres it (or left-aligns it when left_aligned is nonzero) in
// width columns: (width - length) div 2 blanks in front, the rest behind. A text at least width
// long is cut to its first width characters; a text of blanks only becomes empty and stays so.
void FitText(std::string& text, int width, int left_aligned = 0);

// A timed message: saves the screen, beeps when beep is nonzero, shows a shadowed box (style 2
// frame in box_attr, title in its top edge, text in text_attr at (row, column)), waits `seconds`
// (a key does not cut it short), restores the screen, discards the keys typed meanwhile and sets
// the colour to 7 on 0. Returns 0.
//
// The box is kept on the screen: a row below 3 or above 23 becomes 3 or 23, a column below 4
// becomes 4, a text too long for its row moves to column 4 and is fitted to 72 characters, and a
// text shorter than the title is centred to the title's length. text, row and column are written
// back as adjusted.
int MessageBox(std::string_view title, std::string& text, int& row, int& column, int seconds,
               int beep, int box_attr, int text_attr);
// The same for callers that do not want the adjusted values back.
int MessageBox(std::string_view title, std::string_view text, int row, int column, int seconds,
               int beep, int box_attr, int text_attr);

// A question with two or three answers as a scroll-bar menu (rows 10..13 or 10..14, columns
// 10..70, the question as title) over a shadowed red box; saves and restores the screen.
// Each answer is centred to 53 characters and written back; an empty third answer means two
// answers; with the ZIP manager's profile an empty first answer offers "YES" and "NO".
// Returns the answer chosen, 1..3; Esc counts as 2, and an extended key that ends the menu
// chooses the highlighted answer.
int ChoiceBox(std::string_view question, std::string& answer1, std::string& answer2,
              std::string& answer3);
int ChoiceBox(std::string_view question, std::string& answer1, std::string& answer2);
// The same for callers that do not want the fitted answers back.
int ChoiceBox(std::string_view question, std::string_view answer1, std::string_view answer2,
              std::string_view answer3 = {});

// ---- Program location, drive retry, fatal and farewell screens ------------------------------

// Sets drive (the upper-case drive letter) and directory (upper case, ending in a backslash, e.g.
// C:\UTIL\) of the running program file, then makes sure the drive is ready (DriveRetry). When the
// program path is not available (longer than 64 characters), shows a "FATAL ERROR" box for 3
// seconds and leaves through the profile's leave routine (kProgramPathUnknown).
void GetProgramDirectory(std::string& drive, std::string& directory);

// Sets drive and directory of the folder where the program keeps what it writes (QELSETUP's
// VORB.CNF, ZOBRIK's work directory and list file): the program's own drive and directory, as
// GetProgramDirectory gave them, unless the program was started from a folder the user may not
// write; then the user's own folder, which the program chose at start (platform/data_folder.h).
// The shipped files are still read from the program's directory. A data drive other than the
// program's is made sure of with DriveRetry.
void GetDataDirectory(std::string_view program_drive, std::string_view program_directory,
                      std::string& drive, std::string& directory);

// Tests the drive (a text whose first character is its letter) until it is ready, asking
// "DRIVE <drive>: ACCESS FAILURE. RETRY?" each time it is not. Returns 0 once ready; -1 when the
// user chose ABORT (ZIP manager only). Leaving (answer 2 or Esc) runs the profile's leave routine
// (kDriveGivenUp, empty directory) and does not return.
int DriveRetry(std::string_view drive);

// Examines the file the caller has just opened for reading as file number 1. Not empty: returns 0.
// Empty: clears the screen in 15 on 0 and writes the fatal-error text naming file_name and
// directory, then ends the program (ZIP manager) or returns -1 (setup program). The colour is left
// at 15 on 0.
int CheckEmptyFile(std::string_view directory, std::string_view file_name);

// ZOBRIK's farewell screen, then the end of the program (exit code 0). Mode 1 is the only one any
// caller passes; another mode writes "???" in place of the two farewell lines.
[[noreturn]] void ExitProgram(int mode);

// True (-1) when name has the shape of a DOS 8.3 file name: 1-12 characters; before the first "."
// 1-8 characters, from that "." on at most 4 (the "." included). A name of at most 8 characters
// without "." is valid and gets a "." appended. Only the shape counts, not the characters.
int ValidFileName(std::string& name);

// ---- Text-file viewer -----------------------------------------------------------------------

// Shows a text file (CR LF lines; the first is the title, the next 23 at most the body, each cut
// to 78 characters) in a full-screen frame until a key is pressed; then restores the screen and
// discards waiting keys. drive is the letter of the file's drive, file_name its full path. A
// missing file gives the "CANNOT LOCATE <file_name> FILE." box; an empty file ends the program
// with the fatal-error screen. Returns 0.
int ShowTextFile(std::string_view drive, std::string_view file_name, int frame_attr, int text_attr);

}  // namespace console
