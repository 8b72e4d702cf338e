#pragma once
// A file replaced in one step: the new bytes go to a temporary file beside the
// target, created exclusively under a name nobody can guess, and take the
// target's name only when complete. A link or file planted in the folder is
// never opened, followed or truncated.
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/FileIdentity.h"

namespace platform {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // An uncommitted temporary is closed and removed.
  ~AtomicFile();

  // Creates the temporary for `path`. With `followLink` the path is resolved
  // once (ResolveRealPath) and the file it leads to is what gets replaced (a
  // save through the user's own link); without it the name itself is
  // replaced, whatever it is.
  // A new file gets 0666 less the umask; an existing one keeps its permissions.
  // On failure *errorNumber gets the system's reason (errno).
  bool Open(const std::string& path, bool followLink, int* errorNumber = nullptr);

  int Descriptor() const { return fd_; }
  const std::string& TemporaryPath() const { return temporary_; }
  // The file the commit replaces (the link's target when one was followed).
  const std::string& TargetPath() const { return target_; }

  // Writes all of `bytes` at the descriptor's position.
  bool Write(std::string_view bytes, int* errorNumber = nullptr);
  // Flushes the temporary to disk, closes it and renames it over the target.
  // On failure the temporary is removed and the target is left as it was.
  bool Commit(int* errorNumber = nullptr);

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

// Gives the entry at `from` the name `to` in one step, never over anything
// already at `to` (EEXIST then); a link at `from` is moved, not followed.
// Both names in the same folder. On failure *errorNumber gets the reason.
bool RenameWithoutReplacing(const std::string& from, const std::string& to, int* errorNumber = nullptr);

// The same, only while the entry at `from` is still `expected`. The system
// has no rename that checks first, so the entry is looked at right before
// the rename. False with *errorNumber 0 when another entry stands there;
// *found then says which.
bool RenameIfStill(const std::string& from, const std::string& to, const FileIdentity& expected,
                   FileIdentity* found = nullptr, int* errorNumber = nullptr);

}  // namespace platform
