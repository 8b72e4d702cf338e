#include "calc/BatchStatistics.h"

#include <optional>

#include "app/Messages.h"
#include "app/Records.h"
#include "calc/BatchCriticalValues.h"
#include "calc/Curves.h"
#include "calc/MemberStatistics.h"
#include "calc/NoStrengthNotice.h"
#include "calc/Rounding.h"
#include "calc/ShownStrengths.h"
#include "calc/StrengthCurves.h"
#include "calc/Variant.h"
#include "platform/Format.h"
#include "tables/StandardTables.h"

using platform::Sprintf;

namespace {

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

int SdBand(double mean) {
  if (mean < 25) return 0;
  if (mean <= 50) return 1;
  if (mean <= 60) return 2;
  if (mean <= 80) return 3;
  return 4;
}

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

const BilingualMessage* EndVerdict(double g, double other, const GrubbsRow& criticals,
                                   const BilingualMessage& outlier,
                                   const BilingualMessage& straggler,
                                   const BilingualMessage& none) {
  if (g > other && g > criticals.fStraggler) return g > criticals.fOutlier ? &outlier : &straggler;
  return &none;
}

}  // namespace

BatchResult CalculateBatch(const std::vector<int>& tickedMembers) {
  BatchResult result;
  std::vector<int> batch;
  for (int i : tickedMembers)
    if (i >= 0 && i < MemberCount()) batch.push_back(i);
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
  // The batch is its test areas, in ticked order and area order; a member
  // without test areas adds none.
  std::vector<float> strengths;
  int membersWithAreas = 0;
  for (int i : batch) {
    const int n = MemberAreaCount(i);
    strengths.insert(strengths.end(), MemberResult[i].fStrength, MemberResult[i].fStrength + n);
    if (n > 0) ++membersWithAreas;
  }
  const int areas = static_cast<int>(strengths.size());
  if (areas < 10) {
    result.refusal = &msg::kBatchAreasTooFew;
    return result;
  }

  // The curve of member record 0 decides the rules; "贵州曲线" goes by the
  // pumped code of the first ticked member.
  const std::string& curveName = MemberInfo[0].strCurve;
  const std::string& pumped = MemberRaw[batch.front()].strPumped;
  const Curve curve = CurveOf(curveName);
  // The areas of one member are that member: formed in its own precision,
  // the batch never contradicts the form in a last digit.
  const Precision precision = membersWithAreas == 1 ? Precision::Single : Precision::Double;
  const AreaFigures figures = FiguresOfAreas(strengths.data(), areas, curve, ChainOf(pumped) == Chain::NotPumped,
                                             Variant::Current, precision);
  const ShownStatistics shown = ShownStatisticsOfAreas(curveName, pumped, strengths.data(), areas, figures);
  const StatisticsTexts texts = StatisticsTextsOf(shown);
  result.areaCount = Sprintf("%d", areas);
  result.minimum = texts.min;
  result.mean = texts.mean;
  result.stdDev = texts.stdDev;
  result.estimate = texts.estimated;

  // Everything that follows judges the batch by its deviation and estimate:
  // where the deviation shows no number there is nothing to judge.
  const bool judged = !shown.stdDev.mark;
  // The mean as it is shown.
  const double mean = OneDecimal(figures.mean);
  const double sd = figures.stdDev;

  if (!HasCoefficientOfVariation(curve)) {
    const SdCeilings* row = judged ? RowOf(std::begin(kSdCeilings), std::end(kSdCeilings), curve) : nullptr;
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
  // Without a deviation or a mean there is nothing to divide by: no outlier
  // verdict, and a coefficient of 0.
  const bool divisible = sd != 0 && mean != 0;
  // One member's areas are that member: its coefficient and verdict are the
  // form's, from its unrounded mean, so a mean just above a band's edge is
  // judged in the band above as the form judges it. Several members are
  // judged by the mean as the batch shows it.
  const CvDisplay cv = membersWithAreas == 1
                           ? CvDisplayOf(shown,
                                         CoefficientOfVariation(static_cast<float>(figures.stdDev),
                                                                static_cast<float>(figures.mean)),
                                         figures.mean)
                           : CvDisplayOf(shown, divisible ? sd / mean : 0.0, mean);
  result.cv = cv.text;
  if (!judged) {
    result.upperLimit = result.lowerLimit = kNoFigureMark;
    return result;
  }
  if (cv.aboveLimit) result.reports.push_back(&msg::kBatchCvAboveCeiling);

  if (factors) {
    result.upperLimit = Sprintf("%.1f", mean - static_cast<double>(factors->fUpper) * sd);
    result.lowerLimit = Sprintf("%.1f", mean - static_cast<double>(factors->fLower) * sd);
  } else {
    result.upperLimit = result.lowerLimit = "";
  }

  for (int i : batch) {
    for (int k = 0; k < MemberAreaCount(i); ++k) {
      if (figures.estimated - MemberResult[i].fStrength[k] > 5.0) {
        result.abnormalMembers.push_back(i);
        break;
      }
    }
  }

  // Looked up only when there is a verdict to give: a computed row costs a
  // quantile search.
  const std::optional<GrubbsRow> criticals = divisible ? GrubbsCriticalsFor(areas) : std::nullopt;
  if (criticals) {
    const double gn = (figures.max - mean) / sd;
    const double g1 = (mean - figures.min) / sd;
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
