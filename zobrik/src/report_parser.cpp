#include "zobrik/report_parser.h"

namespace zobrik {
namespace {

constexpr std::string_view kSeparator = " ------";
constexpr std::string_view kOldVersion = "Version 0.9";
constexpr int kFirstMemberLine = 9;
constexpr size_t kNameColumn = 62, kNameWidth = 15;
constexpr size_t kEntryWidth = 59;

// Columns from..to (1-based, inclusive); fewer characters or none past the end of the line.
std::string_view Columns(std::string_view line, size_t from, size_t to) {
  if (line.size() < from) return {};
  return line.substr(from - 1, to - from + 1);
}

std::string_view Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Left-aligned in `width`: trimmed, then padded or cut; a blank text stays empty.
std::string FitLeft(std::string_view text, size_t width) {
  std::string fitted(Trimmed(text));
  if (!fitted.empty()) fitted.resize(width, ' ');
  return fitted;
}

// Walks the report's lines the way both passes do: numbering, the separators opening and closing
// the member section, and the end after the closing separator.
class ReportWalk {
 public:
  explicit ReportWalk(const std::vector<std::string_view>& lines) : lines_(lines) {}

  // The next line, or false at the end of the report or after the closing separator.
  bool Next(std::string_view& line) {
    if (past_section_ || number_ >= lines_.size()) return false;
    line = lines_[number_++];
    if (line.starts_with(kSeparator)) {
      past_section_ = in_section_;
      in_section_ = !in_section_;
    }
    return true;
  }
  bool IsMemberLine(std::string_view line) const {
    return in_section_ && number_ >= kFirstMemberLine && MemberLength(line) > 0;
  }

 private:
  const std::vector<std::string_view>& lines_;
  size_t number_ = 0;  // lines read so far = the number of the last one
  bool in_section_ = false;
  bool past_section_ = false;
};

}  // namespace

std::vector<std::string_view> ReportLines(std::string_view report) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < report.size()) {
    const size_t end = report.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(report.substr(start));
      break;
    }
    lines.push_back(report.substr(start, end - start));
    start = end + (report.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

long long MemberLength(std::string_view line) {
  const std::string_view field = Columns(line, 1, 7);
  const size_t start = field.find_first_not_of(' ');
  long long value = 0;
  for (size_t i = start; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

std::string MemberEntry(std::string_view line) {
  std::string entry = FitLeft(Columns(line, kNameColumn, kNameColumn + kNameWidth - 1), kNameWidth);
  entry += Columns(line, 31, 45);
  entry += Columns(line, 1, 29);
  return FitLeft(entry, kEntryWidth);
}

std::string MemberName(std::string_view line) {
  if (line.size() < kNameColumn) return {};
  std::string_view name = line.substr(kNameColumn - 1);
  return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

ParsedReport ParseReport(const std::vector<std::string_view>& lines) {
  ParsedReport parsed;
  int count = 0;
  ReportWalk counting(lines);
  for (std::string_view line; counting.Next(line);) {
    if (counting.IsMemberLine(line)) ++count;
    if (Columns(line, 46, 56) == kOldVersion) {
      parsed.outcome = ParsedReport::Outcome::kWrongVersion;
      return parsed;
    }
  }
  if (count == 0) return parsed;

  parsed.entries.Redim(count);
  parsed.names.Redim(count);
  ReportWalk filling(lines);
  for (std::string_view line; filling.Next(line);) {
    if (!filling.IsMemberLine(line)) continue;
    ++parsed.count;
    parsed.entries[parsed.count] = MemberEntry(line);
    parsed.names[parsed.count] = MemberName(line);
  }
  parsed.outcome = ParsedReport::Outcome::kMembers;
  return parsed;
}

}  // namespace zobrik
