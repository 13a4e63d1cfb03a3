#include "command_line.h"

#include <cctype>
#include <cstdlib>

#include "host_paths.h"

namespace outside {
namespace {

bool IsOption(const std::string& arg) {
  if (arg.size() < 2) return false;
  if (arg[0] == '-') return true;
  // A slash option is a word of two or more characters with no slash after the first, so "/v" is
  // an option while "/tmp/a.zip" starts the archive name.
  return arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

char Letter(const std::string& option) {
  // Only words IsOption accepted reach here, and those are at least two characters long, so
  // option[1] exists.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(option[1])));
}

// Splits the arguments into options and the rest, at the first argument that is not an option.
struct Split {
  std::vector<std::string> options;
  std::vector<std::string> rest;
};

Split SplitOptions(const std::vector<std::string>& args) {
  Split split;
  size_t i = 0;
  // Options end at the first word that is not one, so in "-d a.zip -v" the "-v" becomes a member
  // name.
  for (; i < args.size() && IsOption(args[i]); ++i) split.options.push_back(args[i]);
  for (; i < args.size(); ++i) split.rest.push_back(args[i]);
  return split;
}

void AddSelection(const std::string& arg, MemberSelection* selection) {
  // "@" alone stays a member name rather than naming a list file with an empty name.
  if (arg.size() > 1 && arg[0] == '@') {
    selection->list_files.push_back(arg.substr(1));
  } else {
    selection->names.push_back(arg);
  }
}

// The password option: "-s" followed at once by the password ("-s" alone: no password).
bool TakePassword(const std::string& option, std::string* password) {
  if (Letter(option) != 's') return false;
  *password = option.substr(2);
  return true;
}

// Without a "-s" word, the password the command interpreter handed over in the environment (it
// takes the word off the command line, which every user's process listing shows).
void TakeHandedPassword(bool given, std::string* password) {
  const char* handed = std::getenv("VORB_ARCHIVE_PASSWORD");
  if (!given && handed != nullptr) *password = handed;
}

bool LooksLikeTarget(const std::string& arg,
                     const std::function<bool(const std::string&)>& is_directory) {
  if (arg.empty() || arg[0] == '@') return false;
  const char last = arg.back();
  if (last == '\\' || last == ':' || last == '/') return true;
  if (arg.size() >= 2 && arg[1] == ':' && std::isalpha(static_cast<unsigned char>(arg[0]))) {
    return true;
  }
  return is_directory(arg);
}

}  // namespace

Parsed<ZipCommand> ParseZipCommand(const std::vector<std::string>& args) {
  const Split split = SplitOptions(args);
  ZipCommand command;
  bool have_action = false;
  bool password_given = false;
  for (const std::string& option : split.options) {
    if (TakePassword(option, &command.password)) {
      password_given = true;
      continue;
    }
    const char letter = Letter(option);
    // Only two-character words pass, so "-vv" or "-dx" is refused as unsupported rather than read
    // as an action.
    if (option.size() != 2 || (letter != 'v' && letter != 'd')) {
      return {std::nullopt, "Option not supported: " + option + " (use -v or -d)"};
    }
    // Repeating the same action, as in "-v -v", is refused too.
    if (have_action) return {std::nullopt, "Give one of -v and -d, not both"};
    command.action = letter == 'v' ? ZipCommand::Action::kList : ZipCommand::Action::kDelete;
    have_action = true;
  }
  if (!have_action) return {std::nullopt, "Give -v to list or -d to delete"};
  TakeHandedPassword(password_given, &command.password);
  if (split.rest.empty()) return {std::nullopt, "No ZIP file named"};
  command.archive = ArchiveName(split.rest[0]);
  for (size_t i = 1; i < split.rest.size(); ++i) AddSelection(split.rest[i], &command.selection);
  if (command.action == ZipCommand::Action::kList && !command.selection.empty()) {
    return {std::nullopt, "-v lists the whole ZIP file: name no members"};
  }
  if (command.action == ZipCommand::Action::kDelete && command.selection.empty()) {
    return {std::nullopt, "-d needs the members to delete"};
  }
  return {command, {}};
}

Parsed<UnzipCommand> ParseUnzipCommand(
    const std::vector<std::string>& args,
    const std::function<bool(const std::string&)>& is_directory) {
  const Split split = SplitOptions(args);
  UnzipCommand command;
  bool password_given = false;
  bool overwrite_given = false;
  for (const std::string& option : split.options) {
    if (TakePassword(option, &command.password)) {
      password_given = true;
      continue;
    }
    const char letter = Letter(option);
    if (option.size() != 2 || (letter != 'o' && letter != 'n')) {
      return {std::nullopt, "Option not supported: " + option + " (use -sPASSWORD, -o or -n)"};
    }
    const Overwrite overwrite = letter == 'o' ? Overwrite::kAlways : Overwrite::kNever;
    // Repeating the same choice, as in "-o -o", is accepted; only -o together with -n fails.
    if (overwrite_given && overwrite != command.overwrite) {
      return {std::nullopt, "Give one of -o and -n, not both"};
    }
    command.overwrite = overwrite;
    overwrite_given = true;
  }
  TakeHandedPassword(password_given, &command.password);
  if (split.rest.empty()) return {std::nullopt, "No ZIP file named"};
  command.archive = ArchiveName(split.rest[0]);
  size_t end = split.rest.size();
  // The last word is a target only when something follows the archive name: in "x.zip C:" the
  // drive prefix makes "C:" the target, while "x.zip docs" needs is_directory to say so.
  if (end > 1 && LooksLikeTarget(split.rest[end - 1], is_directory)) {
    command.target = split.rest[--end];
  }
  for (size_t i = 1; i < end; ++i) AddSelection(split.rest[i], &command.selection);
  return {command, {}};
}

}  // namespace outside
