/*
 * Builds the list file's path by appending its name to the data directory.
 */
#include "zobrik/zip_manager_state.h"

#include "zobrik/file_names.h"

namespace zobrik {

std::string ListFilePath(std::string_view data_directory) {
  return std::string(data_directory) + std::string(kListFileName);
}

}  // namespace zobrik
