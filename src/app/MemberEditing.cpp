/*
 * Edits the global member records for the form: adding, deleting and naming members, adding,
 * replacing, deleting and batch-filling test areas, checking in-place cell entries, and setting
 * parameter codes and curves. Changes go straight into the arrays MemberRaw, MemberInfo,
 * MemberResult, MemberCV and EarlierMemberCV, indexed by member, with MemberCount() as the live
 * length. Most edits set the modified flag that the close prompt reads. Readings lie flat in
 * strReadings, kReadingsPerArea per area, so reading j of area a sits at kReadingsPerArea * a + j.
 */
#include "app/MemberEditing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "app/AppState.h"
#include "app/Messages.h"
#include "calc/StrengthComputation.h"
#include "calc/TextNumbers.h"
#include "tables/StandardTables.h"

// Shared with the grid code; ResetMemberEditing returns it to its default.
GridCellPosition LastGridCell;

namespace {

// State of the batch reading generator; starting from 1, each run after a reset yields the same
// draws.
std::uint32_t batchRandomState = 1;

void MarkModified() { State().m_bModified = true; }

// An index is a member only when it is non-negative and below the smaller of MemberCount() and
// kMaxMembers.
bool IsMember(int i) { return i >= 0 && i < std::min(MemberCount(), kMaxMembers); }

// Keeps the numeric area count and its text copy in step.
void SetAreaCount(MemberRawRecord& raw, int n) {
  raw.nAreaCount = n;
  raw.strAreaCount = std::to_string(n);
}

// An empty area has every reading "00" and carbonation "0.0".
void EmptyArea(MemberRawRecord& raw, int area) {
  for (int j = 0; j < kReadingsPerArea; ++j) raw.strReadings[kReadingsPerArea * area + j] = "00";
  raw.strCarbonation[area] = "0.0";
}

// Record 0 carries the project's instrument and test conditions besides
// member 0; they stay when member records move down.
constexpr std::string MemberInfoRecord::*kProjectFields[] = {
    &MemberInfoRecord::strInstrumentModel, &MemberInfoRecord::strCalibrationNo,
    &MemberInfoRecord::strInstrumentNo,    &MemberInfoRecord::strConcreteNo,
    &MemberInfoRecord::strCoordinates,     &MemberInfoRecord::strMould,
    &MemberInfoRecord::strLayout,          &MemberInfoRecord::strMoisture,
    &MemberInfoRecord::strFinish,
};

// Record m takes the contents of record m + 1 for m = from … last − 1.
void MoveMembersDown(int from, int last) {
  // Copies run upward from `from`, so each record is read before it is overwritten; the record at
  // `last` keeps its old contents, and MemberCV moves only while m + 1 is below kMaxMembers.
  for (int m = from; m < last; ++m) {
    MemberRaw[m] = MemberRaw[m + 1];
    MemberInfo[m] = MemberInfo[m + 1];
    MemberResult[m] = MemberResult[m + 1];
    if (m + 1 < kMaxMembers) MemberCV[m] = MemberCV[m + 1];
    EarlierMemberCV[m] = EarlierMemberCV[m + 1];
  }
}

}  // namespace

// ---- Members ----

std::string GeneratedMemberName(int number) {
  char text[24];
  // Pads to three digits after "F": 7 gives F007, 42 gives F042, 123 gives F123.
  const char* format = number < 10 ? "F00%d" : (number < 100 ? "F0%d" : "F%d");
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// Gives record k a fresh member named after its 1-based number, with kNewMemberAreas empty areas,
// every code "00", no grade or curve and a cleared result; raising MemberCount() is left to the
// caller.
void InitialiseNewMember(int k) {
  MemberRawRecord& raw = MemberRaw[k];
  raw.strName = GeneratedMemberName(k + 1);
  SetAreaCount(raw, kNewMemberAreas);
  raw.strCastingFace = raw.strAngleDirection = raw.strAngle = raw.strPumped = "00";
  for (int area = 0; area < kNewMemberAreas; ++area) EmptyArea(raw, area);
  MemberInfo[k].strDesignGrade.clear();
  MemberInfo[k].strCurve.clear();
  MemberResult[k] = MemberResultRecord{};
  if (k < kMaxMembers) MemberCV[k] = 0;
  EarlierMemberCV[k] = 0;
}

std::optional<int> AddOneMember() {
  const int k = MemberCount();
  // The new member takes index k, the old count: with 5 members it becomes index 5 and the count
  // 6.
  if (k < 0 || k >= kMaxMembersForSingleAdd) {
    ShowMessage(msg::kMemberLimitReached);
    return std::nullopt;
  }
  InitialiseNewMember(k);
  MemberCount() = k + 1;
  MarkModified();
  return k;
}

bool AddSeveralMembers(long long count) {
  const int existing = MemberCount();
  // Compared without adding, so no count can wrap round below the limit.
  if (existing < 0 || count >= kMemberRecords - existing) {
    ShowMessage(msg::kMemberQuantityOverLimit);
    return false;
  }
  for (long long n = 0; n < count; ++n) {
    const int k = MemberCount();
    InitialiseNewMember(k);
    MemberCount() = k + 1;
  }
  // A zero or negative count passes the check, adds nothing and leaves the modified flag alone.
  if (count > 0) MarkModified();
  return true;
}

MemberDeletion DeleteMembers(const std::vector<int>& ticked) {
  // Ticks outside the clamped count and repeated ticks are ignored, so doomedCount counts distinct
  // members.
  const int n = std::clamp(MemberCount(), 0, kMaxMembers);
  std::vector<bool> doomed(static_cast<std::size_t>(n), false);
  int doomedCount = 0;
  for (int i : ticked)
    if (i >= 0 && i < n && !doomed[i]) doomed[i] = true, ++doomedCount;
  if (doomedCount == 0) {
    ShowMessage(msg::kSelectMembersToDelete);
    return MemberDeletion::NothingTicked;
  }
  if (ShowMessage(msg::kConfirmDeleteMembers, platform::MB_YESNO) != platform::IDYES) return MemberDeletion::Declined;

  AppState& state = State();
  MemberSelection.nCount = 0;
  state.m_bModified = true;
  state.m_bDataChanged = true;
  // Deleting every member clears all records at once instead of shifting them.
  if (doomedCount == n) {
    ClearAllMembers();
    state.m_nCurMember = 0;
    return MemberDeletion::AllDeleted;
  }

  // Record 0's project fields are saved because deleting member 0 would pull record 1's copies
  // into record 0; they are restored after the shifts.
  std::string kept[std::size(kProjectFields)];
  for (std::size_t f = 0; f < std::size(kProjectFields); ++f) kept[f] = MemberInfo[0].*kProjectFields[f];
  int deleted = 0;
  for (int j = 0; j < n; ++j) {
    if (!doomed[j]) continue;
    // Each earlier deletion has shifted the list by one, so original index j now sits at j −
    // deleted: deleting 1 and 3 of 5 shifts from 1, then from 2.
    const int i = j - deleted;
    // One past the last member moves too, as the slot behind the list.
    MoveMembersDown(i, std::min(n - deleted, kMemberRecords - 1));
    ++deleted;
  }
  for (std::size_t f = 0; f < std::size(kProjectFields); ++f) MemberInfo[0].*kProjectFields[f] = kept[f];
  MemberCount() = n - deleted;
  // The members before the first deleted keep their places.
  NoteMemberSetChanged(static_cast<int>(std::find(doomed.begin(), doomed.end(), true) - doomed.begin()));
  // At least one member remains here, so a current index past the new end moves to the last
  // member.
  if (state.m_nCurMember < 0 || state.m_nCurMember >= MemberCount()) state.m_nCurMember = MemberCount() - 1;
  return MemberDeletion::Deleted;
}

// Keeps valid ticks in tick order, duplicates included; with none it falls back to the current
// member, or returns empty.
std::vector<int> TickedScope(const std::vector<int>& ticked) {
  std::vector<int> members;
  for (int i : ticked)
    if (IsMember(i)) members.push_back(i);
  if (members.empty() && IsMember(State().m_nCurMember)) members.push_back(State().m_nCurMember);
  return members;
}

// The member at `current` is skipped so a member may keep its own name; names must match exactly.
bool NameTakenByAnotherMember(const std::string& name, int current) {
  const int n = std::clamp(MemberCount(), 0, kMaxMembers);
  for (int i = 0; i < n; ++i)
    if (i != current && MemberRaw[i].strName == name) return true;
  return false;
}

// ---- Test areas ----

bool AddTestArea(int member) {
  if (MemberCount() < 1 || !IsMember(member)) {
    ShowMessage(msg::kAddMemberFirst);
    return false;
  }
  MemberRawRecord& raw = MemberRaw[member];
  const int n = MemberAreaCount(member);
  if (n >= kMaxAreas) {
    ShowMessage(msg::kTestAreasOverLimit);
    return false;
  }
  EmptyArea(raw, n);
  SetAreaCount(raw, n + 1);
  MarkModified();
  return true;
}

bool AddTestAreas(int member, long long count) {
  if (!IsMember(member)) {
    ShowMessage(msg::kSelectMemberFirst);
    return false;
  }
  MemberRawRecord& raw = MemberRaw[member];
  const int n = MemberAreaCount(member);
  // With n areas, kMaxAreas − n is the largest accepted count; a count below 1 returns true
  // unchanged.
  if (count >= 1 && count > kMaxAreas - n) {
    ShowMessage(msg::kTestAreasOverLimit);
    return false;
  }
  if (count < 1) return true;
  for (int area = n; area < n + count; ++area) EmptyArea(raw, area);
  SetAreaCount(raw, n + static_cast<int>(count));
  MarkModified();
  return true;
}

void ReplaceTestArea(int member, int area, const std::array<std::string, kReadingsPerArea>& readings,
                     const std::string& carbonation) {
  // Out-of-range members or areas are ignored without a message.
  if (!IsMember(member) || area < 0 || area >= MemberAreaCount(member)) return;
  MemberRawRecord& raw = MemberRaw[member];
  for (int j = 0; j < kReadingsPerArea; ++j) raw.strReadings[kReadingsPerArea * area + j] = readings[j];
  raw.strCarbonation[area] = carbonation;
  MarkModified();
}

bool DeleteTestArea(int member, int area) {
  if (!IsMember(member) || area < 0 || area >= MemberAreaCount(member)) {
    ShowMessage(msg::kSelectTestArea);
    return false;
  }
  if (ShowMessage(msg::kConfirmDeleteTestArea, platform::MB_YESNO) != platform::IDYES) return false;
  MemberRawRecord& raw = MemberRaw[member];
  const int n = MemberAreaCount(member);
  // Each area from `area` onward takes the readings and carbonation of the one after it; then the
  // count drops by one and only the old last carbonation is cleared.
  for (int k = area; k < n; ++k) {
    for (int j = 0; j < kReadingsPerArea; ++j)
      raw.strReadings[kReadingsPerArea * k + j] = raw.strReadings[kReadingsPerArea * (k + 1) + j];
    raw.strCarbonation[k] = raw.strCarbonation[k + 1];
  }
  SetAreaCount(raw, n - 1);
  raw.strCarbonation[n - 1].clear();
  MarkModified();
  return true;
}

int BatchRandomDraw() {
  // One linear congruential step, wrapping at 2^32; bits 16 to 30 give 0 to 32767. From state 1:
  // 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41.
  batchRandomState = batchRandomState * 214013u + 2531011u;
  return static_cast<int>((batchRandomState >> 16) & 32767u);
}

void ResetBatchRandom() { batchRandomState = 1; }

int GeneratedReading(int min, int max) {
  // With min 20, max 40 and draw 41: 20 + 21·41/32767 = 20; draw 32767 gives 41, which the clamp
  // brings back to 40.
  const long long value = min + static_cast<long long>(max - min + 1) * BatchRandomDraw() / 32767;
  return static_cast<int>(std::min<long long>(value, max));
}

namespace {

void FillArea(MemberRawRecord& raw, int area, const BatchChange& change) {
  for (int j = 0; j < kReadingsPerArea; ++j)
    raw.strReadings[kReadingsPerArea * area + j] = std::to_string(GeneratedReading(change.min, change.max));
  raw.strCarbonation[area] = change.carbonation;
}

void FillAllAreas(int member, const BatchChange& change) {
  for (int area = 0; area < MemberAreaCount(member); ++area) FillArea(MemberRaw[member], area, change);
}

}  // namespace

bool ApplyBatchChange(int member, int area, const BatchChange& change) {
  if (!IsMember(member)) return false;
  if (change.allAreas) {
    FillAllAreas(member, change);
  } else {
    // Only a single-area change needs a valid area; with allAreas a member without areas passes
    // and nothing is filled.
    if (area < 0 || area >= MemberAreaCount(member)) {
      ShowMessage(msg::kAddTestAreaFirst);
      return false;
    }
    FillArea(MemberRaw[member], area, change);
  }
  // With allMembers every member is refilled over all its areas, overwriting the fill just made
  // with fresh draws.
  if (change.allMembers)
    for (int i = 0; i < std::min(MemberCount(), kMaxMembers); ++i) FillAllAreas(i, change);
  MarkModified();
  return true;
}

// ---- The in-place editor's rules ----

CellEntry ReadingEntry(std::string_view typed) {
  const std::optional<int> value = TypedWholeNumber(typed);
  // Only whole numbers 0 to 100 are kept as typed; anything else becomes "00" with true.
  if (!value || *value < 0 || *value > 100) return {"00", true};
  return {std::string(typed), false};
}

CellEntry CarbonationEntry(std::string_view typed, const char* replacement) {
  const std::optional<double> value = TypedDecimal(typed);
  // Decimals 0 to 10 inclusive are kept; anything else becomes the caller's replacement with true.
  if (!value || *value < 0 || *value > 10) return {replacement, true};
  return {std::string(typed), false};
}

void StoreReading(int member, int area, int reading, const std::string& text) {
  if (!IsMember(member) || area < 0 || area >= MemberAreaCount(member) || reading < 0 ||
      reading >= kReadingsPerArea)
    return;
  MemberRaw[member].strReadings[kReadingsPerArea * area + reading] = text;
  MarkModified();
}

void StoreCoreColumnText(int row, const std::string& text) {
  // Rows are 1-based, row 1 going to CoreColumnTexts[0]; this store does not mark the project
  // modified.
  if (row >= 1 && row <= kMaxAreas) CoreColumnTexts[row - 1] = text;
}

void StoreCarbonation(int member, int area, const std::string& text, bool laterAreasToo) {
  if (!IsMember(member) || area < 0 || area >= MemberAreaCount(member)) return;
  // Area 2 of 5 with laterAreasToo fills areas 2, 3 and 4; otherwise only area 2.
  const int last = laterAreasToo ? MemberAreaCount(member) : area + 1;
  for (int k = area; k < last; ++k) MemberRaw[member].strCarbonation[k] = text;
  MarkModified();
}

// ---- Member parameter fields ----

std::string CastingFaceCode(int item) { return "0" + std::to_string(item); }

// Items 0 to 2 are stored as "00", "01" and "02"; `members` must hold valid indices, as
// TickedScope gives.
void SetCastingFace(const std::vector<int>& members, int item) {
  if (item < 0 || item > 2) return;
  for (int i : members) StoreField(MemberRaw[i].strCastingFace, CastingFaceCode(item));
}

void SetTestAngle(const std::vector<int>& members, int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kAngleCodes))) return;
  for (int i : members) {
    StoreField(MemberRaw[i].strAngleDirection, kAngleCodes[item].direction);
    StoreField(MemberRaw[i].strAngle, kAngleCodes[item].angle);
  }
}

CurveChoiceOutcome ChooseCurve(int member, int item, std::span<const CurveChoice> choices) {
  if (!IsMember(member)) return {};
  const bool known = item >= 0 && item < static_cast<int>(choices.size());
  // The custom curve is refused while its first strength is zero, returning {true, nullptr} with
  // nothing changed.
  if (item == kCustomCurveItem && CustomConversion[0].fStrength[0] == 0) {
    ShowMessage(msg::kEditCustomCurve);
    return {true, nullptr};
  }
  // Any other item, even one outside the list, first resets pumped, casting face and angle to
  // "00"; an unknown item stops there.
  MemberRawRecord& raw = MemberRaw[member];
  StoreField(raw.strPumped, "00");
  StoreField(raw.strCastingFace, "00");
  StoreField(raw.strAngleDirection, "00");
  StoreField(raw.strAngle, "00");
  if (!known) return {};
  const CurveChoice& choice = choices[item];
  StoreField(MemberInfo[member].strCurve, choice.name);
  if (choice.pumped) StoreField(raw.strPumped, "01");
  return {false, &choice};
}

const char* RequiredPumpedCode(const CurveChoice& choice) {
  // A locked choice forces its own pumped code; an unlocked one forces "01" only when it allows
  // pumped alone, else nullptr leaves each member's code.
  if (choice.pumpedLocked) return choice.pumped ? "01" : "00";
  return choice.onlyPumped ? "01" : nullptr;
}

void ApplyCurveToAllMembers(int member, std::span<const CurveChoice> choices) {
  if (!IsMember(member)) return;
  // The name is copied first, since the loop rewrites this member's own curve too.
  const std::string curve = MemberInfo[member].strCurve;
  const auto entry = std::find_if(choices.begin(), choices.end(),
                                  [&curve](const CurveChoice& c) { return curve == c.name; });
  // A name no item stands for fixes no code.
  const CurveChoice* choice = entry == choices.end() ? nullptr : &*entry;
  const char* pumped = choice ? RequiredPumpedCode(*choice) : nullptr;
  const bool sideFace = choice && choice->surfaceSide;
  for (int i = 0; i < std::min(MemberCount(), kMaxMembers); ++i) {
    StoreField(MemberInfo[i].strCurve, curve);
    // A code the curve locks could not be mended behind its box; a free one is the member's own.
    if (pumped) StoreField(MemberRaw[i].strPumped, pumped);
    if (sideFace) StoreField(MemberRaw[i].strCastingFace, "00");
  }
}

void StoreField(std::string& field, const std::string& value) {
  // Storing a field's current text returns early, so the project is not marked modified.
  if (field == value) return;
  field = value;
  MarkModified();
}

void ResetMemberEditing() {
  // Restarting the generator makes a later batch fill repeat the same readings.
  LastGridCell = {};
  ResetBatchRandom();
}
