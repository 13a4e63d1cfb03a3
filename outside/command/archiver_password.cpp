/*
 * Keeps an archiver's password out of its argument list. IsArchiver picks out PKZIP and PKUNZIP by
 * host file name. TakePasswordWords cuts the password options from the leading options and returns
 * the last password. EnvironmentWithPassword puts that result into the password variable.
 */
#include "archiver_password.h"

#include <strings.h>

#include <algorithm>

namespace outside::command {
namespace {

// Sizes are compared first, so strncasecmp never reads past either view; the views need not end in
// NUL.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The archivers' own rule: "/" with a second "/" in it is a host path, not an option.
bool IsOption(const std::string& arg) {
  // A lone "-" or "/" is no option, so it ends the option run.
  if (arg.size() < 2) return false;
  if (arg[0] == '-') return true;
  // "/s" is an option, "/home/x" is not.
  return arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

// A bare "-s" fails here and stays in the arguments.
bool IsPasswordWord(const std::string& option) {
  return option.size() > 2 && (option[1] == 's' || option[1] == 'S');
}

}  // namespace

bool IsArchiver(std::string_view host_file_name) {
  // The base is everything before the first dot: "pkzip.tar.exe" gives ending "tar.exe", which is
  // refused.
  size_t dot = host_file_name.find('.');
  std::string_view base = host_file_name.substr(0, dot);
  if (!SameName(base, "pkzip") && !SameName(base, "pkunzip")) return false;
  if (dot == std::string_view::npos) return true;
  std::string_view ending = host_file_name.substr(dot + 1);
  return SameName(ending, "com") || SameName(ending, "exe");
}

std::optional<std::string> TakePasswordWords(std::vector<std::string>& args) {
  std::optional<std::string> password;
  // Only leading options are searched: the first non-option word ends the range, so a later
  // "-s..." stays an argument.
  auto options_end = std::find_if_not(args.begin(), args.end(), IsOption);
  // remove_if visits in order, so password ends up holding the last match.
  auto removed = std::remove_if(args.begin(), options_end, [&](const std::string& option) {
    if (!IsPasswordWord(option)) return false;
    password = option.substr(2);
    return true;
  });
  args.erase(removed, options_end);
  return password;
}

std::vector<std::string> EnvironmentWithPassword(char** environment,
                                                 const std::optional<std::string>& password) {
  std::vector<std::string> env;
  std::string prefix = std::string(kPasswordVariable) + "=";
  for (char** entry = environment; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // Drops every existing password variable; the "=" in the prefix keeps a longer name such as
    // VORB_ARCHIVE_PASSWORDX.
    if (!text.starts_with(prefix)) env.emplace_back(text);
  }
  if (password) env.push_back(prefix + *password);
  return env;
}

}  // namespace outside::command
