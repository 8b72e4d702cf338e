#include "calc/ConversionLookups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/Records.h"
#include "calc/Rounding.h"
#include "calc/TextNumbers.h"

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

float GuizhouRowValue(const ConversionRow& row, int quarter) {
  const float* s = row.fStrength;
  if (quarter <= 4) return s[2];
  if (quarter <= 24) {
    if (quarter % 2 == 0) return s[GuizhouColumn(quarter)];
    float a = s[GuizhouColumn(quarter - 1)];
    float b = s[GuizhouColumn(quarter + 1)];
    return a - (a - b) * 0.5f;
  }
  int below = quarter / 4 * 4;
  if (below < 24) below = 24;
  if (quarter == below) return s[GuizhouColumn(quarter)];
  float a = s[GuizhouColumn(below)];
  float b = s[GuizhouColumn(below + 4)];
  float fraction = static_cast<float>(quarter - below) * 0.25f;
  return a - (a - b) * fraction;
}

float LookupStrength(const ConversionLookup& lookup, const KeyIndex& index, float r, double depth) {
  if (static_cast<double>(r) > lookup.upper) return 100.0f;
  if (static_cast<double>(r) < lookup.lower) return 0.0f;

  const bool guizhou = lookup.layout == CarbonationLayout::Guizhou;
  const int step = guizhou ? GuizhouCarbonationQuarter(depth) : StandardCarbonationColumn(depth);
  if (step < 0) return 0.0f;
  auto valueOf = [&](int row) {
    const ConversionRow& found = (*lookup.table)[row];
    return guizhou ? GuizhouRowValue(found, step) : found.fStrength[step];
  };

  RowFinder finder{*lookup.table, index};
  if (auto rows = finder.Find(r)) return valueOf(rows.first);

  // The rows a tenth below and above: their mean, when both hold a value.
  const double key = OneDecimalReadBack(r);
  float below = 0.0f;
  float above = 0.0f;
  if (auto rows = finder.Find(static_cast<float>(key - 0.1))) below = valueOf(rows.last);
  if (auto rows = finder.Find(static_cast<float>(key + 0.1))) above = valueOf(rows.last);
  if (below != 0.0f && above != 0.0f) return (above - below) * 0.5f + below;
  return 0.0f;
}

namespace {

float LookupArea(const ConversionLookup& lookup, int i, int k) {
  KeyIndex index;
  index.BuildTextKeys(*lookup.table);
  return LookupStrength(lookup, index, MemberResult[i].fCorrectedRebound[k],
                        DecimalValue(MemberRaw[i].strCarbonation[k]));
}

}  // namespace

float LookupNationalStrength(int i, int k) { return LookupArea(kNationalLookup, i, k); }
float LookupZhejiangPebbleStrength(int i, int k) { return LookupArea(kZhejiangPebbleLookup, i, k); }
float LookupCustomStrength(int i, int k) { return LookupArea(kCustomLookup, i, k); }
float LookupCustomPumpedStrength(int i, int k) { return LookupArea(kCustomPumpedLookup, i, k); }
float LookupHenanStrength(int i, int k) { return LookupArea(kHenanLookup, i, k); }
float LookupHenanStrengthEarlier(int i, int k) { return LookupArea(kHenanEarlierLookup, i, k); }
float LookupGuizhouStrength(int i, int k) { return LookupArea(kGuizhouLookup, i, k); }
