#include "platform/Text.h"

#include "platform/AtomicFile.h"
#include "platform/RealPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// Opening a converter costs far more than converting one field, and a project
// file converts thousands: each thread keeps the two it uses open.
iconv_t Converter(const char* to, const char* from) {
  struct Open {
    const char* to;
    const char* from;
    iconv_t cd;
    ~Open() {
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
  };
  thread_local Open converters[] = {{"UTF-8", "GB18030", iconv_open("UTF-8", "GB18030")},
                                    {"GBK", "UTF-8", iconv_open("GBK", "UTF-8")}};
  for (Open& c : converters)
    if (std::strcmp(c.to, to) == 0 && std::strcmp(c.from, from) == 0) {
      // A conversion left half-way (an error) must not carry its shift state over.
      if (c.cd != reinterpret_cast<iconv_t>(-1)) iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
      return c.cd;
    }
  return reinterpret_cast<iconv_t>(-1);
}

std::string Convert(const char* to, const char* from, std::string_view in, const char* replacement,
                    bool* lossless) {
  if (lossless) *lossless = true;
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = Converter(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof(buffer);
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, sizeof(buffer) - dstLeft);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      size_t skip = 1;
      if (std::strcmp(from, "GB18030") == 0 && static_cast<unsigned char>(*src) == 0x80) {
        // The Windows code page writes the euro sign as the one byte 0x80, and
        // so does our GBK encoder; GB18030 alone does not know it.
        out.append("\xE2\x82\xAC");
        src += skip;
        srcLeft -= skip;
        continue;
      }
      // Invalid or truncated input: replace one unit and go on.
      if (lossless) *lossless = false;
      out.append(replacement);
      if (std::strcmp(from, "UTF-8") == 0) {
        unsigned char c = static_cast<unsigned char>(*src);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > srcLeft) skip = srcLeft;
      }
      src += skip;
      srcLeft -= skip;
    }
  }
  char* dst = buffer;
  size_t dstLeft = sizeof(buffer);
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, sizeof(buffer) - dstLeft);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  return Convert("UTF-8", "GB18030", gbk, "\xEF\xBF\xBD", nullptr);
}

std::string Utf8ToGbk(std::string_view utf8, bool* lossless) {
  // Plain GBK is the target: a character outside it must not turn into a
  // four-byte GB18030 sequence the Windows program cannot read.
  return Convert("GBK", "UTF-8", utf8, "?", lossless);
}

std::string ToTextMode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
  size_t from = 0;
  for (size_t lf; (lf = text.find('\n', from)) != std::string_view::npos; from = lf + 1) {
    out.append(text, from, lf - from);
    out += "\r\n";
  }
  out.append(text, from, std::string_view::npos);
  return out;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string data;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) data.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (ok) bytes.swap(data);
  return ok;
}

namespace {

BoundedRead ReadBounded(const std::string& path, int flags, size_t maxBytes, std::string& bytes,
                        FileIdentity* file, int* errorNumber) {
  const auto unusable = [errorNumber](int error) {
    if (errorNumber) *errorNumber = error;
    return BoundedRead::Unusable;
  };
  // Without blocking: a pipe planted at the name would otherwise hold the
  // open until someone writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
  if (fd < 0) return unusable(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return unusable(errno);
  if (!S_ISREG(st.st_mode)) return unusable(0);
  // Whole blocks are asked for whatever is still wanted: some files of the
  // system refuse reads of other sizes.
  std::string data;
  char block[1 << 16];
  while (data.size() <= maxBytes) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return unusable(errno);
    if (n == 0) break;
    data.append(block, std::min(static_cast<size_t>(n), maxBytes + 1 - data.size()));
  }
  if (file) *file = IdentityOf(st);
  if (data.size() > maxBytes) return BoundedRead::TooLarge;
  bytes.swap(data);
  return BoundedRead::Ok;
}

}  // namespace

BoundedRead ReadRegularFileBounded(const std::string& path, size_t maxBytes, std::string& bytes) {
  return ReadBounded(path, 0, maxBytes, bytes, nullptr, nullptr);
}

BoundedRead ReadResolvedFileBounded(const std::string& realPath, size_t maxBytes, std::string& bytes,
                                    FileIdentity* file, int* errorNumber) {
  return ReadBounded(realPath, O_NOFOLLOW, maxBytes, bytes, file, errorNumber);
}

namespace {

bool Fail(int error, int* errorNumber) {
  if (errorNumber) *errorNumber = error;
  return false;
}

}  // namespace

bool ReplaceFileAtomic(const std::string& realPath, std::string_view bytes, int* errorNumber) {
  struct stat existing;
  if (::lstat(realPath.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return Fail(EISDIR, errorNumber);
    // A file without any write bit is not ours to replace, whoever runs us
    // (root passes every access check).
    if (S_ISREG(existing.st_mode) &&
        ((existing.st_mode & 0222) == 0 || ::access(realPath.c_str(), W_OK) != 0))
      return Fail(EACCES, errorNumber);
  }
  AtomicFile file;
  return file.Open(realPath, false, errorNumber) && file.Write(bytes, errorNumber) && file.Commit(errorNumber);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, int* errorNumber) {
  std::string real;
  return ResolveRealPath(path, real, errorNumber) && ReplaceFileAtomic(real, bytes, errorNumber);
}

bool ReadGbkTextFile(const std::string& path, std::string& utf8) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  utf8 = GbkToUtf8(bytes);
  return true;
}

bool WriteGbkTextFile(const std::string& path, std::string_view utf8) {
  return WriteFileAtomic(path, ToTextMode(Utf8ToGbk(utf8)));
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasExtension(const std::string& path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  std::string_view tail(path.data() + path.size() - extension.size(), extension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char a = tail[i], b = extension[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

}  // namespace platform
