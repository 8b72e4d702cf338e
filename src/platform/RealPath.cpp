#include "platform/RealPath.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace platform {
namespace {

bool Fail(int error, int* errorNumber) {
  if (errorNumber) *errorNumber = error;
  return false;
}

// Whether a link in `folder` may be followed by this user: another user can
// plant a link in a shared sticky folder (a temporary folder) but cannot
// remove the user's own file there, so only links the user or the folder's
// owner made lead anywhere.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string ReadLinkText(const std::string& path, const struct stat& link) {
  std::string text(static_cast<size_t>(link.st_size > 0 ? link.st_size : 255) + 1, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < text.size()) {
      text.resize(static_cast<size_t>(length));
      return text;
    }
    // The link changed under us and grew: read it again with room to spare.
    text.resize(text.size() * 2);
  }
}

// The resolved path's parent; the root is its own.
void DropLastName(std::string& resolved) {
  const size_t slash = resolved.find_last_of('/');
  resolved.erase(slash == 0 ? 1 : slash);
}

}  // namespace

bool ResolveRealPath(const std::string& path, std::string& real, int* errorNumber) {
  if (path.empty()) return Fail(ENOENT, errorNumber);
  // What is still to walk, first name first; links put their text in front.
  std::string rest = path;
  std::string resolved = "/";
  if (path.front() != '/') {
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return Fail(errno, errorNumber);
    resolved = cwd;
    ::free(cwd);
  }
  int links = 0;
  size_t at = 0;
  while (at < rest.size()) {
    const size_t slash = rest.find('/', at);
    const size_t end = slash == std::string::npos ? rest.size() : slash;
    const std::string name = rest.substr(at, end - at);
    at = end == rest.size() ? end : end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      DropLastName(resolved);
      continue;
    }
    const std::string candidate = (resolved == "/" ? resolved : resolved + "/") + name;
    const bool last = rest.find_first_not_of('/', at) == std::string::npos;
    struct stat entry;
    if (::lstat(candidate.c_str(), &entry) != 0) {
      // Only the last name may be missing: the file a save is about to make.
      if (errno == ENOENT && last) {
        resolved = candidate;
        continue;
      }
      return Fail(errno, errorNumber);
    }
    if (S_ISLNK(entry.st_mode)) {
      if (++links > kMaxFollowedLinks) return Fail(ELOOP, errorNumber);
      struct stat folder;
      if (::stat(resolved.c_str(), &folder) != 0) return Fail(errno, errorNumber);
      if (!MayFollow(entry, folder)) return Fail(EACCES, errorNumber);
      const std::string target = ReadLinkText(candidate, entry);
      if (target.empty()) return Fail(ENOENT, errorNumber);
      rest = target + "/" + rest.substr(at);
      at = 0;
      if (target.front() == '/') resolved = "/";
      continue;
    }
    if (!last && !S_ISDIR(entry.st_mode)) return Fail(ENOTDIR, errorNumber);
    resolved = candidate;
  }
  real = resolved;
  return true;
}

}  // namespace platform
