#include "zobrik/actions.h"

namespace zobrik {

void AskPassword(std::string&) {}

}  // namespace zobrik
