// Drives, DOS path resolution, listings and the program path on a temporary drive.
#include "platform/dos_file_system.h"

#include <stdlib.h>

#include <filesystem>

#include "console/disk_operations.h"
#include "temp_drive_test.h"

namespace {

namespace fs = std::filesystem;
using platform::DosError;
using testing_support::TempDriveTest;

// The value is a list of letter=absolute-path pairs separated by ';'. The letter may be in either
// case, and a trailing slash is trimmed except on "/" itself.
TEST(DriveMap, ParsesTheVariable) {
  std::string message;
  auto map = platform::DriveMap::Parse("C=/;d=/media/usb/;", &message);
  ASSERT_TRUE(map.has_value()) << message;
  EXPECT_EQ(map->Root('C'), "/");
  EXPECT_EQ(map->Root('D'), "/media/usb");
  // DriveOf picks the longest root that holds the path as whole components. "/media/usbx" is not
  // under "/media/usb", so it falls to C at "/".
  EXPECT_EQ(map->DriveOf("/media/usb/x"), 'D');  // the longest root wins
  EXPECT_EQ(map->DriveOf("/media/usbx"), 'C');
  // An empty value still maps C to "/".
  auto empty = platform::DriveMap::Parse("", &message);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->Root('C'), "/");
}

TEST(DriveMap, MalformedValuesAreNamedInTheMessage) {
  // The bad values are: a colon instead of '=', an empty path, a relative path, a digit as the
  // letter, two letters, a letter given twice, and no letter at all.
  const char* bad[] = {"C:/", "C=", "C=relative/dir", "1=/", "CD=/", "C=/;C=/tmp", "=/"};
  for (const char* text : bad) {
    std::string message;
    EXPECT_FALSE(platform::DriveMap::Parse(text, &message).has_value()) << text;
    EXPECT_NE(message.find("VORB_DRIVES"), std::string::npos) << text << ": " << message;
  }
  ::setenv("VORB_DRIVES", "C:/", 1);
  // DriveMapFromEnvironment reports a bad value through its error field. FromEnvironment below
  // returns null instead.
  platform::DriveMapSetting setting = platform::DriveMapFromEnvironment();
  ::unsetenv("VORB_DRIVES");
  EXPECT_NE(setting.error.find("VORB_DRIVES"), std::string::npos);
  std::string message;
  ::setenv("VORB_DRIVES", "C", 1);
  EXPECT_EQ(platform::DosFileSystem::FromEnvironment(&message), nullptr);
  ::unsetenv("VORB_DRIVES");
  EXPECT_NE(message.find("VORB_DRIVES"), std::string::npos);
}

class DosPaths : public TempDriveTest {
 protected:
  // The tree has two readme files that differ only in case, a dot-named file that Find treats as
  // hidden, a folder with a .zip name, and a folder name with a space.
  DosPaths() {
    WriteHostFile("backup.zip", "b");
    WriteHostFile("Old Archive.zip", "o");
    WriteHostFile(".y.zip", "y");
    WriteHostFile("README.TXT", "upper");
    WriteHostFile("readme.txt", "lower");
    MakeHostDirectory("x.zip");
    WriteHostFile("util/My Tools/tool.exe", "t");
  }

  // EXPECT_TRUE records a failed Find but still returns the names, an empty list in that case.
  std::vector<std::string> Names(std::string_view pattern, uint8_t attributes = 0) {
    std::vector<std::string> names;
    auto found = dos().Find(pattern, attributes);
    EXPECT_TRUE(found.ok()) << pattern;
    for (const auto& entry : found.value) names.push_back(entry.name);
    return names;
  }
};

TEST_F(DosPaths, FindMatchesDosNamesInHostNameOrder) {
  using List = std::vector<std::string>;
  // Not the directory x.zip, not the hidden .y.zip; "Old ..." sorts before "backup" by bytes.
  EXPECT_EQ(Names("*.ZIP"), (List{"OLDARC~1.ZIP", "BACKUP.ZIP"}));
  // With hidden entries included, ".y.zip" shows as "Y~1.ZIP" and comes first, since '.' sorts
  // below 'O'.
  EXPECT_EQ(Names("*.zip", platform::kAttrHidden), (List{"Y~1.ZIP", "OLDARC~1.ZIP", "BACKUP.ZIP"}));
  // The folder attribute adds X.ZIP, which comes last because "x.zip" sorts after "backup.zip".
  EXPECT_EQ(Names("*.ZIP", platform::kAttrDirectory),
            (List{"OLDARC~1.ZIP", "BACKUP.ZIP", "X.ZIP"}));
  // README.TXT sorts first and keeps its name. readme.txt would give the same DOS name, so it gets
  // README~1.TXT.
  EXPECT_EQ(Names("C:\\*.TXT"), (List{"README.TXT", "README~1.TXT"}));
  // "My Tools" becomes MYTOOL~1: the space is dropped, the name is cut to six characters, and ~1
  // is added.
  EXPECT_EQ(Names("UTIL\\*.*", platform::kAttrDirectory), (List{"MYTOOL~1"}));
  EXPECT_EQ(Names("*.ARJ"), List{});
  // A missing folder is an error, unlike the empty list for a pattern that matches nothing.
  EXPECT_EQ(dos().Find("NOPE\\*.*").error, DosError::kPathNotFound);
  // The same names on every call.
  EXPECT_EQ(Names("*.*"), Names("*.*"));
}

// The names a program search looks for, matched in one read: host names and DOS names (aliases
// included) ignoring case, every match of a name in listing order, nothing for a missing folder.
TEST_F(DosPaths, MatchNamesFindsEachNameByHostOrDosName) {
  WriteHostFile("util/TOOL", "upper");
  WriteHostFile("util/tool.bat", "batch");
  using Matches = std::vector<std::pair<size_t, std::string>>;
  // Returns, for each match, its index into the names list and the matched host name.
  auto match = [&](std::string_view folder, const std::vector<std::string>& names) {
    Matches found;
    auto result = dos().MatchNames(root() + "/" + std::string(folder), names);
    EXPECT_TRUE(result.ok()) << folder;
    for (const auto& m : result.value) found.emplace_back(m.name_index, m.host_name);
    return found;
  };
  // "readme.txt" matches both readme files, ignoring case. "nothing" adds no entry. Results are
  // grouped by name index, so backup.zip (index 2) comes after both readmes.
  EXPECT_EQ(match("", {"readme.txt", "nothing", "BACKUP.ZIP"}),
            (Matches{{0, "README.TXT"}, {0, "readme.txt"}, {2, "backup.zip"}}));
  // Aliases match too, and README~1.TXT reaches only the lower-case readme.txt.
  EXPECT_EQ(match("", {"oldarc~1.zip", "README~1.TXT"}),
            (Matches{{0, "Old Archive.zip"}, {1, "readme.txt"}}));
  // "tool" matches only the exact name TOOL. tool.exe lies inside My Tools, so indexes 1 and 2
  // find nothing in util.
  EXPECT_EQ(match("util", {"tool", "tool.com", "tool.exe", "tool.bat", "MYTOOL~1"}),
            (Matches{{0, "TOOL"}, {3, "tool.bat"}, {4, "My Tools"}}));
  // "." and ".." never match.
  EXPECT_EQ(match("", {".", ".."}), Matches{});
  EXPECT_FALSE(dos().MatchNames(root() + "/nope", {"x"}).ok());
}

TEST_F(DosPaths, ComponentsResolveByHostNameOrDosName) {
  struct Case {
    const char* dos;
    const char* host;  // relative to the drive root; nullptr: fails
    bool exists;
  };
  // An exact host name is tried first, then a DOS name ignoring case: "readme.txt" reaches
  // readme.txt, but "Readme.Txt" reaches README.TXT. Forward slashes, long names with spaces, and
  // ".." past the root are accepted. A wildcard, a file used as a folder, a missing folder or an
  // unmapped drive fails.
  const Case cases[] = {
      {"OLDARC~1.ZIP", "Old Archive.zip", true},
      {"oldarc~1.zip", "Old Archive.zip", true},
      {"OLD ARCHIVE.ZIP", "Old Archive.zip", true},
      {"C:\\BACKUP.ZIP", "backup.zip", true},
      {"readme.txt", "readme.txt", true},  // the host name exactly
      {"Readme.Txt", "README.TXT", true},  // the DOS name ignoring case
      {"README~1.TXT", "readme.txt", true},
      {"Y~1.ZIP", ".y.zip", true},
      {"\\UTIL\\MYTOOL~1\\TOOL.EXE", "util/My Tools/tool.exe", true},
      {"util/my tools/TOOL.EXE", "util/My Tools/tool.exe", true},
      {"C:\\UTIL\\..\\..\\..\\README.TXT", "README.TXT", true},  // ".." stops at the root
      {"C:\\UTIL\\.\\MYTOOL~1\\..\\NEW.TXT", "util/NEW.TXT", false},
      {"new.txt", "new.txt", false},  // a new file keeps the name as written
      {"C:\\UTIL\\", "util", true},
      {"C:", "", true},
      {"NOPE\\NEW.TXT", nullptr, false},
      {"BACKUP.ZIP\\NEW.TXT", nullptr, false},
      {"Q:\\NEW.TXT", nullptr, false},
      {"NEW*.TXT", nullptr, false},
  };
  for (const Case& c : cases) {
    auto resolved = dos().Resolve(c.dos);
    if (c.host == nullptr) {
      EXPECT_FALSE(resolved.ok()) << c.dos;
      continue;
    }
    ASSERT_TRUE(resolved.ok()) << c.dos << ": " << platform::DosErrorMessage(resolved.error);
    // An empty host stands for the drive root itself.
    std::string expected = *c.host ? root() + "/" + c.host : root();
    EXPECT_EQ(resolved.value.host, expected) << c.dos;
    EXPECT_EQ(resolved.value.exists, c.exists) << c.dos;
  }
  // NUL reaches /dev/null even with an extension and inside a folder.
  EXPECT_EQ(dos().Resolve("NUL").value.host, "/dev/null");
  EXPECT_EQ(dos().Resolve("C:\\UTIL\\nul.txt").value.host, "/dev/null");
}

// NUL names the null device, so a host entry of that name is reached through its alias: the DOS
// path of the entry is that alias, never the device.
TEST_F(DosPaths, AHostEntryNamedAsTheNullDeviceHasADosPathThatLeadsBackToIt) {
  WriteHostFile("NUL", "n");
  WriteHostFile("NUL.D/NUL.TXT", "t");
  // Each entry named NUL gets an alias, even inside a folder whose own name is aliased.
  const std::pair<const char*, const char*> cases[] = {
      {"NUL", "C:\\NUL~1"},
      {"NUL.D", "C:\\NUL~1.D"},
      {"NUL.D/NUL.TXT", "C:\\NUL~1.D\\NUL~1.TXT"},
  };
  for (const auto& [host, dos_path] : cases) {
    auto path = dos().DosPathOf(root() + "/" + host);
    ASSERT_TRUE(path.ok()) << host;
    EXPECT_EQ(path.value, dos_path) << host;
    // Resolving the alias leads back to the host entry, not to the device.
    EXPECT_EQ(dos().Resolve(path.value).value.host, root() + "/" + host) << host;
  }
}

TEST_F(DosPaths, EachDriveKeepsItsCurrentDirectoryAndTheProcessFollows) {
  // Each drive remembers its own current directory, and SelectDrive also moves the process into
  // that drive's current folder.
  std::string d = MapDrive('D', "d");
  fs::create_directories(d + "/Sub Dir");
  EXPECT_EQ(dos().CurrentDirectory().value, "C:\\");
  ASSERT_EQ(dos().ChangeDirectory("UTIL"), DosError::kNone);
  EXPECT_EQ(dos().CurrentDirectory().value, "C:\\UTIL");

  ASSERT_EQ(dos().SelectDrive('D'), DosError::kNone);
  EXPECT_EQ(dos().CurrentDrive(), 'D');
  EXPECT_EQ(fs::current_path(), fs::path(d));
  ASSERT_EQ(dos().ChangeDirectory("SUBDIR~1"), DosError::kNone);
  EXPECT_EQ(dos().Resolve("X.TXT").value.host, d + "/Sub Dir/X.TXT");
  // "C:TOOL.EXE" has no backslash, so it resolves against C's current folder UTIL, and the name
  // that does not exist keeps its case as written.
  EXPECT_EQ(dos().Resolve("C:TOOL.EXE").value.host, root() + "/util/TOOL.EXE");

  ASSERT_EQ(dos().SelectDrive('c'), DosError::kNone);
  // Returning to C moves the process back into C's remembered folder util.
  EXPECT_EQ(fs::current_path(), fs::path(root() + "/util"));
  EXPECT_EQ(dos().CurrentDirectory('D').value, "D:\\SUBDIR~1");
  EXPECT_EQ(dos().Resolve("D:X.TXT").value.host, d + "/Sub Dir/X.TXT");
  EXPECT_EQ(dos().Resolve("MYTOOL~1").value.host, root() + "/util/My Tools");

  // A failed select leaves C as the current drive.
  EXPECT_EQ(dos().SelectDrive('Q'), DosError::kInvalidDrive);
  EXPECT_EQ(dos().CurrentDrive(), 'C');
}

// The process's working folder is on no drive of this map, so the file system starts on the only
// drive, D, and moves the process there.
TEST_F(DosPaths, AProcessStartedOffEveryDriveEntersTheFirstDrive) {
  std::string d = MapDrive('D', "d");
  platform::DriveMap only_d;
  only_d.Map('D', d);
  platform::DosFileSystem elsewhere(only_d);  // the cwd, C:'s root folder, is on no drive of it
  EXPECT_EQ(elsewhere.CurrentDrive(), 'D');
  EXPECT_EQ(fs::current_path(), fs::path(d));
  EXPECT_EQ(elsewhere.CurrentDirectory().value, "D:\\");
}

TEST_F(DosPaths, ProgramPathIsADosPathOfAtMost64Characters) {
  std::string buffer(64, ' ');
  SetProgramPath("C:\\UTIL\\MYTOOL~1\\TOOL.EXE");
  ASSERT_EQ(console::GetProgramPath(buffer), 0);
  // The 25-character path is padded with 39 blanks to fill the 64-character buffer.
  EXPECT_EQ(buffer, "C:\\UTIL\\MYTOOL~1\\TOOL.EXE" + std::string(64 - 25, ' '));

  // C:\ + five 8-character folders + a folder of n characters + \ZOBRIK.EXE.
  auto path_with_last_folder = [&](int n) {
    // "C:" plus five "\" + 8 letters gives 47 characters. Adding "\", n letters and "\ZOBRIK.EXE"
    // makes 59+n, so n=5 gives 64 and n=6 gives 65.
    std::string dos = "C:";
    std::string host;
    for (char c : std::string("ABCDE")) {
      dos += "\\" + std::string(8, c);
      host += std::string(8, c) + "/";
    }
    dos += "\\" + std::string(n, 'F');
    // The host folders are created so that the DOS path exists.
    MakeHostDirectory(host + std::string(n, 'F'));
    return dos + "\\ZOBRIK.EXE";
  };
  std::string exactly_64 = path_with_last_folder(5);
  ASSERT_EQ(exactly_64.size(), 64u);
  SetProgramPath(exactly_64);
  buffer.assign(64, ' ');
  ASSERT_EQ(console::GetProgramPath(buffer), 0);
  EXPECT_EQ(buffer, exactly_64);

  std::string length_65 = path_with_last_folder(6);
  ASSERT_EQ(length_65.size(), 65u);
  SetProgramPath(length_65);
  buffer.assign(64, ' ');
  // A 65-character path fails and leaves the buffer untouched.
  EXPECT_NE(console::GetProgramPath(buffer), 0);
  EXPECT_EQ(buffer, std::string(64, ' '));
}

TEST_F(DosPaths, ProgramWithoutAnExtensionShowsAsExe) {
  // A host program with no extension is shown with .EXE, and a program outside every drive has no
  // DOS path.
  WriteHostFile("util/zobrik", "");
  dos().SetProgramHostPath(root() + "/util/zobrik");
  EXPECT_EQ(dos().ProgramPath().value, "C:\\UTIL\\ZOBRIK.EXE");
  dos().SetProgramHostPath(outside() + "/elsewhere");
  EXPECT_FALSE(dos().ProgramPath().ok());
}

TEST_F(DosPaths, TheRunningTestProgramHasAPath) {
  // Through /proc/self/exe with the host root as C:, as the programs run.
  platform::DosFileSystem host_root;
  // The test binary's DOS name is its host name in upper case with .EXE added, as with zobrik
  // above.
  auto path = host_root.ProgramPath();
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.value.substr(0, 3), "C:\\");
  EXPECT_TRUE(path.value.ends_with("\\DOS_TEST.EXE")) << path.value;
}

}  // namespace
