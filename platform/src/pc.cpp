/*
 * Each wait or sound calls Present before its device, so pauses show the latest screen; PcScope
 * makes a Pc current for its lifetime and restores the previous one, so scopes nest.
 */
#include "platform/pc.h"

#include <stdexcept>

namespace platform {
namespace {
Pc* current_pc = nullptr;
}

Key Pc::WaitKey() {
  Present();
  return keyboard->Wait();
}

void Pc::WaitTicks(double ticks) {
  Present();
  clock->Wait(ticks);
}

void Pc::Sound(double hz, double ticks) {
  Present();
  speaker->Sound(hz, ticks);
}

Pc& CurrentPc() {
  if (current_pc == nullptr) throw std::logic_error("no PC installed: create a PcScope first");
  return *current_pc;
}

bool HasCurrentPc() {
  return current_pc != nullptr;
}

PcScope::PcScope(Pc& pc) : previous_(current_pc) {
  current_pc = &pc;
}

PcScope::~PcScope() {
  current_pc = previous_;
}

}  // namespace platform
