#include "calc/MemberStatistics.h"

#include <cmath>
#include <optional>

#include "calc/Rounding.h"

void ApplyCoreCorrection(MemberResultRecord& result, int k, float f) {
  result.fStrengthBeforeCore[k] = f;
  result.fStrength[k] =
      result.fCoreAmount != 0.0f ? PlusEpsilon(f + result.fCoreAmount) : f;
}

AreaSums& AreaSums::operator+=(const AreaSums& other) {
  sum += other.sum;
  squares += other.squares;
  count += other.count;
  return *this;
}

AreaSums SumsOfAreas(const float* strengths, int n) {
  float sum = 0.0f;
  float squares = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float f = OneDecimal(strengths[k]);
    sum += PlusEpsilon(f, 0.00001);
    squares += f * f;
  }
  return {sum, squares, n > 0 ? n : 0};
}

// A float sum converted to double and back is itself, and a double quotient
// rounded to float is the float quotient: a member's figures stay its own.
float MeanOfAreas(const AreaSums& sums) {
  return sums.count > 0 ? static_cast<float>(sums.sum / sums.count) : 0.0f;
}

float DeviationOfAreas(const AreaSums& sums, float mean) {
  const float n = static_cast<float>(sums.count);
  const float m = TwoDecimals(mean);
  const float variance = (static_cast<float>(sums.squares) - n * m * m) / (n - 1.0f);
  return variance < 0.0f ? 0.0f : std::sqrt(variance);
}

double SquaredDeviationsOfAreas(const float* strengths, int n, float mean) {
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float deviation = OneDecimal(strengths[k]) - mean;
    sum += deviation * deviation;
  }
  return sum;
}

float WaterTransportDeviation(double squaredDeviations, int count) {
  return std::sqrt(static_cast<float>(squaredDeviations) / static_cast<float>(count - 1));
}

float EstimateOfAreas(float mean, float deviation) {
  return static_cast<float>(static_cast<double>(OneDecimal(mean)) -
                            1.645 * static_cast<double>(TwoDecimals(deviation)));
}

void ComputeMinMaxMean(MemberResultRecord& result, int n) {
  result.fMin = result.fStrength[0];
  result.fMax = result.fStrength[0];
  for (int k = 0; k < n; ++k) {
    const float f = result.fStrength[k];
    if (f < result.fMin) result.fMin = f;
    if (f > result.fMax) result.fMax = f;
  }
  // Without test areas there is no mean to divide out.
  result.fMean = MeanOfAreas(SumsOfAreas(result.fStrength, n));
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

}  // namespace

void ComputeStandardDeviation(MemberResultRecord& result, int n, Curve curve) {
  const DeviationGroup* group = DeviationGroupOf(curve);
  if (!group) return;
  result.fStdDev = 0.0f;
  if (n < 10 || static_cast<double>(result.fMin) < group->lower ||
      static_cast<double>(result.fMax) > group->upper)
    return;
  if (curve == Curve::WaterTransport) {
    result.fStdDev =
        WaterTransportDeviation(SquaredDeviationsOfAreas(result.fStrength, n, result.fMean), n);
    return;
  }
  result.fStdDev = DeviationOfAreas(SumsOfAreas(result.fStrength, n), result.fMean);
}

void ComputeEstimate(MemberResultRecord& result, int n, Curve curve, bool notPumped,
                     Variant variant) {
  const EstimateRule* rule = EstimateRuleOf(curve, notPumped);
  if (!rule) return;
  if (n < 10) {
    result.fEstimated = result.fMin;
    return;
  }
  std::optional<double> minBelow = rule->minBelow;
  if (variant == Variant::Earlier &&
      (curve == Curve::SichuanHigh || curve == Curve::NationalHigh45))
    minBelow = 50;
  if (minBelow && static_cast<double>(result.fMin) < *minBelow) {
    result.fEstimated = 0.0f;
    return;
  }
  if (rule->maxAbove && static_cast<double>(result.fMax) > *rule->maxAbove) {
    result.fEstimated = rule->maxGivesMinimum ? result.fMin : 100.0f;
    return;
  }
  const bool deviationToOneDecimal =
      curve == Curve::Guizhou && !notPumped && variant == Variant::Current;
  if (!deviationToOneDecimal) {
    result.fEstimated = EstimateOfAreas(result.fMean, result.fStdDev);
    return;
  }
  result.fEstimated = static_cast<float>(static_cast<double>(OneDecimal(result.fMean)) -
                                         1.645 * static_cast<double>(OneDecimal(result.fStdDev)));
}

bool HasCoefficientOfVariation(Curve curve) {
  return curve == Curve::Shandong || curve == Curve::ShandongHigh || curve == Curve::QingdaoHigh ||
         curve == Curve::Qingdao;
}

float CoefficientOfVariation(const MemberResultRecord& result) {
  return result.fMean != 0.0f ? result.fStdDev / result.fMean : 0.0f;
}
