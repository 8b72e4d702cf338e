#pragma once
// Numbers of the data files as the C library writes and reads them, without
// its cost on the hundred thousand values of a full project.
#include <string>
#include <string_view>

// "%.1f" of x, as printf writes it.
std::string OneDecimalText(float x);
// The same written to `out` (room for kOneDecimalMaxChars); returns its length.
inline constexpr int kOneDecimalMaxChars = 64;
int OneDecimalChars(float x, char* out);

// "%.2f" of x, as printf writes it.
std::string TwoDecimalText(float x);

// atof of a field: leading white space skipped, the longest number at the start.
double FieldNumber(std::string_view field);

// The common short form of a number at [p, end): [-]digits[.digits], at most
// six digits. Returns where it stops, with `value` set; `p` itself when the
// text there is not of that form.
const char* ShortDecimal(const char* p, const char* end, double& value);
