// The interpreter's file services on the PC's DOS file services.
#pragma once

#include "file_services.h"
#include "platform/dos_file_system.h"

namespace outside::command {

class DosFileServices : public FileServices {
 public:
  // Keeps only a reference, so the DosFileSystem passed in must outlive these services; in main
  // both live until RunCommandLine returns.
  explicit DosFileServices(platform::DosFileSystem& dos) : dos_(dos) {}

  std::optional<std::string> HostPath(std::string_view dos_path) override;
  std::string MakeDirectory(std::string_view dos_path) override;
  Opened Open(std::string_view dos_path, bool output, bool append) override;
  std::string CurrentDirectory() override;
  std::vector<Match> MatchEntries(const std::string& host_dir,
                                  const std::vector<std::string>& names) override;

 private:
  // Not owned, and the one field: each override has only this file system to work through.
  platform::DosFileSystem& dos_;
};

}  // namespace outside::command
