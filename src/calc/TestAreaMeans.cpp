#include "calc/TestAreaMeans.h"

#include <algorithm>
#include <cmath>

#include "calc/Rounding.h"
#include "calc/TextNumbers.h"

namespace {

// Readings up to this size keep every float partial sum of ten of them exact.
constexpr int kExactReading = 1 << 20;

// The three lowest of the values seen so far (a ≤ b ≤ c), or the three highest
// (a ≥ b ≥ c), kept without a branch per reading.
struct Three {
  int a, b, c;
  void KeepLow(int x) {
    c = std::min(c, std::max(b, x));
    b = std::min(b, std::max(a, x));
    a = std::min(a, x);
  }
  void KeepHigh(int x) {
    c = std::max(c, std::min(b, x));
    b = std::max(b, std::min(a, x));
    a = std::max(a, x);
  }
};

}  // namespace

float MeanRebound(const std::string* readings) {
  int values[kReadingsPerArea];
  bool exact = true;
  int total = 0;
  for (int j = 0; j < kReadingsPerArea; ++j) {
    values[j] = ReadingValueFast(readings[j]);
    exact = exact && values[j] >= -kExactReading && values[j] <= kExactReading;
    total += exact ? values[j] : 0;
  }
  float sum;
  if (exact) {
    // Summed as floats in sorted order the ten middle readings give their exact
    // integer sum: all sixteen less the three lowest and the three highest.
    Three low{kExactReading + 1, kExactReading + 1, kExactReading + 1};
    Three high{-kExactReading - 1, -kExactReading - 1, -kExactReading - 1};
    for (int v : values) {
      low.KeepLow(v);
      high.KeepHigh(v);
    }
    sum = static_cast<float>(total - low.a - low.b - low.c - high.a - high.b - high.c);
  } else {
    std::sort(values, values + kReadingsPerArea);
    sum = 0.0f;
    for (int j = 3; j <= 12; ++j) sum += static_cast<float>(values[j]);
  }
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
  int n = MemberAreaCount(i);
  MemberResult[i].fCarbonationMean = CarbonationHalfStep(RawCarbonationMean(MemberRaw[i], n));
}
