// Members of the same name, extracted by PKUNZIP as Info-ZIP's unzip extracts them, run beside it
// on the same archive: without a terminal to ask, neither replaces the first file written (unzip
// reads "none" from an empty input); -o replaces it with each later twin, -n keeps it. A pattern
// selects every twin, as unzip's does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "child_process.h"
#include "host_files.h"
#include "python_zip.h"

namespace standins_test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] = testing_support::ReadWholeFile(entry.path());
  }
  return files;
}

TEST(DuplicateNames, ExtractedAsInfoZipExtractsThem) {
  std::string path = "/tmp/standins-twins-XXXXXX";
  const fs::path folder = mkdtemp(path.data());
  ASSERT_EQ(MakeZipWithPython(folder, "TWINS.ZIP",
                              {{"dup.txt", "first\n"},
                               {"other.txt", "other\n"},
                               {"dup.txt", "second\n"},
                               {"dup.txt", "third\n"}})
                .exit_code,
            0);
  struct Run {
    std::vector<std::string> options;  // the same for both programs
    std::vector<std::string> names;
    std::map<std::string, std::string> files;
  };
  const std::map<std::string, std::string> first = {{"dup.txt", "first\n"},
                                                    {"other.txt", "other\n"}};
  for (const Run& run : {Run{{}, {}, first}, Run{{"-n"}, {}, first},
                         Run{{"-o"}, {}, {{"dup.txt", "third\n"}, {"other.txt", "other\n"}}},
                         Run{{"-o"}, {"d*"}, {{"dup.txt", "third\n"}}}}) {
    SCOPED_TRACE(::testing::PrintToString(run.options) + ::testing::PrintToString(run.names));
    for (const char* program : {"unzip", "pkunzip"}) {
      fs::remove_all(folder / program);
      fs::create_directory(folder / program);
      std::vector<std::string> args = run.options;
      args.push_back("TWINS.ZIP");
      args.insert(args.end(), run.names.begin(), run.names.end());
      if (std::string(program) == "unzip") {
        args.insert(args.end(), {"-d", "unzip"});
      } else {
        args.push_back("pkunzip");
      }
      const std::string binary =
          std::string(program) == "unzip" ? "unzip" : std::string(VORB_BIN_DIR) + "/pkunzip";
      const ChildResult result = RunChild({binary, args, folder, "", -1});
      EXPECT_LE(result.exit_code, 1) << program << result.err;
      EXPECT_EQ(Files(folder / program), run.files) << program;
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace standins_test
