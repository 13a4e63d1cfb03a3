// CopyFile and PrintFile: a file copied in buffer-sized chunks to another file or to LPT1.
#include "console/disk_operations.h"
#include "platform/dos_file_system.h"
#include "platform/pc.h"
#include "platform/printer.h"

namespace console {
namespace {

using platform::DosError;

constexpr int kFailed = 1;

int Code(DosError error) {
  return error == DosError::kNone ? 0 : static_cast<int>(error);
}

// Reads `source` chunk by chunk into `buffer` and hands each chunk to `sink`; the first error
// stops the copy.
template <class Sink>
DosError CopyChunks(platform::DosFile& source, std::string& buffer, Sink sink) {
  for (;;) {
    platform::DosResult<size_t> read = source.Read(buffer.data(), buffer.size());
    if (!read.ok()) return read.error;
    if (read.value == 0) return DosError::kNone;
    DosError written = sink(std::string_view(buffer.data(), read.value));
    if (written != DosError::kNone) return written;
  }
}

}  // namespace

int CopyFile(std::string_view source, std::string_view target, std::string& buffer) {
  if (!platform::HasCurrentPc() || !platform::CurrentPc().dos || buffer.empty()) return kFailed;
  platform::DosFileSystem& dos = *platform::CurrentPc().dos;
  auto input = dos.Open(source, platform::OpenMode::kRead);
  if (!input.ok()) return Code(input.error);
  auto output = dos.CreateReplacement(target);
  if (!output.ok()) return Code(output.error);
  DosError copied = CopyChunks(input.value, buffer,
                               [&](std::string_view chunk) { return output.value.Write(chunk); });
  if (copied != DosError::kNone) return Code(copied);  // the replacement is dropped
  return Code(output.value.Commit());
}

int PrintFile(std::string_view name, std::string& buffer) {
  if (!platform::HasCurrentPc() || buffer.empty()) return kFailed;
  platform::Pc& pc = platform::CurrentPc();
  if (!pc.dos || !pc.printer || pc.printer->Status() != platform::kPrinterReady) return kFailed;
  auto input = pc.dos->Open(name, platform::OpenMode::kRead);
  if (!input.ok()) return Code(input.error);
  DosError copied = CopyChunks(input.value, buffer,
                               [&](std::string_view chunk) { return pc.printer->Write(chunk); });
  DosError ended = pc.printer->EndJob();
  return Code(copied != DosError::kNone ? copied : ended);
}

}  // namespace console
