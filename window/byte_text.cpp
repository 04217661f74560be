#include "window/byte_text.h"

#include "common/utf8.h"

namespace tallyvon {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr unsigned kEscapedBackslash = 0x5C;
constexpr unsigned kFirstEscapedByte = 0x80;

int upperHexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

bool isEscapedByte(int value) {
  return value == kEscapedBackslash || value >= static_cast<int>(kFirstEscapedByte);
}

// The byte of the escape "\xHH" made of these four characters, or -1 when
// they are not one that the shown form makes.
template <class At>
int escapedByte(At at, std::size_t from, std::size_t size) {
  if (from + 4 > size || at(from) != '\\' || at(from + 1) != 'x') return -1;
  const int high = upperHexValue(at(from + 2));
  const int low = upperHexValue(at(from + 3));
  if (high < 0 || low < 0) return -1;
  const int value = high * 16 + low;
  return isEscapedByte(value) ? value : -1;
}

void appendCodePoint(QString& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.append(QChar(static_cast<char16_t>(codePoint)));
  } else {
    out.append(QChar(QChar::highSurrogate(codePoint)));
    out.append(QChar(QChar::lowSurrogate(codePoint)));
  }
}

void appendEscape(QString& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out.append(u"\\x");
  out.append(QChar(kDigits[byte >> 4]));
  out.append(QChar(kDigits[byte & 0xF]));
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

QString bytesToShownText(std::string_view bytes) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(bytes.size()));
  const auto byteAt = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  };
  for (std::size_t at = 0; at < bytes.size();) {
    if (escapedByte(byteAt, at, bytes.size()) >= 0) {
      appendEscape(shown, '\\');  // a backslash that would read as an escape
      ++at;
      continue;
    }
    const Utf8Character character = firstUtf8Character(bytes.substr(at));
    if (!character.valid) {
      appendEscape(shown, static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    appendCodePoint(shown, character.codePoint);
    at += character.length;
  }
  return shown;
}

std::string shownTextToBytes(const QString& shown) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(shown.size()));
  const auto size = static_cast<std::size_t>(shown.size());
  const auto unitAt = [&](std::size_t i) {
    return static_cast<char32_t>(shown[static_cast<qsizetype>(i)].unicode());
  };
  for (std::size_t at = 0; at < size;) {
    const int escaped = escapedByte(unitAt, at, size);
    if (escaped >= 0) {
      bytes.push_back(static_cast<char>(escaped));
      at += 4;
      continue;
    }
    const QChar unit = shown[static_cast<qsizetype>(at)];
    char32_t codePoint = unit.unicode();
    ++at;
    if (unit.isHighSurrogate() && at < size && shown[static_cast<qsizetype>(at)].isLowSurrogate()) {
      codePoint = QChar::surrogateToUcs4(unit, shown[static_cast<qsizetype>(at)]);
      ++at;
    } else if (unit.isSurrogate()) {
      codePoint = kReplacement;  // a lone half of a pair has no UTF-8 form
    }
    appendUtf8(bytes, codePoint);
  }
  return bytes;
}

}  // namespace tallyvon
