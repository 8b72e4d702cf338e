#pragma once
// The strength computation over all members: the means, corrections and
// strengths of every test area and the statistics of every member, always
// recomputed from the raw records.

// What the computation asks of the form once it has run.
struct ComputeEffects {
  // "河北曲线", pumped, cast bottom: the form shows "侧面" in the casting-surface
  // box and "0" in the test-angle box (the members' codes stay) and disables both.
  bool hebeiCastBottom = false;
  // "河北曲线", pumped, cast side: the form enables both boxes again.
  bool hebeiCastSide = false;
  // The form shows the current member (and refreshes its controls).
  bool showMember = false;
};

// Empties the records of the members loaded so far and sets the member count
// to 0, before a file is loaded and after every member was deleted. The next
// computation names every member without a strength again.
void ClearAllMembers();

// Recomputes every member from the raw records, sets m_bModified and
// m_bDataChanged, and tells the form what to apply. Test areas their curve
// gives no strength are marked (bNoStrength); the members among them the last
// computation did not leave without a strength are named in one message.
// After ClearAllMembers every such member is named.
ComputeEffects ComputeAllMembers();

// The curve editor's computation: the earlier routines and rules. It leaves
// MemberCV and the form's controls alone and writes EarlierMemberCV of the
// Shandong and Qingdao members. It marks and tells as ComputeAllMembers does.
void RecomputeAllMembers();
