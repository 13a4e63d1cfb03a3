// The printer port LPT1.
//
// The environment variable VORB_LPT1 names where printed bytes go: a device or file, appended to,
// or, when it begins with "|", a command run through /bin/sh whose standard input receives them
// (for example "|lp"; its own output is discarded so that it cannot disturb the screen). The port
// reports the BIOS status byte: 90h (selected, not busy) only when it is configured and can be
// opened for writing; an unconfigured port is not ready.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_file_system.h"

namespace platform {

// BIOS printer status bytes this PC reports.
inline constexpr int kPrinterReady = 0x90;        // selected, not busy
inline constexpr int kPrinterNotAttached = 0x30;  // no port configured
inline constexpr int kPrinterIoError = 0x08;      // configured but cannot be opened for writing

class Printer {
 public:
  virtual ~Printer() = default;
  // The BIOS status byte (kPrinterReady when a job can start).
  virtual int Status() = 0;
  // BIOS initialise: resets the port and returns the status afterwards.
  virtual int Initialize() = 0;
  // Sends bytes; the first write of a job opens the port.
  virtual DosError Write(std::string_view bytes) = 0;
  // Ends the job: closes the file, or closes the command's input and waits for the command.
  // kWriteFault when the command failed or the file could not be closed.
  virtual DosError EndJob() = 0;
};

// The real port, from a VORB_LPT1 value.
class PortPrinter : public Printer {
 public:
  // `target`: "" (unconfigured), a host path (a relative one is taken from the current directory
  // now), or "|command".
  explicit PortPrinter(std::string target);
  static PortPrinter FromEnvironment();  // reads VORB_LPT1
  ~PortPrinter() override;
  PortPrinter(PortPrinter&& other) noexcept;
  PortPrinter(const PortPrinter&) = delete;
  PortPrinter& operator=(const PortPrinter&) = delete;
  PortPrinter& operator=(PortPrinter&&) = delete;

  int Status() override;
  int Initialize() override;
  DosError Write(std::string_view bytes) override;
  DosError EndJob() override;

  const std::string& target() const { return target_; }

 private:
  bool IsCommand() const { return !target_.empty() && target_[0] == '|'; }
  DosError Open();

  std::string target_;
  int fd_ = -1;     // open port: the file, or the write end of the command's input
  int child_ = -1;  // the command's process id while a job runs
};

// A printer for tests: records what is printed and reports the status it is given.
class RecordingPrinter : public Printer {
 public:
  int Status() override { return status_; }
  int Initialize() override {
    ++initializations_;
    return status_;
  }
  DosError Write(std::string_view bytes) override {
    if (status_ != kPrinterReady) return DosError::kWriteFault;
    printed_ += bytes;
    return DosError::kNone;
  }
  DosError EndJob() override {
    ++jobs_;
    return DosError::kNone;
  }

  void set_status(int status) { status_ = status; }
  const std::string& printed() const { return printed_; }
  int jobs() const { return jobs_; }
  int initializations() const { return initializations_; }

 private:
  int status_ = kPrinterReady;
  std::string printed_;
  int jobs_ = 0;
  int initializations_ = 0;
};

}  // namespace platform
