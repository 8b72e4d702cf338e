#pragma once
// After the test-area strengths: the core correction of each strength, and per
// member the minimum, maximum, mean, standard deviation, estimated strength
// (强度推定值) and, for the Shandong and Qingdao curves, the coefficient of
// variation.
#include "app/Records.h"
#include "calc/Curves.h"
#include "calc/Variant.h"

// Stores f as the strength before core correction and, with the member's core
// amount added, as the strength.
void ApplyCoreCorrection(MemberResultRecord& result, int k, float f);

// ---- The statistics of a set of test areas: one member's, or a batch's ----

// What the mean and the deviation of some test areas are formed from, each
// strength to one decimal: Σ (f + 0.00001) and Σ f². One member's areas are
// summed in single precision, as its statistics always were; a batch adds its
// members' sums in double, so that 999 members of 16 areas lose nothing to the
// width of a float and a batch of one member is exactly that member.
struct AreaSums {
  double sum = 0;
  double squares = 0;
  int count = 0;
  AreaSums& operator+=(const AreaSums& other);
};
AreaSums SumsOfAreas(const float* strengths, int n);
// Σ / count in single precision; 0 without test areas.
float MeanOfAreas(const AreaSums& sums);
// m the mean to two decimals, var = (S − count·m·m) / (count − 1) in single
// precision, the deviation √var, 0 when var < 0. Needs two areas or more.
float DeviationOfAreas(const AreaSums& sums, float mean);
// 水运工程2.207J's deviation is taken about the unrounded mean: Σ (f − mean)²
// over one member's areas, in single precision, and √(Σ / (count − 1)).
double SquaredDeviationsOfAreas(const float* strengths, int n, float mean);
float WaterTransportDeviation(double squaredDeviations, int count);
// m1 − 1.645·s2: the mean to one decimal, the deviation to two.
float EstimateOfAreas(float mean, float deviation);

// ---- One member ----

// fMin, fMax and fMean over the first n strengths (fMean 0 without test areas).
void ComputeMinMaxMean(MemberResultRecord& result, int n);
// fStdDev by the curve's group; 0 outside its range or below ten test areas.
void ComputeStandardDeviation(MemberResultRecord& result, int n, Curve curve);
// fEstimated by the curve's rules; "贵州曲线" tells pumped code "00" (notPumped)
// from any other.
void ComputeEstimate(MemberResultRecord& result, int n, Curve curve, bool notPumped,
                     Variant variant);
// Whether the curve keeps a coefficient of variation.
bool HasCoefficientOfVariation(Curve curve);
// fStdDev / fMean; 0 while the mean is 0.
float CoefficientOfVariation(const MemberResultRecord& result);
