#include "settings/profile_value_form.h"

namespace tallyvon {

namespace {

constexpr char kQuote = '"';
constexpr char kSingleQuote = '\'';

bool isQuote(char c) { return c == kQuote || c == kSingleQuote; }

// Whether `text` begins and ends with the same quote, double or single.
bool hasEnclosingQuotes(std::string_view text) {
  return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

// Whether `value` (without a line feed) would not read back as itself
// written plain: blanks at an end are trimmed, enclosing quotes taken off,
// and a carriage return at the end taken as part of the line end.
bool needsQuotes(std::string_view value) {
  if (value.empty()) return false;
  return isProfileBlank(value.front()) || isProfileBlank(value.back()) || value.back() == '\r' ||
         hasEnclosingQuotes(value);
}

}  // namespace

std::string_view trimProfileBlanks(std::string_view text) {
  while (!text.empty() && isProfileBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isProfileBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view profileValueKept(std::string_view value) {
  return value.substr(0, value.find('\n'));
}

std::string encodeProfileValue(std::string_view value) {
  const std::string_view kept = profileValueKept(value);
  if (!needsQuotes(kept)) return std::string(kept);
  std::string out;
  out.reserve(kept.size() + 2);
  out.push_back(kQuote);
  out.append(kept);
  out.push_back(kQuote);
  return out;
}

std::string decodeProfileValue(std::string_view rawText) {
  const std::string_view text = trimProfileBlanks(rawText);
  if (hasEnclosingQuotes(text)) return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

}  // namespace tallyvon
