// A headless PC with a real drive: a fresh temporary folder mapped as drive C: and made the current
// directory, DOS file services over it, and LPT1 as a file beside the drive. Everything is removed
// and the process's directory restored when the test ends.
//
// Host paths in the helpers are relative to the drive's root folder and use '/'
// (WriteHostFile("util/Old Archive.zip", ...)); DOS paths go through the DOS file services
// (HostPath("C:\\UTIL\\OLDARC~1.ZIP")).
#pragma once

#include <string>
#include <string_view>

#include "headless_test.h"
#include "platform/dos_file_system.h"
#include "platform/printer.h"

namespace testing_support {

class TempDriveTest : public HeadlessTest {
 protected:
  TempDriveTest();
  ~TempDriveTest() override;

  platform::DosFileSystem& dos() { return *dos_; }
  platform::PortPrinter& printer() { return *printer_; }

  // The host folder that is C:\ (absolute, no trailing slash).
  const std::string& root() const { return root_; }
  // A host folder outside every drive, for files the DOS side must not see.
  const std::string& outside() const { return base_; }

  // The host path a DOS path stands for (the test fails when it cannot be resolved).
  std::string HostPath(std::string_view dos_path);
  // Host files below root(): written with their folders, read whole ("" when missing).
  void WriteHostFile(std::string_view relative, std::string_view bytes);
  std::string ReadHostFile(std::string_view relative);
  bool HostFileExists(std::string_view relative);
  void MakeHostDirectory(std::string_view relative);

  // Maps another drive to a folder below outside() (created), e.g. MapDrive('D', "d").
  std::string MapDrive(char letter, std::string_view relative_to_outside);
  // The running program's file as the DOS side sees it, e.g. "C:\\UTIL\\ZOBRIK.EXE" (the file
  // itself is not created).
  void SetProgramPath(std::string_view dos_path);
  // Every byte LPT1 received so far.
  std::string PrinterOutput();

 private:
  std::string base_;
  std::string root_;
  std::string previous_directory_;
  std::unique_ptr<platform::DosFileSystem> dos_;
  std::unique_ptr<platform::PortPrinter> printer_;
};

}  // namespace testing_support
