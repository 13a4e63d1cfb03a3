#include "qelsetup/config_format.h"

#include <cstdint>
#include <optional>

namespace qelsetup {
namespace {

constexpr char kEndOfFile = '\x1a';

bool IsLineEnd(char ch) {
  return ch == '\r' || ch == '\n';
}

// Reads items the way BASIC's INPUT # does. Each reader leaves the position after the item's
// separator (one comma or one line end), so the next item starts cleanly.
class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kEndOfFile))) {}

  // Skips blanks and line ends ahead of an item; false when the file ends first.
  bool StartItem() {
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || IsLineEnd(bytes_[pos_]))) ++pos_;
    return pos_ < bytes_.size();
  }

  std::string ReadString() {
    if (Peek() == '"') return ReadQuoted();
    size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
    std::string value(bytes_.substr(start, pos_ - start));
    value.erase(value.find_last_not_of(' ') + 1);
    SkipSeparator();
    return value;
  }

  // The item's text up to a comma, blank or line end; empty reads as 0, as BASIC reads it.
  std::string ReadNumberText() {
    size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != ' ' &&
           !IsLineEnd(bytes_[pos_]))
      ++pos_;
    std::string text(bytes_.substr(start, pos_ - start));
    SkipSeparator();
    return text;
  }

 private:
  char Peek() const { return pos_ < bytes_.size() ? bytes_[pos_] : kEndOfFile; }

  // Inside quotes a comma is part of the value; the value ends at the closing quote, or at the
  // end of the line when there is none.
  std::string ReadQuoted() {
    size_t start = ++pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != '"' && !IsLineEnd(bytes_[pos_])) ++pos_;
    std::string value(bytes_.substr(start, pos_ - start));
    if (Peek() == '"') ++pos_;
    // Anything between the closing quote and the separator is not part of the value.
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
    SkipSeparator();
    return value;
  }

  // After an item: blanks, then one comma or one line end (CR LF counts as one).
  void SkipSeparator() {
    while (Peek() == ' ') ++pos_;
    if (Peek() == ',') {
      ++pos_;
    } else if (Peek() == '\r') {
      ++pos_;
      if (Peek() == '\n') ++pos_;
    } else if (Peek() == '\n') {
      ++pos_;
    }
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

// A decimal number with an optional minus sign that fits 16 bits.
ConfigReadError ParseInteger(const std::string& text, int16_t& value) {
  if (text.empty()) {
    value = 0;
    return ConfigReadError::kNone;
  }
  size_t digits_from = text[0] == '-' ? 1 : 0;
  if (digits_from == text.size()) return ConfigReadError::kNotANumber;
  int32_t magnitude = 0;
  for (size_t i = digits_from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return ConfigReadError::kNotANumber;
    // Stop growing past the range, so a long run of digits cannot overflow.
    if (magnitude <= 32768) magnitude = magnitude * 10 + (text[i] - '0');
  }
  int32_t signed_value = digits_from == 1 ? -magnitude : magnitude;
  if (signed_value < INT16_MIN || signed_value > INT16_MAX)
    return ConfigReadError::kNumberOutOfRange;
  value = static_cast<int16_t>(signed_value);
  return ConfigReadError::kNone;
}

}  // namespace

ConfigRead ReadConfig(std::string_view bytes) {
  ConfigRead result;
  SetupConfig& c = result.config;
  ItemReader reader(bytes);
  int16_t* const integers[] = {
      &c.normal_color, &c.scroll_bar_color, &c.marked_color, &c.error_color, &c.highlight_color,
      nullptr,         &c.sort_key,         nullptr,         nullptr};
  std::string* const strings[] = {nullptr, nullptr,       nullptr,
                                  nullptr, nullptr,       &c.highlight_ext,
                                  nullptr, &c.sort_order, &c.custom_filespec};
  for (int item = 1; item <= 9; ++item) {
    if (!reader.StartItem()) {
      result.error = ConfigReadError::kEndsEarly;
    } else if (strings[item - 1] != nullptr) {
      *strings[item - 1] = reader.ReadString();
    } else {
      result.error = ParseInteger(reader.ReadNumberText(), *integers[item - 1]);
    }
    if (result.error != ConfigReadError::kNone) {
      result.item = item;
      return result;
    }
  }
  return result;
}

bool IsDamaged(const SetupConfig& config) {
  return config.highlight_ext.empty() || config.sort_key < 0 || config.sort_key > 5 ||
         config.sort_order.empty() || config.custom_filespec.empty();
}

std::string ConfigLine(const SetupConfig& c) {
  auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
  return std::to_string(c.normal_color) + "," + std::to_string(c.scroll_bar_color) + "," +
         std::to_string(c.marked_color) + "," + std::to_string(c.error_color) + "," +
         std::to_string(c.highlight_color) + "," + quoted(c.highlight_ext) + "," +
         std::to_string(c.sort_key) + "," + quoted(c.sort_order) + "," + quoted(c.custom_filespec) +
         "\r\n";
}

std::string NewConfigFile(const SetupConfig& config) {
  return ConfigLine(config) + "\"" + std::string(kConfigWarning) + "\"\r\n";
}

}  // namespace qelsetup
