#include "calc/CvLimitNotice.h"

#include "app/Records.h"

bool CvLimitNotice::Tells(int member, const CvDisplay& cv) {
  // Members deleted after it leave it the member it was.
  const bool toldAlready = aboveMember_ == member && FirstMemberMovedSince(aboveMemberSet_) > member;
  // Remembered before the message is shown: the view refilled again while it
  // is up stays silent.
  aboveMember_ = cv.aboveLimit ? member : -1;
  aboveMemberSet_ = MemberSetChanges;
  return cv.aboveLimit && !toldAlready;
}

void CvLimitNotice::Show(int member, const CvDisplay& cv) {
  if (Tells(member, cv)) ShowMessage(kMemberCvAboveLimit, platform::MB_OK);
}
