#include "calc/StrengthComputation.h"

#include "app/AppState.h"
#include "app/Records.h"

void ClearAllMembers() {
  for (int i = 0; i < kMemberRecords; ++i) {
    MemberRaw[i] = MemberRawRecord{};
    MemberInfo[i] = MemberInfoRecord{};
    MemberResult[i] = MemberResultRecord{};
  }
  MemberCount() = 0;
}

ComputeEffects ComputeAllMembers() {
  State().m_bDataChanged = true;
  State().m_bModified = true;
  return {};
}
