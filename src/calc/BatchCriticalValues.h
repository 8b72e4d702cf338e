#pragma once
// The Grubbs critical values and the factors of the estimation interval for a
// batch of n test areas. The shipped tables hold these values, rounded, for
// the batch sizes they list; a batch size beyond them gets the same formulas
// computed for it, rounded as a table row would be.
#include <optional>

#include "tables/StandardTables.h"

// Decimals the table files give the values, and the rounding of a computed row.
inline constexpr int kGrubbsDecimals = 3;
inline constexpr int kLimitFactorDecimals = 5;
// Significance levels of the straggler (歧离值) and the outlier (统计离群值).
inline constexpr double kStragglerLevel = 0.05;
inline constexpr double kOutlierLevel = 0.01;

// Two-sided Grubbs critical value G(1 − α/2) for n values:
// (n − 1)/√n · √(t² / (n − 2 + t²)), t the upper α/(2n) quantile of Student's t
// with n − 2 degrees of freedom. NaN for fewer than three values.
double GrubbsCritical(int n, double alpha);

// Factors of the estimation interval (confidence 0.90, 5 % fractile) for n
// test areas: the 0.05 (upper limit) and 0.95 (lower limit) quantiles of the
// non-central t with n − 1 degrees of freedom and non-centrality u·√n, over √n,
// u the 0.95 quantile of the standard normal. NaN for fewer than two areas.
struct IntervalFactors {
  double upper, lower;
};
IntervalFactors LimitFactors(int n);

// The row the table would hold for n, computed: the straggler and the outlier
// value at their levels, each printed with the file's decimals
// and read back into single precision. Nothing when n has no finite values.
std::optional<GrubbsRow> ComputedGrubbsRow(int n);
std::optional<LimitFactorRow> ComputedLimitFactorRow(int n);
