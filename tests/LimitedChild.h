#pragma once
// Runs a piece of a test in a child process: with a ceiling on its address
// space, so that a reader that allocates without bound is stopped by the
// ceiling instead of taking the machine; or without the powers that let
// root read and write any file, so that what a file's permissions deny is
// denied whoever runs the tests. The child reports a text and ends without
// running anything of the parent's; the test sees how it ended.
#include <exception>
#include <functional>
#include <string>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace limited {

struct Outcome {
  bool finished = false;  // the child ended on its own, not by a signal
  std::string text;       // what it reported: the refusal's text, or "accepted"
};

// Runs `part` in a child after `prepare`, with a minute of time; `part`
// gives the text to report. Not finished when `prepare` fails.
inline Outcome RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& part) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return {};
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::alarm(60);
    if (!prepare()) ::_exit(1);
    std::string text;
    try {
      text = part();
    } catch (const std::exception& error) {
      text = error.what();
    }
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(pipeEnds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.text.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

// Runs `load` in a child limited to `ceiling` bytes of address space and a
// minute of time; `load` gives the text to report.
inline Outcome RunLimited(const std::function<std::string()>& load, rlim_t ceiling = rlim_t{1} << 30) {
  return RunInChild(
      [ceiling] {
        const rlimit limit{ceiling, ceiling};
        return ::setrlimit(RLIMIT_AS, &limit) == 0;
      },
      load);
}

// Gives up, for good, the capabilities that pass file permission checks:
// reading and writing any file, searching any folder, acting as any file's
// owner. A process without them (any user's but root's) loses nothing.
inline bool DropFileOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, caps) != 0) return false;
  constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
  for (int cap : kOverrides) {
    const __u32 bit = 1u << (cap % 32);
    caps[cap / 32].effective &= ~bit;
    caps[cap / 32].permitted &= ~bit;
    caps[cap / 32].inheritable &= ~bit;
  }
  if (::syscall(SYS_capset, &header, caps) != 0) return false;
  __user_cap_data_struct now[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, now) != 0) return false;
  for (int cap : kOverrides)
    if (now[cap / 32].effective & (1u << (cap % 32))) return false;
  return true;
}

// Runs `part` in a child bound by file permissions as every user but root
// is; `part` gives the text to report.
inline Outcome RunWithoutOverrides(const std::function<std::string()>& part) {
  return RunInChild(DropFileOverrides, part);
}

}  // namespace limited
