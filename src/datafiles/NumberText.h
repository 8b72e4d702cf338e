#pragma once
// Numbers of the data files as the C library writes and reads them, without
// its cost on the hundred thousand values of a full project.
#include <string>
#include <string_view>

// "%.1f" of x, as printf writes it.
std::string OneDecimalText(float x);

// atof of a field: leading white space skipped, the longest number at the start.
double FieldNumber(std::string_view field);
