#pragma once
// The second line of a refusal or a failed write: what went wrong, in the
// current language, under the program's own message.
#include <string>

#include "app/Messages.h"
#include "datafiles/CoreCorrectionFile.h"
#include "datafiles/FileContents.h"

// "<path>：<cause>" for a refused data file.
std::string RefusalReason(const std::string& path, const ReadStatus& status);

// "<path>：<cause>" for a project's companion, or its settings, not used.
std::string CompanionRefusalReason(const std::string& path, const CompanionProblem& problem);

// The system's reason a write failed (an errno value).
std::string WriteFailureReason(int errorNumber);

// Shows `firstLine` (the program's own message, as it stands) with `reason`
// as the second line, under the caption of `message`.
void ShowMessageWithReason(const std::string& firstLine, const BilingualMessage& message,
                           const std::string& reason);
