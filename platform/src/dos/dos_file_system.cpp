#include "platform/dos_file_system.h"

namespace platform {

DosFileSystem::DosFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

std::unique_ptr<DosFileSystem> DosFileSystem::FromEnvironment(std::string* message) {
  DriveMapSetting setting = DriveMapFromEnvironment();
  if (!setting.error.empty()) {
    if (message) *message = setting.error;
    return nullptr;
  }
  return std::make_unique<DosFileSystem>(std::move(setting.drives));
}

void DosFileSystem::MapDrive(char letter, std::string host_root) {
  drives_.Map(letter, std::move(host_root));
}

char DosFileSystem::CurrentDrive() { return current_drive_ ? current_drive_ : drives_.FirstDrive(); }
DosError DosFileSystem::SelectDrive(char) { return DosError::kGeneralFailure; }
DosResult<std::string> DosFileSystem::CurrentDirectory(char) {
  return DosResult<std::string>::Fail(DosError::kGeneralFailure);
}
DosError DosFileSystem::ChangeDirectory(std::string_view) { return DosError::kGeneralFailure; }
bool DosFileSystem::DriveReady(char) { return false; }
DosResult<ResolvedPath> DosFileSystem::Resolve(std::string_view) {
  return DosResult<ResolvedPath>::Fail(DosError::kGeneralFailure);
}
DosResult<std::string> DosFileSystem::DosPathOf(std::string_view) {
  return DosResult<std::string>::Fail(DosError::kGeneralFailure);
}
DosResult<std::vector<DosEntry>> DosFileSystem::ListDirectory(std::string_view) {
  return DosResult<std::vector<DosEntry>>::Fail(DosError::kGeneralFailure);
}
DosResult<std::vector<DosEntry>> DosFileSystem::Find(std::string_view, uint8_t) {
  return DosResult<std::vector<DosEntry>>::Fail(DosError::kGeneralFailure);
}
DosResult<uint8_t> DosFileSystem::GetAttributes(std::string_view) {
  return DosResult<uint8_t>::Fail(DosError::kGeneralFailure);
}
DosError DosFileSystem::SetAttributes(std::string_view, uint8_t) { return DosError::kGeneralFailure; }
DosError DosFileSystem::Delete(std::string_view) { return DosError::kGeneralFailure; }
DosError DosFileSystem::MakeDirectory(std::string_view) { return DosError::kGeneralFailure; }
DosError DosFileSystem::RemoveDirectory(std::string_view) { return DosError::kGeneralFailure; }
DosResult<DosFile> DosFileSystem::Open(std::string_view, OpenMode) {
  return DosResult<DosFile>::Fail(DosError::kGeneralFailure);
}
DosResult<std::string> DosFileSystem::ProgramPath() {
  return DosResult<std::string>::Fail(DosError::kGeneralFailure);
}

}  // namespace platform
