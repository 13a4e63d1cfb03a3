// One end-to-end case of the stand-ins, read from a cases/*.test file. Each line is a directive
// and its arguments, separated by blanks; "double quotes" group an argument and allow the escapes
// \n \r \t \\ \" and \xNN. Lines starting with # are comments.
//
// Setting up, in the order written, in a fresh folder:
//   file NAME "CONTENT"          make a file (folders on the way are made)
//   mkdir NAME
//   lines NAME COUNT "FORMAT"    COUNT lines, each FORMAT with its number (0, 1, ...) for %d
//   repeat NAME COUNT "TEXT"     TEXT written COUNT times
//   run PROGRAM ARGS...          run a tool from PATH (zip, touch, chmod, ln, truncate ...)
//   rename-member ZIP OLD NEW    rename a member in place (same length)
//   damage-data ZIP MEMBER       flip the member's first data byte
//   declare-size ZIP MEMBER N    make the member declare N bytes
//   python-zip ZIP NAME CONTENT...   an archive made by Python's zipfile, for names Info-ZIP zip
//                                cannot store: each NAME stored as its bytes (UTF-8 flagged when
//                                it is UTF-8 above ASCII), in the order given, duplicates included
//   python "LINE"                one line of a Python script; consecutive lines are run as one
//                                script in the folder, with zip_layout.py (raw ZIP records) at hand
//   tag ZIP LISTFILE N...        ZOBRIK's list file for its N-th members (1-based) of the built
//                                pkzip -v listing, by ZOBRIK's report parser: their whole names
//   standin PROGRAM ARGS...      run a built stand-in (pkzip, pkunzip); it must end with code 0
//   standin-warning PROGRAM ARGS...   the same, ending with code 1 (something was skipped)
// The run:
//   program pkzip|pkunzip|list   from the build's bin folder
//   args ARGS...
//   stdin "TEXT"
//   file-size-limit BYTES        RLIMIT_FSIZE of the run (a full disk)
//   stdout-pipe                  standard output is a pipe (otherwise a regular file)
//   stdout-closed                standard output is a pipe whose reader has gone (as after head)
// Every program runs without a controlling terminal.
// Expectations:
//   return N                     the exit code
//   killed-by SIGNAL             the run ended by this signal (INT, TERM, HUP, KILL, PIPE)
//   stdout "LINE"                one per line: standard output must be exactly these lines
//   stdout-has "TEXT" / stderr-has "TEXT" / stderr-lacks "TEXT"   a line containing it (or none)
//   stdout-lacks "TEXT"          the output's bytes hold no such text ("\r": no CR LF line ends)
//   file-after NAME "CONTENT"    a regular file (not a link) with exactly this content
//   no-file NAME                 nothing of that name (not even a dangling link)
//   unchanged NAME               byte for byte as before the run, with the same mode
//   mode-after NAME OCTAL
//   symlink-after NAME
//   members-after ZIP NAMES...   unzip -Z -1 lists exactly these, in this order
//   unzip-test ZIP [PASSWORD]    unzip -t passes
//   tree-after NAMES...          every entry of the folder, recursively (folders end in "/")
//   no-temporaries               no file anywhere in the folder is a stand-in's temporary file
//                                (PKZIP$.XXXXXX, PKUNZIP$.XXXXXX)
#pragma once

#include <string>
#include <vector>

namespace standins_test {

struct Directive {
  std::string name;
  std::vector<std::string> args;
  int line = 0;
};

struct TestCase {
  std::string file;
  std::vector<Directive> setup;
  std::string program;
  std::vector<std::string> args;
  std::string input;
  long long file_size_limit = -1;
  bool output_to_pipe = false;
  bool output_closed = false;
  std::vector<Directive> expectations;
  std::string error;  // a malformed case says why
};

// Splits one line into its words (quotes and escapes resolved).
std::vector<std::string> SplitWords(const std::string& line, std::string* error);

TestCase ReadTestCase(const std::string& path);

}  // namespace standins_test
