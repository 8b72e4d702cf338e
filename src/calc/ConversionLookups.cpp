#include "calc/ConversionLookups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "calc/Rounding.h"

const ConversionLookup kNationalLookup{&NationalConversion, 20, 60, CarbonationLayout::Standard};
const ConversionLookup kZhejiangPebbleLookup{&ZhejiangPebbleConversion, 20, 60,
                                             CarbonationLayout::Standard};
const ConversionLookup kCustomLookup{&CustomConversion, 20, 60, CarbonationLayout::Standard};
const ConversionLookup kCustomPumpedLookup{&CustomPumpedConversion, 20, 60,
                                           CarbonationLayout::Standard};
const ConversionLookup kHenanLookup{&HenanConversion, 25.6, 76.6, CarbonationLayout::Standard};
const ConversionLookup kHenanEarlierLookup{&HenanConversion, 25.0, 76.6,
                                           CarbonationLayout::Standard};
const ConversionLookup kGuizhouLookup{&GuizhouNonPumpedConversion, 19.6, 49.4,
                                      CarbonationLayout::Guizhou};

namespace {

constexpr int kLastStandardColumn = 12;  // 6.0 mm
constexpr int kLastGuizhouQuarter = 40;  // 10.0 mm

// The nearest of the steps 0, 1/per, 2/per, …, halves up, within [0, last].
int NearestStep(double depth, int perMillimetre, int last) {
  if (std::isnan(depth)) return -1;
  double step = std::floor(depth * perMillimetre + 0.5);
  if (step < 0) return 0;
  return step > last ? last : static_cast<int>(step);
}

// The Guizhou column of a whole half millimetre: up to 1.0 mm column 2, then
// one column per 0.5 mm to 6.0 mm, then one per millimetre to 10.0 mm.
int GuizhouColumn(int quarter) {
  if (quarter <= 4) return 2;
  if (quarter <= 24) return 2 + (quarter - 4) / 2;
  return 12 + (quarter - 24) / 4;
}

// The columns a carbonation step reads: one, or the two it lies between and
// how far it lies from the first towards the second.
struct StepColumns {
  int first;
  int second;
  float fraction = 0.0f;
};

StepColumns GuizhouStepColumns(int quarter) {
  if (quarter <= 4) return {2, 2};
  if (quarter <= 24) {
    if (quarter % 2 == 0) return {GuizhouColumn(quarter), GuizhouColumn(quarter)};
    return {GuizhouColumn(quarter - 1), GuizhouColumn(quarter + 1), 0.5f};
  }
  const int below = quarter / 4 * 4;
  if (quarter == below) return {GuizhouColumn(quarter), GuizhouColumn(quarter)};
  return {GuizhouColumn(below), GuizhouColumn(below + 4),
          static_cast<float>(quarter - below) * 0.25f};
}

// The columns of a layout that hold values.
struct LayoutColumns {
  int first;
  int last;
};
constexpr LayoutColumns kStandardColumns{0, kLastStandardColumn};
constexpr LayoutColumns kGuizhouColumns{2, kConversionColumns - 1};

bool AnyValue(const float* s, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (s[c] != 0.0f) return true;
  return false;
}

// One row at one step: its value (between two Guizhou columns in single
// precision), or the side its blank lies on.
TableReading ReadRow(const ConversionRow& row, const StepColumns& step, const LayoutColumns& layout) {
  const float* s = row.fStrength;
  const float a = s[step.first];
  const float b = s[step.second];
  if (a != 0.0f && b != 0.0f) {
    if (step.first == step.second) return {TablePlace::Inside, a};
    return {TablePlace::Inside, a - (a - b) * step.fraction};
  }
  // A step between a value and a blank reaches the edge of the table.
  const int firstBlank = a == 0.0f ? step.first : step.second;
  const int lastBlank = b == 0.0f ? step.second : step.first;
  const bool valueBefore = AnyValue(s, layout.first, firstBlank - 1);
  const bool valueAfter = AnyValue(s, lastBlank + 1, layout.last);
  if (valueAfter && !valueBefore) return {TablePlace::Above, 100.0f};
  if (valueBefore && !valueAfter) return {TablePlace::Below, 0.0f};
  return {TablePlace::Unplaced, 0.0f};
}

// The side two neighbour rows give a key between them: a blank beside it says
// which side; blanks that disagree say nothing.
TablePlace SideBetween(const std::optional<TableReading>& below,
                       const std::optional<TableReading>& above) {
  std::optional<TablePlace> side;
  for (const std::optional<TableReading>& reading : {below, above}) {
    if (!reading || (reading->place != TablePlace::Above && reading->place != TablePlace::Below))
      continue;
    if (side && *side != reading->place) return TablePlace::Unplaced;
    side = reading->place;
  }
  return side.value_or(TablePlace::Unplaced);
}

// "%.1f" of x as text, for the keys no code covers ("nan", huge values).
std::string_view PrintOneDecimal(float x, char (&buffer)[64]) {
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x),
                              std::chars_format::fixed, 1);
  return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

struct RowFinder {
  const ConversionTable& table;
  const KeyIndex& index;

  // First and last row whose key prints as x does.
  KeyIndex::Rows Find(float x) const {
    if (auto code = PrintedTenthsCode(x)) return index.Find(*code);
    char buffer[64];
    std::string_view text = PrintOneDecimal(x, buffer);
    KeyIndex::Rows rows;
    for (int row = 0; row < kTableRows; ++row) {
      if (table[row].strKey != text) continue;
      if (rows.first < 0) rows.first = row;
      rows.last = row;
    }
    return rows;
  }
};

}  // namespace

int StandardCarbonationColumn(double depth) { return NearestStep(depth, 2, kLastStandardColumn); }

int GuizhouCarbonationQuarter(double depth) { return NearestStep(depth, 4, kLastGuizhouQuarter); }

TableReading ReadConversionTable(const ConversionLookup& lookup, const KeyIndex& index, float r,
                                 double depth) {
  if (static_cast<double>(r) > lookup.upper) return {TablePlace::Above, 100.0f};
  if (static_cast<double>(r) < lookup.lower) return {TablePlace::Below, 0.0f};

  const bool guizhou = lookup.layout == CarbonationLayout::Guizhou;
  const int at = guizhou ? GuizhouCarbonationQuarter(depth) : StandardCarbonationColumn(depth);
  if (at < 0) return {TablePlace::Unplaced, 0.0f};
  const StepColumns step = guizhou ? GuizhouStepColumns(at) : StepColumns{at, at};
  const LayoutColumns& layout = guizhou ? kGuizhouColumns : kStandardColumns;
  auto readRow = [&](int row) { return ReadRow((*lookup.table)[row], step, layout); };

  RowFinder finder{*lookup.table, index};
  if (auto rows = finder.Find(r)) return readRow(rows.first);

  // The rows a tenth below and above: their mean, when both hold a value.
  const double key = OneDecimalReadBack(r);
  std::optional<TableReading> below;
  std::optional<TableReading> above;
  if (auto rows = finder.Find(static_cast<float>(key - 0.1))) below = readRow(rows.last);
  if (auto rows = finder.Find(static_cast<float>(key + 0.1))) above = readRow(rows.last);
  if (below && above && below->place == TablePlace::Inside && above->place == TablePlace::Inside)
    return {TablePlace::Inside, (above->v - below->v) * 0.5f + below->v};
  const TablePlace side = SideBetween(below, above);
  return {side, side == TablePlace::Above ? 100.0f : 0.0f};
}
