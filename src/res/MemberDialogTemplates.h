#pragma once
// The small dialogs of member editing: adding members (335), changing one
// test area (339), the batch change (340), adding test areas (342) and the
// casting side of "河北曲线" (355).
#include "platform/qt/DialogTemplate.h"

namespace res {

extern const platform::DialogTemplate kCPlzjTemplate;     // 335
extern const platform::DialogTemplate kXgsjTemplate;      // 339
extern const platform::DialogTemplate kPlxgTemplate;      // 340
extern const platform::DialogTemplate kPlzjcqTemplate;    // 342
extern const platform::DialogTemplate kCcqxzwzTemplate;   // 355

enum MemberDialogControl : int {
  kMemberCountLabel = 1194,
  kMemberCountEdit = 1350,
  kFirstReadingEdit = 1371,  // … 1386, readings 1 … 16
  kCarbonationEdit = 1387,
  kMinReboundEdit = 1388,
  kMaxReboundEdit = 1389,
  kBatchCarbonationCombo = 1045,
  kAllAreasCheck = 1390,
  kAllMembersCheck = 1183,
  kAreaCountEdit = 1391,
  kCastingSideCombo = 1349,
};

}  // namespace res
