#include "calc/TestAreaMeans.h"

#include <algorithm>
#include <cmath>

#include "calc/Rounding.h"
#include "calc/TextNumbers.h"

float MeanRebound(const std::string* readings) {
  int values[kReadingsPerArea];
  for (int j = 0; j < kReadingsPerArea; ++j) values[j] = ReadingValue(readings[j]);
  // Insertion sort: sixteen values, usually nearly equal.
  for (int j = 1; j < kReadingsPerArea; ++j) {
    int v = values[j];
    int m = j;
    for (; m > 0 && values[m - 1] > v; --m) values[m] = values[m - 1];
    values[m] = v;
  }
  float sum = 0.0f;
  for (int j = 3; j <= 12; ++j) sum += static_cast<float>(values[j]);
  if (!(sum > 0.0f)) return 0.0f;
  return PlusEpsilon(sum / 10.0f);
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
  for (int k = 0; k < n; ++k) sum += static_cast<float>(DecimalValue(raw.strCarbonation[k]));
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
