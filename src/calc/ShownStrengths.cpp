#include "calc/ShownStrengths.h"

#include "app/Records.h"
#include "calc/Curves.h"
#include "platform/Format.h"

const char* RangeMarkOf(double strength, const RangeLimits& limits) {
  if (strength < limits.lower) return limits.lowerMark;
  if (strength > limits.upper) return limits.upperMark;
  return nullptr;
}

std::string OneDecimalShown(const ShownValue& value) {
  return value.mark ? std::string(value.mark) : platform::Sprintf("%.1f", value.number);
}

std::string TwoDecimalShown(const ShownValue& value) {
  return value.mark ? std::string(value.mark) : platform::Sprintf("%.2f", value.number);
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
  // A minimum below the limits decides before an earlier area above them, as
  // it decides the estimate: an estimate of 0 never shows as the upper mark.
  bool minimumFirst = false;
};

enum class StatisticsKind { Examined, Plain, None };

constexpr StatisticsRule kStatsNational{{10, "<10", 60, ">60"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsAnhuiHigh{{60, "<60", 90, ">90"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStats15to80{{15, "<15", 80, ">80"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsGansu{{20, "<20", 60, ">60"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStatsSichuan{{50, "<50", 100, ">100"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStatsHigh45{{20, "<20", 110, ">110"}, true, UpperStyle::MinMean};
// Its curve gives nothing above 79.9: a strength there is known only to exceed it.
constexpr StatisticsRule kStatsHigh55{{60.2, "<60.2", 79.9, ">79.9"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsShanghai{{10, "<10", 70, ">70"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStats60to80{{60, "<60", 80, ">80"}, true, UpperStyle::MinMean};
constexpr StatisticsRule kStatsGuizhouNotPumped{{10, "<10", 50, ">50"}, true, UpperStyle::MeanEstimate, true};
constexpr StatisticsRule kStatsGuizhouPumped{{10, "<10", 60, ">60"}, false, UpperStyle::MinMean};
constexpr StatisticsRule kStatsBeijing{{15, "<15", 60, ">60"}, true, UpperStyle::MinMean};

// The test-area grid has limits of its own, wider or narrower than the
// statistics' for some curves; "专业曲线" has none in the earlier view.
constexpr RangeLimits kNoLimits{-1e300, "", 1e300, ""};
constexpr RangeLimits kGridNational{10, "<10", 60, ">60"};
constexpr RangeLimits kGridAnhuiHigh{60.2, "<60.2", 90, ">90"};
constexpr RangeLimits kGrid60to80{60, "<60", 80, ">80"};
constexpr RangeLimits kGrid15to80{15, "<15", 80, ">80"};
constexpr RangeLimits kGridGansu{20, "<20", 60, ">60"};
constexpr RangeLimits kGridSichuan{50, "<50", 100, ">100"};
constexpr RangeLimits kGridHigh45{20.6, "<20.6", 108.8, ">108.8"};
constexpr RangeLimits kGridShanghai{10, "<10", 70, ">70"};
constexpr RangeLimits kGridGuizhouNotPumped{10, "<10", 50, ">50"};
constexpr RangeLimits kGridBeijing{15, "<15", 60, ">60"};
constexpr RangeLimits kGridAnhuiLowEarlier{10, "<10", 90, ">90"};

// The earlier view's own statistics limits.
constexpr RangeLimits kStatsEarlierHigh45{50, "<50", 108.8, ">108.8"};

// How a curve's values are shown: the form's statistics (examined by a rule,
// written plain or not at all), the area grid's limits (none: the strength
// columns stay empty), the earlier view's statistics (limits, plain or
// nothing) and its area grid's limits.
struct CurveDisplay {
  Curve curve;
  StatisticsKind statisticsKind;
  const StatisticsRule* statistics;
  const RangeLimits* grid;
  StatisticsKind earlierKind;
  const RangeLimits* earlier;
  const RangeLimits* earlierGrid;
};

constexpr CurveDisplay Examined(Curve curve, const StatisticsRule& statistics, const RangeLimits& grid,
                                const RangeLimits& earlier, const RangeLimits* earlierGrid = nullptr) {
  return {curve,       StatisticsKind::Examined, &statistics, &grid, StatisticsKind::Examined, &earlier,
          earlierGrid ? earlierGrid : &grid};
}

// The user's own curves: the form judges them by the national limits, the
// bounds their deviation is computed within; the earlier view writes their
// statistics plain.
constexpr CurveDisplay UsersOwn(Curve curve, const RangeLimits& earlierGrid) {
  return {curve, StatisticsKind::Examined, &kStatsNational, &kGridNational, StatisticsKind::Plain, nullptr,
          &earlierGrid};
}

constexpr CurveDisplay kCurveDisplays[] = {
    Examined(Curve::National, kStatsNational, kGridNational, kGridNational),  // the empty name too
    // The earlier view reads 安徽低强度 up to 90 and 北京曲线 from 10.
    Examined(Curve::AnhuiLow, kStatsNational, kGridNational, kGridNational, &kGridAnhuiLowEarlier),
    Examined(Curve::Shandong, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::Qingdao, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::ZhejiangPebble, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::FujianPebble, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::FujianGravel, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::FujianPumped, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::Hebei, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::Liaoning, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::WaterTransport, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::Railway, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::ShaanxiPumped, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::JiangsuPumped, kStatsNational, kGridNational, kGridNational),
    Examined(Curve::AnhuiHigh, kStatsAnhuiHigh, kGridAnhuiHigh, kStatsAnhuiHigh.limits),
    Examined(Curve::ZhejiangGravel, kStats15to80, kGrid15to80, kGrid15to80),
    Examined(Curve::Henan, kStats15to80, kGrid15to80, kGrid15to80),
    Examined(Curve::GansuQingyang, kStatsGansu, kGridGansu, kGridGansu),
    Examined(Curve::SichuanHigh, kStatsSichuan, kGridSichuan, kGridSichuan),
    Examined(Curve::NationalHigh45, kStatsHigh45, kGridHigh45, kStatsEarlierHigh45),
    Examined(Curve::NationalHigh55, kStatsHigh55, kStatsHigh55.limits, kStatsHigh55.limits),
    Examined(Curve::Shanghai, kStatsShanghai, kGridShanghai, kGridShanghai),
    Examined(Curve::ShandongHigh, kStats60to80, kGrid60to80, kGrid60to80),
    Examined(Curve::QingdaoHigh, kStats60to80, kGrid60to80, kGrid60to80),
    Examined(Curve::Beijing, kStatsBeijing, kGridBeijing, kGridNational, &kGridNational),
    UsersOwn(Curve::EquationTemplate, kGridNational),
    UsersOwn(Curve::Custom, kNoLimits),
};
// "贵州曲线" by its pumped code: "00" or any other.
constexpr CurveDisplay kGuizhouNotPumped =
    Examined(Curve::Guizhou, kStatsGuizhouNotPumped, kGridGuizhouNotPumped, kGridGuizhouNotPumped);
constexpr CurveDisplay kGuizhouOther = Examined(Curve::Guizhou, kStatsGuizhouPumped, kGridNational, kGridNational);
// "宁夏泵送", " " and any other name: the form shows nothing of their strengths.
constexpr CurveDisplay kNothingShown{Curve::Other, StatisticsKind::None, nullptr, nullptr, StatisticsKind::None,
                                     nullptr, nullptr};

// Fewer test areas give the estimate as the least strength and no deviation.
constexpr int kAreasForDeviation = 10;

// Every area holds the stand-in below its curve's range.
bool NoAreaHasAStrength(const float* strengths, int n) {
  for (int k = 0; k < n; ++k)
    if (strengths[k] != 0.0f) return false;
  return true;
}

const CurveDisplay& CurveDisplayOf(const std::string& curve, const std::string& pumped) {
  const Curve c = CurveOf(curve);
  if (c == Curve::Guizhou) return pumped == "00" ? kGuizhouNotPumped : kGuizhouOther;
  for (const CurveDisplay& display : kCurveDisplays)
    if (display.curve == c) return display;
  return kNothingShown;
}

}  // namespace

const RangeLimits* GridLimitsOf(const std::string& curve, const std::string& pumped, DisplayRules rules) {
  const CurveDisplay& display = CurveDisplayOf(curve, pumped);
  return rules == DisplayRules::Earlier ? display.earlierGrid : display.grid;
}

namespace {

// The form's area grid limits of member i: none for a curve it shows nothing of.
const RangeLimits* FormGridLimitsOf(int i) { return GridLimitsOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped); }

// NoFigureMarkOf with the member's grid limits already found.
const char* NoFigureMark(const RangeLimits* grid, int i, int k) {
  if (!grid) return kNothingShownMark;
  if (MemberResult[i].bNoStrength[k]) return kNoFigureMark;
  return nullptr;
}

}  // namespace

const char* NoFigureMarkOf(int i, int k, DisplayRules rules) {
  return NoFigureMark(GridLimitsOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped, rules), i, k);
}

ShownValue ShownAreaStrength(int i, int k) {
  const float strength = MemberResult[i].fStrength[k];
  const RangeLimits* limits = FormGridLimitsOf(i);
  if (const char* mark = NoFigureMark(limits, i, k)) return {strength, mark};
  return {strength, RangeMarkOf(strength, *limits)};
}

ShownValue ShownMaximum(int i) {
  const float strength = MemberResult[i].fMax;
  const RangeLimits* limits = FormGridLimitsOf(i);
  if (!limits || MemberRaw[i].nAreaCount <= 0) return {strength, kNothingShownMark};
  if (MemberLacksStrength(i)) return {strength, kNoFigureMark};
  return {strength, RangeMarkOf(strength, *limits)};
}

ShownCorrections ShownCorrectionsOf(int i, int k) {
  const MemberResultRecord& result = MemberResult[i];
  const bool angleGiven = !result.bAngleNotGiven[k];
  const bool surfaceGiven = !result.bSurfaceNotGiven[k];
  const auto shown = [](float number, bool given) { return ShownRebound{number, given ? nullptr : kNoFigureMark}; };
  return {shown(result.fAngleCorrection[k], angleGiven),
          shown(result.fMeanRebound[k] + result.fAngleCorrection[k], angleGiven),
          shown(result.fSurfaceCorrection[k], surfaceGiven),
          shown(result.fCorrectedRebound[k], angleGiven && surfaceGiven)};
}

namespace {

// Statistics shown as nothing: a curve without statistics, no test areas.
ShownStatistics NothingShown(const AreaFigures& figures) {
  return {false, {figures.min, kNothingShownMark}, {figures.mean, kNothingShownMark},
          {figures.stdDev, kNothingShownMark}, {figures.estimated, kNothingShownMark}};
}

// The statistics of areas that all have a strength, judged by the curve's
// rule: the first area outside its limits decides.
ShownStatistics JudgedStatistics(const CurveDisplay& display, const float* strengths, int n,
                                 const AreaFigures& figures) {
  const ShownStatistics plain{true, {figures.min}, {figures.mean}, {figures.stdDev}, {figures.estimated}};
  if (display.statisticsKind == StatisticsKind::Plain) return plain;
  const StatisticsRule& rule = *display.statistics;
  const ShownValue noDeviation{figures.stdDev, kNoFigureMark};
  const auto belowLimits = [&] {
    const char* mark = rule.limits.lowerMark;
    // A mean of stand-ins alone is no figure either.
    const bool markMean = rule.markMeanBelow || NoAreaHasAStrength(strengths, n);
    return ShownStatistics{true, {figures.min, mark}, markMean ? ShownValue{figures.mean, mark} : plain.mean,
                           noDeviation, {figures.estimated, mark}};
  };
  if (rule.minimumFirst && figures.min < rule.limits.lower) return belowLimits();
  for (int k = 0; k < n; ++k) {
    const double strength = strengths[k];
    if (strength < rule.limits.lower) return belowLimits();
    if (strength > rule.limits.upper) {
      const char* mark = rule.limits.upperMark;
      // A measured area below the limit is the least strength and shows as
      // one; the stand-in of an area outside them never does.
      const ShownValue least{figures.min, RangeMarkOf(figures.min, rule.limits)};
      if (rule.upper == UpperStyle::MeanEstimate)
        return {true, least, {figures.mean, mark}, noDeviation, {figures.estimated, mark}};
      return {true, least, {figures.mean, mark}, noDeviation, least};
    }
  }
  return plain;
}

ShownStatistics ShownStatisticsOf(const CurveDisplay& display, const float* strengths, int n,
                                  const AreaFigures& figures) {
  // Without statistics, or without a test area to judge them by, nothing is
  // shown rather than another member's values.
  if (display.statisticsKind == StatisticsKind::None || n <= 0) return NothingShown(figures);
  ShownStatistics shown = JudgedStatistics(display, strengths, n, figures);
  // The computation forms no deviation below ten areas: its 0 is no figure.
  if (n < kAreasForDeviation) shown.stdDev = {figures.stdDev, kNoFigureMark};
  return shown;
}

}  // namespace

ShownStatistics ShownStatisticsOfAreas(const std::string& curve, const std::string& pumped, const float* strengths,
                                       int n, const AreaFigures& figures) {
  return ShownStatisticsOf(CurveDisplayOf(curve, pumped), strengths, n, figures);
}

ShownStatistics ShownStatisticsOf(int i) {
  const MemberRawRecord& raw = MemberRaw[i];
  const MemberResultRecord& result = MemberResult[i];
  const CurveDisplay& display = CurveDisplayOf(MemberInfo[i].strCurve, raw.strPumped);
  const AreaFigures figures{result.fMin, result.fMax, result.fMean, result.fStdDev, result.fEstimated};
  // Statistics over an area without a strength would count its 0 as one.
  if (display.statisticsKind != StatisticsKind::None && MemberLacksStrength(i)) {
    return {true, {figures.min, kNoFigureMark}, {figures.mean, kNoFigureMark}, {figures.stdDev, kNoFigureMark},
            {figures.estimated, kNoFigureMark}};
  }
  return ShownStatisticsOf(display, result.fStrength, ClampedAreaCount(raw.nAreaCount), figures);
}

StatisticsTexts StatisticsTextsOf(int i) { return StatisticsTextsOf(ShownStatisticsOf(i)); }

StatisticsTexts StatisticsTextsOf(const ShownStatistics& shown) {
  return {OneDecimalShown(shown.min), OneDecimalShown(shown.mean), TwoDecimalShown(shown.stdDev),
          OneDecimalShown(shown.estimated)};
}

namespace {

// The earlier view's statistics of member i, or nothing where it shows none.
std::optional<ShownStatistics> EarlierShownStatisticsOf(int i) {
  const MemberResultRecord& result = MemberResult[i];
  const CurveDisplay& display = CurveDisplayOf(MemberInfo[i].strCurve, MemberRaw[i].strPumped);
  if (display.earlierKind == StatisticsKind::None) return std::nullopt;
  // Its own limits would judge the 0 of an area without a strength.
  if (MemberLacksStrength(i)) {
    return ShownStatistics{true, {result.fMin, kNoFigureMark}, {result.fMean, kNoFigureMark},
                           {result.fStdDev, kNoFigureMark}, {result.fEstimated, kNoFigureMark}};
  }
  const RangeLimits* limits = display.earlier;
  const auto marked = [limits](float value) {
    return ShownValue{value, limits ? RangeMarkOf(value, *limits) : nullptr};
  };
  // The 0 its computation leaves where it forms no deviation is no figure.
  const bool formed = FormsDeviation(MemberAreaCount(i), CurveOf(MemberInfo[i].strCurve), result.fMin, result.fMax);
  return ShownStatistics{true, marked(result.fMin), marked(result.fMean),
                         {result.fStdDev, formed ? nullptr : kNoFigureMark}, marked(result.fEstimated)};
}

}  // namespace

std::optional<StatisticsTexts> EarlierStatisticsTextsOf(int i) {
  const std::optional<ShownStatistics> shown = EarlierShownStatisticsOf(i);
  if (!shown) return std::nullopt;
  return StatisticsTextsOf(*shown);
}

namespace {

// The limit of the coefficient by the mean strength it is formed from: up to
// `meanUpTo`, above the band before. Above 80 there is none.
struct CvLimit {
  double meanUpTo;
  double limit;
};
constexpr CvLimit kCvLimits[] = {{25, 0.20}, {45, 0.15}, {60, 0.12}, {80, 0.10}};

}  // namespace

CvDisplay CvDisplayOf(const ShownStatistics& shown, double cv, double mean) {
  if (!shown.shown) return {kNothingShownMark, false};
  // A quotient of a deviation or a mean that is no figure is none either.
  if (shown.stdDev.mark || shown.mean.mark) return {kNoFigureMark, false};
  CvDisplay display{TwoDecimalShown({cv}), false};
  for (const CvLimit& band : kCvLimits) {
    if (mean <= band.meanUpTo) {
      display.aboveLimit = cv > band.limit;
      break;
    }
  }
  return display;
}

CvDisplay CvDisplayOf(int i, DisplayRules rules) {
  if (!HasCoefficientOfVariation(CurveOf(MemberInfo[i].strCurve))) return {};
  // Each view shows the coefficient its own computation left, judged by the
  // statistics that view shows.
  if (rules == DisplayRules::Earlier) {
    const std::optional<ShownStatistics> shown = EarlierShownStatisticsOf(i);
    return CvDisplayOf(shown.value_or(ShownStatistics{false}), EarlierMemberCV[i], MemberResult[i].fMean);
  }
  return CvDisplayOf(ShownStatisticsOf(i), MemberCV[i], MemberResult[i].fMean);
}
