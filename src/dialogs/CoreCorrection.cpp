/*
 * Shows, parses and stores a member's core-correction amount and factor in MemberResult. Each
 * store is checked against the MemberSetChanges count taken when the dialog opened.
 */
#include "dialogs/CoreCorrection.h"

#include <cfloat>
#include <cmath>

#include "app/Records.h"
#include "calc/TextNumbers.h"
#include "platform/Format.h"

CoreCorrectionTarget CoreCorrectionTargetFor(int member) { return {member, MemberSetChanges}; }

CoreCorrectionTexts CoreCorrectionShown(int member) {
  if (member < 0 || member >= kMemberRecords) return {};
  const MemberResultRecord& result = MemberResult[member];
  // Both zero is shown as two empty fields; an amount of 1.5 with a factor of 0 shows "1.50" and
  // "0.00".
  if (result.fCoreAmount == 0.0f && result.fCoreFactor == 0.0f) return {};
  return {platform::Sprintf("%.2f", result.fCoreAmount), platform::Sprintf("%.2f", result.fCoreFactor)};
}

float CoreCorrectionValue(const std::string& text) {
  const auto value = TypedDecimal(text);
  // Beyond single precision the value would become infinite.
  if (!value || std::fabs(*value) > FLT_MAX) return 0.0f;
  return static_cast<float>(*value);
}

bool StoreCoreCorrection(const CoreCorrectionTarget& target, const CoreCorrectionTexts& typed) {
  if (target.memberSetChanges != MemberSetChanges) return false;
  // Both MemberCount and kMemberRecords bound the index, so neither an unused record nor one past
  // the array is written.
  if (target.member < 0 || target.member >= MemberCount() || target.member >= kMemberRecords) return false;
  MemberResultRecord& result = MemberResult[target.member];
  if (!typed.amount.empty()) result.fCoreAmount = CoreCorrectionValue(typed.amount);
  if (!typed.factor.empty()) result.fCoreFactor = CoreCorrectionValue(typed.factor);
  return true;
}
