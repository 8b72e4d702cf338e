#pragma once
// Number ⇄ text conversions with the C library's rules, always in the "C"
// numeric locale: a decimal comma in the user's locale must never reach a
// table key or a stored file.
#include <string>

namespace platform {

// printf-style formatting into a std::string.
std::string Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// strtod: leading white space skipped, longest valid prefix, 0.0 when none.
double StrToD(const char* text, char** end = nullptr);
inline double Atof(const std::string& text) { return StrToD(text.c_str()); }
// atoi: leading white space, optional sign, decimal digits; 0 when none.
int Atoi(const std::string& text);

}  // namespace platform
