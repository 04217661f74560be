#include "settings/profile_file_encoding.h"

#include <algorithm>
#include <vector>

#include "settings/utf16_line.h"

namespace tallyvon {

namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr std::size_t kMarkSize = 2;
constexpr char16_t kLineFeed = u'\n';

char16_t unitAt(std::string_view bytes, std::size_t unit, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[2 * unit]);
  const auto second = static_cast<unsigned char>(bytes[2 * unit + 1]);
  return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

void appendUnits(std::string& out, std::u16string_view units, bool bigEndian) {
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
  }
}

// One line of a UTF-16 file: its bytes, its line feed included, and its
// 8-bit text, with "\n" for the line feed.
struct Utf16Line {
  std::string_view bytes;
  std::string text;
};

// A UTF-16 file taken apart: the lines after the mark, the last one
// without a line feed (perhaps empty), and an odd last byte.
struct Utf16File {
  bool bigEndian = false;
  std::vector<Utf16Line> lines;
  std::string_view oddByte;
};

Utf16File utf16FileOf(std::string_view fileBytes, bool bigEndian) {
  Utf16File file;
  file.bigEndian = bigEndian;
  std::string_view body = fileBytes.substr(kMarkSize);
  file.oddByte = body.substr(body.size() - body.size() % 2);
  body.remove_suffix(file.oddByte.size());
  const std::size_t unitCount = body.size() / 2;
  std::u16string line;
  std::size_t lineStart = 0;
  for (std::size_t unit = 0; unit <= unitCount; ++unit) {
    const bool atEnd = unit == unitCount;
    const char16_t value = atEnd ? 0 : unitAt(body, unit, bigEndian);
    if (!atEnd && value != kLineFeed) {
      line.push_back(value);
      continue;
    }
    const std::size_t lineEnd = atEnd ? unit : unit + 1;
    std::string text = textOfUtf16Line(line);
    if (!atEnd) text.push_back('\n');
    file.lines.push_back({body.substr(2 * lineStart, 2 * (lineEnd - lineStart)), std::move(text)});
    line.clear();
    lineStart = lineEnd;
  }
  return file;
}

// The text's lines, each with its "\n", and the rest after the last one
// (perhaps empty), as Utf16File has them.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0;;) {
    const std::size_t lineFeed = text.find('\n', at);
    if (lineFeed == std::string_view::npos) {
      lines.push_back(text.substr(at));
      return lines;
    }
    lines.push_back(text.substr(at, lineFeed + 1 - at));
    at = lineFeed + 1;
  }
}

}  // namespace

ProfileFileEncoding profileFileEncodingOf(std::string_view fileBytes) {
  if (fileBytes.starts_with(kLittleEndianMark)) return ProfileFileEncoding::kUtf16LittleEndian;
  if (fileBytes.starts_with(kBigEndianMark)) return ProfileFileEncoding::kUtf16BigEndian;
  return ProfileFileEncoding::kEightBit;
}

std::string profileTextOfFile(std::string_view fileBytes) {
  const ProfileFileEncoding encoding = profileFileEncodingOf(fileBytes);
  if (encoding == ProfileFileEncoding::kEightBit) return std::string(fileBytes);
  std::string text;
  for (Utf16Line& line :
       utf16FileOf(fileBytes, encoding == ProfileFileEncoding::kUtf16BigEndian).lines) {
    text += line.text;
  }
  return text;
}

std::string profileFileWithText(std::string_view fileBytes, std::string_view newText) {
  const ProfileFileEncoding encoding = profileFileEncodingOf(fileBytes);
  if (encoding == ProfileFileEncoding::kEightBit) return std::string(newText);
  const Utf16File file = utf16FileOf(fileBytes, encoding == ProfileFileEncoding::kUtf16BigEndian);
  const std::vector<std::string_view> newLines = linesOf(newText);
  const std::vector<Utf16Line>& oldLines = file.lines;
  // The lines that stand unchanged at the start and at the end.
  const std::size_t shorter = std::min(oldLines.size(), newLines.size());
  std::size_t same = 0;
  while (same < shorter && oldLines[same].text == newLines[same]) ++same;
  std::size_t sameAtEnd = 0;
  while (sameAtEnd < shorter - same && oldLines[oldLines.size() - 1 - sameAtEnd].text ==
                                           newLines[newLines.size() - 1 - sameAtEnd]) {
    ++sameAtEnd;
  }

  std::string bytes(fileBytes.substr(0, kMarkSize));
  bytes.reserve(fileBytes.size() + 2 * newText.size());
  for (std::size_t i = 0; i < same; ++i) bytes.append(oldLines[i].bytes);
  for (std::size_t i = same; i < newLines.size() - sameAtEnd; ++i) {
    std::string_view line = newLines[i];
    const bool lineFeed = line.ends_with('\n');
    if (lineFeed) line.remove_suffix(1);
    appendUnits(bytes, utf16OfTextLine(line), file.bigEndian);
    if (lineFeed) appendUnits(bytes, std::u16string_view(&kLineFeed, 1), file.bigEndian);
  }
  for (std::size_t i = oldLines.size() - sameAtEnd; i < oldLines.size(); ++i) {
    bytes.append(oldLines[i].bytes);
  }
  bytes.append(file.oddByte);
  return bytes;
}

}  // namespace tallyvon
