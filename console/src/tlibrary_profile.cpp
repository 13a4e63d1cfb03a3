// The running program's profile: the few points where ZOBRIK and QELSETUP differ.
#include <utility>

#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/program_end.h"
#include "tlibrary_leave.h"

namespace console {
namespace {

// Until a program installs its own, a library leave just ends the program.
void EndWithoutTidyingUp(LeaveReason, const std::string&) {
  platform::EndProgram(0);
}

Profile& Current() {
  static Profile profile = ZipManagerProfile(EndWithoutTidyingUp);
  return profile;
}

}  // namespace

Profile ZipManagerProfile(LeaveRoutine leave) {
  Profile profile;
  profile.choice_normal_attr = MakeAttribute(15, 3);
  profile.yes_no_when_first_answer_empty = true;
  profile.sweep_when_beeping = false;
  profile.drive_exit_answer = "EXIT TO DOS";
  profile.drive_offers_abort = true;
  profile.fatal_screen_setup_lines = false;
  profile.empty_file_ends_program = true;
  profile.leave = std::move(leave);
  return profile;
}

Profile SetupProgramProfile(LeaveRoutine leave) {
  Profile profile;
  profile.choice_normal_attr = MakeAttribute(15, 1);
  profile.yes_no_when_first_answer_empty = false;
  profile.sweep_when_beeping = true;
  profile.drive_exit_answer = "EXIT SETUP";
  profile.drive_offers_abort = false;
  profile.fatal_screen_setup_lines = true;
  profile.empty_file_ends_program = false;
  profile.leave = std::move(leave);
  return profile;
}

void InstallProfile(Profile profile) {
  if (!profile.leave) profile.leave = EndWithoutTidyingUp;
  Current() = std::move(profile);
  platform::SetLeaveRoutine([] { LeaveProgram(LeaveReason::kUserLeft, std::string()); });
}

const Profile& CurrentProfile() {
  return Current();
}

void LeaveProgram(LeaveReason reason, const std::string& directory) {
  // A copy: the routine may install another profile while it runs.
  LeaveRoutine leave = Current().leave;
  if (leave) leave(reason, directory);
  platform::EndProgram(0);
}

ProfileScope::ProfileScope(Profile profile) : previous_(Current()) {
  InstallProfile(std::move(profile));
}

ProfileScope::~ProfileScope() {
  Current() = std::move(previous_);
}

}  // namespace console
