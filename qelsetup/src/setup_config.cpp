/*
 * Colour defaults are SetupConfig's initial values; monochrome changes only the marked, error and
 * highlight colours to 7.
 */
#include "qelsetup/setup_config.h"

namespace qelsetup {

SetupConfig ColorDefaults() {
  return SetupConfig{};
}

SetupConfig MonochromeDefaults() {
  SetupConfig config;
  config.marked_color = 7;
  config.error_color = 7;
  config.highlight_color = 7;
  return config;
}

}  // namespace qelsetup
