// DriveRetry: every disk access of both programs is guarded by this question.
#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "tlibrary_leave.h"

namespace console {

int DriveRetry(std::string_view drive) {
  const Profile& profile = CurrentProfile();
  const std::string question = "DRIVE " + std::string(drive) + ": ACCESS FAILURE. RETRY?";
  while (DriveReady(drive) != 0) {
    int answer = ChoiceBox(question, "RETRY DRIVE", profile.drive_exit_answer,
                           profile.drive_offers_abort ? "ABORT" : "");
    if (answer == 1) continue;
    if (answer == 3) return -1;
    // Answer 2, or Esc: leave the program. The work files are erased from the current directory.
    LeaveProgram(LeaveReason::kDriveGivenUp, std::string());
  }
  return 0;
}

}  // namespace console
