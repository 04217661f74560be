// The 8-bit text of a UTF-16 line on POSIX: UTF-8, as every text of the
// system; a NUL byte is the character U+0000, as a UTF-16 file holds it.

#include "common/utf16_bytes.h"
#include "settings/utf16_line.h"

namespace tallyvon {

std::string textOfUtf16Line(std::u16string_view line) { return bytesOfUtf16(line); }

std::u16string utf16OfTextLine(std::string_view line) { return utf16OfBytes(line); }

}  // namespace tallyvon
