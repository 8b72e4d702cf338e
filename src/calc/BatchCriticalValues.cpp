/*
 * Computes Grubbs critical values and the limit factors of a batch from Boost distributions. Each
 * value is then turned into a table row rounded as a table file would hold it. Any size or
 * quantile the library cannot handle gives NaN. NaN makes the row functions return nothing, so
 * callers never get a half-filled row.
 */
#include "calc/BatchCriticalValues.h"

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <exception>
#include <limits>

#include "platform/Format.h"

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A value as a table file holds it: printed with `decimals` and read back.
float AsTableValue(double value, int decimals) {
  // Printing and parsing back matches a value read from a file. For example, 2.48216 with 3
  // decimals becomes "2.482" and then 2.482f.
  return static_cast<float>(platform::Atof(platform::Sprintf("%.*f", decimals, value)));
}

}  // namespace

double GrubbsCritical(int n, double alpha) {
  // Below three values, t would have fewer than one degree of freedom.
  if (n < 3) return kNoValue;
  try {
    boost::math::students_t_distribution<double> student(n - 2);
    // The level is split over n two-sided tests, so the upper tail is alpha / (2n).
    const double t = quantile(complement(student, alpha / (2.0 * n)));
    // G = (n − 1)/√n · √(t² / (n − 2 + t²)) turns the t quantile into a bound on the largest
    // standardized deviation.
    return (n - 1) / std::sqrt(static_cast<double>(n)) * std::sqrt(t * t / (n - 2 + t * t));
  } catch (const std::exception&) {
    // A quantile the library cannot reach leaves the batch without a verdict.
    return kNoValue;
  }
}

IntervalFactors LimitFactors(int n) {
  if (n < 2) return {kNoValue, kNoValue};
  try {
    // The 95% normal quantile, about 1.645, sets the non-central t's noncentrality u·√n.
    const double u = quantile(boost::math::normal_distribution<double>(), 0.95);
    const double root = std::sqrt(static_cast<double>(n));
    boost::math::non_central_t_distribution<double> t(n - 1, u * root);
    // The 5% and 95% quantiles, divided by √n, give the two factors.
    return {quantile(t, 0.05) / root, quantile(t, 0.95) / root};
  } catch (const std::exception&) {
    return {kNoValue, kNoValue};
  }
}

std::optional<GrubbsRow> ComputedGrubbsRow(int n) {
  const double straggler = GrubbsCritical(n, kStragglerLevel);
  const double outlier = GrubbsCritical(n, kOutlierLevel);
  // Failing either level drops the whole row.
  if (!std::isfinite(straggler) || !std::isfinite(outlier)) return std::nullopt;
  return GrubbsRow{n, AsTableValue(straggler, kGrubbsDecimals), AsTableValue(outlier, kGrubbsDecimals)};
}

std::optional<LimitFactorRow> ComputedLimitFactorRow(int n) {
  const IntervalFactors factors = LimitFactors(n);
  if (!std::isfinite(factors.upper) || !std::isfinite(factors.lower)) return std::nullopt;
  return LimitFactorRow{n, AsTableValue(factors.upper, kLimitFactorDecimals),
                        AsTableValue(factors.lower, kLimitFactorDecimals)};
}
