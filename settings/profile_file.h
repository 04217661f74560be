#pragma once
// A private-profile file service: one value read or written per request,
// each request opening the file afresh. The file's text follows the rules
// of profile_text.h; values are UTF-8 and of any length.

#include <optional>
#include <string>
#include <string_view>

namespace tallyvon {

// The value of `key` in `section` of the file at `path`; nullopt when the
// file, the section or the key is missing, or the file cannot be read (no
// file, a folder, no permission). Creates and changes nothing.
std::optional<std::string> readProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key);

// Sets `key` in `section` of the file at `path` to `value`, creating the
// file, the section or the key as needed and keeping every other line as it
// was (profile_text.h). The file is replaced atomically (atomic_file.h); a
// symbolic link is written through, not replaced.
// Throws EIniFileException, with the file's full path, and leaves the file
// as it was when the write is refused: the file exists but is not writable
// or not readable, the path names a folder, the folder is missing or not
// writable, the disk is full, ...
// Throws std::invalid_argument for a section or key name that could not be
// found again (isValidProfileSectionName, isValidProfileKeyName).
void writeProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value);

}  // namespace tallyvon
