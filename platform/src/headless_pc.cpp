/*
 * Points each device slot of the held Pc at this object's own members.
 */
#include "platform/headless_pc.h"

namespace platform {

HeadlessPc::HeadlessPc() {
  pc_.video = &video_;
  pc_.keyboard = &keyboard_;
  pc_.clock = &clock_;
  pc_.speaker = &speaker_;
  pc_.display = &display_;
  pc_.runner = &runner_;
}

HeadlessPc::~HeadlessPc() = default;

}  // namespace platform
