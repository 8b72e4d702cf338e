#pragma once
// The global records of the open project: members, project and personnel
// information and the scratch lists. They live for the whole run and are
// overwritten in place, never reallocated.
#include <string>
#include <vector>

constexpr int kMemberRecords = 1000;  // elements of each member array
constexpr int kMaxMembers = 999;      // members that can ever exist
constexpr int kAreaSlots = 18;        // test-area slots per record
constexpr int kMaxAreas = 16;         // usable test areas per member
constexpr int kReadingsPerArea = 16;
constexpr int kReadingSlots = 300;    // reading j of area k is element 16·k + j
constexpr int kProjectInfoCount = 20;
constexpr int kPersonnelInfoCount = 8;
constexpr int kMaxPictures = 100;

struct MemberRawRecord {
  int nMemberCount = 0;  // record 0 only: MemberCount
  std::string strName;
  int nAreaCount = 0;
  std::string strAreaCount;
  std::string strCastingFace;     // "00" side, "01" top, "02" bottom
  std::string strAngleDirection;  // "00" upward / horizontal, "01" downward
  std::string strAngle;           // hexadecimal degrees: "00", "F"/"0F", "1E", "2D", "3C", "4B", "5A"
  std::string strPumped;          // "00" no, "01" yes
  std::string strCarbonation[kAreaSlots];
  std::string strReadings[kReadingSlots];
};

struct MemberInfoRecord {
  int nSavedCount = 0;
  std::string strName;
  std::string strInstrumentModel;  // record 0
  std::string strCalibrationNo;    // record 0
  std::string strPosition;
  std::string strInstrumentNo;     // record 0
  std::string strConcreteNo;       // record 0
  std::string strMemberType;
  std::string strCastingDate;
  std::string strTestDate;
  std::string strMould;     // record 0
  std::string strLayout;    // record 0
  std::string strMoisture;  // record 0
  std::string strFinish;    // record 0
  std::string strCastingFace;     // save copy
  std::string strAngleDirection;  // save copy
  std::string strAngle;           // save copy
  std::string strPumped;          // save copy
  std::string strDesignGrade;
  std::string strCurve;
  std::string strAreaCount;  // save copy
  int nAreaCount = 0;        // save copy
  std::string strCoordinates;  // record 0
  std::string strReadings[kReadingSlots];  // save copy
  float fMeanRebound[kMaxAreas] = {};
  float fCorrectedRebound[kMaxAreas] = {};
  float fAngleCorrection[kMaxAreas] = {};
  float fSurfaceCorrection[kMaxAreas] = {};
  std::string strCarbonation[kMaxAreas];
  float fCarbonationMean = 0;
  float fStrength[kMaxAreas] = {};
  float fMin = 0, fMax = 0, fMean = 0, fStdDev = 0, fEstimated = 0;
};

struct MemberResultRecord {
  float fMeanRebound[kAreaSlots] = {};
  float fCarbonationMean = 0;
  float fCorrectedRebound[kAreaSlots] = {};
  float fAngleCorrection[kAreaSlots] = {};
  float fSurfaceCorrection[kAreaSlots] = {};
  float fStrength[kAreaSlots] = {};
  float fMin = 0;
  float fMax = 0;
  float fMean = 0;
  float fStdDev = 0;
  float fEstimated = 0;
  float fCoreAmount = 0.0f;
  float fCoreFactor = 0.0f;
  float fStrengthBeforeCore[kAreaSlots] = {};
  // Areas whose curve gave them no strength at all (fStrength then holds 0,
  // which is no measurement). Never stored: every computation sets it anew.
  bool bNoStrength[kAreaSlots] = {};
  // Of those, the areas whose angle or casting-face correction could not be
  // given: the correction then shows "--", not a zero that reads as real.
  bool bAngleNotGiven[kAreaSlots] = {};
  bool bSurfaceNotGiven[kAreaSlots] = {};
};

struct MemberSelectionList {
  int nCount = 0;
  int nIndex[kMemberRecords] = {};
};

// Serial ports by device path (/dev/ttyUSB0), the names this system gives them.
struct ComPortListSet {
  std::vector<std::string> all;   // every port found
  std::vector<std::string> free;  // ports that could be opened
  std::vector<std::string> busy;  // ports refused as busy
};

extern MemberRawRecord MemberRaw[kMemberRecords];
extern MemberInfoRecord MemberInfo[kMemberRecords];
extern MemberResultRecord MemberResult[kMemberRecords];
extern float MemberCV[kMaxMembers];
// The coefficient of variation the curve editor's computation leaves for the
// Shandong and Qingdao curves; only the earlier member view reads it.
extern float EarlierMemberCV[kMemberRecords];
extern MemberSelectionList MemberSelection;
// The earlier member view's own selection, kept apart from the main form's.
extern MemberSelectionList MemberListSelection;
extern int KeepMemberGrid;
extern int RestoreMemberChecks;

// The member count lives in the first field of member raw record 0.
inline int& MemberCount() { return MemberRaw[0].nMemberCount; }

// A stored test-area count as every reader of the records uses it: a damaged
// or hand-edited count never reaches past the sixteen usable areas.
inline int ClampedAreaCount(int nAreaCount) {
  return nAreaCount < 0 ? 0 : (nAreaCount > kMaxAreas ? kMaxAreas : nAreaCount);
}
inline int MemberAreaCount(int member) { return ClampedAreaCount(MemberRaw[member].nAreaCount); }

// Whether any of member i's test areas was left without a strength by its curve.
inline bool MemberLacksStrength(int member) {
  const int n = MemberAreaCount(member);
  for (int k = 0; k < n; ++k)
    if (MemberResult[member].bNoStrength[k]) return true;
  return false;
}

// Raised whenever the set of members is replaced or shrinks (cleared, loaded,
// members deleted), so a dialog opened for one member can tell that the member
// it showed may no longer be the one at its index.
extern unsigned MemberSetChanges;
// Raises MemberSetChanges. From index `firstMoved` on the members may be
// others than before; those before it stay where they were (0: every one).
void NoteMemberSetChanged(int firstMoved = 0);
// The first index whose member may be another than when MemberSetChanges was
// `changes`; kMemberRecords when every member is where it was.
int FirstMemberMovedSince(unsigned changes);

extern std::string ProjectInfo[kProjectInfoCount];
extern std::string PersonnelInfo[kPersonnelInfoCount];
extern std::string PictureFiles[kMaxPictures];
extern int PictureCount;
extern int PictureIndex;
extern std::vector<std::string> RawByteList;
extern ComPortListSet ComPortLists;
extern const std::string EndOfTransferLine;
extern std::string CurveEditorSelection[2];
extern std::string CoreColumnTexts[kMaxAreas];

// Everything back to the start-of-run state (tests).
void ResetAllRecords();
