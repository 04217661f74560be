#include "window/form/error_box_text.h"

#include "common/utf8.h"

namespace tallyvon {

std::string errorBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  const std::size_t lastLength = lastUtf8Character(text).length;
  // Byte-wise comparison of the last character with "."; the first byte
  // decides unless it is "." itself, and then a longer character is greater.
  const std::string_view last = std::string_view(text).substr(text.size() - lastLength);
  if (last > std::string_view(".")) text += '.';
  return text;
}

std::string applicationTitle(std::string_view executablePath, const LowerCase& lower) {
  const std::size_t lastSeparator = executablePath.find_last_of("/\\");
  std::string_view name = lastSeparator == std::string_view::npos
                              ? executablePath
                              : executablePath.substr(lastSeparator + 1);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  // The first character stays as it is, whatever its length.
  const std::size_t firstLength = firstUtf8Character(name).length;
  return std::string(name.substr(0, firstLength)) + lower(name.substr(firstLength));
}

}  // namespace tallyvon
