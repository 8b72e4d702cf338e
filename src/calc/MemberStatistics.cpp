#include "calc/MemberStatistics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/Rounding.h"

void ApplyCoreCorrection(MemberResultRecord& result, int k, float f) {
  result.fStrengthBeforeCore[k] = f;
  result.fStrength[k] =
      result.fCoreAmount != 0.0f ? PlusEpsilon(f + result.fCoreAmount) : f;
}

namespace {

struct DeviationGroup {
  Curve curve;
  double lower;
  double upper;
};

// Bounds on fMin and fMax inside which the deviation is computed. They reach
// at least as far as the limits the statistics are shown by: a member the
// form shows with numbers must have a deviation, never a 0 that raises the
// estimate to the mean (浙江碎石 and 河南 to 80, 国家高强度4.5J 20 to 110).
constexpr DeviationGroup kDeviationGroups[] = {
    {Curve::National, 10, 60},       {Curve::Shandong, 10, 60},
    {Curve::Qingdao, 10, 60},        {Curve::Beijing, 10, 60},
    {Curve::ZhejiangPebble, 10, 60}, {Curve::ZhejiangGravel, 10, 80},
    {Curve::FujianPebble, 10, 60},   {Curve::FujianGravel, 10, 60},
    {Curve::FujianPumped, 10, 60},   {Curve::Hebei, 10, 60},
    {Curve::Liaoning, 10, 60},       {Curve::GansuQingyang, 10, 60},
    {Curve::Guizhou, 10, 60},        {Curve::Henan, 10, 80},
    {Curve::Railway, 10, 60},        {Curve::ShaanxiPumped, 10, 60},
    {Curve::JiangsuPumped, 10, 60},  {Curve::AnhuiLow, 10, 90},
    {Curve::AnhuiHigh, 10, 90},      {Curve::SichuanHigh, 50, 100},
    {Curve::ShandongHigh, 60, 80},   {Curve::QingdaoHigh, 60, 80},
    {Curve::NationalHigh45, 20, 110}, {Curve::NationalHigh55, 60.2, 79.9},
    {Curve::Custom, 10, 60},         {Curve::EquationTemplate, 10, 60},
    {Curve::Shanghai, 10, 70},       {Curve::WaterTransport, 10, 60},
};

// What decides the estimate before mean − 1.645·sd: fMin below `minBelow`
// gives 0, then fMax above `maxAbove` gives 100.0 (or fMin).
struct EstimateRule {
  Curve curve;
  std::optional<double> minBelow;
  std::optional<double> maxAbove;
  bool maxGivesMinimum = false;
};

constexpr std::nullopt_t kNone = std::nullopt;

constexpr EstimateRule kEstimateRules[] = {
    {Curve::National, 10, 60},       {Curve::Shandong, 10, 60},
    {Curve::Qingdao, 10, 60},        {Curve::ZhejiangPebble, 10, 60},
    {Curve::FujianPebble, 10, 60},   {Curve::FujianGravel, 10, 60},
    {Curve::FujianPumped, 10, 60},   {Curve::Hebei, 10, 60},
    {Curve::Liaoning, 10, 60},       {Curve::GansuQingyang, 10, 60},
    {Curve::WaterTransport, 10, 60}, {Curve::Railway, 10, 60},
    {Curve::ShaanxiPumped, 10, 60},  {Curve::JiangsuPumped, 10, 60},
    {Curve::AnhuiLow, 10, 90},       {Curve::AnhuiHigh, 10, 90},
    {Curve::Beijing, 15, 60},        {Curve::ZhejiangGravel, 15, 80},
    {Curve::Henan, 15, kNone},       {Curve::SichuanHigh, 20, kNone},
    {Curve::NationalHigh45, 20, kNone}, {Curve::NationalHigh55, 60.2, 79.9},
    {Curve::ShandongHigh, kNone, kNone}, {Curve::QingdaoHigh, kNone, kNone},
    {Curve::Shanghai, 10, 70},
    // The custom curve and the template take the plain rule: their users
    // supply the curve, not its valid range.
    {Curve::Custom, kNone, kNone},   {Curve::EquationTemplate, kNone, kNone},
};
constexpr EstimateRule kGuizhouNotPumped{Curve::Guizhou, 10, 50, true};
constexpr EstimateRule kGuizhouOther{Curve::Guizhou, 10, 60, true};

const DeviationGroup* DeviationGroupOf(Curve curve) {
  for (const DeviationGroup& g : kDeviationGroups)
    if (g.curve == curve) return &g;
  return nullptr;
}

const EstimateRule* EstimateRuleOf(Curve curve, bool notPumped) {
  if (curve == Curve::Guizhou) return notPumped ? &kGuizhouNotPumped : &kGuizhouOther;
  for (const EstimateRule& r : kEstimateRules)
    if (r.curve == curve) return &r;
  return nullptr;
}

// A strength to one decimal, as the sums take it: the "%.1f" read back.
template <class Real>
Real AreaValue(float strength) {
  return static_cast<Real>(OneDecimalReadBack(strength));
}

// Σ (f + 0.00001) / n, each term and the sum in Real; 0 without test areas
// (there is no mean to divide out). A float quotient formed in double and
// rounded back is the float quotient.
template <class Real>
Real MeanOf(const float* strengths, int n) {
  if (n <= 0) return 0;
  Real sum = 0;
  for (int k = 0; k < n; ++k)
    sum += static_cast<Real>(static_cast<double>(AreaValue<Real>(strengths[k])) + 0.00001);
  return static_cast<Real>(static_cast<double>(sum) / n);
}

// m the mean to two decimals, var = (Σ f² − n·m·m) / (n − 1), the deviation
// √var, 0 when var < 0. "水运工程2.207J" takes it about the unrounded mean:
// √(Σ (f − mean)² / (n − 1)).
template <class Real>
Real DeviationOf(const float* strengths, int n, Real mean, Curve curve) {
  const Real count = static_cast<Real>(n);
  Real squares = 0;
  if (curve == Curve::WaterTransport) {
    for (int k = 0; k < n; ++k) {
      const Real deviation = AreaValue<Real>(strengths[k]) - mean;
      squares += deviation * deviation;
    }
    return std::sqrt(squares / (count - 1));
  }
  for (int k = 0; k < n; ++k) {
    const Real f = AreaValue<Real>(strengths[k]);
    squares += f * f;
  }
  const Real m = TwoDecimals(mean);
  const Real variance = (squares - count * m * m) / (count - 1);
  return variance < 0 ? Real(0) : std::sqrt(variance);
}

bool WithinGroup(const DeviationGroup& group, int n, float min, float max) {
  return n >= 10 && static_cast<double>(min) >= group.lower && static_cast<double>(max) <= group.upper;
}

// The deviation by the curve's group: 0 outside its range or below ten areas.
template <class Real>
Real GroupDeviation(const DeviationGroup& group, const float* strengths, int n, float min, float max, Real mean,
                    Curve curve) {
  if (!WithinGroup(group, n, min, max)) return 0;
  return DeviationOf<Real>(strengths, n, mean, curve);
}

// The estimate by the curve's rules, nothing for a curve without them.
template <class Real>
std::optional<Real> EstimateOf(int n, Curve curve, bool notPumped, Variant variant, float min, float max, Real mean,
                               Real deviation) {
  const EstimateRule* rule = EstimateRuleOf(curve, notPumped);
  if (!rule) return std::nullopt;
  if (n < 10) return min;
  std::optional<double> minBelow = rule->minBelow;
  if (variant == Variant::Earlier && (curve == Curve::SichuanHigh || curve == Curve::NationalHigh45)) minBelow = 50;
  if (minBelow && static_cast<double>(min) < *minBelow) return 0;
  if (rule->maxAbove && static_cast<double>(max) > *rule->maxAbove)
    return rule->maxGivesMinimum ? static_cast<Real>(min) : Real(100);
  // m1 − 1.645·s2: the mean to one decimal, the deviation to two ("贵州曲线"
  // pumped: to one).
  const bool deviationToOneDecimal = curve == Curve::Guizhou && !notPumped && variant == Variant::Current;
  const Real s2 = deviationToOneDecimal ? OneDecimal(deviation) : TwoDecimals(deviation);
  return static_cast<Real>(static_cast<double>(OneDecimal(mean)) - 1.645 * static_cast<double>(s2));
}

// The least and the largest of n strengths, both the first without test areas.
struct Extremes {
  float min, max;
};
Extremes ExtremesOf(const float* strengths, int n) {
  Extremes extremes{strengths[0], strengths[0]};
  for (int k = 0; k < n; ++k) {
    extremes.min = std::min(extremes.min, strengths[k]);
    extremes.max = std::max(extremes.max, strengths[k]);
  }
  return extremes;
}

template <class Real>
AreaFigures Figures(const float* strengths, int n, Curve curve, bool notPumped, Variant variant) {
  const auto [min, max] = ExtremesOf(strengths, n);
  const Real mean = MeanOf<Real>(strengths, n);
  const DeviationGroup* group = DeviationGroupOf(curve);
  const Real deviation = group ? GroupDeviation<Real>(*group, strengths, n, min, max, mean, curve) : Real(0);
  const Real estimate = EstimateOf<Real>(n, curve, notPumped, variant, min, max, mean, deviation).value_or(0);
  return {min, max, mean, deviation, estimate};
}

}  // namespace

AreaFigures FiguresOfAreas(const float* strengths, int n, Curve curve, bool notPumped, Variant variant,
                           Precision precision) {
  if (precision == Precision::Single) return Figures<float>(strengths, n, curve, notPumped, variant);
  return Figures<double>(strengths, n, curve, notPumped, variant);
}

bool FormsDeviation(int n, Curve curve, float min, float max) {
  const DeviationGroup* group = DeviationGroupOf(curve);
  return group && WithinGroup(*group, n, min, max);
}

void ComputeMinMaxMean(MemberResultRecord& result, int n) {
  const Extremes extremes = ExtremesOf(result.fStrength, n);
  result.fMin = extremes.min;
  result.fMax = extremes.max;
  result.fMean = MeanOf<float>(result.fStrength, n);
}

void ComputeStandardDeviation(MemberResultRecord& result, int n, Curve curve) {
  const DeviationGroup* group = DeviationGroupOf(curve);
  if (!group) return;
  result.fStdDev = GroupDeviation<float>(*group, result.fStrength, n, result.fMin, result.fMax, result.fMean, curve);
}

void ComputeEstimate(MemberResultRecord& result, int n, Curve curve, bool notPumped, Variant variant) {
  if (const std::optional<float> estimate =
          EstimateOf<float>(n, curve, notPumped, variant, result.fMin, result.fMax, result.fMean, result.fStdDev))
    result.fEstimated = *estimate;
}

bool HasCoefficientOfVariation(Curve curve) {
  return curve == Curve::Shandong || curve == Curve::ShandongHigh || curve == Curve::QingdaoHigh ||
         curve == Curve::Qingdao;
}

float CoefficientOfVariation(float stdDev, float mean) { return mean != 0.0f ? stdDev / mean : 0.0f; }

float CoefficientOfVariation(const MemberResultRecord& result) {
  return CoefficientOfVariation(result.fStdDev, result.fMean);
}
