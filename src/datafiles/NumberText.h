#pragma once
// Numbers of the data files as the C library writes and reads them, without
// its cost on the hundred thousand values of a full project.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/Rounding.h"

// "%.1f" of x, as printf writes it.
std::string OneDecimalText(float x);
// The same written to `out` (room for kOneDecimalMaxChars); returns its length.
// Inline: a full project writes a hundred thousand of them.
inline constexpr int kOneDecimalMaxChars = 64;
int OneDecimalCharsTheLongWay(float x, char* out);
inline int OneDecimalChars(float x, char* out) {
  const double tenths = std::fabs(PrintedTenths(x));
  // NaN, infinities and values too large for whole tenths go the long way.
  if (!(tenths < 1e15)) return OneDecimalCharsTheLongWay(x, out);
  const std::uint64_t v = static_cast<std::uint64_t>(tenths);
  // The whole part's digits backwards, then written forwards.
  char digits[20];
  int count = 0;
  std::uint64_t whole = v / 10;
  do {
    digits[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole);
  char* p = out;
  // printf keeps the sign of a negative value that rounds to zero ("-0.0").
  if (std::signbit(x)) *p++ = '-';
  while (count > 0) *p++ = digits[--count];
  *p++ = '.';
  *p++ = static_cast<char>('0' + v % 10);
  return static_cast<int>(p - out);
}

// "%.2f" of x, as printf writes it.
std::string TwoDecimalText(float x);

// atof of a field: leading white space skipped, the longest number at the start.
double FieldNumber(std::string_view field);

// The common short form of a number at [p, end): [-]digits[.digits], at most
// six digits. Returns where it stops, with `value` set; `p` itself when the
// text there is not of that form.
const char* ShortDecimal(const char* p, const char* end, double& value);

// The shortest decimal in fixed notation that reads back as exactly this
// float: a plain number for the strict reader below, and no digit lost.
std::string ShortestFloatText(float value);
// A text of that form (sign, digits, one point, nothing around them) as the
// float it names; none for any other text or for a value beyond a float.
std::optional<float> ShortestFloatValue(std::string_view text);
