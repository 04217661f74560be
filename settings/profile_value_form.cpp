#include "settings/profile_value_form.h"

namespace tallyvon {

namespace {

constexpr char kQuote = '"';
constexpr char kSingleQuote = '\'';
constexpr char kEscape = '\\';

// Characters that would be changed by reading the value back plain, or that
// other INI readers take as the start of a comment or a quoted value.
bool needsQuotes(std::string_view value) {
  if (value.empty()) return false;
  const char first = value.front();
  const char last = value.back();
  if (isProfileBlank(first) || isProfileBlank(last)) return true;
  if (first == kQuote || last == kQuote || first == kSingleQuote || last == kSingleQuote) {
    return true;
  }
  return value.find_first_of("\r\n;#") != std::string_view::npos;
}

}  // namespace

std::string_view trimProfileBlanks(std::string_view text) {
  while (!text.empty() && isProfileBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isProfileBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string encodeProfileValue(std::string_view value) {
  if (!needsQuotes(value)) return std::string(value);
  std::string out;
  out.reserve(value.size() + 2);
  out.push_back(kQuote);
  for (const char c : value) {
    switch (c) {
      case kEscape: out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      default: out.push_back(c);
    }
  }
  out.push_back(kQuote);
  return out;
}

std::string decodeProfileValue(std::string_view rawText) {
  const std::string_view text = trimProfileBlanks(rawText);
  if (text.size() >= 2 && text.front() == kSingleQuote && text.back() == kSingleQuote) {
    return std::string(text.substr(1, text.size() - 2));
  }
  if (text.size() < 2 || text.front() != kQuote || text.back() != kQuote) {
    return std::string(text);
  }
  const std::string_view inner = text.substr(1, text.size() - 2);
  std::string out;
  out.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c != kEscape || i + 1 == inner.size()) {
      out.push_back(c);
      continue;
    }
    switch (inner[i + 1]) {
      case kEscape:
        out.push_back(kEscape);
        ++i;
        break;
      case 'n':
        out.push_back('\n');
        ++i;
        break;
      case 'r':
        out.push_back('\r');
        ++i;
        break;
      default: out.push_back(c);  // an unknown escape stays as written
    }
  }
  return out;
}

}  // namespace tallyvon
