#pragma once
// Integer, Boolean and string values of a settings file, read from a
// ProfileReader falling back to a default, and written each as one request
// of a ProfileWriter (profile_file.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/profile_file.h"

namespace tallyvon {

// The value read by parseProfileInteger; `defaultValue` when the key is
// missing or its value is not an integer.
// "Left=0x1F" -> 31;  "Left=12px" -> defaultValue;  no "Left" -> defaultValue
std::int32_t readProfileInteger(const ProfileReader& file, std::string_view section,
                                std::string_view key, std::int32_t defaultValue);

// An integer read with the default 1 for true and 0 for false; any integer
// but 0 is true.
// "OnKey=2" -> true;  "OnKey=-1" -> true;  "OnKey=0" -> false;
// "OnKey=yes" -> defaultValue;  "OnKey=" -> defaultValue
bool readProfileBoolean(const ProfileReader& file, std::string_view section, std::string_view key,
                        bool defaultValue);

// The value as it stands, `defaultValue` only when the key is missing.
// "memory1=12.5" -> "12.5";  "memory1=" -> "";  no "memory1" -> defaultValue
std::string readProfileString(const ProfileReader& file, std::string_view section,
                              std::string_view key, const std::string& defaultValue);

// Writes decimal digits, "-" before a negative value: -5 -> "-5", 664 -> "664".
void writeProfileInteger(ProfileWriter& file, std::string_view section, std::string_view key,
                         std::int32_t value);

// Writes "1" for true and "0" for false.
void writeProfileBoolean(ProfileWriter& file, std::string_view section, std::string_view key,
                         bool value);

// Writes the text so that it reads back exactly (profile_value_form.h).
void writeProfileString(ProfileWriter& file, std::string_view section, std::string_view key,
                        std::string_view value);

// Keys beyond the nine of the first settings file are optional: each is
// written only when its value differs from its default or the file has the
// key already (a value the user set by hand is kept up to date), so that a
// first run still writes the nine keys alone.
// value == default, no key in the file -> nothing written
// value == default, "OnHist=1" in the file -> "OnHist=0"
// value != default -> written as writeProfileBoolean writes it
void writeOptionalProfileBoolean(ProfileWriter& file, std::string_view section,
                                 std::string_view key, bool value, bool defaultValue);
void writeOptionalProfileInteger(ProfileWriter& file, std::string_view section,
                                 std::string_view key, std::int32_t value,
                                 std::int32_t defaultValue);
void writeOptionalProfileString(ProfileWriter& file, std::string_view section, std::string_view key,
                                std::string_view value, std::string_view defaultValue);

// Each write throws what ProfileWriter::write throws: EIniFileException
// when the file cannot be written.

}  // namespace tallyvon
