#pragma once
// Whole-file reads and replacements that never leave a half-written file.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace tallyvon {

// The bytes of a regular file; nullopt when there is no such file, it is no
// regular file (a folder, a pipe) or it cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);

// Replaces the file at `path` with `contents`: writes a new file beside it
// in the same folder, flushes it to the disk, gives it the old file's
// permissions and owner (`previous`, or the process's defaults for a new
// file) and renames it over the old one. Readers see the old or the new
// file, never a mix; on any failure the old file is left as it was and no
// temporary file stays behind.
// Throws std::system_error naming the step that failed.
void replaceFileAtomically(const std::string& path, std::string_view contents,
                           const struct stat* previous);

}  // namespace tallyvon
