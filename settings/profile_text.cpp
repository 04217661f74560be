#include "settings/profile_text.h"

#include "settings/profile_value_form.h"

namespace tallyvon {

namespace {

// Editors that save UTF-8 may put a byte-order mark before the first line.
// It belongs to no line, so "[Window]" after it still opens a section, and
// it stays at the front of the text when a value is written.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::size_t byteOrderMarkLength(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// One line of the text, by offsets: [begin, contentEnd) is what the line
// says, [contentEnd, end) its line end ("\r\n", "\n", a lone final "\r" or
// nothing at the end of the text).
struct LineSpan {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
};

LineSpan lineAt(std::string_view text, std::size_t begin) {
  LineSpan line;
  line.begin = begin;
  const std::size_t lf = text.find('\n', begin);
  line.end = lf == std::string_view::npos ? text.size() : lf + 1;
  line.contentEnd = lf == std::string_view::npos ? text.size() : lf;
  if (line.contentEnd > begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
  return line;
}

enum class LineKind { kIgnored, kSection, kEntry };

struct LineMeaning {
  LineKind kind = LineKind::kIgnored;
  std::string_view name;        // section or key name
  std::string_view rawValue;    // an entry's text after "="
  std::size_t valueOffset = 0;  // where a new value goes, from the line's start
};

LineMeaning meaningOf(std::string_view content) {
  LineMeaning meaning;
  const std::string_view trimmed = trimProfileBlanks(content);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return meaning;
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != std::string_view::npos) {
      meaning.kind = LineKind::kSection;
      meaning.name = trimProfileBlanks(trimmed.substr(1, close - 1));
    }
    return meaning;
  }
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return meaning;
  const std::string_view key = trimProfileBlanks(content.substr(0, equals));
  if (key.empty()) return meaning;
  meaning.kind = LineKind::kEntry;
  meaning.name = key;
  meaning.rawValue = content.substr(equals + 1);
  // Blanks between "=" and an old value stay; so do none after a bare "=".
  std::size_t valueOffset = equals + 1;
  if (!trimProfileBlanks(meaning.rawValue).empty()) {
    while (isProfileBlank(content[valueOffset])) ++valueOffset;
  }
  meaning.valueOffset = valueOffset;
  return meaning;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

bool hasLineBreak(std::string_view name) {
  return name.find_first_of("\r\n") != std::string_view::npos;
}

bool isTrimmedName(std::string_view name) {
  return !name.empty() && trimProfileBlanks(name).size() == name.size() && !hasLineBreak(name);
}

std::string_view lineEndingOf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r') return "\r\n";
  return "\n";
}

// What has to follow text[0, end) so that a new line can start there.
std::string_view breakBefore(std::string_view text, std::size_t end, std::string_view lineEnding) {
  if (end == 0 || text[end - 1] == '\n') return {};
  if (text[end - 1] == '\r') return "\n";  // a final lone CR: complete it
  return lineEnding;
}

// Where `key` of the first `section` stands, and where its section's last
// entry (or header) ends.
struct KeyLocation {
  bool sectionFound = false;
  bool keyFound = false;
  LineSpan keyLine;
  LineMeaning keyMeaning;
  std::size_t sectionEnd = 0;  // end of the section's last entry or header line
};

KeyLocation locate(std::string_view text, std::string_view section, std::string_view key) {
  KeyLocation location;
  bool inSection = false;
  for (std::size_t at = 0; at < text.size();) {
    const LineSpan line = lineAt(text, at);
    at = line.end;
    const LineMeaning meaning = meaningOf(text.substr(line.begin, line.contentEnd - line.begin));
    if (meaning.kind == LineKind::kSection) {
      if (inSection) break;  // only the first section of the name counts
      if (sameName(meaning.name, section)) {
        inSection = true;
        location.sectionFound = true;
        location.sectionEnd = line.end;
      }
    } else if (meaning.kind == LineKind::kEntry && inSection) {
      location.sectionEnd = line.end;
      if (sameName(meaning.name, key)) {
        location.keyFound = true;
        location.keyLine = line;
        location.keyMeaning = meaning;
        break;
      }
    }
  }
  return location;
}

}  // namespace

bool isValidProfileSectionName(std::string_view name) {
  return isTrimmedName(name) && name.find(']') == std::string_view::npos;
}

bool isValidProfileKeyName(std::string_view name) {
  return isTrimmedName(name) && name.find('=') == std::string_view::npos && name.front() != '[' &&
         name.front() != ';' && name.front() != '#';
}

std::optional<std::string> findProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  if (!isValidProfileSectionName(section) || !isValidProfileKeyName(key)) return std::nullopt;
  text.remove_prefix(byteOrderMarkLength(text));
  const KeyLocation location = locate(text, section, key);
  if (!location.keyFound) return std::nullopt;
  return decodeProfileValue(location.keyMeaning.rawValue);
}

std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
  const std::size_t mark = byteOrderMarkLength(text);
  const std::string encoded = encodeProfileValue(value);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + encoded.size() + 8);
  out.append(text.substr(0, mark));
  text.remove_prefix(mark);
  const KeyLocation location = locate(text, section, key);

  if (location.keyFound) {
    const std::size_t valueBegin = location.keyLine.begin + location.keyMeaning.valueOffset;
    out.append(text.substr(0, valueBegin));
    out.append(encoded);
    out.append(text.substr(location.keyLine.contentEnd));
    return out;
  }

  const std::string_view lineEnding = lineEndingOf(text);
  const std::size_t insertAt = location.sectionFound ? location.sectionEnd : text.size();
  out.append(text.substr(0, insertAt));
  out.append(breakBefore(text, insertAt, lineEnding));
  if (!location.sectionFound) {
    out.append("[").append(section).append("]").append(lineEnding);
  }
  out.append(key).append("=").append(encoded).append(lineEnding);
  out.append(text.substr(insertAt));
  return out;
}

}  // namespace tallyvon
