#pragma once
// Messages with one place holder, as the program's string table writes them:
// "%s" stands for the one text that the message names.

#include <string>
#include <string_view>

namespace tallyvon {

// The pattern with its first "%s" replaced by `text`; a pattern without
// "%s" comes back unchanged. Nothing in `text` is read as a place holder.
// ("'%s' は浮動小数点数ではありません", "1.2.3") -> "'1.2.3' は浮動小数点数ではありません"
// ("%s に書き込めません", "/opt/a.ini") -> "/opt/a.ini に書き込めません"
inline std::string fillMessagePattern(std::string_view pattern, std::string_view text) {
  const std::size_t at = pattern.find("%s");
  if (at == std::string_view::npos) return std::string(pattern);
  std::string message;
  message.reserve(pattern.size() - 2 + text.size());
  message.append(pattern.substr(0, at)).append(text).append(pattern.substr(at + 2));
  return message;
}

}  // namespace tallyvon
