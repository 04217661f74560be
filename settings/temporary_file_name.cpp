#include "settings/temporary_file_name.h"

namespace tallyvon {

namespace {

constexpr std::string_view kPrefix = ".tallyvon-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kLockSuffix = ".lock";
constexpr int kHashDigits = 16;
constexpr int kUniqueDigits = 8;
static_assert(kTemporaryFileNameLength ==
              kPrefix.size() + kHashDigits + 1 + kUniqueDigits + kSuffix.size());

// FNV-1a: simple, stable on every platform, and ample to tell apart the
// few settings files that can share one folder.
std::uint64_t nameHash(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

void appendHex(std::string& out, std::uint64_t value, int digits) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    out.push_back(kDigits[(value >> shift) & 0xF]);
  }
}

bool isLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// ".<settings file name>.tmp" and a decimal number below 10^9.
bool isEarlierTemporaryFileOf(std::string_view name, std::string_view settingsFileName) {
  constexpr std::size_t kMaxDigits = 9;
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  if (!name.starts_with(settingsFileName)) return false;
  name.remove_prefix(settingsFileName.size());
  if (!name.starts_with(kSuffix)) return false;
  name.remove_prefix(kSuffix.size());
  if (name.empty() || name.size() > kMaxDigits) return false;
  for (const char c : name) {
    if (!isDecimalDigit(c)) return false;
  }
  return true;
}

// The name without its unique part and suffix.
std::string stemFor(std::string_view settingsFileName) {
  std::string stem(kPrefix);
  appendHex(stem, nameHash(settingsFileName), kHashDigits);
  stem.push_back('-');
  return stem;
}

}  // namespace

std::string temporaryFileName(std::string_view settingsFileName, std::uint32_t unique) {
  std::string name = stemFor(settingsFileName);
  appendHex(name, unique, kUniqueDigits);
  name.append(kSuffix);
  return name;
}

std::string lockFileName(std::string_view settingsFileName) {
  std::string name(kPrefix);
  appendHex(name, nameHash(settingsFileName), kHashDigits);
  name.append(kLockSuffix);
  return name;
}

bool isTemporaryFileOf(std::string_view name, std::string_view settingsFileName) {
  if (isEarlierTemporaryFileOf(name, settingsFileName)) return true;
  if (name.size() != kTemporaryFileNameLength || !name.ends_with(kSuffix)) return false;
  const std::string stem = stemFor(settingsFileName);
  if (!name.starts_with(stem)) return false;
  const std::string_view unique = name.substr(stem.size(), kUniqueDigits);
  for (const char c : unique) {
    if (!isLowerHexDigit(c)) return false;
  }
  return true;
}

}  // namespace tallyvon
