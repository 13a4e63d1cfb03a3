// PKZIP -v against the peer: on archives made by Info-ZIP zip, the listing agrees member for
// member with unzip (sizes, CRC, method class), and ZOBRIK's own report parser finds exactly the
// members it should: separators, the first member on line 9, lengths in columns 1-7, names from
// column 62, dates in 31-45.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "child_process.h"
#include "zobrik/report_parser.h"

namespace standins_test {
namespace {

namespace fs = std::filesystem;

std::string Columns(const std::string& line, size_t from, size_t to) {
  if (line.size() < from) return "";
  return line.substr(from - 1, to - from + 1);
}

// The number a field begins with after blanks, 0 when it begins with no digit.
long long LeadingNumber(const std::string& field) {
  size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(field[i]))) return 0;
  return std::stoll(field.substr(i));
}

// ZOBRIK's reading of a report, by its own parser: the member lines it takes.
zobrik::ParsedReport ParsedByZobrik(const std::string& report) {
  const zobrik::ParsedReport parsed = zobrik::ParseReport(zobrik::ReportLines(report));
  EXPECT_NE(parsed.outcome, zobrik::ParsedReport::Outcome::kWrongVersion);
  return parsed;
}

struct PeerMember {
  long long length, size;
  std::string method, crc, name;
};

// unzip -Z -l gives lengths, sizes (an encryption header counted, as in the central directory),
// methods and names; unzip -v adds the CRC. Both list in archive order.
std::vector<PeerMember> PeerListing(const std::string& folder, const std::string& archive) {
  const ChildResult info = RunChild({"unzip", {"-Z", "-l", archive}, folder, "", -1});
  const ChildResult verbose = RunChild({"unzip", {"-v", archive}, folder, "", -1});
  std::vector<PeerMember> members;
  const std::vector<std::string> lines = OutputLines(info.out);
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    PeerMember member;
    std::string mode, version, system, kind, date, time;
    fields >> mode >> version >> system >> member.length >> kind >> member.size >> member.method >>
        date >> time;
    member.name = lines[i].substr(lines[i].find(time) + time.size() + 1);
    members.push_back(member);
  }
  const std::vector<std::string> crc_lines = OutputLines(verbose.out);
  for (size_t i = 0; i < members.size() && i + 3 < crc_lines.size(); ++i) {
    std::istringstream fields(crc_lines[i + 3]);
    std::string skip;
    for (int field = 0; field < 6; ++field) fields >> skip;
    fields >> members[i].crc;
  }
  return members;
}

// unzip -Z's four-letter method and the listing's seven-letter one name the same class.
std::string MethodClass(const std::string& method) {
  if (method == "stor") return "Stored";
  if (method.rfind("def", 0) == 0 && method.size() == 4) return std::string("Deflat") + method[3];
  return method;
}

class ListingAgreement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string path = "/tmp/standins-listing-XXXXXX";
    folder_ = mkdtemp(path.data());
    Shell(
        "printf 'hello, world\\n' > a.txt && mkdir -p sub/deeper && "
        "awk 'BEGIN { for (i = 0; i < 9000; i++) printf \"line %05d\\n\", i > \"big.txt\" }' && "
        "printf 'in a subdirectory\\n' > sub/deeper/deep.txt && : > empty.txt && "
        "printf 'blanks\\n' > 'A long name, with blanks.text' && printf 'read only file\\n' > "
        "ro.txt && "
        "chmod 444 ro.txt && printf 'secret text for the listing\\n' > secret.txt && "
        "zip -q -0 MIXED.ZIP a.txt && zip -q -9 MIXED.ZIP big.txt sub/deeper/deep.txt && "
        "zip -q -r MIXED.ZIP sub && zip -q -1 MIXED.ZIP empty.txt 'A long name, with blanks.text' "
        "ro.txt && "
        "zip -q -P pw MIXED.ZIP secret.txt");
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static void Shell(const std::string& command) {
    const ChildResult result = RunChild({"sh", {"-c", command}, folder_, "", -1});
    ASSERT_EQ(result.exit_code, 0) << result.err;
  }
  static ChildResult Stand(const std::string& program, std::vector<std::string> args) {
    return RunChild({std::string(VORB_BIN_DIR) + "/" + program, std::move(args), folder_, "", -1});
  }

  // Lists the archive and checks it member for member against the peer.
  void ExpectAgreement(const std::string& archive) {
    const ChildResult listing = Stand("pkzip", {"-v", archive});
    ASSERT_EQ(listing.exit_code, 0) << listing.err;
    const std::vector<std::string> lines = OutputLines(listing.out);
    const std::vector<PeerMember> peer = PeerListing(folder_, archive);
    ASSERT_GE(lines.size(), peer.size() + 10);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[4], "Searching ZIP: " + archive);
    for (size_t i = 0; i < peer.size(); ++i) {
      const std::string& line = lines[8 + i];
      SCOPED_TRACE("line " + std::to_string(9 + i) + ": " + line);
      EXPECT_EQ(LeadingNumber(Columns(line, 1, 7)), peer[i].length);
      EXPECT_EQ(Columns(line, 10, 16).substr(0, MethodClass(peer[i].method).size()),
                MethodClass(peer[i].method));
      EXPECT_EQ(LeadingNumber(Columns(line, 17, 23)), peer[i].size);
      EXPECT_EQ(Columns(line, 48, 55), peer[i].crc);
      EXPECT_EQ(line.substr(61), peer[i].name);
      EXPECT_EQ(Columns(line, 33, 33) + Columns(line, 36, 36) + Columns(line, 39, 40) +
                    Columns(line, 43, 43),
                "--  :");
    }
    // What ZOBRIK takes: every member that is not empty, by its whole name.
    std::vector<std::string> expected;
    for (const PeerMember& member : peer) {
      if (member.length > 0) expected.push_back(member.name);
    }
    const zobrik::ParsedReport parsed = ParsedByZobrik(listing.out);
    EXPECT_EQ(std::vector<std::string>(parsed.names.begin(), parsed.names.begin() + parsed.count),
              expected);
    EXPECT_EQ(LeadingNumber(Columns(lines.back(), 62, 68)), static_cast<long long>(peer.size()));
  }

  static inline fs::path folder_;
};

TEST_F(ListingAgreement, MixedArchiveAgreesWithUnzip) {
  ExpectAgreement("MIXED.ZIP");
  const std::vector<std::string> lines = OutputLines(Stand("pkzip", {"-v", "MIXED.ZIP"}).out);
  std::map<std::string, std::string> attributes;
  for (const std::string& line : lines) {
    if (line.size() > 61) attributes[line.substr(61)] = Columns(line, 57, 59);
  }
  EXPECT_EQ(attributes["ro.txt"], "--r");
  EXPECT_EQ(attributes["a.txt"], "--w");
}

// The one heavy test: ctest runs each test in a process of its own, so the archive is made here,
// once, and used for all three runs.
TEST_F(ListingAgreement, FullArchiveListsExtractsAndDeletes) {
  Shell(
      "mkdir m && awk 'BEGIN { for (i = 0; i < 65535; i++) { f = sprintf(\"m/f%05d.txt\", i); "
      "printf \"member %05d\\n\", i > f; close(f) } }' && "
      "(cd m && zip -q -0 -r ../BIG.ZIP .) && rm -r m");
  ExpectAgreement("BIG.ZIP");

  std::ofstream list(folder_ / "HUNDRED.LS$", std::ios::binary);
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05d.txt\r\n", i * 655);
    list << name;
  }
  list.close();
  fs::create_directory(folder_ / "out");
  const ChildResult extract = Stand("pkunzip", {"BIG.ZIP", "@HUNDRED.LS$", "OUT\\"});
  EXPECT_EQ(extract.exit_code, 0) << extract.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "out"), fs::directory_iterator()), 100);

  const ChildResult remove = Stand("pkzip", {"-d", "BIG.ZIP", "@HUNDRED.LS$"});
  EXPECT_EQ(remove.exit_code, 0) << remove.err;
  const ChildResult check = RunChild({"unzip", {"-t", "-qq", "BIG.ZIP"}, folder_, "", -1});
  EXPECT_EQ(check.exit_code, 0) << check.out;
  const ChildResult names = RunChild({"unzip", {"-Z", "-1", "BIG.ZIP"}, folder_, "", -1});
  const std::vector<std::string> left = OutputLines(names.out);
  EXPECT_EQ(left.size(), 65535u - 100u);
  EXPECT_EQ(std::count(left.begin(), left.end(), "f00655.txt"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "f00656.txt"), 1);
}

}  // namespace
}  // namespace standins_test
