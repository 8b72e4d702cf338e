#pragma once
// The one reader of the standard table files: a header skipped by its length in
// bytes, then values each ended by a comma, T values to a row. Rows come only
// from counting values, never from line breaks.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "tables/StandardTables.h"

// The rows a table file is read into; the span's size is the table's capacity.
using TableTarget =
    std::variant<std::span<ConversionRow>, std::span<AngleCorrectionRow>,
                 std::span<SurfaceCorrectionRow>, std::span<LimitFactorRow>, std::span<GrubbsRow>>;

// Where the value at each position of a row goes: kKeyField is the row's key;
// a number k >= 0 is the k-th value field of the row type — fStrength[k],
// fCorrection[k], fTop/fBottom/fSide, fUpper/fLower, fStraggler/fOutlier.
constexpr std::int8_t kKeyField = -1;
using FieldMap = std::span<const std::int8_t>;

// Parses a whole table file already in memory (it ends at its first zero byte)
// into `target`, row after row from row 0, never beyond the target's capacity.
// Values are read with strtod in the "C" locale and narrowed to float; int keys
// are truncated toward zero, text keys formatted with "%.1f". A row whose values
// run out keeps what it got; a value not followed by a comma is not stored.
void ReadCommaTable(std::string_view bytes, int headerBytes, FieldMap fields, TableTarget target);
