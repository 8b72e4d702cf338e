#pragma once
// The program's rounding rules. Values are rounded the way the stored results
// always were: printed with "%.1f" or "%.2f" and read back, and most stored
// results get a small epsilon added in double precision. Every rule lives here
// once; nothing else re-types them.
#include <cmath>

#include "platform/Format.h"

// Added in double precision to most stored results.
inline constexpr double kEpsilon = 0.0001;

// The whole number of tenths that "%.1f" prints for x (signed).
//
// x widened to double times 10 is exact (a 24-bit significand times a 4-bit
// one), so rint rounds the true value and, in the default rounding mode,
// sends exact ties to the even digit as the C library's printf does.
inline double PrintedTenths(float x) { return std::rint(static_cast<double>(x) * 10.0); }

// "%.1f" of x read back with strtod: the tenths divided by 10 are exactly the
// correctly rounded value strtod returns for the printed text.
inline double OneDecimalReadBack(float x) { return PrintedTenths(x) / 10.0; }

// The value of x printed with "%.1f" and read back into a float.
inline float OneDecimal(float x) { return static_cast<float>(OneDecimalReadBack(x)); }

// The value of x printed with "%.2f" and read back into a float (x·100 is
// exact in double for the same reason).
inline float TwoDecimals(float x) {
  return static_cast<float>(std::rint(static_cast<double>(x) * 100.0) / 100.0);
}

// The same rules for a figure formed in double precision (a batch's). x·10
// is not exact in double, so these print x and read the text back.
inline double OneDecimal(double x) { return platform::Atof(platform::Sprintf("%.1f", x)); }
inline double TwoDecimals(double x) { return platform::Atof(platform::Sprintf("%.2f", x)); }

// x plus an epsilon added in double precision, stored as float.
inline float PlusEpsilon(float x, double epsilon = kEpsilon) {
  return static_cast<float>(static_cast<double>(x) + epsilon);
}
