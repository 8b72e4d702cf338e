#include "datafiles/NumberText.h"

#include <cmath>
#include <cstdint>

#include "calc/Rounding.h"
#include "platform/Format.h"

std::string OneDecimalText(float x) {
  const double tenths = std::fabs(PrintedTenths(x));
  // NaN, infinities and values too large for whole tenths go the long way.
  if (!(tenths < 1e15)) return platform::Sprintf("%.1f", static_cast<double>(x));
  std::uint64_t v = static_cast<std::uint64_t>(tenths);
  char buffer[24];
  char* p = buffer + sizeof buffer;
  *--p = static_cast<char>('0' + v % 10);
  *--p = '.';
  v /= 10;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  // printf keeps the sign of a negative value that rounds to zero ("-0.0").
  if (std::signbit(x)) *--p = '-';
  return std::string(p, buffer + sizeof buffer);
}

double FieldNumber(std::string_view field) {
  // The common form [-]digits.digits, up to six digits in all: the integer of
  // all digits divided by a power of ten is exactly strtod's correctly
  // rounded value.
  size_t p = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (negative) ++p;
  std::int64_t digits = 0;
  int count = 0, decimals = -1;
  for (; p < field.size(); ++p) {
    const char c = field[p];
    if (c >= '0' && c <= '9') {
      if (count < 7) digits = digits * 10 + (c - '0');  // more digits go the long way
      ++count;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  if (p == field.size() && count > 0 && count <= 6 && decimals != 0) {
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double value = static_cast<double>(digits) / kScale[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
  }
  return platform::Atof(std::string(field));
}
