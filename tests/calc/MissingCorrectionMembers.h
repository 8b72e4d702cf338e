#pragma once
// Members whose angle or casting-face correction the shipped tables cannot
// give (the regional files hold only a heading; no table reads a direction
// other than upward and downward, nor a face code other than "00", "01" and
// "02"), beside ones they can: what every view shows of an area's corrections. Each has ten areas of readings 40 and
// carbonation 1.0.
#include <iterator>
#include <string>

#include "CalcTestSupport.h"
#include "calc/StrengthComputation.h"

namespace calctest {

struct MissingCorrectionMember {
  const char* what;
  const char* curve;
  const char* pumped;
  const char* direction;
  const char* angle;
  const char* face;
  // The texts of every area: angle correction, mean rebound plus it, casting-face
  // correction and corrected rebound, in "%.1f" where they are numbers.
  const char* angleCorrection;
  const char* angleCorrected;
  const char* surfaceCorrection;
  const char* correctedRebound;
};

inline constexpr MissingCorrectionMember kMissingCorrectionMembers[] = {
    // SD_JDZxzb.txt gives no 90°; the national face table's key needs it.
    {"山东 upward 90° on a top face", "山东曲线", "00", "00", "5A", "01", "--", "--", "--", "--"},
    // Level: the angle correction 0 is given; SD_BS_CEMxzb.txt gives no face.
    {"山东 pumped level on a bottom face", "山东曲线", "01", "00", "00", "02", "0.0", "40.0", "--", "--"},
    // FJ_JDZxzb.txt gives no 45°; a side face needs no correction.
    {"福建 downward 45° on a side face", "福建碎石", "00", "01", "2D", "00", "--", "--", "0.0", "--"},
    // Not pumped and level, the national face table corrects the top face.
    {"山东 level on a top face", "山东曲线", "00", "00", "00", "01", "0.0", "40.0", "0.5", "40.5"},
    // 60° with the direction code "02": no table has a column for it.
    {"国家 60° without a direction", "国家统一新版", "00", "02", "3C", "00", "--", "--", "0.0", "--"},
    // SD_JDZxzb.txt has no 75° column: 0 without a row, as level.
    {"山东 upward 75° on a side face", "山东曲线", "00", "00", "4B", "00", "0.0", "40.0", "0.0", "40.0"},
    // Level on a top face written "03": the national face table reads no such code.
    {"国家 level on a face written 03", "国家统一新版", "00", "00", "00", "03", "0.0", "40.0", "--", "--"},
};
inline constexpr int kMissingCorrectionMemberCount = static_cast<int>(std::size(kMissingCorrectionMembers));

// Members 0.. as kMissingCorrectionMembers, computed on the tables loaded
// already (the shipped ones), all selected.
inline void PutMissingCorrectionMembers() {
  for (int i = 0; i < kMissingCorrectionMemberCount; ++i) {
    const MissingCorrectionMember& m = kMissingCorrectionMembers[i];
    SetMember(i, m.curve, 10, 40, "1.0");
    MemberRaw[i].strPumped = m.pumped;
    MemberRaw[i].strAngleDirection = m.direction;
    MemberRaw[i].strAngle = m.angle;
    MemberRaw[i].strCastingFace = m.face;
    MemberInfo[i].strDesignGrade = "C30";
    MemberSelection.nIndex[i] = i;
  }
  MemberSelection.nCount = kMissingCorrectionMemberCount;
  ComputeAllMembers();
}

}  // namespace calctest
