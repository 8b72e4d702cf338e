/*
 * Reads the device, inode, owner and link flag of a path's own entry, which FileIdentity compares
 * to tell a replaced file from the one judged earlier.
 */
#include "platform/FileIdentity.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
          static_cast<unsigned>(status.st_uid), S_ISLNK(status.st_mode)};
}

bool IdentifyEntry(const std::string& path, FileIdentity& identity, int* errorNumber) {
  struct stat status;
  // With AT_SYMLINK_NOFOLLOW a link yields its own inode, not its target's.
  if (::fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errorNumber) *errorNumber = errno;
    return false;
  }
  identity = IdentityOf(status);
  return true;
}

}  // namespace platform
