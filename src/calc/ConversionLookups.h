#pragma once
// The strength of one test area read from a conversion table by its corrected
// mean rebound value and its own carbonation text. The routines return the
// table value, 100.0 above the table, 0 below it and 0 when nothing is found;
// the curve step decides what to store. A table leaves a cell blank (0) where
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
// The reading's value alone.
float LookupStrength(const ConversionLookup& lookup, const KeyIndex& index, float r, double depth);

// The lookup routines of member i, test area k: fCorrectedRebound [k] and
// strCarbonation [k].
float LookupNationalStrength(int i, int k);
float LookupZhejiangPebbleStrength(int i, int k);
float LookupCustomStrength(int i, int k);
float LookupCustomPumpedStrength(int i, int k);
float LookupHenanStrength(int i, int k);
float LookupHenanStrengthEarlier(int i, int k);
float LookupGuizhouStrength(int i, int k);

// The lookups' tables and bounds, as the routines above use them.
extern const ConversionLookup kNationalLookup;
extern const ConversionLookup kZhejiangPebbleLookup;
extern const ConversionLookup kCustomLookup;
extern const ConversionLookup kCustomPumpedLookup;
extern const ConversionLookup kHenanLookup;
extern const ConversionLookup kHenanEarlierLookup;
extern const ConversionLookup kGuizhouLookup;
