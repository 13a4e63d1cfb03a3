#include "platform/program_end.h"

#include <utility>

namespace platform {
namespace {

std::function<void()>& Routine() {
  static std::function<void()> routine;
  return routine;
}

}  // namespace

void SetLeaveRoutine(std::function<void()> routine) {
  Routine() = std::move(routine);
}

void LeaveAtUsersRequest() {
  // A copy: the routine may install another while it runs.
  std::function<void()> routine = Routine();
  if (routine) routine();
  EndProgram(0);
}

}  // namespace platform
