#include "zobrik/actions.h"

namespace zobrik {

void DeleteAction(const std::string&, const std::string&, const std::string&) {}

}  // namespace zobrik
