#include <optional>

#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "zobrik/actions.h"
#include "zobrik/bottom_entry.h"
#include "zobrik/guarded_run.h"

namespace zobrik {
namespace {

constexpr std::string_view kRefusal = "PASSWORD CANNOT HOLD BLANKS OR QUOTES";

// The default as it may be shown: one asterisk a character, or NONE.
std::string ShownDefault(const std::string& password) {
  return password.empty() ? "NONE" : std::string(password.size(), '*');
}

bool IsAbort(const std::string& entry) {
  return entry == "Q" || entry == "q";
}

// The batch line would cut a password at a blank and end it at a quote, handing the pieces to the
// archiver as archive and member names.
bool Refused(const std::string& entry) {
  return entry.find_first_of(" \"") != std::string::npos;
}

// The password typed over the action menu: empty for Enter alone, nullopt for Q (abandon). A
// refused password is named in a box and asked for again.
std::optional<std::string> ReadPassword(const std::string& default_password,
                                        const console::ScreenBuffer& menu_screen) {
  const std::string hint =
      "[ENTER] WILL DEFAULT TO: " + ShownDefault(default_password) + "  [Q] TO ABORT";
  for (;;) {
    const std::string entry = ReadBottomEntry({.hint = hint,
                                               .field_column = 15,
                                               .field_length = 30,
                                               .label = "ENTER PASSWORD: ",
                                               .entry_column = 18,
                                               .masked = true});
    if (IsAbort(entry)) return std::nullopt;
    if (!Refused(entry)) return entry;
    ShowErrorBox(kRefusal);
    console::RestoreScreen(menu_screen);
  }
}

}  // namespace

void AskPassword(std::string& password) {
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  for (;;) {
    const std::string default_password = password;
    if (console::ChoiceBox("SPECIFY PASSWORD?", "YES - PROMPT FOR A PASSWORD",
                           "NO - NO PASSWORD REQUIRED [ESC]") != 1) {
      password.clear();
      break;
    }
    const std::optional<std::string> entry = ReadPassword(default_password, saved);
    if (!entry) continue;  // abandoned: the question again, the same default
    if (!entry->empty()) password = *entry;
    break;
  }
  console::RestoreScreen(saved);
}

}  // namespace zobrik
