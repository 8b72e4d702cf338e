/*
 * Ends each report run: it claims a new, uniquely named file in the output directory, lets the
 * generator's callback write it, hands it to the desktop's default program and shows a message.
 * DeliverReport runs these steps in that order. A failure before the hand-over removes any file
 * created; a failed hand-over keeps the file.
 */
#include "reports/ReportOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/office/Package.h"

namespace {

// Far more than any hour of reports; a folder full of such names is broken.
constexpr int kMaxReportNameCounter = 10000;

void ShowWithDetail(const BilingualMessage& message, const std::string& detail, unsigned type) {
  const char* caption = MessageCaption(message);
  platform::CurrentHost().MessageBox(std::string(MessageText(message)) + detail, caption ? caption : "",
                                     type);
}

}  // namespace

std::string CreateReportFile(const std::string& dir, const std::string& formatName,
                             const std::tm& localTime, const std::string& extension) {
  char stamp[32];
  // The time part uses hyphens, not colons, so the stamp can sit in a file name; its 19 characters
  // fit the buffer.
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &localTime);
  const std::filesystem::path folder(dir);
  const std::string stem = formatName + " " + stamp;
  for (int counter = 1; counter <= kMaxReportNameCounter; ++counter) {
    const std::string name =
        counter == 1 ? stem + extension : platform::Sprintf("%s (%d)%s", stem.c_str(), counter, extension.c_str());
    const std::string path = (folder / name).string();
    // "x": created only when no file of that name exists, in one step.
    if (std::FILE* file = std::fopen(path.c_str(), "wbx")) {
      std::fclose(file);
      return path;
    }
    // Any error other than an existing name, such as a missing directory, stops at once with the
    // path and the system's text.
    if (errno != EEXIST) throw office::OfficeError(path + "：" + std::strerror(errno));
  }
  throw office::OfficeError((folder / (stem + extension)).string() + "：" + std::strerror(EEXIST));
}

bool DeliverReport(const ReportContext& context, const std::string& extension,
                   const std::function<void(const std::string& path)>& write, const BilingualMessage& success) {
  // Declared outside the try so the handler can tell whether a file had been created and must be
  // removed.
  std::string path;
  try {
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    path = CreateReportFile(context.outputDir, context.formatName, localTime, extension);
    write(path);
  } catch (const std::exception& error) {
    if (!path.empty()) std::remove(path.c_str());
    ShowWithDetail(msg::kReportNotSaved, error.what(), platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }
  if (!platform::CurrentHost().OpenDocument(path)) {
    ShowWithDetail(msg::kReportWrittenNoProgram, "\n" + path, platform::MB_OK);
    return false;
  }
  // The opener may start nothing visible: the path tells where the report is.
  ShowReportMessage(success, context.language, "\n" + path);
  return true;
}

void ShowReportMessage(const BilingualMessage& message, int language, const std::string& detail) {
  // kNoReportMessage has no Chinese text, so it shows nothing; so does any language other than 0
  // or 1.
  if (!message.zh || (language != 0 && language != 1)) return;
  const bool english = language == 1;
  // English falls back to the Chinese text, or the Chinese caption, when no English one is given.
  const char* text = english && message.en ? message.en : message.zh;
  const char* caption = english && message.captionEn ? message.captionEn : message.captionZh;
  platform::CurrentHost().MessageBox(text + detail, caption ? caption : "", platform::MB_OK);
}

void ShowReportFailure(const std::string& reason) {
  ShowWithDetail(msg::kReportFailed, reason, platform::MB_OK | platform::MB_ICONWARNING);
}
