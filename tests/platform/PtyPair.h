#pragma once
// A pseudo-terminal pair for serial tests: the program opens the device path
// of one end like any serial port, the test plays the instrument on the other.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <string_view>

class PtyPair {
 public:
  PtyPair() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
  }
  ~PtyPair() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return !path_.empty(); }
  // The device path the program opens (/dev/pts/N).
  const std::string& path() const { return path_; }

  // Sends bytes as the instrument would; true when all went out.
  bool write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open so the pair lives while the program reopens its end
  std::string path_;
};
