/*
 * Gives each test its own drive. The constructor makes a temporary base folder, makes its
 * subfolder c drive C: and the working directory, puts a printer file beside it, and installs both
 * services on the PC. The helpers work on host paths below the root or base, or resolve DOS paths
 * through the file system. The destructor undoes this in the opposite order: files closed, the
 * PC's pointers cleared, the objects freed, the old directory restored, then the whole base
 * removed.
 */
#include "temp_drive_test.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/basic_files.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

std::string MakeTemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the six X's in place, so afterwards the pattern holds the folder's real name.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorb-drive-XXXXXX";
  // On failure the test is marked failed and the name comes back empty.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    return {};
  }
  // canonical resolves links in TMPDIR, so root() and outside() are real absolute paths.
  return fs::canonical(pattern).string();
}

}  // namespace

TempDriveTest::TempDriveTest() {
  // Saved before the directory changes, so the destructor can go back to it.
  previous_directory_ = fs::current_path().string();
  base_ = MakeTemporaryFolder();
  root_ = base_ + "/c";
  fs::create_directory(root_);
  fs::current_path(root_);
  platform::DriveMap drives;
  drives.Map('C', root_);
  dos_ = std::make_unique<platform::DosFileSystem>(drives);
  printer_ = std::make_unique<platform::PortPrinter>(base_ + "/lpt1.prn");
  // The PC holds plain pointers; ownership stays in the unique_ptrs here.
  pc().dos = dos_.get();
  pc().printer = printer_.get();
}

TempDriveTest::~TempDriveTest() {
  // Open files are closed before the drive is taken away and its folder removed.
  console::CloseAllFiles();
  // The pointers are cleared before the objects are destroyed, so the PC never holds a dangling
  // one.
  pc().dos = nullptr;
  pc().printer = nullptr;
  printer_.reset();
  dos_.reset();
  std::error_code ignored;
  // The directory is restored before removal, because the current directory is inside base.
  fs::current_path(previous_directory_, ignored);
  // Read-only folders made by a test must not keep their contents from being removed.
  for (auto it = fs::recursive_directory_iterator(base_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // Every error is ignored, so the destructor never throws.
  fs::remove_all(base_, ignored);
}

std::string TempDriveTest::HostPath(std::string_view dos_path) {
  auto resolved = dos_->Resolve(dos_path);
  if (!resolved.ok()) {
    ADD_FAILURE() << "cannot resolve " << dos_path << ": "
                  << platform::DosErrorMessage(resolved.error);
    return {};
  }
  // value.host is read only after ok() has been checked.
  return resolved.value.host;
}

void TempDriveTest::WriteHostFile(std::string_view relative, std::string_view bytes) {
  fs::path path = fs::path(root_) / relative;
  fs::create_directories(path.parent_path());
  // trunc replaces any earlier contents whole.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string TempDriveTest::ReadHostFile(std::string_view relative) {
  // A missing file leaves the stream unopened; nothing is copied and "" comes back.
  std::ifstream in(fs::path(root_) / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDriveTest::HostFileExists(std::string_view relative) {
  std::error_code ignored;
  return fs::exists(fs::path(root_) / relative, ignored);
}

void TempDriveTest::MakeHostDirectory(std::string_view relative) {
  fs::create_directories(fs::path(root_) / relative);
}

std::string TempDriveTest::MapDrive(char letter, std::string_view relative_to_outside) {
  // The folder is relative to base, not to root, so the new drive's files are not inside C:.
  std::string folder = (fs::path(base_) / relative_to_outside).string();
  fs::create_directories(folder);
  dos_->MapDrive(letter, folder);
  return folder;
}

void TempDriveTest::SetProgramPath(std::string_view dos_path) {
  // The DOS path is resolved first; if that fails, the test fails and an empty host path is set.
  dos_->SetProgramHostPath(HostPath(dos_path));
}

std::string TempDriveTest::PrinterOutput() {
  // This is the same file the printer was given in the constructor.
  std::ifstream in(base_ + "/lpt1.prn", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testing_support
