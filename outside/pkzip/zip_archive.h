// The members the stand-ins' own reader does not decode (encrypted ones, methods other than
// stored and deflated), read through libzip. libzip opens the archive only when such a member is
// wanted, and what it reads must agree with the central directory read before: the same number
// of members, and the same name, CRC and sizes at the member's place.
#pragma once

#include <zip.h>

#include <cstdint>
#include <string>

#include "central_directory.h"
#include "exit_codes.h"

namespace outside {

class LibzipArchive {
 public:
  LibzipArchive(std::string host_path, uint64_t count)
      : path_(std::move(host_path)), count_(count) {}
  ~LibzipArchive();
  LibzipArchive(const LibzipArchive&) = delete;
  LibzipArchive& operator=(const LibzipArchive&) = delete;

  // The member at `index` (directory order) opened for reading, decrypted with `password` when it
  // is encrypted; nullptr with the error in *error (to be finished by the caller).
  zip_file_t* OpenMember(uint64_t index, const CentralEntry& entry, const std::string& password,
                         zip_error_t* error);

 private:
  bool Agrees(uint64_t index, const CentralEntry& entry);

  std::string path_;
  uint64_t count_;
  zip_t* zip_ = nullptr;
  int open_error_ = ZIP_ER_OK;
};

// The exit code for a libzip error met while reading (system errno included).
ExitCode CodeForZipError(int zip_error, int system_error);

}  // namespace outside
