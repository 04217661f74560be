// The running program's path (Linux).

#include <unistd.h>

#include "settings/file_system.h"

namespace tallyvon {

std::string executablePath() {
  // readlink does not say how long the target is, so the buffer grows until
  // the whole target fits.
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

PathStyle nativePathStyle() { return PathStyle::kPosix; }

}  // namespace tallyvon
