#pragma once
// Runs a piece of a test in a child process with a ceiling on its address
// space: a reader that allocates without bound is stopped by the ceiling
// instead of taking the machine, and the test sees how the child ended.
#include <exception>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace limited {

struct Outcome {
  bool finished = false;  // the child ended on its own, not by a signal
  std::string text;       // what it reported: the refusal's text, or "accepted"
};

// Runs `load` in a child limited to `ceiling` bytes of address space and a
// minute of time; `load` gives the text to report.
inline Outcome RunLimited(const std::function<std::string()>& load, rlim_t ceiling = rlim_t{1} << 30) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    const rlimit limit{ceiling, ceiling};
    ::setrlimit(RLIMIT_AS, &limit);
    ::alarm(60);
    std::string text;
    try {
      text = load();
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

}  // namespace limited
