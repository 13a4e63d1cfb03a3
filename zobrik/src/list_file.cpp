/*
 * Builds the list file, one CRLF-ended line for each tagged member that has a name, and writes it
 * to the data directory's list path; an escaped listing gives an empty file and a count of zero.
 */
#include "zobrik/list_file.h"

#include <algorithm>

#include "zobrik/written_files.h"

namespace zobrik {
namespace {

struct ListFileLines {
  std::string bytes;
  int count = 0;
};

ListFileLines TaggedNames(const ZipManagerState& state, bool escaped) {
  ListFileLines lines;
  if (escaped) return lines;
  // Indices run from 1 up to the lesser of the member count and the tag table's bound.
  const int last = std::min(state.member_count, state.tag_table.upper());
  for (int i = 1; i <= last; ++i) {
    // A member line without a name gives nothing an archiver could find.
    if (state.tag_table[i] == 0 || state.member_names[i].empty()) continue;
    lines.bytes += state.member_names[i];
    lines.bytes += "\r\n";
    ++lines.count;
  }
  return lines;
}

}  // namespace

std::string ListFileText(const ZipManagerState& state, bool escaped) {
  return TaggedNames(state, escaped).bytes;
}

int WriteListFile(const ZipManagerState& state, bool escaped) {
  const ListFileLines lines = TaggedNames(state, escaped);
  WriteFileOrStop(ListFilePath(state.data_directory), lines.bytes);
  return lines.count;
}

}  // namespace zobrik
