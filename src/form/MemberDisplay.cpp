#include "form/MemberDisplay.h"

#include "app/Records.h"
#include "calc/AngleCorrections.h"
#include "calc/Curves.h"
#include "platform/Format.h"
#include "tables/StandardTables.h"

// ---- Parameter controls ----

int SurfaceItem(const std::string& code) {
  static constexpr const char* kCodes[] = {"00", "01", "02"};
  for (int item = 0; item < 3; ++item)
    if (code == kCodes[item]) return item;
  return -1;
}

const char* AngleItemText(const std::string& direction, const std::string& angle) {
  // Indexed by Angle; a downward angle of 0 names no item.
  static constexpr const char* kUpward[] = {"0", "15", "30", "45", "60", "75", "90"};
  static constexpr const char* kDownward[] = {nullptr, "-15", "-30", "-45", "-60", "-75", "-90"};
  const Angle a = AngleOf(angle);
  if (a == Angle::Other) return nullptr;
  switch (DirectionOf(direction)) {
    case Direction::Up:
      return kUpward[static_cast<int>(a)];
    case Direction::Down:
      return kDownward[static_cast<int>(a)];
    case Direction::Other:
      break;
  }
  return nullptr;
}

std::optional<bool> PumpedTick(const std::string& code) {
  if (code == "00") return false;
  if (code == "01") return true;
  return std::nullopt;
}

std::string DesignGradeItemText(const std::string& grade) { return grade.empty() ? "C--" : grade; }

namespace {

// What each curve of the curve box does to the dependent controls, in the
// order of CurveNames. A curve that fixes the pumped code shows that code's tick.
struct CurveControlRule {
  bool pumpedEnabled;
  const char* fixedPumped;
  bool surfaceEnabled;
  bool angleEnabled;
};
constexpr CurveControlRule kEnabled{true, nullptr, true, true};
constexpr CurveControlRule kPumpedDisabled{false, nullptr, true, true};
constexpr CurveControlRule kPumpedFixedYes{false, "01", true, true};
constexpr CurveControlRule kPumpedFixedNo{false, "00", true, true};
constexpr CurveControlRule kNoSurface{false, nullptr, false, true};

constexpr std::array<CurveControlRule, kCurveCount> kCurveControlRules = {{
    kEnabled,                   // 山东曲线
    kPumpedDisabled,            // 北京曲线
    kPumpedFixedYes,            // 辽宁曲线
    kEnabled,                   // 国家统一新版
    kNoSurface,                 // 安徽低强度
    kNoSurface,                 // 安徽高强度
    kEnabled,                   // 方程模板
    kEnabled,                   // 专业曲线
    kPumpedDisabled,            // 江苏泵送
    kNoSurface,                 // 国家高强度4.5J
    kNoSurface,                 // 国家高强度5.5J
    kEnabled,                   // 山东高强度曲线
    kEnabled,                   // 青岛曲线
    kPumpedDisabled,            // 青岛高强度曲线
    kNoSurface,                 // 浙江卵石
    kNoSurface,                 // 浙江碎石
    kPumpedFixedNo,             // 福建卵石
    kPumpedFixedNo,             // 福建碎石
    kPumpedFixedYes,            // 福建泵送
    kEnabled,                   // 河北曲线
    kPumpedDisabled,            // 甘肃庆阳预拌混凝土曲线
    kPumpedFixedYes,            // 宁夏泵送
    kEnabled,                   // 贵州曲线
    kPumpedDisabled,            // 河南商品混凝土曲线
    {false, "00", false, false},  // 四川高强度
    kPumpedDisabled,            // 上海结构混凝土曲线
    kPumpedDisabled,            // 水运工程2.207J
    kEnabled,                   // 铁路工程曲线
    kPumpedFixedYes,            // 陕西泵送曲线
    kEnabled,                   // " "
}};

constexpr int kBlankCurveItem = static_cast<int>(Curve::Blank);

}  // namespace

CurveControls CurveControlsOf(const std::string& curve, const std::string& pumped) {
  const Curve c = CurveOf(curve);
  // The empty name is the national curve to the computation but names no item.
  const bool listed = !curve.empty() && static_cast<int>(c) < kCurveCount;
  const int item = listed ? static_cast<int>(c) : kBlankCurveItem;
  const CurveControlRule& rule = kCurveControlRules[item];
  CurveControls controls{item, rule.pumpedEnabled, rule.fixedPumped, rule.surfaceEnabled,
                         rule.angleEnabled, false};
  // The computation drops both corrections of a pumped member cast at the
  // bottom, so the boxes show a side cast tested horizontally and stay locked.
  if (c == Curve::Hebei && pumped == "01" && CastingSideChoice == 1) {
    controls.surfaceEnabled = false;
    controls.angleEnabled = false;
    controls.hebeiCastBottom = true;
  }
  return controls;
}

// ---- Range limits ----

namespace {

// A strength below `lower` or above `upper` is shown as the curve's mark
// instead of a number. Limits are compared in double precision: the whole
// ones are exact in single precision too.
struct RangeLimits {
  double lower;
  const char* lowerMark;
  double upper;
  const char* upperMark;
};

bool BelowLimits(float strength, const RangeLimits& limits) {
  return static_cast<double>(strength) < limits.lower;
}
bool AboveLimits(float strength, const RangeLimits& limits) {
  return static_cast<double>(strength) > limits.upper;
}

// How the statistics edits show an area outside the limits.
enum class UpperStyle {
  MinMean,       // minimum and mean the mark, estimate the minimum
  MeanEstimate,  // mean and estimate the mark, minimum its number
};
struct StatisticsRule {
  RangeLimits limits;
  bool markMeanBelow;  // the mean gets the lower mark too
  UpperStyle upper;
};

enum class StatisticsKind { Examined, Plain, None };

constexpr StatisticsRule kStatsNational{{10, "<10", 60, ">60"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsAnhuiHigh{{60, "<60", 90, ">90"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStats15to80{{15, "<15", 80, ">80"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsGansu{{20, "<20", 60, ">60"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStatsSichuan{{50, "<50", 100, ">100"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStatsHigh45{{20, "<20", 110, ">110"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsHigh55{{60.2, "<60.2", 110, ">110"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsShanghai{{10, "<10", 70, ">70"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStats60to80{{60, "<60", 80, ">80"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsGuizhouNotPumped{{10, "<10", 50, ">50"}, true, UpperStyle::MeanEstimate};
constexpr StatisticsRule kStatsGuizhouPumped{{10, "<10", 60, ">60"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStatsBeijing{{15, "<15", 60, ">60"}, true, UpperStyle::MinMean};

struct StatisticsChoice {
  StatisticsKind kind;
  const StatisticsRule* rule;
};

StatisticsChoice StatisticsChoiceOf(const std::string& curve, const std::string& pumped) {
  switch (CurveOf(curve)) {
    case Curve::National:  // the empty name too
    case Curve::AnhuiLow:
    case Curve::Shandong:
    case Curve::Qingdao:
    case Curve::ZhejiangPebble:
    case Curve::FujianPebble:
    case Curve::FujianGravel:
    case Curve::FujianPumped:
    case Curve::Hebei:
    case Curve::Liaoning:
    case Curve::WaterTransport:
    case Curve::Railway:
    case Curve::ShaanxiPumped:
    case Curve::JiangsuPumped:
      return {StatisticsKind::Examined, &kStatsNational};
    case Curve::AnhuiHigh:
      return {StatisticsKind::Examined, &kStatsAnhuiHigh};
    case Curve::ZhejiangGravel:
    case Curve::Henan:
      return {StatisticsKind::Examined, &kStats15to80};
    case Curve::GansuQingyang:
      return {StatisticsKind::Examined, &kStatsGansu};
    case Curve::SichuanHigh:
      return {StatisticsKind::Examined, &kStatsSichuan};
    case Curve::NationalHigh45:
      return {StatisticsKind::Examined, &kStatsHigh45};
    case Curve::NationalHigh55:
      return {StatisticsKind::Examined, &kStatsHigh55};
    case Curve::Shanghai:
      return {StatisticsKind::Examined, &kStatsShanghai};
    case Curve::ShandongHigh:
    case Curve::QingdaoHigh:
      return {StatisticsKind::Examined, &kStats60to80};
    case Curve::Guizhou:
      return {StatisticsKind::Examined,
              pumped == "00" ? &kStatsGuizhouNotPumped : &kStatsGuizhouPumped};
    case Curve::Beijing:
      return {StatisticsKind::Examined, &kStatsBeijing};
    case Curve::Custom:
    case Curve::EquationTemplate:
      return {StatisticsKind::Plain, nullptr};
    case Curve::NingxiaPumped:
    case Curve::Blank:
    case Curve::NingxiaCurve:
    case Curve::Other:
      break;
  }
  return {StatisticsKind::None, nullptr};
}

// The test-area grid has limits of its own, wider or narrower than the
// statistics' for some curves; "专业曲线" has none at all.
constexpr RangeLimits kNoLimits{-1e300, "", 1e300, ""};
constexpr RangeLimits kGridNational{10, "<10", 60, ">60"};
constexpr RangeLimits kGridAnhuiHigh{60.2, "<60.2", 90, ">90"};
constexpr RangeLimits kGrid60to80{60, "<60", 80, ">80"};
constexpr RangeLimits kGrid15to80{15, "<15", 80, ">80"};
constexpr RangeLimits kGridGansu{20, "<20", 60, ">60"};
constexpr RangeLimits kGridSichuan{50, "<50", 100, ">100"};
constexpr RangeLimits kGridHigh45{20.6, "<20.6", 108.8, ">108.8"};
constexpr RangeLimits kGridHigh55{60.2, "<60.2", 79.9, ">79.9"};
constexpr RangeLimits kGridShanghai{10, "<10", 70, ">70"};
constexpr RangeLimits kGridGuizhouNotPumped{10, "<10", 50, ">50"};
constexpr RangeLimits kGridBeijing{15, "<15", 60, ">60"};
constexpr RangeLimits kGridAnhuiLowEarlier{10, "<10", 90, ">90"};

// The grid limits of a curve, or nullptr when its strength columns stay empty.
const RangeLimits* GridLimitsOf(const std::string& curve, const std::string& pumped, DisplayRules rules) {
  const Curve c = CurveOf(curve);
  // The earlier view reads 安徽低强度 up to 90 and 北京曲线 from 10.
  if (rules == DisplayRules::Earlier && c == Curve::AnhuiLow) return &kGridAnhuiLowEarlier;
  if (rules == DisplayRules::Earlier && c == Curve::Beijing) return &kGridNational;
  switch (c) {
    case Curve::National:  // the empty name too
    case Curve::EquationTemplate:
    case Curve::JiangsuPumped:
    case Curve::Shandong:
    case Curve::Qingdao:
    case Curve::ZhejiangPebble:
    case Curve::FujianPebble:
    case Curve::FujianGravel:
    case Curve::FujianPumped:
    case Curve::Hebei:
    case Curve::Liaoning:
    case Curve::WaterTransport:
    case Curve::Railway:
    case Curve::ShaanxiPumped:
    case Curve::AnhuiLow:
      return &kGridNational;
    case Curve::AnhuiHigh:
      return &kGridAnhuiHigh;
    case Curve::ShandongHigh:
    case Curve::QingdaoHigh:
      return &kGrid60to80;
    case Curve::ZhejiangGravel:
    case Curve::Henan:
      return &kGrid15to80;
    case Curve::GansuQingyang:
      return &kGridGansu;
    case Curve::SichuanHigh:
      return &kGridSichuan;
    case Curve::NationalHigh45:
      return &kGridHigh45;
    case Curve::NationalHigh55:
      return &kGridHigh55;
    case Curve::Shanghai:
      return &kGridShanghai;
    case Curve::Guizhou:
      return pumped == "00" ? &kGridGuizhouNotPumped : &kGridNational;
    case Curve::Beijing:
      return &kGridBeijing;
    case Curve::Custom:
      return &kNoLimits;
    case Curve::NingxiaPumped:
    case Curve::Blank:
    case Curve::NingxiaCurve:
    case Curve::Other:
      break;
  }
  return nullptr;
}

// Curves whose converted-strength column shows the strength after core
// correction: their strength before it is not kept apart.
bool ConvertedColumnAfterCore(const std::string& curve, const std::string& pumped) {
  const Curve c = CurveOf(curve);
  return c == Curve::Custom || (c == Curve::Guizhou && pumped != "00");
}

}  // namespace

namespace {

// The earlier view's statistics limits; plain numbers for the equation
// template and the custom curve, nothing for the rest.
constexpr RangeLimits kStatsEarlierHigh45{50, "<50", 108.8, ">108.8"};
constexpr RangeLimits kStatsEarlierHigh55{60.2, "<60.2", 79.9, ">79.9"};

StatisticsChoice EarlierStatisticsChoiceOf(const std::string& curve, const std::string& pumped,
                                           const RangeLimits*& limits) {
  limits = nullptr;
  switch (CurveOf(curve)) {
    case Curve::National:
    case Curve::Shandong:
    case Curve::Beijing:
    case Curve::Liaoning:
    case Curve::AnhuiLow:
    case Curve::JiangsuPumped:
    case Curve::Qingdao:
    case Curve::ZhejiangPebble:
    case Curve::FujianPebble:
    case Curve::FujianGravel:
    case Curve::FujianPumped:
    case Curve::Hebei:
    case Curve::WaterTransport:
    case Curve::Railway:
    case Curve::ShaanxiPumped:
      limits = &kGridNational;
      break;
    case Curve::AnhuiHigh: limits = &kStatsAnhuiHigh.limits; break;
    case Curve::NationalHigh45: limits = &kStatsEarlierHigh45; break;
    case Curve::NationalHigh55: limits = &kStatsEarlierHigh55; break;
    case Curve::ShandongHigh:
    case Curve::QingdaoHigh: limits = &kGrid60to80; break;
    case Curve::ZhejiangGravel:
    case Curve::Henan: limits = &kGrid15to80; break;
    case Curve::GansuQingyang: limits = &kGridGansu; break;
    case Curve::Guizhou: limits = pumped == "00" ? &kGridGuizhouNotPumped : &kGridNational; break;
    case Curve::SichuanHigh: limits = &kGridSichuan; break;
    case Curve::Shanghai: limits = &kGridShanghai; break;
    case Curve::EquationTemplate:
    case Curve::Custom: return {StatisticsKind::Plain, nullptr};
    default: return {StatisticsKind::None, nullptr};
  }
  return {StatisticsKind::Examined, nullptr};
}

std::string MarkedText(float value, const RangeLimits* limits) {
  if (limits && BelowLimits(value, *limits)) return limits->lowerMark;
  if (limits && AboveLimits(value, *limits)) return limits->upperMark;
  return OneDecimalText(value);
}

}  // namespace

std::optional<StatisticsTexts> EarlierStatisticsTextsOf(int i) {
  const MemberResultRecord& result = MemberResult[i];
  const RangeLimits* limits = nullptr;
  if (EarlierStatisticsChoiceOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped, limits).kind ==
      StatisticsKind::None)
    return std::nullopt;
  return StatisticsTexts{MarkedText(result.fMin, limits), MarkedText(result.fMean, limits),
                         TwoDecimalText(result.fStdDev), MarkedText(result.fEstimated, limits)};
}

// ---- Statistics ----

StatisticsTexts StatisticsTextsOf(int i) {
  const MemberRawRecord& raw = MemberRaw[i];
  const MemberResultRecord& result = MemberResult[i];
  const StatisticsChoice choice = StatisticsChoiceOf(MemberInfo[i].strCurve, raw.strPumped);
  const StatisticsTexts normal{OneDecimalText(result.fMin), OneDecimalText(result.fMean),
                               TwoDecimalText(result.fStdDev), OneDecimalText(result.fEstimated)};
  if (choice.kind == StatisticsKind::Plain) return normal;
  // Without statistics, or without a test area to judge them by, the edits
  // stay empty rather than keep another member's values.
  if (choice.kind == StatisticsKind::None || raw.nAreaCount <= 0) return {};

  const StatisticsRule& rule = *choice.rule;
  for (int k = 0; k < raw.nAreaCount && k < kMaxAreas; ++k) {
    const float strength = result.fStrength[k];
    if (BelowLimits(strength, rule.limits)) {
      const std::string mark = rule.limits.lowerMark;
      // A mean the curve does not mark shows its number, never an old text.
      return {mark, rule.markMeanBelow ? mark : normal.mean, "--", mark};
    }
    if (AboveLimits(strength, rule.limits)) {
      const std::string mark = rule.limits.upperMark;
      if (rule.upper == UpperStyle::MeanEstimate) return {normal.min, mark, "--", mark};
      return {mark, mark, "--", normal.min};
    }
  }
  return normal;
}

CvDisplay CvDisplayOf(int i, DisplayRules rules) {
  switch (CurveOf(MemberInfo[i].strCurve)) {
    case Curve::Shandong:
    case Curve::ShandongHigh:
    case Curve::Qingdao:
    case Curve::QingdaoHigh:
      break;
    default:
      return {};
  }
  struct CvLimit {
    float meanUpTo;
    double limit;
  };
  static constexpr CvLimit kLimits[] = {{25, 0.20}, {45, 0.15}, {60, 0.12}, {80, 0.10}};
  // Each view shows the coefficient its own computation left.
  const float cv = rules == DisplayRules::Earlier ? EarlierMemberCV[i] : MemberCV[i];
  const float mean = MemberResult[i].fMean;
  CvDisplay display{TwoDecimalText(cv), false};
  for (const CvLimit& l : kLimits) {
    if (mean <= l.meanUpTo) {
      display.aboveLimit = static_cast<double>(cv) > l.limit;
      break;
    }
  }
  return display;
}

// ---- Grids ----

std::array<std::string, kMemberGridColumns> MemberRowTexts(int i) {
  return {platform::Sprintf("%d", i + 1), MemberRaw[i].strName,
          platform::Sprintf("%d", MemberRaw[i].nAreaCount), MemberInfo[i].strDesignGrade,
          ProjectInfo[kProjectInfoCount - 1]};
}

std::string AreaHeading(int row) { return platform::Sprintf("测区%d", row); }

std::array<std::string, kAreaGridColumns> AreaRowTexts(int i, int k, DisplayRules rules,
                                                      const std::string* coreTexts) {
  const MemberRawRecord& raw = MemberRaw[i];
  const MemberResultRecord& result = MemberResult[i];
  std::array<std::string, kAreaGridColumns> row;
  row[0] = AreaHeading(k + 1);
  for (int j = 0; j < kReadingsPerArea; ++j) row[1 + j] = raw.strReadings[kReadingsPerArea * k + j];
  row[17] = raw.strCarbonation[k];
  row[18] = OneDecimalText(result.fMeanRebound[k]);
  row[19] = OneDecimalText(result.fAngleCorrection[k]);
  row[20] = OneDecimalText(result.fSurfaceCorrection[k]);
  row[22] = "0.0";
  const std::string& curve = MemberInfo[i].strCurve;
  if (const RangeLimits* limits = GridLimitsOf(curve, raw.strPumped, rules)) {
    const float strength = result.fStrength[k];
    if (BelowLimits(strength, *limits)) {
      row[21] = row[23] = limits->lowerMark;
    } else if (AboveLimits(strength, *limits)) {
      row[21] = row[23] = limits->upperMark;
    } else {
      const float beforeCore = result.fStrengthBeforeCore[k];
      row[21] = OneDecimalText(ConvertedColumnAfterCore(curve, raw.strPumped) ? strength : beforeCore);
      row[23] = OneDecimalText(result.fCoreAmount == 0.0f ? beforeCore : strength);
    }
  }
  row[24] = (coreTexts ? coreTexts : CoreColumnTexts)[k];
  return row;
}
