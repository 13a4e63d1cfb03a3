/*
 * Holds the host directory behind each drive letter A..Z, with an empty root meaning unmapped.
 * Parse reads a list of letter=absolute-directory entries separated by ';', and
 * DriveMapFromEnvironment applies it to VORB_DRIVES. Default maps C to "/" and is used whenever
 * nothing else is mapped. DriveOf turns a host path back into the drive whose root is its longest
 * enclosing prefix.
 */
#include <cctype>
#include <cstdlib>

#include "platform/dos_file_system.h"

namespace platform {
namespace {

// Letters count without regard to case; any other byte gives -1, which Map ignores and Root
// answers with an empty root.
int Index(char letter) {
  int upper = std::toupper(static_cast<unsigned char>(letter));
  return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

// "/media/usb/" -> "/media/usb"; "/" stays "/".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

constexpr std::string_view kExample = " (expected drive=directory entries, e.g. C=/;D=/media/usb)";

}  // namespace

DriveMap DriveMap::Default() {
  DriveMap map;
  map.Map('C', "/");
  return map;
}

std::optional<DriveMap> DriveMap::Parse(std::string_view text, std::string* message) {
  DriveMap map;
  // Every error message starts with the variable name and ends with the example.
  auto fail = [&](std::string why) -> std::optional<DriveMap> {
    if (message) *message = "VORB_DRIVES: " + why + std::string(kExample);
    return std::nullopt;
  };
  while (!text.empty()) {
    size_t end = text.find(';');
    std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Empty entries, as in "C=/;;D=/x;", are skipped.
    if (entry.empty()) continue;
    std::string shown(entry);
    if (entry.size() < 2 || entry[1] != '=' || Index(entry[0]) < 0) {
      return fail("\"" + shown + "\" does not begin with a drive letter and '='");
    }
    std::string_view root = entry.substr(2);
    if (root.empty() || root[0] != '/') {
      return fail("\"" + shown + "\" does not name an absolute directory");
    }
    // The check ignores case, so "c=/a;C=/b" fails as drive c given twice.
    if (map.IsMapped(entry[0])) return fail("drive " + shown.substr(0, 1) + " is given twice");
    map.Map(entry[0], std::string(root));
  }
  // An empty value, or one of only ';', maps C to "/".
  if (map.FirstDrive() == 0) return Default();
  return map;
}

void DriveMap::Map(char letter, std::string host_root) {
  int index = Index(letter);
  // An empty root unmaps the letter; any other loses its trailing slashes.
  if (index >= 0) roots_[index] = host_root.empty() ? "" : WithoutTrailingSlashes(host_root);
}

const std::string& DriveMap::Root(char letter) const {
  static const std::string kNone;
  int index = Index(letter);
  return index < 0 ? kNone : roots_[index];
}

char DriveMap::FirstDrive() const {
  for (int i = 0; i < 26; ++i) {
    if (!roots_[i].empty()) return static_cast<char>('A' + i);
  }
  return 0;
}

char DriveMap::DriveOf(std::string_view host_path) const {
  char best = 0;
  size_t best_length = 0;
  for (int i = 0; i < 26; ++i) {
    const std::string& root = roots_[i];
    if (root.empty()) continue;
    // "/" contains every absolute path; any other root must be followed by '/' or the end, so
    // "/media/usb2" is not under "/media/usb".
    bool inside = root == "/" ? !host_path.empty() && host_path[0] == '/'
                              : host_path.starts_with(root) && (host_path.size() == root.size() ||
                                                                host_path[root.size()] == '/');
    // The comparison is strict, so between roots of equal length the earlier letter is kept.
    if (inside && (best == 0 || root.size() > best_length)) {
      best = static_cast<char>('A' + i);
      best_length = root.size();
    }
  }
  return best;
}

DriveMapSetting DriveMapFromEnvironment() {
  const char* value = std::getenv("VORB_DRIVES");
  DriveMapSetting setting;
  // An unset variable gives the default map; a set but invalid one leaves the error text with
  // default-constructed drives.
  if (value == nullptr) {
    setting.drives = DriveMap::Default();
    return setting;
  }
  std::optional<DriveMap> parsed = DriveMap::Parse(value, &setting.error);
  if (parsed) setting.drives = std::move(*parsed);
  return setting;
}

}  // namespace platform
