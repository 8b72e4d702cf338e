#include "calc/TextNumbers.h"

#include <charconv>
#include <cmath>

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

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits off a sign; true when what is left is digits with at most one point
// (when allowed) and at least one digit.
bool PlainNumber(std::string_view& text, bool& negative, bool allowPoint) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool digit = false, point = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && allowPoint && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::optional<double> TypedDecimal(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!PlainNumber(text, negative, true)) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> TypedWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  std::string_view digits = text;
  if (!PlainNumber(digits, negative, false)) return std::nullopt;
  // The sign stays with the digits so that the most negative int is in range.
  std::string_view number = negative ? text : digits;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}
