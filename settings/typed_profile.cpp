#include "settings/typed_profile.h"

#include <optional>

#include "settings/profile_file.h"
#include "settings/profile_integer.h"

namespace tallyvon {

std::int32_t readProfileInteger(const std::string& path, std::string_view section,
                                std::string_view key, std::int32_t defaultValue) {
  const std::optional<std::string> text = readProfileValue(path, section, key);
  if (!text) return defaultValue;
  return parseProfileInteger(*text).value_or(defaultValue);
}

bool readProfileBoolean(const std::string& path, std::string_view section, std::string_view key,
                        bool defaultValue) {
  return readProfileInteger(path, section, key, defaultValue ? 1 : 0) != 0;
}

std::string readProfileString(const std::string& path, std::string_view section,
                              std::string_view key, const std::string& defaultValue) {
  return readProfileValue(path, section, key).value_or(defaultValue);
}

void writeProfileInteger(const std::string& path, std::string_view section, std::string_view key,
                         std::int32_t value) {
  writeProfileValue(path, section, key, std::to_string(value));
}

void writeProfileBoolean(const std::string& path, std::string_view section, std::string_view key,
                         bool value) {
  writeProfileValue(path, section, key, value ? "1" : "0");
}

void writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  writeProfileValue(path, section, key, value);
}

}  // namespace tallyvon
