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

// fMin, fMax and fMean over the first n strengths (fMean 0 without test areas).
void ComputeMinMaxMean(MemberResultRecord& result, int n);
// fStdDev by the curve's group; 0 outside its range or below ten test areas.
void ComputeStandardDeviation(MemberResultRecord& result, int n, Curve curve);
// fEstimated by the curve's rules; "贵州曲线" tells pumped code "00" (notPumped)
// from any other.
void ComputeEstimate(MemberResultRecord& result, int n, Curve curve, bool notPumped,
                     Variant variant);
// Whether ComputeEstimate left the 100.0 that stands for "an area above the
// curve's range" rather than an estimate (the deviation is then a stand-in 0).
bool EstimateStandsAboveRange(const MemberResultRecord& result, int n, Curve curve, bool notPumped);
// Whether the curve keeps a coefficient of variation.
bool HasCoefficientOfVariation(Curve curve);
// fStdDev / fMean; 0 while the mean is 0.
float CoefficientOfVariation(const MemberResultRecord& result);
