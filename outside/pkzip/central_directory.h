// The stand-ins' one reader of an archive's central directory: it finds the end record, checks it
// against the ZIP64 end record, and walks the entries in directory order from a bounded buffer, so
// that a listing of 65,535 members streams in a few hundred kilobytes.
//
// Lenient where every reader sees the same members: bytes after the end record, an archive
// comment whose stated length disagrees with the file, extra fields that hold padding or bytes
// that form no field. Strict wherever two readers could see different members or data: end
// records that disagree, a directory holding fewer or more entries than its end record counts,
// an entry whose member would lie past the start of the directory, two end records that could
// each be the real one. The end record whose comment ends the file is the archive's; an end
// record inside its comment is part of the comment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exit_codes.h"

namespace outside {

// A member as its central directory entry declares it.
struct CentralEntry {
  std::string_view name;   // the stored bytes; valid while the entry is visited
  uint64_t size = 0;       // uncompressed
  uint64_t comp_size = 0;  // compressed, with an encryption header when encrypted
  uint64_t local_offset = 0;
  uint32_t crc = 0;
  uint32_t external_attributes = 0;
  uint16_t flags = 0;  // general purpose bits
  uint16_t method = 0;
  uint16_t dos_time = 0;
  uint16_t dos_date = 0;
  uint8_t made_by_system = 0;  // the system whose external attributes these are
  uint64_t entry_offset = 0;   // where this entry begins, counted from the directory's start
  std::string_view record;     // the entry's bytes as stored; valid while the entry is visited

  bool encrypted() const { return (flags & 1) != 0; }
  bool IsDirectory() const { return !name.empty() && name.back() == '/'; }
  bool IsSymlink() const;
  bool IsReadOnly() const;
  bool IsHidden() const { return (external_attributes & 0x02) != 0; }
  bool IsSystem() const { return (external_attributes & 0x04) != 0; }
  // Permission bits of a member made on Unix, 0 when it carries none.
  unsigned UnixMode() const;
  // The least end of the member in the archive: its local header holds at least the fixed part
  // and the same name, then the data.
  uint64_t MinimumEnd() const { return local_offset + 30 + name.size() + comp_size; }
};

// Where the parts of the archive lie, as its end records give them.
struct ArchiveLayout {
  uint64_t file_size = 0;
  uint64_t directory_offset = 0;
  uint64_t directory_size = 0;
  uint64_t entries = 0;
  uint64_t end_offset = 0;  // of the end of central directory record
  bool zip64 = false;       // a ZIP64 end record and locator precede the end record
  uint64_t zip64_end_offset = 0;
  std::string zip64_end;  // the fixed part of the ZIP64 end record, when there is one
  std::string comment;    // the archive comment, as far as the file holds it
};

class CentralDirectory {
 public:
  // Opens the archive and finds its directory. nullptr with the failure when it is missing, no
  // ZIP file, cut short or damaged; `shown` names it in messages.
  static std::unique_ptr<CentralDirectory> Open(const std::string& host_path,
                                                const std::string& shown, OpenFailure* failure);
  // The same for a regular file open for reading at `fd`, which stays the caller's.
  static std::unique_ptr<CentralDirectory> OpenDescriptor(int fd, const std::string& shown,
                                                          OpenFailure* failure);
  ~CentralDirectory();
  CentralDirectory(const CentralDirectory&) = delete;
  CentralDirectory& operator=(const CentralDirectory&) = delete;

  const ArchiveLayout& layout() const { return layout_; }
  uint64_t count() const { return layout_.entries; }
  int fd() const { return fd_; }
  const std::string& shown() const { return shown_; }

  // Visits every entry in directory order (index from 0). False, with the failure, when the
  // directory is damaged; the visits made before then are not undone.
  bool ForEach(const std::function<void(uint64_t index, const CentralEntry&)>& visit,
               OpenFailure* failure) const;

  // The entry that begins at `entry_offset` (as a visit gave it), read again; its name is kept
  // in *name. False when it cannot be read as it was.
  bool ReadEntry(uint64_t entry_offset, CentralEntry* entry, std::string* name) const;

  // The failure that says the archive is damaged.
  OpenFailure Damaged() const;

 private:
  // Takes `fd` over, closing it on failure.
  static std::unique_ptr<CentralDirectory> FromDescriptor(int fd, uint64_t file_size,
                                                          const std::string& shown,
                                                          OpenFailure* failure);
  CentralDirectory(int fd, std::string shown, ArchiveLayout layout)
      : fd_(fd), shown_(std::move(shown)), layout_(std::move(layout)) {}
  int fd_;
  std::string shown_;
  ArchiveLayout layout_;
};

// Reads `size` bytes at `offset`; false on a short read or an error.
bool ReadExactly(int fd, uint64_t offset, void* buffer, size_t size);

// The fields of one central directory entry from its bytes (header, name, extra field and
// comment, `record` holding at least all of them): false when they do not form an entry, when its
// ZIP64 extra field lacks a value its fields escape, or when it lies on another disk.
bool ParseCentralEntry(std::string_view record, CentralEntry* entry, size_t* record_size);

// Replaces the escaped fields of an entry by their values in the ZIP64 extra field, which holds
// them in this order: size, compressed size, local header offset (eight bytes each), disk (four).
// `escaped[k]` points at the field when it is escaped, nullptr when not. False when the extra
// field lacks a value. Extra fields are read leniently: a field whose length runs past the area,
// or bytes too few for a field header, end the reading (they are padding).
bool ResolveZip64(std::string_view extra, uint64_t* const escaped[4]);

}  // namespace outside
