// One archive opened with libzip, and what the stand-ins need to know of its members.
#pragma once

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exit_codes.h"

namespace outside {

struct Member {
  uint64_t index = 0;
  std::string raw_name;    // the stored bytes
  uint64_t size = 0;       // uncompressed, as declared
  uint64_t comp_size = 0;  // compressed, with an encryption header when encrypted
  time_t mtime = 0;        // made from the member's local DOS time
  uint32_t crc = 0;
  int method = 0;
  bool encrypted = false;
  uint16_t general_flags = 0;  // the central directory's general purpose bits
  uint8_t opsys = 0;           // the "made by" system of the external attributes
  uint32_t external_attributes = 0;

  bool IsDirectory() const { return !raw_name.empty() && raw_name.back() == '/'; }
  bool IsSymlink() const;
  bool IsReadOnly() const;
  bool IsHidden() const { return (external_attributes & 0x02) != 0; }
  bool IsSystem() const { return (external_attributes & 0x04) != 0; }
  // Permission bits of a member made on Unix, 0 when it carries none.
  unsigned UnixMode() const;
};

struct OpenFailure {
  ExitCode code = ExitCode::kOk;
  std::string message;  // UTF-8 text naming the archive by its host path
};

class ZipArchive {
 public:
  // Opens with consistency checks. `for_update` opens it for a rewrite (zip_close), otherwise
  // read-only. `shown_name` names the archive in messages (its host path).
  static std::unique_ptr<ZipArchive> Open(const std::string& host_path, bool for_update,
                                          const std::string& shown_name, OpenFailure* failure);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  zip_t* get() { return zip_; }
  // Gives up the handle: zip_close or zip_discard is then the caller's.
  zip_t* Release();

  // Members are read when asked for: picking 100 names out of 65,535 needs only the names.
  size_t count() const { return count_; }
  // The stored name's bytes; valid while the archive is open.
  std::string_view RawName(size_t index) const;
  // The member's CRC-32 as its central directory entry declares it (0 when it cannot be read).
  uint32_t Crc(size_t index) const;
  // Everything about one member; false when its entry cannot be read.
  bool Read(size_t index, Member* member) const;
  // Every member in archive order, with the general purpose bits the listing shows; false when an
  // entry cannot be read.
  bool ReadAll(std::vector<Member>* members) const;

 private:
  ZipArchive(zip_t* zip, std::string path, size_t count)
      : zip_(zip), path_(std::move(path)), count_(count) {}
  zip_t* zip_;
  std::string path_;
  size_t count_;
};

// The exit code for a libzip error met while reading or writing (system errno included).
ExitCode CodeForZipError(int zip_error, int system_error);

// True for the errno values that mean the disk (or the file size limit) is full.
bool IsNoSpace(int system_error);

}  // namespace outside
