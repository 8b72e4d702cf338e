#pragma once
// The strength of one test area read from a conversion table by its corrected
// mean rebound value and its own carbonation text. A reading is the table
// value, 100.0 above the table, 0 below it and 0 when nothing is found, with
// the place that tells these apart; the curve step decides what to store. A table leaves a cell blank (0) where
// the strength lies outside its range; the row then tells which side: a value
// at a larger carbonation depth puts the blank above the table (strength falls
// as carbonation deepens), one at a smaller depth below it.
#include <string>

#include "calc/KeyIndex.h"
#include "tables/StandardTables.h"

// The standard column (carbonation k·0.5 mm) of a test area's carbonation
// depth, its text read as a number. Depths the tables do not list (the hammer
// measures to 0.1 mm) go to the nearest column, halves up, capped at 6.0 mm;
// -1 for a text that reads as NaN.
int StandardCarbonationColumn(double depth);
// The Guizhou layout lists every quarter millimetre up to 10.0 mm: the step
// q (depth q·0.25 mm) nearest to the depth, halves up, capped at 40; -1 for NaN.
int GuizhouCarbonationQuarter(double depth);

enum class CarbonationLayout { Standard, Guizhou };

// One lookup: bounds [lower, upper] compared in double precision with r
// widened (the single-precision bounds are whole numbers, so the comparison is
// the same).
struct ConversionLookup {
  const ConversionTable* table;
  double lower;
  double upper;
  CarbonationLayout layout;
};

// Where a test area's reading lies against a table.
enum class TablePlace : unsigned char {
  Inside,    // the table gives its value
  Above,     // above the table's strengths
  Below,     // below them
  Unplaced,  // no row says which side: no row, a row without any value, a gap between values
};
struct TableReading {
  TablePlace place;
  float v;  // Inside: the table's value; Above: the stand-in 100.0; otherwise 0
};

// `depth` is the area's carbonation text read as a number.
TableReading ReadConversionTable(const ConversionLookup& lookup, const KeyIndex& index, float r,
                                 double depth);

// The lookups' tables and bounds, as the strength curves use them.
extern const ConversionLookup kNationalLookup;
extern const ConversionLookup kZhejiangPebbleLookup;
extern const ConversionLookup kCustomLookup;
extern const ConversionLookup kCustomPumpedLookup;
extern const ConversionLookup kHenanLookup;
extern const ConversionLookup kHenanEarlierLookup;
extern const ConversionLookup kGuizhouLookup;
