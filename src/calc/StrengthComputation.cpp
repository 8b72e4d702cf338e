#include "calc/StrengthComputation.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "calc/AngleCorrections.h"
#include "calc/CurveEditor.h"
#include "calc/Curves.h"
#include "calc/KeyIndex.h"
#include "calc/MemberStatistics.h"
#include "calc/NoStrengthNotice.h"
#include "calc/Rounding.h"
#include "calc/StrengthCurves.h"
#include "calc/SurfaceCorrections.h"
#include "calc/TestAreaMeans.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

void ClearAllMembers() {
  NoteMemberSetChanged();
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  for (int i = 0; i < count; ++i) {
    const int n = MemberAreaCount(i);

    MemberRawRecord& raw = MemberRaw[i];
    raw.nMemberCount = 0;
    raw.strName.clear();
    raw.strAreaCount.clear();
    raw.nAreaCount = 0;
    raw.strCastingFace = raw.strAngleDirection = raw.strAngle = raw.strPumped = "00";
    for (int k = 0; k < n; ++k) raw.strCarbonation[k] = "00";
    for (int j = 0; j < kReadingsPerArea * n; ++j) raw.strReadings[j] = "00";

    MemberResultRecord& result = MemberResult[i];
    result.fCarbonationMean = result.fMin = result.fMax = result.fMean = 0;
    result.fStdDev = result.fEstimated = result.fCoreAmount = result.fCoreFactor = 0;
    for (int k = 0; k < kAreaSlots; ++k) {
      result.fMeanRebound[k] = result.fCorrectedRebound[k] = 0;
      result.fAngleCorrection[k] = result.fSurfaceCorrection[k] = result.fStrength[k] = 0;
      result.bNoStrength[k] = result.bAngleNotGiven[k] = result.bSurfaceNotGiven[k] = false;
    }

    MemberInfoRecord& info = MemberInfo[i];
    for (std::string* text :
         {&info.strName, &info.strInstrumentModel, &info.strCalibrationNo, &info.strPosition,
          &info.strInstrumentNo, &info.strConcreteNo, &info.strMemberType, &info.strCastingDate,
          &info.strTestDate, &info.strMould, &info.strLayout, &info.strMoisture, &info.strFinish,
          &info.strCastingFace, &info.strAngleDirection, &info.strAngle, &info.strPumped,
          &info.strDesignGrade, &info.strCurve, &info.strAreaCount})
      text->clear();
    info.nSavedCount = 0;
    info.nAreaCount = 0;
    for (int j = 0; j < kReadingsPerArea * n; ++j) info.strReadings[j] = "00";
    for (int k = 0; k < kMaxAreas; ++k) {
      info.strCarbonation[k] = "00";
      info.fMeanRebound[k] = info.fCorrectedRebound[k] = info.fAngleCorrection[k] = 0;
      info.fSurfaceCorrection[k] = info.fStrength[k] = 0;
    }
    info.fCarbonationMean = info.fMin = info.fMax = info.fMean = info.fStdDev = 0;
    info.fEstimated = 0;
  }
  // The marks are also what the user was told of (MembersAlreadyTold): the
  // members a file brings are told of afresh, whichever records they land in.
  for (MemberResultRecord& result : MemberResult) {
    std::fill(std::begin(result.bNoStrength), std::end(result.bNoStrength), false);
    std::fill(std::begin(result.bAngleNotGiven), std::end(result.bAngleNotGiven), false);
    std::fill(std::begin(result.bSurfaceNotGiven), std::end(result.bSurfaceNotGiven), false);
  }
}

namespace {

// ---- step 1: which correction routines a member's curve calls for ----

enum class AngleRoutine { None, Zero, National, Shandong, Fujian, Guizhou, Custom };
enum class SurfaceRoutine { None, Zero, National, Shandong, Guizhou, Custom };
enum class CorrectionRule { Fixed, SurfaceByPumped, HebeiByPumped };

struct CorrectionRow {
  Curve curve;
  AngleRoutine angle;
  SurfaceRoutine surface;
  CorrectionRule rule = CorrectionRule::Fixed;
};

constexpr CorrectionRow kCorrections[] = {
    {Curve::National, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::AnhuiLow, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::Liaoning, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::GansuQingyang, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::Henan, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::Shanghai, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::WaterTransport, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::Railway, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::ShaanxiPumped, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::Shandong, AngleRoutine::Shandong, SurfaceRoutine::None, CorrectionRule::SurfaceByPumped},
    {Curve::ShandongHigh, AngleRoutine::Shandong, SurfaceRoutine::None,
     CorrectionRule::SurfaceByPumped},
    {Curve::Qingdao, AngleRoutine::Shandong, SurfaceRoutine::None, CorrectionRule::SurfaceByPumped},
    {Curve::QingdaoHigh, AngleRoutine::Shandong, SurfaceRoutine::None,
     CorrectionRule::SurfaceByPumped},
    {Curve::FujianPebble, AngleRoutine::Fujian, SurfaceRoutine::National},
    {Curve::FujianGravel, AngleRoutine::Fujian, SurfaceRoutine::National},
    {Curve::FujianPumped, AngleRoutine::Fujian, SurfaceRoutine::National},
    {Curve::Guizhou, AngleRoutine::Guizhou, SurfaceRoutine::Guizhou},
    {Curve::Custom, AngleRoutine::Custom, SurfaceRoutine::Custom},
    {Curve::Hebei, AngleRoutine::National, SurfaceRoutine::National, CorrectionRule::HebeiByPumped},
    {Curve::Beijing, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::ZhejiangPebble, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::ZhejiangGravel, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::NationalHigh45, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::NationalHigh55, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::NingxiaCurve, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::SichuanHigh, AngleRoutine::Zero, SurfaceRoutine::Zero},
    {Curve::AnhuiHigh, AngleRoutine::Zero, SurfaceRoutine::Zero},
    // "方程模板", "江苏泵送" and every other name: no row, nothing written.
};

// The earlier computation corrects these two like the national curve, whatever
// the pumped code and the casting side.
constexpr CorrectionRow kEarlierCorrections[] = {
    {Curve::AnhuiHigh, AngleRoutine::National, SurfaceRoutine::National},
    {Curve::Hebei, AngleRoutine::National, SurfaceRoutine::National},
};

enum class HebeiBoxes { Unchanged, CastSide, CastBottom };

struct MemberCorrections {
  AngleRoutine angle = AngleRoutine::None;
  SurfaceRoutine surface = SurfaceRoutine::None;
  HebeiBoxes boxes = HebeiBoxes::Unchanged;
};

const CorrectionRow* FindCorrections(const CorrectionRow* begin, const CorrectionRow* end,
                                     Curve curve) {
  for (const CorrectionRow* row = begin; row != end; ++row)
    if (row->curve == curve) return row;
  return nullptr;
}

MemberCorrections CorrectionsOf(Curve curve, Chain chain, Variant variant) {
  const CorrectionRow* row = nullptr;
  if (variant == Variant::Earlier)
    row = FindCorrections(std::begin(kEarlierCorrections), std::end(kEarlierCorrections), curve);
  if (!row) row = FindCorrections(std::begin(kCorrections), std::end(kCorrections), curve);
  if (!row) return {};

  switch (row->rule) {
    case CorrectionRule::Fixed:
      return {row->angle, row->surface};
    case CorrectionRule::SurfaceByPumped:
      return {row->angle, chain == Chain::NotPumped ? SurfaceRoutine::National
                          : chain == Chain::Pumped  ? SurfaceRoutine::Shandong
                                                    : SurfaceRoutine::None};
    case CorrectionRule::HebeiByPumped:
      if (chain == Chain::NotPumped) return {row->angle, row->surface};
      if (chain != Chain::Pumped) return {};
      if (CastingSideChoice == 0) return {row->angle, row->surface, HebeiBoxes::CastSide};
      if (CastingSideChoice == 1)
        return {AngleRoutine::Zero, SurfaceRoutine::Zero, HebeiBoxes::CastBottom};
      return {};
  }
  return {};
}

// The regional correction tables a laboratory supplies beside the program. A
// test area one of them holds no row for has no strength: corrected as if the
// hammer had been level on a side face, it would read too high without a word.
// The national tables span every key; the custom ones are named by the notice
// as the curve editor names them.
const char* RegionalTableFile(AngleRoutine routine) {
  switch (routine) {
    case AngleRoutine::Shandong: return CorrectionTableFileName(ShandongAngleCorrection.data());
    case AngleRoutine::Fujian: return CorrectionTableFileName(FujianAngleCorrection.data());
    case AngleRoutine::Guizhou: return CorrectionTableFileName(GuizhouAngleCorrection.data());
    default: return nullptr;
  }
}
const char* RegionalTableFile(SurfaceRoutine routine) {
  switch (routine) {
    case SurfaceRoutine::Shandong:
      return CorrectionTableFileName(ShandongPumpedSurfaceCorrection.data());
    case SurfaceRoutine::Guizhou: return CorrectionTableFileName(GuizhouSurfaceCorrection.data());
    default: return nullptr;
  }
}

enum class CustomTableLack { Nothing, Empty, RowOrColumn };

// One member's routines and the neighbour values the Guizhou routines carry
// from one test area to the next.
struct MemberCorrector {
  const TableIndexes& indexes;
  Variant variant;
  MemberCorrections plan;
  Direction direction;
  Angle angle;
  Face face;
  bool horizontal;  // angle code "00"
  GuizhouAngleMemory guizhouAngle;
  GuizhouSurfaceMemory guizhouSurface;
  // The regional tables that held no row for one of the member's test areas.
  const char* angleFileMissing = nullptr;
  const char* surfaceFileMissing = nullptr;
  // What the custom tables lacked for one of them.
  CustomTableLack customAngleLack = CustomTableLack::Nothing;
  CustomTableLack customSurfaceLack = CustomTableLack::Nothing;
  // No angle table reads the member's codes; no face table its face code.
  bool angleCodesNotRead = false;
  bool faceCodeNotRead = false;

  std::optional<float> AngleCorrection(float mean, AngleLack* lack) {
    switch (plan.angle) {
      case AngleRoutine::National:
        return AngleCorrectionSimple(SimpleAngleTable::National, variant, indexes.nationalAngle,
                                     mean, direction, angle, lack);
      case AngleRoutine::Shandong:
        return AngleCorrectionSimple(SimpleAngleTable::Shandong, variant, indexes.shandongAngle,
                                     mean, direction, angle, lack);
      case AngleRoutine::Fujian:
        return AngleCorrectionSimple(SimpleAngleTable::Fujian, variant, indexes.fujianAngle, mean,
                                     direction, angle, lack);
      case AngleRoutine::Guizhou:
        return AngleCorrectionGuizhou(variant, indexes.guizhouAngle, mean, direction, angle,
                                      guizhouAngle, lack);
      case AngleRoutine::Custom:
        return AngleCorrectionCustom(indexes.customAngle, mean, direction, angle, lack);
      default:
        return std::nullopt;
    }
  }

  // Where the notice sends the user for an angle correction not given.
  void NoteAngleLack(AngleLack lack) {
    switch (lack) {
      case AngleLack::None: return;
      case AngleLack::Codes: angleCodesNotRead = true; return;
      case AngleLack::EmptyTable: customAngleLack = CustomTableLack::Empty; return;
      case AngleLack::Row:
      case AngleLack::Column:
        if (plan.angle == AngleRoutine::Custom)
          customAngleLack = CustomTableLack::RowOrColumn;
        else
          angleFileMissing = RegionalTableFile(plan.angle);
        return;
    }
  }

  std::optional<float> SurfaceCorrection(float mean, float angleCorrection, SurfaceLack* lack) {
    switch (plan.surface) {
      case SurfaceRoutine::National:
        return SurfaceCorrectionSimple(SimpleSurfaceTable::National, variant,
                                       indexes.nationalSurface, mean, angleCorrection, face, lack);
      case SurfaceRoutine::Shandong:
        return SurfaceCorrectionSimple(SimpleSurfaceTable::ShandongPumped, variant,
                                       indexes.shandongSurface, mean, angleCorrection, face, lack);
      case SurfaceRoutine::Guizhou:
        return SurfaceCorrectionGuizhou(variant, indexes.guizhouSurface, mean, angleCorrection,
                                        face, guizhouSurface, lack);
      case SurfaceRoutine::Custom:
        return SurfaceCorrectionCustom(indexes.customSurface, mean, face, lack);
      default:
        return std::nullopt;
    }
  }

  // Where the notice sends the user for a casting-face correction not given.
  void NoteSurfaceLack(SurfaceLack lack) {
    switch (lack) {
      case SurfaceLack::None: return;
      case SurfaceLack::Codes: faceCodeNotRead = true; return;
      case SurfaceLack::EmptyTable: customSurfaceLack = CustomTableLack::Empty; return;
      case SurfaceLack::Row:
        if (plan.surface == SurfaceRoutine::Custom)
          customSurfaceLack = CustomTableLack::RowOrColumn;
        else
          surfaceFileMissing = RegionalTableFile(plan.surface);
        return;
    }
  }

  // Corrects test area k, whose mean is already in both fields. An area a
  // table cannot give its correction (no table reads the member's angle
  // codes or face code, a regional table without the row, a custom one empty
  // or without the row or column) gets none from it and is marked as without
  // strength.
  void Correct(MemberResultRecord& result, int k) {
    const float mean = result.fMeanRebound[k];
    float& angleCorrection = result.fAngleCorrection[k];
    float& surfaceCorrection = result.fSurfaceCorrection[k];
    float& corrected = result.fCorrectedRebound[k];

    bool angleMissing = false;
    if (plan.angle == AngleRoutine::Zero) {
      angleCorrection = 0;
    } else if (plan.angle != AngleRoutine::None) {
      if (horizontal) {
        angleCorrection = 0;
      } else {
        AngleLack lack = AngleLack::None;
        const std::optional<float> value = AngleCorrection(mean, &lack);
        // The national table spans every key its routine reads.
        if (lack == AngleLack::Row && plan.angle == AngleRoutine::National) lack = AngleLack::None;
        angleMissing = lack != AngleLack::None;
        if (angleMissing) {
          result.bNoStrength[k] = result.bAngleNotGiven[k] = true;
          NoteAngleLack(lack);
        } else {
          if (value) angleCorrection = *value;
          if (plan.angle != AngleRoutine::Guizhou)
            corrected = mean + angleCorrection;
          else if (variant == Variant::Current)
            corrected = mean + OneDecimal(angleCorrection);
          else
            corrected = PlusEpsilon(mean + OneDecimal(angleCorrection), 0.001);
        }
      }
    }

    if (plan.surface == SurfaceRoutine::Zero) {
      surfaceCorrection = 0;
    } else if (plan.surface != SurfaceRoutine::None) {
      if (face == Face::Side) {
        surfaceCorrection = 0;
      } else {
        // Without its angle correction the face's key is unknown: the table is
        // still asked, so that a missing one (or a face code none reads) is
        // named as well, but its value is not kept.
        SurfaceLack lack = SurfaceLack::None;
        const std::optional<float> value = SurfaceCorrection(mean, angleCorrection, &lack);
        // The national table spans every key its routine reads.
        if (lack == SurfaceLack::Row && plan.surface == SurfaceRoutine::National)
          lack = SurfaceLack::None;
        if (lack != SurfaceLack::None) {
          result.bNoStrength[k] = result.bSurfaceNotGiven[k] = true;
          NoteSurfaceLack(lack);
        } else if (angleMissing && plan.surface != SurfaceRoutine::Custom) {
          // Its key needed the angle correction that was not given.
          result.bSurfaceNotGiven[k] = true;
        } else {
          if (value) surfaceCorrection = *value;
          if (plan.surface != SurfaceRoutine::Guizhou)
            corrected += surfaceCorrection;
          else if (variant == Variant::Current)
            corrected += OneDecimal(surfaceCorrection);
          else
            corrected = static_cast<float>(static_cast<double>(OneDecimal(surfaceCorrection)) +
                                           0.001 + static_cast<double>(corrected));
        }
      }
    }
  }
};

// The members the last computation left without a strength: the user was
// told of them then. A member is told of again once it had its strengths back,
// or when a file replaces the members (ClearAllMembers forgets the marks).
// The marks move with their members when members are deleted, and a new
// member starts without them, so this needs no memory of its own.
std::vector<bool> MembersAlreadyTold() {
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  std::vector<bool> told(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) told[i] = MemberLacksStrength(i);
  return told;
}

// Results a branch does not write must not survive from the last computation.
void ClearResults(MemberResultRecord& result, bool keepCarbonationMean) {
  for (int k = 0; k < kAreaSlots; ++k) {
    result.fMeanRebound[k] = result.fCorrectedRebound[k] = 0;
    result.fAngleCorrection[k] = result.fSurfaceCorrection[k] = 0;
    result.fStrength[k] = result.fStrengthBeforeCore[k] = 0;
    result.bNoStrength[k] = result.bAngleNotGiven[k] = result.bSurfaceNotGiven[k] = false;
  }
  if (!keepCarbonationMean) result.fCarbonationMean = 0;
  result.fMin = result.fMax = result.fMean = result.fStdDev = result.fEstimated = 0;
}

// The steps both computations share. The member curves are resolved once.
class Computation {
 public:
  explicit Computation(Variant variant) : variant_(variant) {
    count_ = std::clamp(MemberCount(), 0, kMaxMembers);
    for (int i = 0; i < count_; ++i) {
      curves_[i] = CurveOf(MemberInfo[i].strCurve);
      chains_[i] = ChainOf(MemberRaw[i].strPumped);
    }
    indexes_.Build();
  }

  // Step 1: means and corrections.
  void MeansAndCorrections(ComputeEffects* effects, int keepCarbonationMeanExcept) {
    for (int i = 0; i < count_; ++i) {
      MemberResultRecord& result = MemberResult[i];
      ClearResults(result, variant_ == Variant::Earlier && i != keepCarbonationMeanExcept);
      const int n = MemberAreaCount(i);
      if (n == 0) continue;
      const MemberRawRecord& raw = MemberRaw[i];
      MemberCorrector corrector{indexes_,
                                variant_,
                                CorrectionsOf(curves_[i], chains_[i], variant_),
                                DirectionOf(raw.strAngleDirection),
                                AngleOf(raw.strAngle),
                                FaceOf(raw.strCastingFace),
                                raw.strAngle == "00",
                                {},
                                {}};
      for (int k = 0; k < n; ++k) {
        if (!ComputeMeanRebound(i, k)) continue;
        corrector.Correct(result, k);
        if (effects && corrector.plan.boxes != HebeiBoxes::Unchanged) {
          effects->hebeiCastSide = corrector.plan.boxes == HebeiBoxes::CastSide;
          effects->hebeiCastBottom = corrector.plan.boxes == HebeiBoxes::CastBottom;
        }
      }
      missing_[i] = {{corrector.angleFileMissing, corrector.surfaceFileMissing},
                     {{{CurveSetting::Angle, corrector.customAngleLack},
                       {CurveSetting::Surface, corrector.customSurfaceLack}}},
                     corrector.angleCodesNotRead,
                     corrector.faceCodeNotRead};
    }
  }

  // Step 3: the strength of every test area, then its core correction. An
  // area its curve gives no strength keeps 0 without the core amount (the
  // amount alone is no strength); it is marked, and its member named once.
  void Strengths(NoStrengthNotice& notice) {
    bool carbonationTold = false;
    for (int i = 0; i < count_; ++i) {
      MemberResultRecord& result = MemberResult[i];
      const int n = MemberAreaCount(i);
      if (missing_[i].angleCodes) notice.NoteAngleCodesNotRead(i);
      if (missing_[i].faceCode) notice.NoteFaceCodeNotRead(i);
      for (const char* file : missing_[i].files)
        if (file) notice.NoteCorrectionNotInTable(i, file);
      for (const CustomLack& custom : missing_[i].custom)
        if (custom.lack != CustomTableLack::Nothing)
          notice.NoteCorrectionNotInCustomTable(i, custom.table, custom.lack == CustomTableLack::Empty);
      for (int k = 0; k < n; ++k) {
        AreaStrength s = StrengthOfArea(curves_[i], chains_[i], variant_, AreaInputsOf(i, k),
                                        indexes_);
        if (result.bNoStrength[k]) {
          // Step 1 found no correction for it. An empty conversion table
          // needs no corrected rebound to be known: told now, not only once
          // the correction is set.
          if (s.reason == NoStrengthReason::EmptyTable) notice.Note(i, s);
          continue;
        }
        if (s.outcome == StrengthOutcome::Value) {
          ApplyCoreCorrection(result, k, s.f);
          continue;
        }
        // A name that is no curve shows nothing at all, so it lacks nothing.
        if (s.reason == NoStrengthReason::NotACurve) continue;
        result.bNoStrength[k] = true;
        if (s.outcome == StrengthOutcome::CarbonationAboveTwo) {
          // Its own message, once, and only for a member newly without a
          // strength, as the notice tells; the computation goes on.
          if (!carbonationTold && notice.Tells(i)) {
            ShowMessage(msg::kCarbonationAboveTwo);
            carbonationTold = true;
          }
          continue;
        }
        notice.Note(i, s);
      }
    }
  }

  // Steps 4 to 7.
  void Statistics() {
    for (int i = 0; i < count_; ++i) {
      MemberResultRecord& result = MemberResult[i];
      const int n = MemberAreaCount(i);
      ComputeMinMaxMean(result, n);
      ComputeStandardDeviation(result, n, curves_[i]);
      ComputeEstimate(result, n, curves_[i], chains_[i] == Chain::NotPumped, variant_);
      if (variant_ == Variant::Current)
        MemberCV[i] = HasCoefficientOfVariation(curves_[i]) ? CoefficientOfVariation(result) : 0;
      else if (HasCoefficientOfVariation(curves_[i]))
        EarlierMemberCV[i] = CoefficientOfVariation(result);
    }
  }

  int count() const { return count_; }

 private:
  Variant variant_;
  int count_ = 0;
  Curve curves_[kMaxMembers];
  Chain chains_[kMaxMembers];
  // Per member, what step 1 found missing in the angle and casting-face
  // tables: the regional files without a row, what the custom tables lacked,
  // angle codes and a face code no table reads.
  struct CustomLack {
    CurveSetting table = CurveSetting::Angle;
    CustomTableLack lack = CustomTableLack::Nothing;
  };
  struct MissingCorrections {
    std::array<const char*, 2> files = {};
    std::array<CustomLack, 2> custom = {};
    bool angleCodes = false;
    bool faceCode = false;
  };
  MissingCorrections missing_[kMaxMembers];
  TableIndexes indexes_;
};

}  // namespace

ComputeEffects ComputeAllMembers() {
  // Before the marks of the last computation are cleared.
  NoStrengthNotice notice(MembersAlreadyTold());
  ComputeEffects effects;
  Computation computation(Variant::Current);
  computation.MeansAndCorrections(&effects, -1);
  for (int i = 0; i < computation.count(); ++i) ComputeCarbonationMean(i);
  computation.Strengths(notice);
  computation.Statistics();
  notice.Show();
  State().m_bModified = true;
  State().m_bDataChanged = true;
  effects.showMember = true;
  return effects;
}

void RecomputeAllMembers() {
  // Only the current member's carbonation mean is brought to quarter steps;
  // the others keep the half steps of the last full computation.
  const int current = State().m_nCurMember;
  NoStrengthNotice notice(MembersAlreadyTold());
  Computation computation(Variant::Earlier);
  computation.MeansAndCorrections(nullptr, current);
  if (current >= 0 && current < computation.count()) {
    MemberResult[current].fCarbonationMean =
        CarbonationQuarterStep(RawCarbonationMean(MemberRaw[current], MemberAreaCount(current)));
  }
  computation.Strengths(notice);
  computation.Statistics();
  notice.Show();
  State().m_bModified = true;
  State().m_bDataChanged = true;
}
