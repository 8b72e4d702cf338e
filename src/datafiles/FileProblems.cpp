/*
 * Turns a refused data file, a rejected companion file or a failed write into the reason line
 * shown under the program's own message. Each of the three lookups scans a constant table, from
 * refusal cause, companion fault or errno value to a bilingual message. The message is then
 * formatted with the path and the member, count or line numbers. ShowMessageWithReason joins the
 * first line and the reason into one OK-only box under the caption of the message it is given.
 */
#include "datafiles/FileProblems.h"

#include <cerrno>
#include <cstring>

#include "app/Messages.h"
#include "platform/Format.h"

namespace {

struct CauseText {
  RefusalCause cause;
  const BilingualMessage* text;
};
// RefusalCause::None has no entry, so a successful status gives back just the path.
constexpr CauseText kCauseTexts[] = {
    {RefusalCause::NotThisKind, &msg::kRefusedNotThisKind},
    {RefusalCause::MemberCount, &msg::kRefusedMemberCount},
    {RefusalCause::TooManyMembers, &msg::kRefusedTooManyMembers},
    {RefusalCause::AreaCount, &msg::kRefusedAreaCount},
    {RefusalCause::EndsInsideMember, &msg::kRefusedEndsInsideMember},
    {RefusalCause::TooLarge, &msg::kRefusedTooLarge},
};

struct CompanionFaultText {
  CompanionFault fault;
  const BilingualMessage* text;
};
constexpr CompanionFaultText kCompanionFaultTexts[] = {
    {CompanionFault::NotACompanion, &msg::kCompanionNotACompanion},
    {CompanionFault::TooLarge, &msg::kCompanionTooLarge},
    {CompanionFault::UnknownSection, &msg::kCompanionUnknownSection},
    {CompanionFault::RepeatedSection, &msg::kCompanionRepeatedSection},
    {CompanionFault::EmptySection, &msg::kCompanionEmptySection},
    {CompanionFault::DamagedLine, &msg::kCompanionDamagedLine},
    {CompanionFault::NoPermission, &msg::kCompanionNoPermission},
    {CompanionFault::NotAFile, &msg::kCompanionNotAFile},
    {CompanionFault::ReadError, &msg::kCompanionReadError},
};

struct ErrorText {
  int errorNumber;
  const BilingualMessage* text;
};
// Several errno values share one text. EACCES, EPERM and EROFS share the permission text, ENOSPC
// and EDQUOT the space text, and ENOENT and ENOTDIR the missing-folder text.
constexpr ErrorText kErrorTexts[] = {
    {EACCES, &msg::kWriteNoPermission}, {EPERM, &msg::kWriteNoPermission},
    {EROFS, &msg::kWriteNoPermission},  {ENOSPC, &msg::kWriteNoSpace},
    {EDQUOT, &msg::kWriteNoSpace},      {EISDIR, &msg::kWriteIsFolder},
    {ENOENT, &msg::kWriteNoFolder},     {ENOTDIR, &msg::kWriteNoFolder},
};

}  // namespace

std::string RefusalReason(const std::string& path, const ReadStatus& status) {
  for (const CauseText& c : kCauseTexts) {
    if (c.cause != status.cause) continue;
    const char* text = MessageText(*c.text);
    // A member the user counts from 1; a message without the numbers ignores them.
    if (status.cause == RefusalCause::MemberCount)
      return platform::Sprintf(text, path.c_str(), status.count.c_str());
    // Member 0 appears as member 1. The count goes in as the file's own digits, never as a number
    // that could have wrapped.
    return platform::Sprintf(text, path.c_str(), status.member + 1, status.count.c_str());
  }
  return path;
}

std::string CompanionRefusalReason(const std::string& path, const CompanionProblem& problem) {
  for (const CompanionFaultText& f : kCompanionFaultTexts)
    if (f.fault == problem.fault) return platform::Sprintf(MessageText(*f.text), path.c_str(), problem.line);
  return path;
}

std::string WriteFailureReason(int errorNumber) {
  for (const ErrorText& e : kErrorTexts)
    if (e.errorNumber == errorNumber) return MessageText(*e.text);
  // An errno value outside the table falls back to the system's own text, and zero gives an empty
  // reason.
  return errorNumber ? std::strerror(errorNumber) : "";
}

void ShowMessageWithReason(const std::string& firstLine, const BilingualMessage& message,
                           const std::string& reason) {
  // The box's answer is discarded because it offers only OK.
  platform::CurrentHost().MessageBox(firstLine + "\n" + reason, MessageCaption(message), platform::MB_OK);
}
