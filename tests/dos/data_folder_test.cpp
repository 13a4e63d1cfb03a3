// Where a program writes: the user's own folder under the XDG data home, its drive letter, and the
// choice between it and the program's folder.
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "console/tlibrary.h"
#include "temp_drive_test.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDriveTest;

TEST(PerUserFolder, FollowsTheXdgDataHomeRules) {
  struct Case {
    const char* xdg_data_home;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/data/al", "/home/al", "/data/al/vorb"},
      {"/data/al/", "/home/al", "/data/al/vorb"},
      {nullptr, "/home/al", "/home/al/.local/share/vorb"},
      {"", "/home/al", "/home/al/.local/share/vorb"},
      // A relative XDG_DATA_HOME is not valid and is ignored.
      {"data", "/home/al", "/home/al/.local/share/vorb"},
      {"/", "/home/al", "/vorb"},
      {nullptr, "/", "/.local/share/vorb"},
      {nullptr, nullptr, ""},
      {nullptr, "home/al", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::PerUserFolder(c.xdg_data_home, c.home), c.folder)
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

class DataFolder : public TempDriveTest {
 protected:
  DataFolder() {
    folder_ = outside() + "/deep/in/the/home/folder/of/a/user/with/a/long/name/.local/share/vorb";
    fs::create_directories(folder_);
  }
  std::string folder_;
};

// However deep the folder lies, its DOS path is a drive of its own: U:, or the last free letter
// when U stands for another folder, or the drive already made of it.
TEST_F(DataFolder, GetsADriveLetterOfItsOwn) {
  struct Case {
    std::vector<std::pair<char, std::string>> mapped;  // besides C: = root()
    std::string directory;
  };
  const Case cases[] = {
      {{}, "U:\\"},
      {{{'U', "u"}}, "Z:\\"},
      {{{'U', "u"}, {'Z', "z"}, {'Y', "y"}}, "X:\\"},
      {{{'U', "u"}, {'M', "FOLDER"}}, "M:\\"},
  };
  for (const Case& c : cases) {
    platform::DosFileSystem dos(platform::DriveMap::Default());
    dos.MapDrive('C', root());
    for (const auto& [letter, where] : c.mapped) {
      dos.MapDrive(letter, where == "FOLDER" ? folder_ : outside() + "/" + where);
    }
    ASSERT_EQ(dos.UseDataFolder(folder_), platform::DosError::kNone);
    EXPECT_EQ(dos.DataDirectory(), c.directory);
    auto config = dos.Resolve(c.directory + "VORB.CNF");
    ASSERT_TRUE(config.ok()) << c.directory;
    EXPECT_EQ(config.value.host, folder_ + "/VORB.CNF");
  }
}

TEST_F(DataFolder, ItIsTheDataDirectoryOfTheProgramsOnceUsed) {
  std::string drive, directory;
  console::GetDataDirectory("C", "C:\\UTIL\\", drive, directory);
  EXPECT_EQ(drive, "C");
  EXPECT_EQ(directory, "C:\\UTIL\\");

  ASSERT_EQ(dos().UseDataFolder(folder_), platform::DosError::kNone);
  console::GetDataDirectory("C", "C:\\UTIL\\", drive, directory);
  EXPECT_EQ(drive, "U");
  EXPECT_EQ(directory, "U:\\");
}

// Sets an environment variable (nullptr: unsets it) for the life of a scope.
class EnvironmentScope {
 public:
  EnvironmentScope(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) saved_ = old;
    had_ = old != nullptr;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvironmentScope() { had_ ? ::setenv(name_, saved_.c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::string saved_;
  bool had_;
};

// A program the user may write beside keeps writing there: no folder of the user's own is made.
TEST_F(DataFolder, AWritableProgramFolderIsKept) {
  const std::string home = outside() + "/home";
  EnvironmentScope home_scope("HOME", home.c_str());
  EnvironmentScope xdg_scope("XDG_DATA_HOME", nullptr);
  WriteHostFile("util/qelsetup", "");
  dos().SetProgramHostPath(root() + "/util/qelsetup");
  std::string message;
  EXPECT_TRUE(platform::ChooseDataFolder(dos(), &message)) << message;
  EXPECT_EQ(dos().DataDirectory(), "");
  EXPECT_FALSE(fs::exists(home));
}

}  // namespace
