#pragma once
// A private-profile file service: one value read or written per request,
// each request opening the file afresh and holding its lock, so that every
// request is atomic with respect to every other process that uses the file
// through this service (file_system.h). The file's text follows the rules of
// profile_text.h; values are any bytes, of any length, in any encoding.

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
// was (profile_text.h). The file is replaced atomically; where its folder
// takes no new file but the file itself is writable, it is rewritten in
// place. A symbolic link is written through, not replaced.
// Throws EIniFileException, with the file's full path, and leaves the file
// as it was when the write is refused: the file exists but is not writable
// or not readable, the path names a folder, the folder is missing or takes
// no new file while there is none, the disk is full, another process keeps
// the file locked for seconds, ...
// Throws std::invalid_argument for a section or key name that could not be
// found again (isValidProfileSectionName, isValidProfileKeyName).
void writeProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value);

}  // namespace tallyvon
