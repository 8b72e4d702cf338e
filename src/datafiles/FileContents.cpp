/*
 * Turns a data file that has already been read and checked into the program's global member
 * records, and parses count fields for the readers. ApplyFileContents first clears the loaded
 * members, then copies the project part if there is one, then each member in file order, and sets
 * MemberCount last. ApplyMember gives the project file's stored description and results precedence
 * over the instrument formats' test date and curve. ReadCountField keeps both the number and its
 * text as written, so a refusal can show a huge count unwrapped.
 */
#include "datafiles/FileContents.h"

#include <algorithm>

#include "calc/StrengthComputation.h"
#include "datafiles/FileText.h"

namespace {

// Only MemberInfo[0] receives the instrument and site texts. The last PersonnelInfo slot is not
// written, because the file holds one personnel text fewer.
void ApplyProject(const FileProject& project) {
  std::copy(std::begin(project.projectInfo), std::end(project.projectInfo), ProjectInfo);
  std::copy(std::begin(project.personnelInfo), std::end(project.personnelInfo), PersonnelInfo);
  MemberInfoRecord& info = MemberInfo[0];
  info.strMould = project.strMould;
  info.strLayout = project.strLayout;
  info.strMoisture = project.strMoisture;
  info.strFinish = project.strFinish;
  info.strInstrumentModel = project.strInstrumentModel;
  info.strCalibrationNo = project.strCalibrationNo;
  info.strInstrumentNo = project.strInstrumentNo;
  info.strConcreteNo = project.strConcreteNo;
  info.strCoordinates = project.strCoordinates;
}

void ApplyMember(int i, const FileMember& m) {
  // `n` limits both the readings copied and the result slots filled below.
  const int n = ClampedAreaCount(m.nAreaCount);
  MemberRawRecord& raw = MemberRaw[i];
  raw.strName = m.strName;
  raw.nAreaCount = n;
  raw.strAreaCount = m.strAreaCount;
  raw.strCastingFace = m.strCastingFace;
  raw.strAngleDirection = m.strAngleDirection;
  raw.strAngle = m.strAngle;
  raw.strPumped = m.strPumped;
  // Slots a format does not carry get the cleared value, never one left over
  // from an earlier file.
  for (int k = 0; k < kMaxAreas; ++k)
    raw.strCarbonation[k] = k < static_cast<int>(m.strCarbonation.size()) ? m.strCarbonation[k] : "00";
  // With 5 areas and 16 readings per area, at most 80 readings are copied. Extra readings in the
  // file are ignored, and missing ones leave the slots as ClearAllMembers left them.
  const int readings = std::min(static_cast<int>(m.strReadings.size()), kReadingsPerArea * n);
  for (int j = 0; j < readings; ++j) AssignText(raw.strReadings[j], m.strReadings[j]);

  MemberInfoRecord& info = MemberInfo[i];
  if (m.hasTestDate) info.strTestDate = m.strTestDate;
  if (m.hasCurve) info.strCurve = m.strCurve;
  // Instrument files stop here, so their members keep the cleared results.
  if (!m.hasDescription) return;

  // A project line sets the curve and test date whatever their flags say.
  info.strCurve = m.strCurve;
  info.strMemberType = m.strMemberType;
  info.strTestDate = m.strTestDate;
  info.strPosition = m.strPosition;
  info.strCoordinates = m.strCoordinates;
  info.strDesignGrade = m.strDesignGrade;
  info.strCastingDate = m.strCastingDate;
  // Every described member overwrites this text, so the last member applied decides it.
  PersonnelInfo[0] = m.strPersonnel;

  MemberResultRecord& result = MemberResult[i];
  for (int k = 0; k < n; ++k) {
    result.fMeanRebound[k] = m.fMeanRebound[k];
    result.fAngleCorrection[k] = m.fAngleCorrection[k];
    result.fSurfaceCorrection[k] = m.fSurfaceCorrection[k];
    result.fCorrectedRebound[k] = m.fCorrectedRebound[k];
    result.fStrength[k] = m.fStrength[k];
  }
  result.fCarbonationMean = m.fCarbonationMean;
  result.fMax = m.fMax;
  result.fMin = m.fMin;
  result.fMean = m.fMean;
  result.fStdDev = m.fStdDev;
  result.fEstimated = m.fEstimated;
}

}  // namespace

void ApplyFileContents(const FileContents& contents) {
  ClearAllMembers();
  if (contents.hasProject) ApplyProject(contents.project);
  // Members beyond kMaxMembers are dropped, and MemberCount then equals the number actually
  // applied.
  const int count = std::min(static_cast<int>(contents.members.size()), kMaxMembers);
  for (int i = 0; i < count; ++i) ApplyMember(i, contents.members[i]);
  MemberCount() = count;
}

CountField ReadCountField(std::string_view field) {
  // Digits beyond these say nothing more; the number is far outside every range.
  constexpr size_t kShownDigits = 20;
  // Once the value reaches 10^17, the next digit holds it at 10^18. For example, nineteen 9s give
  // 999999999999999999 after eighteen digits, and the nineteenth digit gives 10^18.
  constexpr long long kHeld = 1000000000000000000LL;
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  while (i + 1 < field.size() && field[i] == '0' && field[i + 1] >= '0' && field[i + 1] <= '9') ++i;
  CountField count;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    if (count.text.size() < kShownDigits) count.text += field[i];
    else if (count.text.size() == kShownDigits) count.text += "…";
    count.value = count.value >= kHeld / 10 ? kHeld : count.value * 10 + (field[i] - '0');
  }
  // A field with no digits, or with only zeros, gives "0" with no sign, so "-0" reads as 0.
  if (count.text.empty() || count.text == "0") return {"0", 0};
  // "  -012" gives the text "-12" and the value -12.
  if (negative) {
    count.text.insert(0, "-");
    count.value = -count.value;
  }
  return count;
}
