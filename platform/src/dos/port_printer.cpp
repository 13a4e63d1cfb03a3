#include <cstdlib>

#include "platform/printer.h"

namespace platform {

PortPrinter::PortPrinter(std::string target) : target_(std::move(target)) {}

PortPrinter PortPrinter::FromEnvironment() {
  const char* value = std::getenv("VORB_LPT1");
  return PortPrinter(value ? value : "");
}

PortPrinter::~PortPrinter() { EndJob(); }

PortPrinter::PortPrinter(PortPrinter&& other) noexcept
    : target_(std::move(other.target_)), fd_(other.fd_), child_(other.child_) {
  other.fd_ = -1;
  other.child_ = -1;
}

int PortPrinter::Status() { return target_.empty() ? kPrinterNotAttached : kPrinterIoError; }
int PortPrinter::Initialize() { return Status(); }
DosError PortPrinter::Write(std::string_view) { return DosError::kWriteFault; }
DosError PortPrinter::EndJob() { return DosError::kNone; }
DosError PortPrinter::Open() { return DosError::kWriteFault; }

}  // namespace platform
