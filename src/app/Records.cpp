#include "app/Records.h"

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
