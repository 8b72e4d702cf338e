#pragma once
// Which file a name or an open descriptor stands for, and whose it is: what
// tells a file the program judged from one put at its name afterwards.
#include <string>

struct stat;

namespace platform {

struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  unsigned owner = 0;
  bool link = false;  // a symbolic link itself, not what it leads to
  bool operator==(const FileIdentity&) const = default;
  bool SameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

FileIdentity IdentityOf(const struct stat& status);

// The entry at `path` itself: a link there is not followed. False when
// there is none to see; *errorNumber says why (ENOENT: nothing there).
bool IdentifyEntry(const std::string& path, FileIdentity& identity, int* errorNumber = nullptr);

}  // namespace platform
