#include "calc/MemberStatistics.h"

#include <cmath>
#include <optional>

#include "calc/Rounding.h"

void ApplyCoreCorrection(MemberResultRecord& result, int k, float f) {
  result.fStrengthBeforeCore[k] = f;
  result.fStrength[k] =
      result.fCoreAmount != 0.0f ? PlusEpsilon(f + result.fCoreAmount) : f;
}

void ComputeMinMaxMean(MemberResultRecord& result, int n) {
  result.fMin = result.fStrength[0];
  result.fMax = result.fStrength[0];
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float f = result.fStrength[k];
    if (f < result.fMin) result.fMin = f;
    if (f > result.fMax) result.fMax = f;
    sum += PlusEpsilon(OneDecimal(f), 0.00001);
  }
  // Without test areas there is no mean to divide out.
  result.fMean = n > 0 ? sum / static_cast<float>(n) : 0.0f;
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
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) {
      float deviation = OneDecimal(result.fStrength[k]) - result.fMean;
      sum += deviation * deviation;
    }
    result.fStdDev = std::sqrt(sum / static_cast<float>(n - 1));
    return;
  }
  float squares = 0.0f;
  for (int k = 0; k < n; ++k) {
    float f = OneDecimal(result.fStrength[k]);
    squares += f * f;
  }
  const float m = TwoDecimals(result.fMean);
  const float variance = (squares - static_cast<float>(n) * m * m) / static_cast<float>(n - 1);
  result.fStdDev = variance < 0.0f ? 0.0f : std::sqrt(variance);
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
  const float m1 = OneDecimal(result.fMean);
  const bool deviationToOneDecimal =
      curve == Curve::Guizhou && !notPumped && variant == Variant::Current;
  const float s2 = deviationToOneDecimal ? OneDecimal(result.fStdDev) : TwoDecimals(result.fStdDev);
  result.fEstimated =
      static_cast<float>(static_cast<double>(m1) - 1.645 * static_cast<double>(s2));
}

bool EstimateStandsAboveRange(const MemberResultRecord& result, int n, Curve curve, bool notPumped) {
  const EstimateRule* rule = EstimateRuleOf(curve, notPumped);
  if (!rule || n < 10 || rule->maxGivesMinimum || !rule->maxAbove) return false;
  if (rule->minBelow && static_cast<double>(result.fMin) < *rule->minBelow) return false;
  return static_cast<double>(result.fMax) > *rule->maxAbove;
}

bool HasCoefficientOfVariation(Curve curve) {
  return curve == Curve::Shandong || curve == Curve::ShandongHigh || curve == Curve::QingdaoHigh ||
         curve == Curve::Qingdao;
}

float CoefficientOfVariation(const MemberResultRecord& result) {
  return result.fMean != 0.0f ? result.fStdDev / result.fMean : 0.0f;
}
