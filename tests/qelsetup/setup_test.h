// The base of QELSETUP's screen tests: a program test (program_test.h) with the setup program's
// library profile.
#pragma once

#include "headless_test.h"
#include "program_test.h"
#include "qelsetup/run_setup.h"
#include "temp_drive_test.h"
#include "test_keys.h"

namespace qelsetup {

namespace test_keys = testing_support::test_keys;

// VORB.CNF as a new colour or monochrome set-up writes it, byte for byte.
inline constexpr char kNewColorFile[] =
    "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
    "\"Altering this file *will* cause VORB to crash.\"\r\n";
inline constexpr char kNewMonochromeFile[] =
    "7,112,7,7,7,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
    "\"Altering this file *will* cause VORB to crash.\"\r\n";

template <class Base>
class SetupTestOn : public testing_support::ProgramTestOn<Base> {
 protected:
  SetupTestOn() : testing_support::ProgramTestOn<Base>(SetupProfile()) {}
};

// On the headless PC alone, and with a temporary folder as drive C:.
using SetupTest = SetupTestOn<testing_support::HeadlessTest>;
using SetupDriveTest = SetupTestOn<testing_support::TempDriveTest>;

}  // namespace qelsetup
