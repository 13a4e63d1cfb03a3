// A wrong password that gets past libzip's one-byte password check (about one in 256): the member
// then decrypts to garbage, and only the CRC (or the inflater) can tell. PKUNZIP must still report
// the member by name with code 1 and leave no file behind. The password is found by trying, since
// zip -P makes a new encryption header on every run.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "child_process.h"

namespace standins_test {
namespace {

namespace fs = std::filesystem;

// A password other than the right one that libzip's check accepts for the first member.
std::string PasswordPassingTheCheck(const std::string& archive) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!zip) return {};
  std::string found;
  for (int i = 0; i < 100000 && found.empty(); ++i) {
    const std::string candidate = "wrong" + std::to_string(i);
    if (zip_file_t* file = zip_fopen_index_encrypted(zip, 0, 0, candidate.c_str())) {
      zip_fclose(file);
      found = candidate;
    }
  }
  zip_discard(zip);
  return found;
}

class WrongPasswordPastTheCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(WrongPasswordPastTheCheck, IsReportedByNameAndWritesNothing) {
  char folder[] = "/tmp/standins-password-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string make = std::string(
                               "printf 'the secret text, the secret text, the secret text\\n' "
                               "> secret.txt && zip -q -P right ") +
                           GetParam() + " ENC.ZIP secret.txt && rm secret.txt";
  ASSERT_EQ(RunChild({"sh", {"-c", make}, folder, "", -1}).exit_code, 0);
  const std::string password = PasswordPassingTheCheck(std::string(folder) + "/ENC.ZIP");
  ASSERT_FALSE(password.empty());

  const ChildResult run = RunChild(
      {std::string(VORB_BIN_DIR) + "/pkunzip", {"-s" + password, "ENC.ZIP"}, folder, "", -1});
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("secret.txt"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(password), std::string::npos) << run.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);
}

// Stored: garbage of the right length, caught by the CRC. Deflated: caught by the inflater or CRC.
INSTANTIATE_TEST_SUITE_P(Methods, WrongPasswordPastTheCheck, ::testing::Values("-0", "-9"));

}  // namespace
}  // namespace standins_test
