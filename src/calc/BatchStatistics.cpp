#include "calc/BatchStatistics.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/Messages.h"
#include "app/Records.h"
#include "calc/BatchCriticalValues.h"
#include "calc/Curves.h"
#include "calc/MemberStatistics.h"
#include "calc/NoStrengthNotice.h"
#include "calc/Rounding.h"
#include "calc/ShownStrengths.h"
#include "platform/Format.h"
#include "tables/StandardTables.h"

using platform::Sprintf;

namespace {

// The batch's strengths must lie within the curve's range, bounds included,
// for its standard deviation to count; outside it the batch's figures are
// shown as the range's marks. The ranges reach as far as the member
// computation's, so no batch of members with a deviation goes without one.
struct BatchRange {
  Curve curve;
  RangeLimits limits;
};

constexpr RangeLimits k10to60{10, "<10", 60, ">60"};
constexpr RangeLimits k10to80{10, "<10", 80, ">80"};
constexpr RangeLimits k10to90{10, "<10", 90, ">90"};
constexpr RangeLimits k60to80{60, "<60", 80, ">80"};

constexpr BatchRange kBatchRanges[] = {
    {Curve::National, k10to60},       {Curve::Shandong, k10to60},
    {Curve::Qingdao, k10to60},        {Curve::Beijing, k10to60},
    {Curve::ZhejiangPebble, k10to60}, {Curve::ZhejiangGravel, k10to80},
    {Curve::FujianPebble, k10to60},   {Curve::FujianGravel, k10to60},
    {Curve::FujianPumped, k10to60},   {Curve::Hebei, k10to60},
    {Curve::Liaoning, k10to60},       {Curve::GansuQingyang, k10to60},
    {Curve::Guizhou, k10to60},        {Curve::Henan, k10to80},
    {Curve::Railway, k10to60},        {Curve::ShaanxiPumped, k10to60},
    {Curve::JiangsuPumped, k10to60},  {Curve::AnhuiLow, k10to90},
    {Curve::AnhuiHigh, k10to90},      {Curve::SichuanHigh, {50, "<50", 100, ">100"}},
    {Curve::ShandongHigh, k60to80},   {Curve::QingdaoHigh, k60to80},
    {Curve::NationalHigh45, {20, "<20", 110, ">110"}}, {Curve::NationalHigh55, k60to80},
    {Curve::Shanghai, {10, "<10", 70, ">70"}},
    {Curve::Custom, k10to60},         {Curve::EquationTemplate, k10to60},
};

// Ceilings of the standard deviation by the mean's band: mean < 25,
// 25 ≤ mean ≤ 50, 50 < mean ≤ 60, 60 < mean ≤ 80, mean > 80. kNoTest: none.
constexpr double kNoTest = -1;

struct SdCeilings {
  Curve curve;
  double ceiling[5];
};

constexpr SdCeilings kSdCeilings[] = {
    {Curve::Beijing, {4.5, 5.5, 6.5, 6.5, 6.5}},
    {Curve::FujianPebble, {4.5, 5.5, 6.5, 6.5, 6.5}},
    {Curve::FujianGravel, {4.5, 5.5, 6.5, 6.5, 6.5}},
    {Curve::FujianPumped, {4.5, 5.5, 6.5, 6.5, 6.5}},
    {Curve::Shanghai, {4.5, 5.5, 6.5, 6.5, 6.5}},
    {Curve::ZhejiangPebble, {4.5, 5.5, 5.5, 6.5, kNoTest}},
    {Curve::ZhejiangGravel, {4.5, 5.5, 5.5, 6.5, kNoTest}},
    {Curve::AnhuiLow, {4.5, 5.5, 5.5, 6.5, 6.5}},
    {Curve::AnhuiHigh, {4.5, 5.5, 5.5, 6.5, 6.5}},
    {Curve::Hebei, {4.5, 5.5, 5.5, 5.5, 5.5}},
    {Curve::Liaoning, {4.5, 5.5, 5.5, 5.5, 5.5}},
    {Curve::GansuQingyang, {4.5, 5.5, 5.5, 5.5, 5.5}},
    {Curve::Guizhou, {4.5, 5.5, 5.5, 5.5, 5.5}},
    {Curve::Henan, {4.5, 5.5, 5.5, 5.5, 5.5}},
    {Curve::SichuanHigh, {kNoTest, kNoTest, 6.0, 6.0, 6.0}},
};

int SdBand(float mean) {
  if (mean < 25) return 0;
  if (mean <= 50) return 1;
  if (mean <= 60) return 2;
  if (mean <= 80) return 3;
  return 4;
}

// Ceilings of the coefficient of variation: up to the mean, exclusive of the
// band below. Above 80 there is no test.
struct CvCeiling {
  double meanUpTo;
  double ceiling;
};

constexpr CvCeiling kCvCeilings[] = {{25, 0.20}, {45, 0.15}, {60, 0.12}, {80, 0.10}};

template <class Row>
const Row* RowOf(const Row* begin, const Row* end, Curve curve) {
  for (const Row* row = begin; row != end; ++row)
    if (row->curve == curve) return row;
  return nullptr;
}

// The table's row for the batch size; a size the table lacks gets the row the
// table's own formula gives it, so no batch is left without an interval or a
// verdict and none borrows another size's values.
std::optional<LimitFactorRow> LimitFactorsFor(int areas) {
  for (const LimitFactorRow& row : LimitFactorTable)
    if (row.nAreas == areas) return row;
  return ComputedLimitFactorRow(areas);
}

std::optional<GrubbsRow> GrubbsCriticalsFor(int areas) {
  for (const GrubbsRow& row : GrubbsTable)
    if (row.nAreas == areas) return row;
  return ComputedGrubbsRow(areas);
}

const BilingualMessage* EndVerdict(float g, float other, const GrubbsRow& criticals,
                                   const BilingualMessage& outlier,
                                   const BilingualMessage& straggler,
                                   const BilingualMessage& none) {
  if (g > other && g > criticals.fStraggler) return g > criticals.fOutlier ? &outlier : &straggler;
  return &none;
}

}  // namespace

BatchResult CalculateBatch(const std::vector<int>& tickedMembers) {
  BatchResult result;
  // The minimum starts from the first member: a fixed start of 100 would be
  // the minimum of every batch of high-strength members above 100.
  float minimum = std::numeric_limits<float>::infinity(), maximum = 0.0f;
  // The batch's statistics are those of all its test areas, formed as a
  // member's are: a mean of member means would weigh a member of ten areas
  // like one of sixteen, and a deviation about it is no deviation at all.
  AreaSums sums;
  std::vector<int> batch;
  for (int i : tickedMembers) {
    if (i < 0 || i >= MemberCount()) continue;
    batch.push_back(i);
    const MemberResultRecord& r = MemberResult[i];
    if (r.fMin < minimum) minimum = r.fMin;
    if (r.fMax > maximum) maximum = r.fMax;
    sums += SumsOfAreas(r.fStrength, MemberAreaCount(i));
  }
  if (batch.empty()) {
    result.refusal = &msg::kBatchSelectMembers;
    return result;
  }
  // An area its curve gave no strength holds a 0 that was never measured: a
  // batch with it would state figures nobody computed.
  for (int i : batch)
    if (MemberLacksStrength(i)) result.membersWithoutStrength.push_back(i);
  if (!result.membersWithoutStrength.empty()) {
    result.refusal = &msg::kBatchMembersWithoutStrength;
    return result;
  }
  const int areas = sums.count;
  if (areas < 10) {
    result.refusal = &msg::kBatchAreasTooFew;
    return result;
  }

  const Curve curve = CurveOf(MemberInfo[0].strCurve);
  float mean = MeanOfAreas(sums);
  float sd = 0;
  // The range the batch lies outside of, if any.
  const RangeLimits* outside = nullptr;
  if (curve == Curve::WaterTransport) {
    double squaredDeviations = 0;
    for (int i : batch)
      squaredDeviations += SquaredDeviationsOfAreas(MemberResult[i].fStrength, MemberAreaCount(i), mean);
    sd = WaterTransportDeviation(squaredDeviations, areas);
  } else if (const BatchRange* range =
                 RowOf(std::begin(kBatchRanges), std::end(kBatchRanges), curve)) {
    if (static_cast<double>(minimum) >= range->limits.lower &&
        static_cast<double>(maximum) <= range->limits.upper) {
      sd = DeviationOfAreas(sums, mean);
    } else {
      outside = &range->limits;
    }
  }
  const float estimate = EstimateOfAreas(mean, sd);
  // What follows judges the mean as it is shown.
  mean = OneDecimal(mean);

  result.areaCount = Sprintf("%d", areas);
  if (outside) {
    // Strengths outside the range leave no deviation and a mean of stand-ins:
    // the batch shows the range's marks, the minimum as its estimate, and
    // nothing is judged by a deviation or an estimate it has not got.
    const ShownValue least{minimum, RangeMarkOf(minimum, *outside)};
    const bool below = static_cast<double>(minimum) < outside->lower;
    result.minimum = result.estimate = OneDecimalShown(least);
    result.mean = below ? outside->lowerMark : outside->upperMark;
    result.stdDev = "--";
  } else {
    result.minimum = Sprintf("%.1f", minimum);
    result.stdDev = Sprintf("%.2f", sd);
    result.mean = Sprintf("%.1f", mean);
    result.estimate = Sprintf("%.1f", estimate);
  }

  if (!HasCoefficientOfVariation(curve)) {
    // The ceiling judges a deviation: a batch outside its range has none.
    const SdCeilings* row = outside ? nullptr : RowOf(std::begin(kSdCeilings), std::end(kSdCeilings), curve);
    if (row) {
      const double ceiling = row->ceiling[SdBand(mean)];
      if (ceiling != kNoTest && sd > ceiling) result.reports.push_back(&msg::kBatchSdAboveCeiling);
    }
    return result;
  }

  const std::optional<LimitFactorRow> factors = LimitFactorsFor(areas);
  if (factors) {
    result.upperFactor = Sprintf("%.3f", factors->fUpper);
    result.lowerFactor = Sprintf("%.3f", factors->fLower);
  } else {
    // Only a size the formulas cannot serve: empty, never another size's factors.
    result.upperFactor = result.lowerFactor = "";
  }
  if (outside) {
    result.cv = result.upperLimit = result.lowerLimit = "--";
    return result;
  }

  // Without a deviation or a mean there is nothing to divide by: no ceiling
  // test and no outlier verdict.
  const bool divisible = sd != 0 && mean != 0;
  const float cv = divisible ? sd / mean : 0.0f;
  if (divisible) {
    for (const CvCeiling& band : kCvCeilings) {
      if (mean <= band.meanUpTo) {
        if (cv > band.ceiling) result.reports.push_back(&msg::kBatchCvAboveCeiling);
        break;
      }
    }
  }
  result.cv = Sprintf("%.2f", cv);

  if (factors) {
    result.upperLimit = Sprintf("%.1f", static_cast<float>(static_cast<double>(mean) -
                                                           static_cast<double>(factors->fUpper) * sd));
    result.lowerLimit = Sprintf("%.1f", static_cast<float>(static_cast<double>(mean) -
                                                           static_cast<double>(factors->fLower) * sd));
  } else {
    result.upperLimit = result.lowerLimit = "";
  }

  for (int i : batch) {
    for (int k = 0; k < MemberAreaCount(i); ++k) {
      if (estimate - MemberResult[i].fStrength[k] > 5.0) {
        result.abnormalMembers.push_back(i);
        break;
      }
    }
  }

  // Looked up only when there is a verdict to give: a computed row costs a
  // quantile search.
  const std::optional<GrubbsRow> criticals = divisible ? GrubbsCriticalsFor(areas) : std::nullopt;
  if (criticals) {
    const float gn = (maximum - mean) / sd;
    const float g1 = (mean - minimum) / sd;
    result.reports.push_back(EndVerdict(gn, g1, *criticals, msg::kBatchMaxOutlier,
                                        msg::kBatchMaxStraggler, msg::kBatchMaxNoOutlier));
    result.reports.push_back(EndVerdict(g1, gn, *criticals, msg::kBatchMinOutlier,
                                        msg::kBatchMinStraggler, msg::kBatchMinNoOutlier));
  }
  return result;
}

std::string RefusalText(const BatchResult& result) {
  if (!result.refusal) return {};
  std::string text = MessageText(*result.refusal);
  if (!result.membersWithoutStrength.empty()) text += "\n" + MemberNamesLine(result.membersWithoutStrength);
  return text;
}
