#include "python_zip.h"

namespace standins_test {
namespace {

// zipfile's own rule would store a name as ASCII or UTF-8, or refuse it: the member class hands
// over the bytes as they are. Names and contents arrive hex-encoded, any byte included.
constexpr char kScript[] = R"(
import sys, zipfile
class Member(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        try:
            utf8 = any(b >= 0x80 for b in self.raw) and bool(self.raw.decode('utf-8'))
        except UnicodeDecodeError:
            utf8 = False
        return self.raw, self.flag_bits | (0x800 if utf8 else 0)
with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    for line in sys.stdin:
        name, content = line.rstrip('\n').split(' ')
        raw = bytes.fromhex(name)
        member = Member(raw.decode('latin-1'), date_time=(2024, 3, 5, 14, 30, 0))
        member.raw = raw
        member.external_attr = 0o100644 << 16
        archive.writestr(member, bytes.fromhex(content))
)";

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

}  // namespace

ChildResult MakeZipWithPython(const std::string& folder, const std::string& archive,
                              const std::vector<StoredMember>& members) {
  std::string input;
  for (const StoredMember& member : members) {
    input += Hex(member.name) + " " + Hex(member.content) + "\n";
  }
  return RunChild({"python3", {"-W", "ignore", "-c", kScript, archive}, folder, input, -1});
}

}  // namespace standins_test
