/*
 * Converts files headlessly with soffice and checks the text of the resulting PDFs with pdftotext,
 * running each program in its own process group under a deadline. Convert builds one soffice
 * command for all files, with a private profile and the output folder inside workDir.
 * ConvertAndCheck calls it, then looks for each file's PDF in workDir/out whatever the run's
 * outcome, extracts its text and looks for each expected text after WithoutBlanks strips blanks
 * from both sides. Problems are collected as strings, and only a missing suite or reader ends the
 * check early.
 */
#include "office/OfficeClient.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace office_client {

namespace {

// Tries each PATH entry in order, skipping empty ones, and returns the first executable match. It
// falls back to /usr/bin:/bin when PATH is unset and returns an empty string when nothing matches.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// Runs `arguments` in a process group of its own with output to `log`; kills
// the whole group when it runs past `deadline` (and after it ends, so that no
// helper process it started survives). Returns false on a timeout.
bool RunGroup(const std::vector<std::string>& arguments, const std::string& log,
              std::chrono::steady_clock::time_point deadline) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  // The child and the parent both call setpgid, so the group exists before either the child's exec
  // or the parent's kill(-child), whichever happens first.
  if (child == 0) {
    ::setpgid(0, 0);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    std::vector<char*> argv;
    // execv takes non-const char pointers; the strings in `arguments` stay alive until the exec.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(child, child);
  bool finished = false;
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // Polls every 100 ms; a successful WNOHANG wait also reaps the child.
    if (::waitpid(child, &status, WNOHANG) == child) finished = true;
    else std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(-child, SIGKILL);
  // A finished child was already reaped by the poll; a timed-out one is reaped here, after the
  // SIGKILL.
  if (!finished) ::waitpid(child, nullptr, 0);
  return finished;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
    // U+00A0 is two bytes in UTF-8: ++i plus the loop's increment skips both, so "a\xC2\xA0b"
    // gives "ab".
    if (text.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    // U+3000 is three bytes, so i += 2 plus the increment skips all of them.
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::vector<std::string> Convert(const std::vector<std::string>& files, const std::string& format,
                                 const std::string& workDir, std::chrono::seconds limit) {
  const std::string converter = FindProgram("soffice");
  if (converter.empty()) return {"no office suite: soffice is not installed"};
  const fs::path work = fs::absolute(workDir);
  fs::create_directories(work / "out");
  std::vector<std::string> arguments = {converter,
                                        "-env:UserInstallation=file://" + (work / "profile").string(),
                                        "--headless",
                                        "--norestore",
                                        "--nolockcheck",
                                        "--convert-to",
                                        format,
                                        "--outdir",
                                        (work / "out").string()};
  for (const std::string& file : files) arguments.push_back(fs::absolute(file).string());
  if (!RunGroup(arguments, (work / "soffice.log").string(), std::chrono::steady_clock::now() + limit))
    return {"the office suite did not finish within " + std::to_string(limit.count()) + " s"};
  return {};
}

std::vector<std::string> ConvertAndCheck(const std::vector<Expectation>& files, const std::string& workDir,
                                         std::chrono::seconds limit) {
  const std::string reader = FindProgram("pdftotext");
  if (reader.empty()) return {"no PDF reader: pdftotext is not installed"};
  std::vector<std::string> paths;
  for (const Expectation& file : files) paths.push_back(file.file);
  std::vector<std::string> problems = Convert(paths, "pdf", workDir, limit);
  // Only a missing suite stops here; after a timeout each file is still checked, since some PDFs
  // may exist.
  if (!problems.empty() && problems[0].rfind("no office suite", 0) == 0) return problems;
  const fs::path work = fs::absolute(workDir);
  const fs::path pdfDir = work / "out";
  for (const Expectation& file : files) {
    // The output is named by the input's stem, so a/typed.docx becomes out/typed.pdf.
    const fs::path pdf = pdfDir / fs::path(file.file).stem().concat(".pdf");
    if (!fs::exists(pdf)) {
      problems.push_back(file.file + ": no PDF (" + ReadFile(work / "soffice.log") + ")");
      continue;
    }
    const fs::path text = pdfDir / fs::path(file.file).stem().concat(".txt");
    // Each pdftotext run gets its own 60 s deadline and overwrites the same log.
    if (!RunGroup({reader, "-enc", "UTF-8", pdf.string(), text.string()}, (work / "pdftotext.log").string(),
                  std::chrono::steady_clock::now() + std::chrono::seconds(60)) ||
        !fs::exists(text)) {
      problems.push_back(file.file + ": pdftotext failed");
      continue;
    }
    // Expected texts are stripped the same way, so "平均值\t41.2" matches "平均值41.2" in the PDF.
    const std::string content = WithoutBlanks(ReadFile(text));
    for (const std::string& expected : file.texts)
      if (content.find(WithoutBlanks(expected)) == std::string::npos)
        problems.push_back(file.file + ": \"" + expected + "\" not in the PDF");
  }
  return problems;
}

}  // namespace office_client
