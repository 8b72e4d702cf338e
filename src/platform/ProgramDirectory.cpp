/*
 * Finds the running executable's folder from the /proc/self/exe link.
 */
#include "platform/ProgramDirectory.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return {};
  // readlink adds no terminator, so the text is built from the returned length.
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

}  // namespace platform
