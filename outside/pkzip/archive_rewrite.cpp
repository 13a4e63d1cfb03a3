#include "archive_rewrite.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "zip_records.h"

namespace outside {
namespace {

using namespace zip_records;

// The buffer of the directory entries and end records.
constexpr size_t kBlock = 256 << 10;
// Blocks of a copy made by reading and writing: large enough that the page cache takes the
// written data in large folios, small enough to stay in the processor's cache between the read
// and the write (4 MB blocks cost twice the system time).
constexpr size_t kCopyBlock = 512 << 10;
// The new archive is handed to the disk in steps this large while it is being written, so that
// its fsync at the end waits for little more than the last step.
constexpr uint64_t kWritebackStep = 8 << 20;

// Bytes of the old archive, [start, end).
struct Span {
  uint64_t start = 0;
  uint64_t end = 0;
};

// Writes everything handed to it through one buffer; remembers the first error.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) { buffer_.reserve(kBlock); }
  void Add(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kBlock) Flush();
  }
  bool Flush() {
    WriteAll(buffer_.data(), buffer_.size());
    position_ += buffer_.size();
    buffer_.clear();
    return error_ == 0;
  }
  void WriteAll(const char* data, size_t size) {
    while (size > 0 && error_ == 0) {
      const ssize_t written = write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) error_ = written < 0 ? errno : ENOSPC;
      if (written > 0) {
        data += written;
        size -= written;
      }
    }
  }
  // Where the next byte goes.
  uint64_t position() const { return position_ + buffer_.size(); }
  // `bytes` were written to the file directly.
  void Skipped(uint64_t bytes) {
    position_ += bytes;
    StartWriteback();
  }
  void StartWriteback() {
    if (position_ - handed_ < kWritebackStep) return;
    sync_file_range(fd_, static_cast<off_t>(handed_), static_cast<off_t>(position_ - handed_),
                    SYNC_FILE_RANGE_WRITE);
    handed_ = position_;
  }
  int fd() const { return fd_; }
  int error() const { return error_; }
  void Fail(int error) {
    if (error_ == 0) error_ = error;
  }

 private:
  int fd_;
  std::string buffer_;
  uint64_t position_ = 0;
  uint64_t handed_ = 0;  // handed to the disk from the start up to here
  int error_ = 0;
};

// How the kept bytes are copied. ext4 can neither share nor offload a copy: copy_file_range
// copies through a pipe a page at a time, writing 64 KB at once, and each small folio costs the
// file system more than a second copy of the bytes through a block in the cache does, so there
// the bytes are read and written in blocks, into blocks reserved beforehand. Elsewhere the
// kernel copies (tmpfs is faster so; network file systems copy on the server).
struct CopyWay {
  bool kernel = true;
};

CopyWay CopyWayFor(int out) {
  struct statfs info {};
  return {fstatfs(out, &info) != 0 || info.f_type != EXT4_SUPER_MAGIC};
}

// Reserves the file's first `bytes` before they are written: a full disk then shows before
// anything is copied. 0, or the errno that says the bytes do not fit.
int Reserve(int out, uint64_t bytes) {
  if (bytes == 0 || fallocate(out, 0, 0, static_cast<off_t>(bytes)) == 0) return 0;
  return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? errno : 0;
}

// Copies [start, end) of `in` to the writer's file, by the kernel where it may (read and write
// in blocks where it cannot).
RewriteResult CopySpan(int in, Span span, CopyWay way, Writer& writer, std::vector<char>& block) {
  if (!writer.Flush()) return {writer.error(), false};
  uint64_t offset = span.start;
  bool kernel = way.kernel;
  while (offset < span.end) {
    const size_t length = static_cast<size_t>(std::min(span.end - offset, kWritebackStep));
    if (kernel) {
      loff_t from = static_cast<loff_t>(offset);
      const ssize_t copied = copy_file_range(in, &from, writer.fd(), nullptr, length, 0);
      if (copied > 0) {
        offset += copied;
        writer.Skipped(copied);
        continue;
      }
      if (copied < 0 && errno == EINTR) continue;
      if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                         errno == EOPNOTSUPP || errno == EBADF)) {
        kernel = false;
        continue;
      }
      if (copied < 0 && errno != EIO) return {errno, false};
      if (copied == 0) return {0, true};  // the old archive ended early
      return {errno, true};
    }
    if (block.empty()) block.resize(kCopyBlock);
    const ssize_t got =
        pread(in, block.data(), std::min(length, block.size()), static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {got < 0 ? errno : 0, true};
    writer.WriteAll(block.data(), got);
    if (writer.error() != 0) return {writer.error(), false};
    writer.Skipped(got);
    offset += got;
  }
  return {};
}

// The spans to copy and the spans left out, in archive order.
void PlanSpans(const MemberTable& table, const std::vector<bool>& deleted, std::vector<Span>* kept,
               std::vector<Span>* removed) {
  const std::vector<MemberRange>& ranges = table.Ranges();
  if (!ranges.empty() && ranges[0].start > 0) kept->push_back({0, ranges[0].start});
  for (size_t k = 0; k < ranges.size(); ++k) {
    const Span span{ranges[k].start, table.RangeEnd(k)};
    std::vector<Span>& to = deleted[ranges[k].member] ? *removed : *kept;
    if (!to.empty() && to.back().end == span.start) {
      to.back().end = span.end;
    } else {
      to.push_back(span);
    }
  }
}

// Where a kept member's local header lands: moved back by every removed span before it.
class OffsetMap {
 public:
  explicit OffsetMap(const std::vector<Span>& removed) : removed_(removed) {
    uint64_t total = 0;
    for (const Span& span : removed) {
      total += span.end - span.start;
      removed_before_end_.push_back(total);
    }
  }
  uint64_t operator()(uint64_t old_offset) const {
    const auto after =
        std::upper_bound(removed_.begin(), removed_.end(), old_offset,
                         [](uint64_t value, const Span& span) { return value < span.start; });
    const size_t count = static_cast<size_t>(after - removed_.begin());
    return old_offset - (count == 0 ? 0 : removed_before_end_[count - 1]);
  }

 private:
  const std::vector<Span>& removed_;
  std::vector<uint64_t> removed_before_end_;
};

// The entry's bytes with its local header offset set: in the ZIP64 extra field when the entry
// escapes it there, otherwise in its own field.
std::string MovedEntry(const CentralEntry& entry, uint64_t offset) {
  std::string record(entry.record);
  if (Little(record, central::kLocalOffset, 4) != kEscape32) {
    PutLittle(record, central::kLocalOffset, 4, offset);
    return record;
  }
  const size_t extra_at = central::kSize + entry.name.size();
  const size_t extra_length = Little(record, central::kExtraLength, 2);
  for (size_t at = extra_at; at + 4 <= extra_at + extra_length;) {
    const size_t length = Little(record, at + 2, 2);
    if (Little(record, at, 2) == kZip64ExtraId) {
      // The offset follows the sizes that the entry escapes.
      size_t value_at = at + 4;
      if (Little(record, central::kSize32, 4) == kEscape32) value_at += 8;
      if (Little(record, central::kCompSize, 4) == kEscape32) value_at += 8;
      PutLittle(record, value_at, 8, offset);
      break;
    }
    at += 4 + length;
  }
  return record;
}

uint64_t Fitted(uint64_t value, uint64_t escape) {
  return value < escape ? value : escape;
}

void WriteEndRecords(const ArchiveLayout& layout, uint64_t entries, uint64_t directory_offset,
                     uint64_t directory_size, Writer& writer) {
  std::string records;
  if (layout.zip64) {
    const uint64_t zip64_end_offset = writer.position();
    std::string zip64_end = layout.zip64_end;
    PutLittle(zip64_end, zip64_end::kRecordSize, 8, zip64_end::kSize - 12);
    PutLittle(zip64_end, zip64_end::kEntriesHere, 8, entries);
    PutLittle(zip64_end, zip64_end::kEntries, 8, entries);
    PutLittle(zip64_end, zip64_end::kDirectorySize, 8, directory_size);
    PutLittle(zip64_end, zip64_end::kDirectoryOffset, 8, directory_offset);
    records += zip64_end;
    records += kZip64LocatorSignature;
    AppendLittle(records, 4, 0);
    AppendLittle(records, 8, zip64_end_offset);
    AppendLittle(records, 4, 1);
  }
  records += kEndSignature;
  AppendLittle(records, 4, 0);  // this disk, the directory's disk
  AppendLittle(records, 2, Fitted(entries, kEscape16));
  AppendLittle(records, 2, Fitted(entries, kEscape16));
  AppendLittle(records, 4, Fitted(directory_size, kEscape32));
  AppendLittle(records, 4, Fitted(directory_offset, kEscape32));
  AppendLittle(records, 2, layout.comment.size());
  records += layout.comment;
  writer.Add(records);
}

}  // namespace

RewriteResult WriteWithout(const MemberTable& table, const std::vector<bool>& deleted, int out,
                           std::vector<KeptMember>* kept_members) {
  std::vector<Span> kept, removed;
  PlanSpans(table, deleted, &kept, &removed);
  const CentralDirectory& directory = table.directory();
  const CopyWay way = CopyWayFor(out);
  if (!way.kernel) {
    uint64_t kept_bytes = 0;
    for (const Span& span : kept) kept_bytes += span.end - span.start;
    if (const int error = Reserve(out, kept_bytes); error != 0) return {error, false};
  }
  Writer writer(out);
  std::vector<char> block;
  for (const Span& span : kept) {
    if (const RewriteResult copied = CopySpan(directory.fd(), span, way, writer, block);
        copied.error != 0 || copied.reading) {
      return copied;
    }
  }
  const OffsetMap moved(removed);
  const uint64_t directory_offset = writer.position();
  uint64_t entries = 0;
  OpenFailure failure;
  const bool read = directory.ForEach(
      [&](uint64_t index, const CentralEntry& entry) {
        if (deleted[index]) return;
        const uint64_t offset = moved(entry.local_offset);
        writer.Add(MovedEntry(entry, offset));
        if (kept_members) {
          kept_members->push_back(
              {entry.size, entry.comp_size, offset, static_cast<uint32_t>(index)});
        }
        ++entries;
      },
      &failure);
  if (!read) return {EIO, true};
  WriteEndRecords(directory.layout(), entries, directory_offset,
                  writer.position() - directory_offset, writer);
  writer.Flush();
  return {writer.error(), false};
}

}  // namespace outside
