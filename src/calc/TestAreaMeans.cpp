#include "calc/TestAreaMeans.h"

#include <algorithm>
#include <cmath>

#include "calc/Rounding.h"
#include "calc/TextNumbers.h"

namespace {

// Readings up to this size keep every float partial sum of ten of them exact.
constexpr int kExactReading = 1 << 20;

float MeanOfSum(float sum) { return sum > 0.0f ? PlusEpsilon(sum / 10.0f) : 0.0f; }

}  // namespace

float MeanRebound(const std::string* readings) {
  int values[kReadingsPerArea];
  bool exact = true;
  for (int j = 0; j < kReadingsPerArea; ++j) {
    values[j] = ReadingValueFast(readings[j]);
    exact = exact && values[j] >= -kExactReading && values[j] <= kExactReading;
  }
  if (exact) {
    // The float sum of the middle ten is then the exact integer sum: all
    // sixteen less the three lowest and the three highest.
    int total = 0;
    int low0 = values[0], low1 = kExactReading + 1, low2 = kExactReading + 1;
    int high0 = values[0], high1 = -kExactReading - 1, high2 = -kExactReading - 1;
    total = values[0];
    for (int j = 1; j < kReadingsPerArea; ++j) {
      const int v = values[j];
      total += v;
      low2 = std::min(low2, std::max(low1, v));
      low1 = std::min(low1, std::max(low0, v));
      low0 = std::min(low0, v);
      high2 = std::max(high2, std::min(high1, v));
      high1 = std::max(high1, std::min(high0, v));
      high0 = std::max(high0, v);
    }
    return MeanOfSum(static_cast<float>(total - low0 - low1 - low2 - high0 - high1 - high2));
  }
  // Sorted, and the middle ten summed in order as floats.
  std::sort(values, values + kReadingsPerArea);
  float sum = 0.0f;
  for (int j = 3; j <= 12; ++j) sum += static_cast<float>(values[j]);
  return MeanOfSum(sum);
}

bool ComputeMeanRebound(int i, int k) {
  float mean = MeanRebound(&MemberRaw[i].strReadings[kReadingsPerArea * k]);
  MemberResult[i].fMeanRebound[k] = mean;
  MemberResult[i].fCorrectedRebound[k] = mean;
  return mean != 0.0f;
}

float RawCarbonationMean(const MemberRawRecord& raw, int n) {
  // Without test areas the mean would be 0/0, which no step admits.
  if (n <= 0) return 0.0f;
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) sum += static_cast<float>(DecimalValueFast(raw.strCarbonation[k]));
  return sum / static_cast<float>(n);
}

float CarbonationHalfStep(float mean) {
  if (mean < 0.25f) return 0.0f;
  if (mean < 9.75f) return static_cast<float>(std::floor(2.0 * mean + 0.5) * 0.5);
  return 10.0f;  // also NaN, as no step admits it
}

float CarbonationQuarterStep(float mean) {
  if (mean < 0.125f) return 0.0f;
  if (mean < 9.875f) return static_cast<float>(std::floor(4.0 * mean + 0.5) * 0.25);
  return 10.0f;
}

void ComputeCarbonationMean(int i) {
  int n = std::clamp(MemberRaw[i].nAreaCount, 0, kMaxAreas);
  MemberResult[i].fCarbonationMean = CarbonationHalfStep(RawCarbonationMean(MemberRaw[i], n));
}
