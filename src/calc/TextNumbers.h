#pragma once
// Readings and carbonation depths are kept as texts and read as numbers with
// the C library's rules in the "C" locale. These readers give exactly what
// atoi and strtod give, without their cost on the common short texts.
#include <string>

// A reading text as atoi reads it: leading white space, sign, digits; 0 when
// there are none.
int ReadingValue(const std::string& text);

// A carbonation text as strtod reads it: the longest number at its start, 0.0
// when there is none.
double DecimalValue(const std::string& text);
