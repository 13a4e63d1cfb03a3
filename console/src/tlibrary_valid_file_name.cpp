// ValidFileName: the shape of a DOS 8.3 name, as the custom filespec entry checks it.
#include "console/tlibrary.h"

namespace console {

int ValidFileName(std::string& name) {
  constexpr int kTrue = -1, kFalse = 0;
  if (name.empty() || name.size() > 12) return kFalse;
  auto dot = name.find('.');
  if (dot == std::string::npos) {
    if (name.size() > 8) return kFalse;
    name += '.';  // the custom filespec entry relies on the appended dot
    return kTrue;
  }
  // The name part is what lies before the first dot; the extension runs from that dot to the end,
  // dot included, whatever further dots it holds.
  bool name_good = dot >= 1 && dot <= 8;
  bool extension_good = name.size() - dot <= 4;
  return name_good && extension_good ? kTrue : kFalse;
}

}  // namespace console
