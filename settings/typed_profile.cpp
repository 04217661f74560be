#include "settings/typed_profile.h"

#include <optional>

#include "settings/profile_integer.h"

namespace tallyvon {

std::int32_t readProfileInteger(const ProfileReader& file, std::string_view section,
                                std::string_view key, std::int32_t defaultValue) {
  const std::optional<std::string> text = file.read(section, key);
  if (!text) return defaultValue;
  return parseProfileInteger(*text).value_or(defaultValue);
}

bool readProfileBoolean(const ProfileReader& file, std::string_view section, std::string_view key,
                        bool defaultValue) {
  return readProfileInteger(file, section, key, defaultValue ? 1 : 0) != 0;
}

std::string readProfileString(const ProfileReader& file, std::string_view section,
                              std::string_view key, const std::string& defaultValue) {
  return file.read(section, key).value_or(defaultValue);
}

void writeProfileInteger(ProfileWriter& file, std::string_view section, std::string_view key,
                         std::int32_t value) {
  file.write(section, key, std::to_string(value));
}

void writeProfileBoolean(ProfileWriter& file, std::string_view section, std::string_view key,
                         bool value) {
  file.write(section, key, value ? "1" : "0");
}

void writeProfileString(ProfileWriter& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  file.write(section, key, value);
}

void writeOptionalProfileBoolean(ProfileWriter& file, std::string_view section,
                                 std::string_view key, bool value, bool defaultValue) {
  if (value != defaultValue || file.has(section, key)) {
    writeProfileBoolean(file, section, key, value);
  }
}

void writeOptionalProfileInteger(ProfileWriter& file, std::string_view section,
                                 std::string_view key, std::int32_t value,
                                 std::int32_t defaultValue) {
  if (value != defaultValue || file.has(section, key)) {
    writeProfileInteger(file, section, key, value);
  }
}

void writeOptionalProfileString(ProfileWriter& file, std::string_view section, std::string_view key,
                                std::string_view value, std::string_view defaultValue) {
  if (value != defaultValue || file.has(section, key)) {
    writeProfileString(file, section, key, value);
  }
}

}  // namespace tallyvon
