#include "zobrik/zip_manager_state.h"

#include "zobrik/file_names.h"

namespace zobrik {

std::string ListFilePath(std::string_view program_directory) {
  return std::string(program_directory) + std::string(kListFileName);
}

}  // namespace zobrik
