// The 8-bit text of a UTF-16 line on POSIX: UTF-8, as every text of the
// system.

#include "settings/utf16_bytes.h"
#include "settings/utf16_line.h"

namespace tallyvon {

std::string textOfUtf16Line(std::u16string_view line) { return utf8OfUtf16(line); }

std::u16string utf16OfTextLine(std::string_view line) { return utf16OfUtf8(line); }

}  // namespace tallyvon
