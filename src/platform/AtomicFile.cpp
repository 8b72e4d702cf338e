#include "platform/AtomicFile.h"

#include "platform/RealPath.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Enough tries that only a folder refusing every new name runs out of them.
constexpr int kNameAttempts = 100;

bool Fail(int error, int* errorNumber) {
  if (errorNumber) *errorNumber = error;
  return false;
}

// Twelve letters and digits from the system's random source: another user
// cannot plant anything at the name in advance.
std::string RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[12];
  size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    got += static_cast<size_t>(n);
  }
  std::string suffix;
  for (size_t i = 0; i < sizeof random; ++i) {
    // Without the system's source (it never fails on a running system) the
    // exclusive create still keeps us from opening anything planted.
    const unsigned value = i < got ? random[i] : static_cast<unsigned>(::getpid() + i * 7919);
    suffix += kLetters[value % (sizeof kLetters - 1)];
  }
  return suffix;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFile::Open(const std::string& path, bool followLink, int* errorNumber) {
  Discard();
  target_ = path;
  if (followLink && !ResolveRealPath(path, target_, errorNumber)) return false;
  // Resolved once: whatever stands at the name from now on is replaced.
  struct stat existing;
  if (::lstat(target_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return Fail(EISDIR, errorNumber);
  const size_t slash = target_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  // A long name is shortened so the temporary's own name still fits the
  // file system's limit (255 bytes) wherever the target's does.
  const std::string name = (slash == std::string::npos ? target_ : target_.substr(slash + 1)).substr(0, 200);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = folder + "." + name + "." + RandomSuffix() + "~";
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = candidate;
      return true;
    }
    if (errno != EEXIST) return Fail(errno, errorNumber);
  }
  return Fail(EEXIST, errorNumber);
}

bool AtomicFile::Write(std::string_view bytes, int* errorNumber) {
  if (fd_ < 0) return Fail(EBADF, errorNumber);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno, errorNumber);
    }
    p += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

bool AtomicFile::Commit(int* errorNumber) {
  if (fd_ < 0) return Fail(EBADF, errorNumber);
  int error = 0;
  // The replaced file keeps its permissions; a link replaced by name is not
  // a file whose permissions mean anything.
  struct stat existing;
  if (::lstat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) && ::fchmod(fd_, existing.st_mode & 07777) != 0) error = errno;
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    Discard();
    return Fail(error, errorNumber);
  }
  temporary_.clear();
  return true;
}

namespace {

std::function<void(FallbackPoint)>& FallbackProbe() {
  static std::function<void(FallbackPoint)> probe;
  return probe;
}

void AtFallbackPoint(FallbackPoint point) {
  if (const auto& probe = FallbackProbe()) probe(point);
}

// The entry at `path` itself, if there is one.
std::optional<FileIdentity> EntryAt(const std::string& path) {
  FileIdentity identity;
  if (!IdentifyEntry(path, identity)) return std::nullopt;
  return identity;
}

Renamed Failed(int error, int* errorNumber) {
  Fail(error, errorNumber);
  return Renamed::No;
}

// Another entry at `from`, left as it is.
Renamed Beside(const FileIdentity& there, Renamed outcome, FileIdentity* found, int* errorNumber) {
  if (found) *found = there;
  Fail(0, errorNumber);
  return outcome;
}

// A file system without a rename that refuses to replace: a second name made
// exclusively, then the first taken away. Anyone may act between the calls,
// so each name is looked at again right before it goes.
Renamed LinkThenUnlink(const std::string& from, const std::string& to, const FileIdentity& expected,
                       FileIdentity* found, int* errorNumber) {
  AtFallbackPoint(FallbackPoint::BeforeSecondName);
  if (::link(from.c_str(), to.c_str()) != 0) return Failed(errno, errorNumber);
  AtFallbackPoint(FallbackPoint::BeforeLookingAgain);
  const auto holds = [&expected](const std::optional<FileIdentity>& entry) { return entry && *entry == expected; };
  std::optional<FileIdentity> second = EntryAt(to);
  std::optional<FileIdentity> first = EntryAt(from);
  if (holds(first) && holds(second)) {
    if (::unlink(from.c_str()) == 0) return Renamed::Yes;
    const int error = errno;
    first = EntryAt(from);
    second = EntryAt(to);
    // Back as it was, but only while the first name holds the entry too: the
    // second may by now be its only one.
    if (holds(first) && holds(second)) {
      ::unlink(to.c_str());
      return Failed(error, errorNumber);
    }
  }
  if (holds(second)) {
    // Moved, whatever stands at `from` now; the second name may be the
    // entry's only one.
    if (!first) return Renamed::Yes;
    return Beside(*first, Renamed::BesideAnother, found, errorNumber);
  }
  if (first && second && *second == *first) {
    // Another entry was put at `from` before the second name was made: the
    // second name is taken back from it, and only while it still holds it.
    if (EntryAt(to) == second) ::unlink(to.c_str());
    return Beside(*first, Renamed::No, found, errorNumber);
  }
  // The second name was taken from us: the entry stays where it was, as
  // when that name was taken before.
  if (holds(first)) return Failed(EEXIST, errorNumber);
  // Neither name holds it any more: nothing more is taken away.
  if (first) return Beside(*first, Renamed::No, found, errorNumber);
  return Failed(ENOENT, errorNumber);
}

}  // namespace

void SetRenameFallbackProbe(std::function<void(FallbackPoint)> probe) { FallbackProbe() = std::move(probe); }

Renamed RenameIfStill(const std::string& from, const std::string& to, const FileIdentity& expected,
                      FileIdentity* found, int* errorNumber) {
  FileIdentity there;
  if (!IdentifyEntry(from, there, errorNumber)) return Renamed::No;
  if (!(there == expected)) return Beside(there, Renamed::No, found, errorNumber);
  if (!FallbackProbe()) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Renamed::Yes;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Failed(errno, errorNumber);
  }
  return LinkThenUnlink(from, to, expected, found, errorNumber);
}

}  // namespace platform
