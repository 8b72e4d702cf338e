#include "calc/TextNumbers.h"

#include "platform/Format.h"

namespace {

// Powers of ten up to 1e15 are exact doubles.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ReadingValue(const std::string& text) {
  // Plain digit texts ("35", "00") are the rule; anything else goes to the C library.
  if (!text.empty() && text.size() <= 9) {
    int value = 0;
    for (char c : text) {
      if (!IsDigit(c)) return platform::Atoi(text);
      value = value * 10 + (c - '0');
    }
    return value;
  }
  return platform::Atoi(text);
}

double DecimalValue(const std::string& text) {
  // digits[.digits] with at most 15 digits: the digits form an exact integer
  // and the power of ten is exact, so one correctly rounded division gives
  // strtod's correctly rounded result.
  long long digits = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  bool seenPoint = false;
  for (char c : text) {
    if (IsDigit(c)) {
      if (++digitCount > 15) return platform::Atof(text);
      digits = digits * 10 + (c - '0');
      if (seenPoint) ++fractionDigits;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      return platform::Atof(text);
    }
  }
  if (digitCount == 0) return platform::Atof(text);
  return static_cast<double>(digits) / kPowersOfTen[fractionDigits];
}
