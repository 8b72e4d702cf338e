#pragma once
// The strength curves: a test area's corrected mean rebound value and
// carbonation depth to its compressive strength in MPa. Each chain (not
// pumped, pumped) is a table of curve → formula.
#include <string>

#include "calc/Curves.h"
#include "calc/KeyIndex.h"
#include "calc/Variant.h"
#include "tables/StandardTables.h"

enum class Chain { NotPumped, Pumped, None };
Chain ChainOf(const std::string& pumpedCode);

// What a curve gives a test area.
enum class StrengthOutcome {
  Value,               // f is the strength
  NoValue,             // no strength: `reason` says why
  CarbonationAboveTwo  // "四川高强度" with a depth above 2.0 mm
};

// Why a test area got no strength.
enum class NoStrengthReason : unsigned char {
  None,
  NotACurve,             // a name without a formula in either chain: nothing of it is shown
  EmptyTable,            // the conversion table `table` holds no row
  NoFormula,             // no formula for the member's pumped code
  SettingNotListed,      // a casting face, casting side or template outside the listed ones
  NoTemplate,            // "方程模板" while the template's parameters are all 0
  CarbonationNotListed,  // a carbonation depth the curve does not list
  BeyondTable,           // the reading lies beyond the curve or its table
  CarbonationAboveTwo,
  CorrectionNotInTable,  // an angle or casting-face table cannot give the area its correction
};

struct AreaStrength {
  StrengthOutcome outcome;
  float f = 0.0f;
  NoStrengthReason reason = NoStrengthReason::None;
  const ConversionTable* table = nullptr;  // the empty table
};

// What the formulas read of one test area.
struct AreaInputs {
  float r;   // fCorrectedRebound [k]
  float R;   // r to one decimal
  double depth;  // the area's carbonation text read as a number, for the table lookups
  float d;       // the same as float, for the formulas
  float Rm;      // fMeanRebound [k], read only by "方程模板"
  float dm;      // the member's fCarbonationMean
  const std::string* face;  // strCastingFace
};

// The inputs of member i, test area k.
AreaInputs AreaInputsOf(int i, int k);

AreaStrength StrengthOfArea(Curve curve, Chain chain, Variant variant, const AreaInputs& in,
                            const TableIndexes& indexes);

// The formulas that do not read tables, for the tests.
float PowerLaw(double A, double B, double C, float R, float d, double epsilon);
float ShandongRangeFactors(float f);
