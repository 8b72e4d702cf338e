#include "calc/ShownStrengths.h"

#include "app/Records.h"
#include "calc/Curves.h"
#include "calc/MemberStatistics.h"
#include "calc/StrengthCurves.h"
#include "platform/Format.h"

const char* RangeMarkOf(float strength, const RangeLimits& limits) {
  if (static_cast<double>(strength) < limits.lower) return limits.lowerMark;
  if (static_cast<double>(strength) > limits.upper) return limits.upperMark;
  return nullptr;
}

std::string OneDecimalShown(const ShownValue& value) {
  return value.mark ? std::string(value.mark) : platform::Sprintf("%.1f", static_cast<double>(value.number));
}

std::string TwoDecimalShown(const ShownValue& value) {
  return value.mark ? std::string(value.mark) : platform::Sprintf("%.2f", static_cast<double>(value.number));
}

namespace {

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

}  // namespace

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


ShownValue ShownAreaStrength(int i, int k) {
  const float strength = MemberResult[i].fStrength[k];
  const RangeLimits* limits = GridLimitsOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped);
  return {strength, limits ? RangeMarkOf(strength, *limits) : nullptr};
}

ShownValue ShownMaximum(int i) {
  const float strength = MemberResult[i].fMax;
  const RangeLimits* limits = GridLimitsOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped);
  return {strength, limits ? RangeMarkOf(strength, *limits) : nullptr};
}

ShownStatistics ShownStatisticsOf(int i) {
  const MemberRawRecord& raw = MemberRaw[i];
  const MemberResultRecord& result = MemberResult[i];
  const StatisticsChoice choice = StatisticsChoiceOf(MemberInfo[i].strCurve, raw.strPumped);
  const ShownStatistics plain{true, {result.fMin}, {result.fMean}, {result.fStdDev}, {result.fEstimated}};
  if (choice.kind == StatisticsKind::Plain) return plain;
  // Without statistics, or without a test area to judge them by, the form
  // shows nothing rather than another member's values.
  if (choice.kind == StatisticsKind::None || raw.nAreaCount <= 0) {
    ShownStatistics nothing = plain;
    nothing.shown = false;
    return nothing;
  }

  const StatisticsRule& rule = *choice.rule;
  const ShownValue noDeviation{result.fStdDev, "--"};
  for (int k = 0; k < raw.nAreaCount && k < kMaxAreas; ++k) {
    const float strength = result.fStrength[k];
    if (static_cast<double>(strength) < rule.limits.lower) {
      const char* mark = rule.limits.lowerMark;
      return {true, {result.fMin, mark}, rule.markMeanBelow ? ShownValue{result.fMean, mark} : plain.mean,
              noDeviation, {result.fEstimated, mark}};
    }
    if (static_cast<double>(strength) > rule.limits.upper) {
      const char* mark = rule.limits.upperMark;
      // A measured area below the limit is the least strength and shows as
      // one; the stand-in of an area outside them never does.
      const ShownValue least{result.fMin, RangeMarkOf(result.fMin, rule.limits)};
      if (rule.upper == UpperStyle::MeanEstimate)
        return {true, least, {result.fMean, mark}, noDeviation, {result.fEstimated, mark}};
      return {true, least, {result.fMean, mark}, noDeviation, least};
    }
  }
  // The estimate may judge the range more narrowly than these limits
  // (国家高强度5.5J beyond 79.9): its 100.0 and the deviation it leaves at 0
  // are stand-ins, marked as the area grid marks the area above.
  if (EstimateStandsAboveRange(result, ClampedAreaCount(raw.nAreaCount), CurveOf(MemberInfo[i].strCurve),
                               ChainOf(raw.strPumped) == Chain::NotPumped)) {
    const RangeLimits* grid = GridLimitsOf(MemberInfo[i].strCurve, raw.strPumped);
    return {true, plain.min, plain.mean, noDeviation,
            {result.fEstimated, grid ? grid->upperMark : rule.limits.upperMark}};
  }
  return plain;
}

StatisticsTexts StatisticsTextsOf(int i) {
  const ShownStatistics shown = ShownStatisticsOf(i);
  if (!shown.shown) return {};
  return {OneDecimalShown(shown.min), OneDecimalShown(shown.mean), TwoDecimalShown(shown.stdDev),
          OneDecimalShown(shown.estimated)};
}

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
  return OneDecimalShown({value, limits ? RangeMarkOf(value, *limits) : nullptr});
}

}  // namespace

std::optional<StatisticsTexts> EarlierStatisticsTextsOf(int i) {
  const MemberResultRecord& result = MemberResult[i];
  const RangeLimits* limits = nullptr;
  if (EarlierStatisticsChoiceOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped, limits).kind ==
      StatisticsKind::None)
    return std::nullopt;
  return StatisticsTexts{MarkedText(result.fMin, limits), MarkedText(result.fMean, limits),
                         TwoDecimalShown({result.fStdDev}), MarkedText(result.fEstimated, limits)};
}

