/*
 * Thin wrappers over the shared UTF-16 conversion; passing the same NUL rule in both directions is
 * what makes a round trip exact.
 */
#include "window/form/field_bytes.h"

#include "common/utf16_bytes.h"

namespace tallyvon {

std::u16string bytesToFieldText(std::string_view bytes) {
  return utf16OfBytes(bytes, NulByte::kLoneUnit);
}

void appendFieldText(std::u16string& text, std::string_view bytes) {
  appendUtf16OfBytes(text, bytes, NulByte::kLoneUnit);
}

std::string fieldTextToBytes(std::u16string_view text) {
  return bytesOfUtf16(text, NulByte::kLoneUnit);
}

}  // namespace tallyvon
