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

// The least, largest, mean, standard deviation and estimated strength of a
// set of test areas, formed as a member's are: the same deviation and
// estimate ranges, the same rounding.
struct AreaFigures {
  double min = 0, max = 0, mean = 0, stdDev = 0, estimated = 0;
};

// A member's figures are formed in single precision, as they always were; a
// batch's sums of thousands of areas would lose digits to the width of a
// float, so a batch is formed in double.
enum class Precision { Single, Double };

// The figures of n strengths of `curve` ("贵州曲线" tells pumped code "00",
// notPumped, from any other). A curve without a deviation or an estimate
// rule gets 0 for them.
AreaFigures FiguresOfAreas(const float* strengths, int n, Curve curve, bool notPumped, Variant variant,
                           Precision precision);

// ---- One member ----

// fMin, fMax and fMean over the first n strengths (fMean 0 without test areas).
void ComputeMinMaxMean(MemberResultRecord& result, int n);
// Whether n test areas of `curve` whose strengths lie from `min` to `max` get
// a deviation: ten or more, all within the range of the curve's group.
bool FormsDeviation(int n, Curve curve, float min, float max);
// fStdDev by the curve's group; 0 outside its range or below ten test areas.
void ComputeStandardDeviation(MemberResultRecord& result, int n, Curve curve);
// fEstimated by the curve's rules; "贵州曲线" tells pumped code "00" (notPumped)
// from any other.
void ComputeEstimate(MemberResultRecord& result, int n, Curve curve, bool notPumped,
                     Variant variant);
// Whether the curve keeps a coefficient of variation.
bool HasCoefficientOfVariation(Curve curve);
// The deviation over the mean in single precision; 0 while the mean is 0.
float CoefficientOfVariation(float stdDev, float mean);
// Of a member: fStdDev / fMean.
float CoefficientOfVariation(const MemberResultRecord& result);
