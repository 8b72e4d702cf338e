/*
 * Runs outside command-line tools as child processes under a time limit and hands back their exit
 * state and printed output. ConvertToPdf has a headless office suite turn files into PDFs, PdfText
 * has pdftotext read one PDF's text, and WithoutBlanks strips whitespace so extracted text can be
 * compared. Both tool calls go through Run. Run forks, gives the child its own process group,
 * sends stdout and stderr to a log file and checks for exit every 100 ms. At the deadline it kills
 * the group, and in every case it reads the log back.
 */
#include "OfficeConverter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace office_client {
namespace {

// Reads the file as raw bytes. A file that cannot be opened yields an empty string, because the
// stream gives no characters.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `arguments` in a process group of its own, its output into `logPath`;
// kills the whole group when `timeLimitSeconds` run out.
Conversion Run(const std::vector<std::string>& arguments, const std::string& logPath, int timeLimitSeconds) {
  Conversion result;
  std::vector<char*> argv;
  // The pointers point into the strings of `arguments`, which outlive the exec. The const_cast
  // only suits execvp's signature, and the trailing nullptr ends the list.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  // If fork fails, the untouched result goes back: finished false, exitCode -1 and an empty log,
  // the same fields a timeout leaves.
  if (child < 0) return result;
  if (child == 0) {
    // The child leads a new group so that kill(-child) also reaches any processes the tool starts
    // itself.
    setpgid(0, 0);
    // If the log cannot be opened, the tool's output goes to the inherited stdout and stderr
    // instead.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    // _exit skips the stdio buffers and exit handlers copied from the parent. 127 is the shell's
    // code for a command that could not be run.
    _exit(127);
  }
  setpgid(child, child);  // also here, so the group exists before any kill
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
  int status = 0;
  while (true) {
    // Non-blocking poll. With the 100 ms sleep below, both the exit and the deadline are noticed
    // up to about 100 ms late.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      result.finished = true;
      // A child ended by a signal gets exitCode -1.
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // The negative pid signals the whole group. The blocking waitpid then reaps the child, and
      // finished stays false.
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Helpers the suite left behind in its group go with it.
  kill(-child, SIGKILL);
  // The log is read after the group is killed, so no process is still writing it. This also
  // happens on a timeout.
  result.log = ReadFile(logPath);
  return result;
}

}  // namespace

Conversion ConvertToPdf(const std::vector<std::string>& files, const std::string& outputDir,
                        const std::string& profileDir, int timeLimitSeconds) {
  std::vector<std::string> arguments = {"soffice",      "-env:UserInstallation=file://" + profileDir,
                                        "--headless",   "--norestore",
                                        "--convert-to", "pdf",
                                        "--outdir",     outputDir};
  arguments.insert(arguments.end(), files.begin(), files.end());
  // The log is opened inside outputDir, so that folder has to exist before the call.
  return Run(arguments, outputDir + "/converter.log", timeLimitSeconds);
}

std::string PdfText(const std::string& pdfPath) {
  const std::string textPath = pdfPath + ".txt";
  // The text goes to pdfPath + ".txt" and the tool's output to pdfPath + ".log", with a fixed
  // 60-second limit.
  const Conversion run = Run({"pdftotext", "-enc", "UTF-8", pdfPath, textPath}, pdfPath + ".log", 60);
  // A timeout or a nonzero exit gives "", the same as a PDF with no text.
  if (!run.finished || run.exitCode != 0) return "";
  return ReadFile(textPath);
}

std::string WithoutBlanks(const std::string& text) {
  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') packed += c;
  return packed;
}

}  // namespace office_client
