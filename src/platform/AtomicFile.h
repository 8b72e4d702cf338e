#pragma once
// A file replaced in one step: the new bytes go to a temporary file beside the
// target, created exclusively under a name nobody can guess, and take the
// target's name only when complete. A link or file planted in the folder is
// never opened, followed or truncated.
#include <functional>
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

// What an identity-checked rename came to.
enum class Renamed : unsigned char {
  No,  // nothing was moved
  Yes,
  // The entry stands at `to`, and another entry put at `from` meanwhile was
  // left there: where the system lacks a rename that refuses to replace, a
  // second name is made before the first is taken away.
  BesideAnother,
};

// Gives the entry at `from` the name `to`, never over anything already at
// `to` (EEXIST then), only while the entry at `from` is still `expected`; a
// link there is moved, not followed. Both names in the same folder. The
// system has no rename that checks first, so the entry is looked at right
// before the rename; and a name is taken away only while it holds `expected`.
// *errorNumber 0 when another entry stands at `from` (*found says which),
// whether `expected` was moved or not; otherwise, on No, the reason.
Renamed RenameIfStill(const std::string& from, const std::string& to, const FileIdentity& expected,
                      FileIdentity* found = nullptr, int* errorNumber = nullptr);

// A test seam, set by nothing in the program: while a probe is set,
// RenameIfStill takes the way of a file system without the rename that
// refuses to replace, and the probe runs where another process could act
// between its calls.
enum class FallbackPoint : unsigned char { BeforeSecondName, BeforeLookingAgain };
void SetRenameFallbackProbe(std::function<void(FallbackPoint)> probe);

}  // namespace platform
