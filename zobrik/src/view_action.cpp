#include "zobrik/actions.h"

namespace zobrik {

void ViewAction(const std::string&, const std::string&, const std::string&, const std::string&) {}

}  // namespace zobrik
