#pragma once
// Outside text made safe to show in a one-line message on a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyvon {

// How many bytes of a text a message shows before it shortens it.
inline constexpr std::size_t kShownTextLimit = 64;

// `text` such that nothing in it acts on a terminal and a long text stays
// short, for a message that puts it in quotes itself:
// - control bytes (0x00 to 0x1F, 0x7F), the C1 controls (U+0080 to U+009F,
//   which some terminals obey as well) and bytes that are not part of valid
//   UTF-8 are written as \xHH, and a backslash as \\; other UTF-8 stays;
// - a text of more than `limit` bytes shows only the characters within its
//   first `limit` bytes, then "…".
// "1+2" -> "1+2"; "\x1B]0;x\x07" -> "\x1B]0;x\x07"; 100 '1's with limit 4 -> "1111…"
std::string escapedForTerminal(std::string_view text, std::size_t limit = kShownTextLimit);

// escapedForTerminal(text) in single quotes, and the length of a shortened
// text after them.
// "1+2" -> "'1+2'"; "1\xFF" -> "'1\xFF'"; "1あ" -> "'1あ'";
// 100 '1's with limit 4 -> "'1111…' (100 bytes)"
std::string quotedForTerminal(std::string_view text, std::size_t limit = kShownTextLimit);

}  // namespace tallyvon
