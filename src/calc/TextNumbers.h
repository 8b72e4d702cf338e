#pragma once
// Readings and carbonation depths are kept as texts and read as numbers with
// the C library's rules in the "C" locale. These readers give exactly what
// atoi and strtod give, without their cost on the common short texts.
#include <optional>
#include <string>
#include <string_view>

// A reading text as atoi reads it: leading white space, sign, digits; 0 when
// there are none.
int ReadingValue(const std::string& text);

// The instrument writes every reading as two digits.
inline int ReadingValueFast(const std::string& text) {
  if (text.size() == 2) {
    const unsigned tens = static_cast<unsigned char>(text[0]) - '0';
    const unsigned ones = static_cast<unsigned char>(text[1]) - '0';
    if (tens < 10 && ones < 10) return static_cast<int>(tens * 10 + ones);
  }
  return ReadingValue(text);
}

// A carbonation text as strtod reads it: the longest number at its start, 0.0
// when there is none.
double DecimalValue(const std::string& text);

// Depths are written with one decimal ("1.5"): the tenths divided by ten are
// strtod's correctly rounded value.
inline double DecimalValueFast(const std::string& text) {
  if (text.size() == 3 && text[1] == '.') {
    const unsigned units = static_cast<unsigned char>(text[0]) - '0';
    const unsigned tenths = static_cast<unsigned char>(text[2]) - '0';
    if (units < 10 && tenths < 10) return static_cast<double>(units * 10 + tenths) / 10.0;
  }
  return DecimalValue(text);
}

// Numbers the user types into an editor or a dialog. The whole text, blanks
// around it aside, must be a plain number: a sign, digits and (for decimals)
// one point. "nan", "inf", hexadecimal and exponent forms, trailing junk and
// values beyond the type's range give no value, so nothing typed can wrap
// around or reach the records as a non-number.
std::optional<double> TypedDecimal(std::string_view text);
std::optional<int> TypedWholeNumber(std::string_view text);
