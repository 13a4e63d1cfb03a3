// Runs every cases/*.test file: each case a program, its arguments, the files before and after,
// the expected output and exit code, in a fresh folder. The cases are the behaviour of PKZIP and
// PKUNZIP as data; this file only knows how to carry them out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "child_process.h"
#include "host_files.h"
#include "listing_report.h"
#include "python_zip.h"
#include "test_case.h"
#include "zip_surgery.h"

namespace standins_test {
namespace {

namespace fs = std::filesystem;

// A regular file's bytes and permission bits as they were before the program ran, kept for the
// "unchanged" check.
struct Snapshot {
  std::string bytes;
  fs::perms mode;
};

// Owns a fresh folder made by mkdtemp under /tmp and removes it with everything inside when
// destroyed; removal errors are ignored.
class CaseFolder {
 public:
  CaseFolder() {
    std::string path = "/tmp/standins-case-XXXXXX";
    // mkdtemp replaces the XXXXXX inside path's own buffer, and root_ takes the resulting name.
    root_ = mkdtemp(path.data());
  }
  ~CaseFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }
  fs::path operator/(const std::string& name) const { return root_ / name; }

 private:
  fs::path root_;
};

// Returns every entry relative to root, with folders marked by a trailing "/", sorted so that the
// listing does not depend on directory order; for example {"a/", "a/b.txt"}.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).string();
    std::error_code unreadable;  // a link that loops is an entry, never a folder
    // The error_code form keeps a dangling or looping link from throwing, and a link to a folder
    // is listed without the "/".
    if (entry.is_directory(unreadable) && !entry.is_symlink()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Returns the number for a signal name a case may use; any other name gives -1.
int SignalNumber(const std::string& name) {
  static const std::map<std::string, int> kSignals = {
      {"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"KILL", SIGKILL}, {"PIPE", SIGPIPE}};
  const auto found = kSignals.find(name);
  return found == kSignals.end() ? -1 : found->second;
}

// The stand-ins' temporary files: PKZIP$. or PKUNZIP$. and six letters or digits.
bool IsTemporaryName(const std::string& name) {
  for (const std::string prefix : {"PKZIP$.", "PKUNZIP$."}) {
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        std::all_of(name.begin() + prefix.size(), name.end(),
                    [](unsigned char c) { return std::isalnum(c); })) {
      return true;
    }
  }
  return false;
}

// Each line is bracketed and indented, so trailing spaces show in a failure. Two lists compared as
// single strings print side by side.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  [" + line + "]\n";
  return text;
}

// The search runs line by line, so text split across a line end never matches.
bool AnyLineHas(const std::string& output, const std::string& text) {
  for (const std::string& line : OutputLines(output)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Carries out one case in its own folder: the setup steps in order, a snapshot of the files, one
// run of the program, then each expectation checked against that run.
class CaseRun {
 public:
  explicit CaseRun(const TestCase& test) : test_(test) {}

  // Consecutive "python" lines are gathered and run as one script just before the next other step,
  // or at the end. That way a script sees files from the steps before it, and later steps see its
  // output.
  void Run() {
    for (const Directive& step : test_.setup) {
      if (step.name == "python") {
        python_ += step.args.at(0) + "\n";
        // Only the first line of a batch is remembered, so a failing script is reported at its
        // first line.
        python_line_ = python_line_ ? python_line_ : &step;
        continue;
      }
      RunPython();
      Setup(step);
    }
    RunPython();
    // If any setup step failed, the program is not run, because its expectations would report
    // results of a broken setup.
    if (::testing::Test::HasFailure()) return;
    // Every regular, non-link file is recorded by its relative path, so "unchanged" can compare
    // against it later.
    for (const auto& entry : fs::recursive_directory_iterator(folder_.root())) {
      std::error_code unreadable;
      if (entry.is_regular_file(unreadable) && !entry.is_symlink()) {
        before_[fs::relative(entry.path(), folder_.root()).string()] = {
            testing_support::ReadWholeFile(entry.path()), entry.status().permissions()};
      }
    }
    // The program under test comes from the build folder and gets the case's arguments, input,
    // file-size limit and output-pipe options.
    result_ =
        RunChild({std::string(VORB_BIN_DIR) + "/" + test_.program, test_.args, folder_.root(),
                  test_.input, test_.file_size_limit, test_.output_to_pipe, test_.output_closed});
    for (const Directive& expectation : test_.expectations) Check(expectation);
  }

 private:
  // Formats a failure location as "file:line (name)".
  std::string Where(const Directive& directive) const {
    return test_.file + ":" + std::to_string(directive.line) + " (" + directive.name + ")";
  }

  // Runs any program in the case folder with empty input and -1 where the main run passes the
  // case's file-size limit.
  ChildResult Tool(const std::string& program, std::vector<std::string> args) {
    return RunChild({program, std::move(args), folder_.root(), "", -1});
  }
  ChildResult Standin(const std::string& program, std::vector<std::string> args) {
    return Tool(std::string(VORB_BIN_DIR) + "/" + program, std::move(args));
  }
  // Records a failure showing both output streams unless the exit code matches; "standin-warning"
  // expects 1 instead of 0.
  bool Succeeded(const Directive& step, const ChildResult& result, int wanted_code = 0) {
    if (result.exit_code != wanted_code)
      ADD_FAILURE() << Where(step) << " ended with code " << result.exit_code << ":\n"
                    << result.out << result.err;
    return result.exit_code == wanted_code;
  }

  // The Python lines gathered so far, as one script.
  void RunPython() {
    if (python_.empty()) return;
    // The script first puts the tests' source folder on sys.path, so case scripts can import the
    // helper modules kept there.
    const std::string script = "import sys\nsys.path.insert(0, '" + std::string(VORB_SOURCE_DIR) +
                               "/tests/standins')\n" + python_;
    Succeeded(*python_line_, Tool("python3", {"-c", script}));
    python_.clear();
    python_line_ = nullptr;
  }

  // Each directive name has its own branch; a name that matches none does nothing and counts as
  // carried out.
  void Setup(const Directive& step) {
    const auto& a = step.args;
    bool ok = true;
    if (step.name == "file") {
      fs::create_directories((folder_ / a.at(0)).parent_path());
      std::ofstream(folder_ / a.at(0), std::ios::binary) << (a.size() > 1 ? a[1] : "");
    } else if (step.name == "mkdir") {
      fs::create_directories(folder_ / a.at(0));
    } else if (step.name == "lines" || step.name == "repeat") {
      std::ofstream out(folder_ / a.at(0), std::ios::binary);
      for (int i = 0; i < std::stoi(a.at(1)); ++i) {
        char line[256];
        // For "lines", the third argument is a printf format given the index i, with at most 255
        // characters per line, so count 3 and "L%d\n" write L0, L1 and L2. "repeat" writes the
        // text unformatted.
        std::snprintf(line, sizeof line, a.at(2).c_str(), i);
        out << (step.name == "lines" ? std::string(line) : a.at(2));
      }
    } else if (step.name == "run") {
      ok = Succeeded(step, Tool(a.at(0), {a.begin() + 1, a.end()}));
    } else if (step.name == "standin" || step.name == "standin-warning") {
      ok = Succeeded(step, Standin(a.at(0), {a.begin() + 1, a.end()}),
                     step.name == "standin" ? 0 : 1);
    } else if (step.name == "python-zip") {
      std::vector<StoredMember> members;
      // After the archive name, the arguments pair up as member name then content. An even
      // argument count fails without making the archive, because the && skips the call.
      for (size_t i = 1; i + 1 < a.size(); i += 2) members.push_back({a[i], a[i + 1]});
      ok =
          a.size() % 2 == 1 && Succeeded(step, MakeZipWithPython(folder_.root(), a.at(0), members));
    } else if (step.name == "tag") {
      const ChildResult listing = Standin("pkzip", {"-v", a.at(0)});
      std::vector<size_t> tagged;
      // The tagged indexes start at the third argument. The list file is written even when the
      // listing failed or matched nothing, but either case is still reported.
      for (size_t i = 2; i < a.size(); ++i) tagged.push_back(std::stoul(a[i]));
      const std::string list = ListFileFor(listing.out, tagged);
      ok = Succeeded(step, listing) && !list.empty();
      std::ofstream(folder_ / a.at(1), std::ios::binary) << list;
    } else if (step.name == "rename-member") {
      ok = RenameMember(folder_ / a.at(0), a.at(1), a.at(2));
    } else if (step.name == "damage-data") {
      ok = DamageData(folder_ / a.at(0), a.at(1));
    } else if (step.name == "declare-size") {
      ok = DeclareSize(folder_ / a.at(0), a.at(1), std::stoul(a.at(2)));
    }
    if (!ok) ADD_FAILURE() << Where(step) << " could not be carried out";
  }

  void Check(const Directive& expect) {
    const auto& a = expect.args;
    const std::string where =
        Where(expect) + "\nstdout:\n" + result_.out + "stderr:\n" + result_.err;
    if (expect.name == "return") {
      EXPECT_EQ(result_.exit_code, std::stoi(a.at(0))) << where;
    } else if (expect.name == "killed-by") {
      EXPECT_EQ(result_.signal, SignalNumber(a.at(0))) << where;
    } else if (expect.name == "stdout") {
      // The first "stdout" gathers every "stdout" line of the case into one expected output, and
      // later ones return at once. A "stdout" with no argument stands for an empty line.
      if (stdout_checked_) return;
      stdout_checked_ = true;
      std::vector<std::string> wanted;
      for (const Directive& d : test_.expectations) {
        if (d.name == "stdout") wanted.push_back(d.args.empty() ? "" : d.args[0]);
      }
      EXPECT_EQ(Joined(OutputLines(result_.out)), Joined(wanted)) << where;
    } else if (expect.name == "stdout-has") {
      EXPECT_TRUE(AnyLineHas(result_.out, a.at(0))) << where;
    } else if (expect.name == "stdout-lacks") {
      // Unlike stdout-has, this search covers the whole output, so it also sees text across line
      // ends.
      EXPECT_EQ(result_.out.find(a.at(0)), std::string::npos) << where;
    } else if (expect.name == "stderr-has") {
      EXPECT_TRUE(AnyLineHas(result_.err, a.at(0))) << where;
    } else if (expect.name == "stderr-lacks") {
      EXPECT_FALSE(AnyLineHas(result_.err, a.at(0))) << where;
    } else if (expect.name == "file-after") {
      const fs::path path = folder_ / a.at(0);
      // symlink_status makes a link at the path fail the check rather than count as the file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << where;
      EXPECT_EQ(testing_support::ReadWholeFile(path), a.size() > 1 ? a[1] : "") << where;
    } else if (expect.name == "no-file") {
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / a.at(0)))) << where;
    } else if (expect.name == "unchanged") {
      const fs::path path = folder_ / a.at(0);
      // A failed ASSERT leaves only this Check call; the remaining expectations still run.
      ASSERT_TRUE(before_.count(a.at(0))) << where;
      EXPECT_TRUE(testing_support::ReadWholeFile(path) == before_[a.at(0)].bytes)
          << where << "\ncontent changed";
      EXPECT_EQ(fs::status(path).permissions(), before_[a.at(0)].mode) << where;
    } else if (expect.name == "mode-after") {
      // The mode is written in octal: "644" parses to 0644, which is 420.
      EXPECT_EQ(static_cast<int>(fs::status(folder_ / a.at(0)).permissions()),
                std::stoi(a.at(1), nullptr, 8))
          << where;
    } else if (expect.name == "symlink-after") {
      EXPECT_TRUE(fs::is_symlink(folder_ / a.at(0))) << where;
    } else if (expect.name == "members-after") {
      // unzip -Z -1 prints one member name per line, in the order the archive holds them.
      const ChildResult info = Tool("unzip", {"-Z", "-1", a.at(0)});
      EXPECT_EQ(Joined(OutputLines(info.out)),
                Joined(std::vector<std::string>(a.begin() + 1, a.end())))
          << where << info.err;
    } else if (expect.name == "unzip-test") {
      std::vector<std::string> args = {"-t", "-qq"};
      // An optional second argument is passed as the password.
      if (a.size() > 1) args.insert(args.end(), {"-P", a[1]});
      args.push_back(a.at(0));
      const ChildResult check = Tool("unzip", args);
      EXPECT_EQ(check.exit_code, 0) << where << check.out << check.err;
    } else if (expect.name == "tree-after") {
      EXPECT_EQ(Joined(Tree(folder_.root())), Joined(a)) << where;
    } else if (expect.name == "no-temporaries") {
      // Only file names are checked, at any depth in the folder.
      for (const std::string& name : Tree(folder_.root())) {
        EXPECT_FALSE(IsTemporaryName(fs::path(name).filename().string())) << where << name;
      }
    }
  }

  // This is a reference, so the TestCase must outlive the run; in Runs it is a local that does.
  const TestCase& test_;
  CaseFolder folder_;
  std::map<std::string, Snapshot> before_;
  ChildResult result_;
  bool stdout_checked_ = false;
  std::string python_;
  const Directive* python_line_ = nullptr;
};

// The list is sorted so that tests are instantiated in a fixed order.
std::vector<std::string> CaseFiles() {
  std::vector<std::string> files;
  for (const auto& entry :
       fs::directory_iterator(std::string(VORB_SOURCE_DIR) + "/tests/standins/cases")) {
    if (entry.path().extension() == ".test") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class StandinCase : public ::testing::TestWithParam<std::string> {};

TEST_P(StandinCase, Runs) {
  const TestCase test = ReadTestCase(GetParam());
  ASSERT_EQ(test.error, "") << GetParam();
  CaseRun(test).Run();
}

// The test name is the file's stem with every character that is not a letter or digit turned into
// '_'; for example, "delete-last.test" gives "delete_last".
std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

// The cases folder is read when the suite is instantiated, and each .test file becomes one test.
INSTANTIATE_TEST_SUITE_P(Cases, StandinCase, ::testing::ValuesIn(CaseFiles()), CaseName);

}  // namespace
}  // namespace standins_test
