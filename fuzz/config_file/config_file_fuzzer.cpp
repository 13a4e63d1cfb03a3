// VORB.CNF as QELSETUP reads it: any bytes read into nine settings or refused with the item that
// failed, and whatever reads is saved so that it reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "qelsetup/config_format.h"

namespace {

using qelsetup::ConfigRead;
using qelsetup::ConfigReadError;
using qelsetup::SetupConfig;

bool HoldsQuote(const SetupConfig& c) {
  for (const std::string* text : {&c.highlight_ext, &c.sort_order, &c.custom_filespec}) {
    if (text->find('"') != std::string::npos) return true;
  }
  return false;
}

bool HoldsLineEnd(const std::string& text) {
  return text.find_first_of("\r\n\x1a") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ConfigRead read =
      qelsetup::ReadConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.error != ConfigReadError::kNone) {
    fuzz::Check(read.item >= 1 && read.item <= 9, "a refused file names the item that failed");
    return 0;
  }
  const SetupConfig& config = read.config;
  fuzz::Check(read.item == 0, "a file that reads names no failed item");
  for (const std::string* text :
       {&config.highlight_ext, &config.sort_order, &config.custom_filespec}) {
    fuzz::Check(!HoldsLineEnd(*text), "a setting never holds a line end or the end-of-file byte");
  }
  qelsetup::IsDamaged(config);
  // The file's strings are written between quotes with nothing escaped: a quote inside one cannot
  // come back, as in the shell's own format.
  if (HoldsQuote(config)) return 0;
  for (const std::string& saved : {qelsetup::ConfigLine(config), qelsetup::NewConfigFile(config)}) {
    ConfigRead again = qelsetup::ReadConfig(saved);
    fuzz::Check(again.error == ConfigReadError::kNone && again.config == config,
                "a saved file reads back as the settings it was saved from");
  }
  return 0;
}
