#pragma once
// The end of every report: the filled document goes to a new file in the
// system's temporary directory, is handed to the desktop's default program,
// and the run ends with its message.
#include <ctime>
#include <functional>
#include <string>

#include "app/Messages.h"
#include "reports/ReportContext.h"

// Creates a new, empty file `dir`/"<format> yyyy-MM-dd HH-mm-ss<extension>",
// with " (2)", " (3)", … before the extension while the name is taken, and
// gives its path. Creating it claims the name, so no earlier report is ever
// overwritten. Throws office::OfficeError when no file can be created there.
std::string CreateReportFile(const std::string& dir, const std::string& formatName,
                             const std::tm& localTime, const std::string& extension);

// Writes the report through `write` (which must replace the file at the path
// completely or throw), hands it to the desktop and shows `success` in
// language 0 or 1, with the file's path on a second line. When the file cannot be written: a message, no file left.
// When no program takes it: the file stays and a message says so and where it
// is, in place of the success message. True when the document was handed over.
bool DeliverReport(const ReportContext& context, const std::string& extension,
                   const std::function<void(const std::string& path)>& write, const BilingualMessage& success);

// Shows a bilingual message, followed by `detail`, with an OK button in
// `language` 0 or 1; any other language shows nothing, as the report messages
// are shown.
void ShowReportMessage(const BilingualMessage& message, int language, const std::string& detail = "");

// For DeliverReport's `success` where a report ends without any message.
inline constexpr BilingualMessage kNoReportMessage{nullptr, nullptr, nullptr, nullptr};

// A generator stopped by the document layer: the layer's text, in every language.
void ShowReportFailure(const std::string& reason);
