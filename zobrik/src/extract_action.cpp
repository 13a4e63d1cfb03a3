#include "zobrik/actions.h"

namespace zobrik {

void ExtractAction(const std::string&, const std::string&, std::string&, const std::string&) {}

void AskExtractPath(std::string&, int&) {}

}  // namespace zobrik
