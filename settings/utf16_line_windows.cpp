// The 8-bit text of a UTF-16 line on Windows: the system's ANSI code page
// (utf16_line_windows.h).

#include "settings/utf16_line_windows.h"

#include <windows.h>

#include <optional>

#include "common/utf16_bytes.h"
#include "settings/utf16_line.h"

namespace tallyvon {

namespace {

bool isAscii(std::u16string_view line) {
  for (const char16_t unit : line) {
    if (unit >= 0x80) return false;
  }
  return true;
}

// Appends the characters in the code page; false when one of them has no
// bytes of its own there.
bool appendInCodePage(std::string& bytes, unsigned codePage, std::u16string_view characters) {
  if (characters.empty()) return true;
  const auto* units = reinterpret_cast<const wchar_t*>(characters.data());
  const int length = static_cast<int>(characters.size());
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, units, length, nullptr, 0,
                                       nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return false;
  const std::size_t at = bytes.size();
  bytes.resize(at + static_cast<std::size_t>(size));
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, units, length, bytes.data() + at, size,
                      nullptr, &usedDefault);
  return !usedDefault;
}

// The line in the code page, held bytes as the bytes they hold, when every
// character has its own bytes there.
std::optional<std::string> codePageBytes(unsigned codePage, std::u16string_view line) {
  std::string bytes;
  std::size_t runStart = 0;
  for (std::size_t at = 0; at <= line.size(); ++at) {
    if (at < line.size() && !holdsForeignByte(line[at])) continue;
    if (!appendInCodePage(bytes, codePage, line.substr(runStart, at - runStart))) {
      return std::nullopt;
    }
    if (at < line.size()) bytes.push_back(static_cast<char>(line[at] - kHeldByteBase));
    runStart = at + 1;
  }
  return bytes;
}

}  // namespace

std::string textOfUtf16LineInCodePage(unsigned codePage, std::u16string_view line) {
  if (codePage == CP_UTF8 || isAscii(line)) return bytesOfUtf16(line);
  if (const std::optional<std::string> bytes = codePageBytes(codePage, line)) {
    // Only bytes that read back as the same line: no code page's oddities
    // (characters that two byte sequences stand for) can change a line
    // that nobody touched.
    if (!isValidUtf8(*bytes) && utf16OfTextLineInCodePage(codePage, *bytes) == line) return *bytes;
  }
  return bytesOfUtf16(line);
}

std::u16string utf16OfTextLineInCodePage(unsigned codePage, std::string_view line) {
  if (codePage == CP_UTF8 || isValidUtf8(line)) return utf16OfBytes(line);
  std::u16string units;
  units.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const auto byte = static_cast<unsigned char>(line[at]);
    const std::size_t length = IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
    // One character of any code page is at most a surrogate pair.
    wchar_t character[4];
    const int count = length <= line.size() - at
                          ? MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, line.data() + at,
                                                static_cast<int>(length), character, 4)
                          : 0;
    if (count > 0) {
      units.append(reinterpret_cast<const char16_t*>(character), static_cast<std::size_t>(count));
      at += length;
    } else {
      // Only this byte: the next one may start a readable character. An
      // ASCII byte never gets here; every code page reads it.
      units.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : heldByteUnit(byte));
      ++at;
    }
  }
  return units;
}

std::string textOfUtf16Line(std::u16string_view line) {
  return textOfUtf16LineInCodePage(GetACP(), line);
}

std::u16string utf16OfTextLine(std::string_view line) {
  return utf16OfTextLineInCodePage(GetACP(), line);
}

}  // namespace tallyvon
