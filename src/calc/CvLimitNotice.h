#pragma once
// "构件变异系数超出上限！" told once per new fact, as the no-strength notice
// is: when a member comes into view with its coefficient of variation above
// its limit, and when a computation takes the member in view above it from
// within it (or from no figure). A view shows its member again after every
// computation, so a member that stays above — a further reading typed into
// it — is not told again, and typing into it is never interrupted.
#include "app/Messages.h"
#include "calc/ShownStrengths.h"

inline constexpr BilingualMessage kMemberCvAboveLimit{
    "构件变异系数超出上限！", "The coefficient of variation of components exceeds the upper limit！",
    "提示", "提示"};

// One per view: each view shows its own computation's coefficient.
class CvLimitNotice {
 public:
  // Member i is shown with `cv`: whether the user is to be told it lies above
  // its limit. A member comes into view when it is another member than the
  // one shown last: another index, or the members were replaced since, or
  // members at or before its index deleted (FirstMemberMovedSince). A project
  // opened shows its member 0 as new; members deleted after it do not.
  bool Tells(int member, const CvDisplay& cv);
  // Tells, and shows the message (caption "提示", OK) when it does.
  void Show(int member, const CvDisplay& cv);

 private:
  // The member last shown above its limit, and the set of members it was one
  // of; none while the member in view is within its limit or has no figure.
  int aboveMember_ = -1;
  unsigned aboveMemberSet_ = 0;
};
