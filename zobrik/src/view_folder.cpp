#include "zobrik/view_folder.h"

#include <cstdio>

#include "console/basic_files.h"
#include "console/disk_operations.h"
#include "platform/dos_file_system.h"
#include "platform/pc.h"
#include "zobrik/work_directory.h"

namespace zobrik {
namespace {

constexpr int kMostFolders = 999;

std::string FolderName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "ZBVIEW$.%03d", number);
  return name;
}

platform::DosFileSystem* Dos() {
  return platform::CurrentPc().dos;
}

}  // namespace

ViewFolder::ViewFolder(std::string_view work_directory) {
  for (int number = 1; number <= kMostFolders; ++number) {
    std::string candidate = WorkFilePath(work_directory, FolderName(number));
    if (console::MakeDirectory(candidate, platform::Sharing::kOwnerOnly) == 0) {
      path_ = std::move(candidate);
      return;
    }
    // A name not taken that still cannot be made: the next one cannot either.
    if (console::FileExists(candidate) == 0) return;
  }
}

std::string ViewFolder::ExtractedFile(std::string_view list_name) const {
  if (path_.empty() || Dos() == nullptr) return {};
  platform::DosResult<std::string> found = Dos()->FindExtractedFile(path_, list_name);
  return found.ok() ? found.value : std::string();
}

void ViewFolder::Remove() {
  if (path_.empty()) return;
  if (platform::DosFileSystem* dos = Dos()) {
    // Hidden files too: an extraction's temporary that a killed PKUNZIP left.
    auto entries = dos->FindNames(WorkFilePath(path_, "*.*"), platform::kAttrHidden);
    if (entries.ok())
      for (const std::string& name : entries.value) DeleteExtractedFile(WorkFilePath(path_, name));
    dos->RemoveDirectory(path_);
  }
  path_.clear();
}

void DeleteExtractedFile(std::string_view path) {
  // A member stored read-only is written read-only, and DOS refuses to delete such a file.
  if (console::KillFile(path) == console::FileError::kPermissionDenied &&
      console::SetFileAttribute(path, platform::kAttrArchive) == 0) {
    console::KillFile(path);
  }
}

}  // namespace zobrik
