/*
 * Formats floats as printf's "%.1f" and "%.2f" would, and reads numbers as atof would, with fast
 * paths for the common short forms. OneDecimalChars falls back to OneDecimalCharsTheLongWay, and
 * FieldNumber tries ShortDecimal on the whole field before platform::Atof. ShortestFloatText and
 * ShortestFloatValue form a round trip through std::to_chars and std::from_chars in fixed
 * notation.
 */
#include "datafiles/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "calc/Rounding.h"
#include "calc/TextNumbers.h"
#include "platform/Format.h"

int OneDecimalCharsTheLongWay(float x, char* out) {
  const std::string text = platform::Sprintf("%.1f", static_cast<double>(x));
  // No terminator is written; callers use the returned length.
  const int length = static_cast<int>(std::min(text.size(), size_t{kOneDecimalMaxChars}));
  std::copy_n(text.data(), length, out);
  return length;
}

std::string OneDecimalText(float x) {
  char text[kOneDecimalMaxChars];
  return std::string(text, static_cast<size_t>(OneDecimalChars(x, text)));
}

std::string TwoDecimalText(float x) { return platform::Sprintf("%.2f", static_cast<double>(x)); }

std::string ShortestFloatText(float value) {
  char text[64];
  // Without a precision, to_chars writes the shortest fixed text that reads back as this float; on
  // failure the result is "0".
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<float> ShortestFloatValue(std::string_view text) {
  if (!TypedDecimal(text)) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The whole text must be consumed; an out-of-range value makes from_chars report an error, which
  // gives none.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

const char* ShortDecimal(const char* p, const char* end, double& value) {
  // [-]digits.digits, up to six digits in all: the integer of all digits
  // divided by a power of ten is exactly strtod's correctly rounded value.
  const char* const from = p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::int64_t digits = 0;
  int count = 0, decimals = -1;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      // Digits stop accumulating after seven, so long input cannot overflow; count keeps running
      // and rejects such fields below.
      if (count < 7) digits = digits * 10 + (c - '0');  // more digits go the long way
      ++count;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  // "-12.5" gives 125 / 10, negated, and stops after the 5; "12.", "." and seven-digit numbers
  // return from unchanged.
  if (count == 0 || count > 6 || decimals == 0) return from;
  static constexpr double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  value = static_cast<double>(digits) / kScale[decimals < 0 ? 0 : decimals];
  if (negative) value = -value;
  return p;
}

double FieldNumber(std::string_view field) {
  const char* end = field.data() + field.size();
  double value;
  // The fast value is used only when it covers the whole field, so " 3.5" and "3.5x" go to
  // platform::Atof.
  if (!field.empty() && ShortDecimal(field.data(), end, value) == end) return value;
  return platform::Atof(std::string(field));
}
