#include "app/Records.h"

#include <algorithm>
#include <deque>

#include "app/MemberEditing.h"

MemberRawRecord MemberRaw[kMemberRecords];
MemberInfoRecord MemberInfo[kMemberRecords];
MemberResultRecord MemberResult[kMemberRecords];
float MemberCV[kMaxMembers];
float EarlierMemberCV[kMemberRecords];
MemberSelectionList MemberSelection;
MemberSelectionList MemberListSelection;
int KeepMemberGrid = 0;
int RestoreMemberChecks = 0;
unsigned MemberSetChanges = 0;

namespace {

// The last changes of the member set, each with its first index moved: a
// view can tell that deleting members after the one it shows left that one
// in place. Changes older than these count as having moved every member.
struct MemberSetChange {
  unsigned changes;
  int firstMoved;
};
constexpr std::size_t kChangesKept = 64;
std::deque<MemberSetChange> RecentMemberSetChanges;

}  // namespace

void NoteMemberSetChanged(int firstMoved) {
  ++MemberSetChanges;
  RecentMemberSetChanges.push_back({MemberSetChanges, std::clamp(firstMoved, 0, kMemberRecords)});
  if (RecentMemberSetChanges.size() > kChangesKept) RecentMemberSetChanges.pop_front();
}

int FirstMemberMovedSince(unsigned changes) {
  if (changes == MemberSetChanges) return kMemberRecords;
  if (RecentMemberSetChanges.empty() || RecentMemberSetChanges.front().changes > changes + 1) return 0;
  int first = kMemberRecords;
  for (const MemberSetChange& change : RecentMemberSetChanges)
    if (change.changes > changes) first = std::min(first, change.firstMoved);
  return first;
}

std::string ProjectInfo[kProjectInfoCount];
std::string PersonnelInfo[kPersonnelInfoCount];
std::string PictureFiles[kMaxPictures];
int PictureCount = 0;
int PictureIndex = 0;
std::vector<std::string> RawByteList;
ComPortListSet ComPortLists;
const std::string EndOfTransferLine = "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
std::string CurveEditorSelection[2];
std::string CoreColumnTexts[kMaxAreas];

void ResetAllRecords() {
  for (auto& r : MemberRaw) r = MemberRawRecord{};
  for (auto& r : MemberInfo) r = MemberInfoRecord{};
  for (auto& r : MemberResult) r = MemberResultRecord{};
  for (auto& cv : MemberCV) cv = 0;
  for (auto& cv : EarlierMemberCV) cv = 0;
  MemberSelection = MemberSelectionList{};
  MemberListSelection = MemberSelectionList{};
  KeepMemberGrid = 0;
  RestoreMemberChecks = 0;
  // Never back to an earlier count: what was kept for the members before
  // belongs to other members now.
  NoteMemberSetChanged();
  for (auto& s : ProjectInfo) s.clear();
  for (auto& s : PersonnelInfo) s.clear();
  for (auto& s : PictureFiles) s.clear();
  PictureCount = 0;
  PictureIndex = 0;
  RawByteList.clear();
  ComPortLists = ComPortListSet{};
  CurveEditorSelection[0].clear();
  CurveEditorSelection[1].clear();
  for (auto& s : CoreColumnTexts) s.clear();
  ResetMemberEditing();
}
