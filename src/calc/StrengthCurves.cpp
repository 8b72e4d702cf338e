/*
 * Turns one test area's inputs into a strength by the selected curve. StrengthOfArea picks the
 * pumped or not-pumped chain, and FormulaOf finds the curve's row in that chain's table; the
 * earlier variant looks in its override rows first. Evaluate then computes the row's Formula,
 * calling on the conversion tables, the equation template, the water-transport factors or the
 * railway correction where the form needs them. The Beijing and Hebei rows hand over to a
 * power-law formula chosen by the casting-face text or by the global CastingSideChoice. The result
 * is an AreaStrength: a value, no value with a reason, or, for the Sichuan curve beyond 2.0 mm, an
 * outcome of its own.
 */
#include "calc/StrengthCurves.h"

#include <cmath>
#include <optional>

#include "app/Records.h"
#include "calc/ConversionLookups.h"
#include "calc/Rounding.h"
#include "calc/SurfaceCorrections.h"
#include "calc/TextNumbers.h"
#include "tables/StandardTables.h"

// Only "00" and "01" name a chain; any other code gives Chain::None, which StrengthOfArea answers
// with no strength.
Chain ChainOf(const std::string& pumpedCode) {
  if (pumpedCode == "00") return Chain::NotPumped;
  if (pumpedCode == "01") return Chain::Pumped;
  return Chain::None;
}

// Builds area k of member i from the corrected rebound (unrounded and to one decimal), the
// carbonation text read as a number (double and float), the area's mean rebound and the member's
// carbonation mean. The face field points into MemberRaw[i], so the inputs hold only while that
// record lives.
AreaInputs AreaInputsOf(int i, int k) {
  const MemberResultRecord& result = MemberResult[i];
  const MemberRawRecord& raw = MemberRaw[i];
  const float r = result.fCorrectedRebound[k];
  const double depth = DecimalValueFast(raw.strCarbonation[k]);
  return {r,
          OneDecimal(r),
          depth,
          static_cast<float>(depth),
          result.fMeanRebound[k],
          result.fCarbonationMean,
          &raw.strCastingFace};
}

// The product is taken in double and narrowed to float before epsilon is added. With d = 0 the
// power of ten is 1, so the result is A·R^B plus epsilon.
float PowerLaw(double A, double B, double C, float R, float d, double epsilon) {
  float product = static_cast<float>(A * std::pow(static_cast<double>(R), B) *
                                     std::pow(10.0, C * static_cast<double>(d)));
  return PlusEpsilon(product, epsilon);
}

// Only (10, 15] and [50, 60) are scaled, and both factors come close to 1 at 15 and 50. For
// example, f = 12 gives 1.5357 − 0.4284 = 1.1073, so 13.2876; f = 60 is left unchanged.
float ShandongRangeFactors(float f) {
  if (f > 10.0f && f <= 15.0f) return f * static_cast<float>(1.5357 - 0.0357 * f);
  if (f >= 50.0f && f < 60.0f) return f * static_cast<float>(1.3571 - 0.0071 * f);
  return f;
}

namespace {

// Evaluate switches on these. Each chain row names one form, and the Beijing and Hebei forms pass
// on to power-law formulas from their own tables.
enum class Form : unsigned char {
  PowerLaw,           // A·R^B·10^(C·d)
  RangeFactors,       // power law, then the Shandong range factors
  PowerOnly,          // A·R^B as float, + ε
  CarbonationDecay,   // A·R^B·10^(C·(1 − base^(−d))) + ε, the term as float
  High45,             // 0.0079·R² + 0.75·R − 7.83 + ε
  High55,             // 2.51246·R^0.889 + ε, with the marks 0 and 120.0
  High55Unmarked,     // the same without marks
  AnhuiHigh,          // 32.4922·e^(0.021·R − 0.051·d) + ε
  Template,           // "方程模板"
  WaterTransport,     // by the one-decimal strength and the depth
  WaterUnrounded,     // the same on the unrounded strength
  Sichuan,            // power law up to 2.0 mm, beyond it the computation is told
  SichuanEarlier,     // power law up to 2.0 mm, beyond it carbonation decay
  Lookup,             // a conversion table and its range rule
  CustomPumped,       // the custom pumped table while it holds values
  Beijing,            // by casting face
  Hebei,              // by casting side
  Railway,            // the national table with the pumped correction
  RailwayEarlier,
  NoFormula,          // the chain lists the curve without giving it a strength
};

// A form reads only its own fields; the rest keep their zero defaults. Because epsilon defaults to
// kEpsilon, P without a fourth argument adds kEpsilon, while NoEpsilon passes 0.
struct Formula {
  Form form;
  double A = 0, B = 0, C = 0;
  double epsilon = kEpsilon;    // power law: added to the product
  double epsilonAfter = 0;      // range factors: added after them
  double base = 0;              // carbonation decay
  const ConversionLookup* lookup = nullptr;
  double lower = 0, upper = 0;  // range rule: 0 below, 100.0 above
  bool epsilonOnEveryTemplate = false;
};

constexpr Formula P(double A, double B, double C, double epsilon = kEpsilon) {
  return {.form = Form::PowerLaw, .A = A, .B = B, .C = C, .epsilon = epsilon};
}
constexpr Formula NoEpsilon(double A, double B, double C) { return P(A, B, C, 0.0); }
// before is the epsilon inside the power law, and after is the one added once the range factors
// are applied. The not-pumped Shandong and Qingdao rows add kEpsilon after, the pumped ones
// before.
constexpr Formula WithRangeFactors(double A, double B, double C, double before, double after) {
  return {.form = Form::RangeFactors, .A = A, .B = B, .C = C, .epsilon = before,
          .epsilonAfter = after};
}
constexpr Formula PowerOnly(double A, double B) {
  return {.form = Form::PowerOnly, .A = A, .B = B};
}
constexpr Formula Decay(double A, double B, double C, double base) {
  return {.form = Form::CarbonationDecay, .A = A, .B = B, .C = C, .base = base};
}
constexpr Formula Table(const ConversionLookup& lookup, double lower, double upper) {
  return {.form = Form::Lookup, .lookup = &lookup, .lower = lower, .upper = upper};
}
constexpr Formula Of(Form form) { return {.form = form}; }

struct ChainRow {
  Curve curve;
  Formula formula;
};

// Range rule bounds of the national-table curves.
constexpr double kTableLower = 23.8;
// These are also the railway curve's earlier bounds; its current variant uses 20 and 60.
constexpr double kTableUpper = 48.0;

// FindFormula takes a curve's first row here. A curve missing from this table has no not-pumped
// strength, and StrengthOfArea then tells NoFormula or NotACurve.
constexpr ChainRow kNotPumped[] = {
    {Curve::National, Table(kNationalLookup, kTableLower, kTableUpper)},
    {Curve::Hebei, Table(kNationalLookup, kTableLower, kTableUpper)},
    {Curve::Railway, Table(kNationalLookup, kTableLower, kTableUpper)},
    {Curve::Shandong, WithRangeFactors(0.02216, 2.0492, -0.0204, 0.0, kEpsilon)},
    {Curve::Custom, Table(kCustomLookup, kTableLower, kTableUpper)},
    {Curve::EquationTemplate, {.form = Form::Template, .epsilonOnEveryTemplate = true}},
    {Curve::NationalHigh45, Of(Form::High45)},
    {Curve::NationalHigh55, Of(Form::High55)},
    {Curve::ShandongHigh, PowerOnly(3.7661, 0.7717)},
    {Curve::Qingdao, WithRangeFactors(0.0176, 2.141, -0.0289, 0.0, kEpsilon)},
    {Curve::QingdaoHigh, PowerOnly(2.4, 0.9)},
    {Curve::FujianPebble, Decay(0.007153, 2.3244, -0.2252, 1.4841)},
    {Curve::FujianGravel, Decay(0.013187, 2.189, -0.2433, 1.3241)},
    {Curve::GansuQingyang, P(0.117286, 1.62562, -0.0137)},
    {Curve::Guizhou, Table(kGuizhouLookup, 25.0, 39.2)},
    {Curve::Henan, Table(kHenanLookup, 25.6, 80.0)},
    {Curve::Shanghai, P(0.00548, 2.449, -0.00836)},
    {Curve::WaterTransport, Of(Form::WaterTransport)},
    {Curve::SichuanHigh, {.form = Form::Sichuan, .A = 0.244, .B = 1.5652, .C = -0.02354}},
};

// On this chain the equation template adds epsilon only to template 0, and Custom checks row 0 of
// its table before reading it.
constexpr ChainRow kPumped[] = {
    {Curve::National, P(0.034488, 1.94, -0.0173)},
    {Curve::AnhuiLow, P(0.03622, 1.949, -0.0165)},
    {Curve::AnhuiHigh, Of(Form::AnhuiHigh)},
    {Curve::Custom, {.form = Form::CustomPumped, .lookup = &kCustomPumpedLookup,
                     .lower = kTableLower, .upper = kTableUpper}},
    {Curve::EquationTemplate, {.form = Form::Template, .epsilonOnEveryTemplate = false}},
    {Curve::JiangsuPumped, P(0.40768, 1.26881, -0.01272)},
    {Curve::Shandong, WithRangeFactors(0.01374, 2.19, -0.0153, kEpsilon, 0.0)},
    {Curve::Qingdao, WithRangeFactors(0.0104, 2.2804, -0.0242, kEpsilon, 0.0)},
    {Curve::Beijing, Of(Form::Beijing)},
    {Curve::ZhejiangPebble, Table(kZhejiangPebbleLookup, kTableLower, kTableUpper)},
    {Curve::ZhejiangGravel, P(0.071262, 1.7682, -0.0135)},
    {Curve::FujianPumped, P(0.024408, 2.03222, -0.010737, 0.00001)},
    {Curve::Hebei, Of(Form::Hebei)},
    {Curve::Liaoning, P(0.049642, 1.833555, -0.01794)},
    {Curve::Guizhou, P(0.015833, 2.1893, -0.01)},
    {Curve::Railway, Of(Form::Railway)},
    {Curve::ShaanxiPumped, P(0.080716, 1.70131096, -0.0240119)},
};

// Where the curve editor's earlier computation differs.
constexpr ChainRow kNotPumpedEarlier[] = {
    {Curve::NationalHigh55, Of(Form::High55Unmarked)},
    {Curve::Henan, Table(kHenanEarlierLookup, 29.8, 54.4)},
    {Curve::WaterTransport, Of(Form::WaterUnrounded)},
    {Curve::SichuanHigh, Of(Form::NoFormula)},
};
// These rows are consulted only for Variant::Earlier and before kPumped. JiangsuPumped differs
// only in C, and FujianPumped keeps the default kEpsilon instead of 0.00001.
constexpr ChainRow kPumpedEarlier[] = {
    {Curve::SichuanHigh,
     {.form = Form::SichuanEarlier, .A = 0.244, .B = 1.5652, .C = -0.02354, .base = 1.3241}},
    {Curve::JiangsuPumped, P(0.40768, 1.26881, -0.01273)},
    {Curve::FujianPumped, P(0.024408, 2.03222, -0.010737)},
    {Curve::Railway, Of(Form::RailwayEarlier)},
};

// "北京曲线", pumped, by casting face.
struct FaceLaw {
  Face face;
  Formula formula;
};
// Evaluate takes the first row whose face equals FaceOf of the casting-face text; a face not
// listed gives SettingNotListed. Only the side row adds epsilon.
constexpr FaceLaw kBeijingFaces[] = {
    {Face::Side, P(0.210595, 1.4863, -0.0062)},
    {Face::Bottom, NoEpsilon(0.030685, 1.903, -0.0097)},
    {Face::Top, NoEpsilon(0.462321, 1.2824, -0.0092)},
};

// "河北曲线", pumped, by CastingSideChoice: 0 cast side, 1 cast bottom.
constexpr Formula kHebeiSides[] = {
    P(0.030111, 1.991718, -0.017347),
    P(0.02087, 2.011928, -0.01485),
};

// "水运工程2.207J": factors by depth (1.0 to 5.5 mm, then 6.0 mm and more) and
// by strength range 10–20, 20–30, 30–40, 40–50.
constexpr double kWaterFactors[][4] = {
    {0.95, 0.94, 0.93, 0.92},     {0.925, 0.91, 0.895, 0.88}, {0.90, 0.88, 0.86, 0.84},
    {0.875, 0.85, 0.83, 0.81},    {0.85, 0.82, 0.80, 0.78},   {0.825, 0.785, 0.765, 0.745},
    {0.80, 0.75, 0.73, 0.71},     {0.775, 0.74, 0.705, 0.68}, {0.75, 0.73, 0.68, 0.65},
    {0.725, 0.69, 0.64, 0.615},   {0.70, 0.65, 0.60, 0.58},
};

AreaStrength Value(float f) { return {StrengthOutcome::Value, f}; }
constexpr AreaStrength NoValue(NoStrengthReason reason) {
  return {StrengthOutcome::NoValue, 0.0f, reason};
}

// A linear search that returns the first matching row, or nullptr when the curve is absent.
const Formula* FindFormula(const ChainRow* begin, const ChainRow* end, Curve curve) {
  for (const ChainRow* row = begin; row != end; ++row)
    if (row->curve == curve) return &row->formula;
  return nullptr;
}

// Any chain other than Pumped reads the not-pumped tables. For Earlier, a curve without an
// override falls back: for example, pumped Shandong finds no row in kPumpedEarlier and takes its
// kPumped row.
const Formula* FormulaOf(Curve curve, Chain chain, Variant variant) {
  const bool pumped = chain == Chain::Pumped;
  if (variant == Variant::Earlier) {
    const Formula* earlier =
        pumped ? FindFormula(std::begin(kPumpedEarlier), std::end(kPumpedEarlier), curve)
               : FindFormula(std::begin(kNotPumpedEarlier), std::end(kNotPumpedEarlier), curve);
    if (earlier) return earlier;
  }
  return pumped ? FindFormula(std::begin(kPumped), std::end(kPumped), curve)
                : FindFormula(std::begin(kNotPumped), std::end(kNotPumped), curve);
}

// Matches by address. Any table not named here, the national one among them, gets the national
// index.
const KeyIndex& IndexOf(const TableIndexes& indexes, const ConversionTable* table) {
  if (table == &ZhejiangPebbleConversion) return indexes.zhejiangPebbleConversion;
  if (table == &CustomConversion) return indexes.customConversion;
  if (table == &CustomPumpedConversion) return indexes.customPumpedConversion;
  if (table == &HenanConversion) return indexes.henanConversion;
  if (table == &GuizhouNonPumpedConversion) return indexes.guizhouConversion;
  return indexes.nationalConversion;
}

// tableEmpty records whether the table's index holds no keys; OffTheTable then reports EmptyTable
// together with the table.
struct TableStrength {
  TableReading reading;
  const ConversionTable* table;
  bool tableEmpty;
};

// Reads with the unrounded corrected rebound and the double depth, not the one-decimal R and float
// d that the formulas use.
TableStrength Lookup(const ConversionLookup& lookup, const AreaInputs& in, const TableIndexes& indexes) {
  const KeyIndex& index = IndexOf(indexes, lookup.table);
  return {ReadConversionTable(lookup, index, in.r, in.depth), lookup.table, index.Empty()};
}

// What a reading the table holds no value for gets: 100.0 above the table, 0
// below it; where no row tells the side, the same by the bounds [lower, upper]
// on the unrounded mean r, and between them no strength. A table without rows
// tells nothing, whatever these bounds say. Nullopt for a value of the table,
// which the caller turns into the strength.
std::optional<AreaStrength> OffTheTable(const TableStrength& t, float r, double lower, double upper) {
  switch (t.reading.place) {
    case TablePlace::Inside:
      // An inside value of exactly 100.0 comes back without the epsilon that RangeRule adds to
      // other inside values.
      if (t.reading.v == 100.0f) return Value(100.0f);
      return std::nullopt;
    case TablePlace::Above:
      return Value(100.0f);
    case TablePlace::Below:
      return Value(0.0f);
    case TablePlace::Unplaced:
      break;
  }
  // The emptiness check comes before the bounds, so an empty table never yields 0 or 100.0.
  if (t.tableEmpty)
    return AreaStrength{StrengthOutcome::NoValue, 0.0f, NoStrengthReason::EmptyTable, t.table};
  if (static_cast<double>(r) < lower) return Value(0.0f);
  if (static_cast<double>(r) > upper) return Value(100.0f);
  return NoValue(NoStrengthReason::BeyondTable);
}

// The range rule of the table curves.
AreaStrength RangeRule(const TableStrength& t, float r, double lower, double upper) {
  // Only a value inside the table below 100.0 gets epsilon added.
  if (auto off = OffTheTable(t, r, lower, upper)) return *off;
  return Value(PlusEpsilon(t.reading.v));
}

// term grows from 0 at d = 0 toward 1 as d rises; with base 1.3241 and d = 1 it is 1 − 1/1.3241 ≈
// 0.2448. Epsilon is added in double before the cast, unlike PowerLaw.
float CarbonationDecay(double A, double B, double C, double base, float R, float d) {
  float term = static_cast<float>(1.0 - std::pow(base, -static_cast<double>(d)));
  return static_cast<float>(A * std::pow(static_cast<double>(R), B) *
                                std::pow(10.0, C * static_cast<double>(term)) +
                            kEpsilon);
}

// Reads the global template's parameters and computes on the area's mean rebound and the member's
// carbonation mean, not on R and d.
AreaStrength EquationTemplateStrength(const AreaInputs& in, bool epsilonOnEveryForm) {
  const EquationTemplateSettings& t = EquationTemplate;
  // Zero parameters would give 0.0001 MPa, a strength no template ever gave.
  if (!EquationTemplateIsSet(t)) return NoValue(NoStrengthReason::NoTemplate);
  const float Rm = in.Rm;
  const float dm = in.dm;
  // A·Rm^B in single precision, times a power of ten taken in double.
  auto scaledPower = [&](float exponent) {
    float power = static_cast<float>(std::pow(static_cast<double>(Rm), static_cast<double>(t.fB)));
    float product = t.fA * power;
    return static_cast<float>(static_cast<double>(product) *
                              std::pow(10.0, static_cast<double>(exponent)));
  };
  float f;
  // Templates 0 to 3 are power law, quadratic, exponential and carbonation decay.
  switch (t.nTemplate) {
    case 0:
      // Template 0 adds epsilon on either chain.
      return Value(PlusEpsilon(scaledPower(t.fC * dm)));
    case 1:
      // Here C multiplies Rm², B multiplies Rm and A is the constant term.
      f = t.fC * Rm * Rm + t.fB * Rm + t.fA;
      break;
    case 2: {
      float exponent = t.fB * Rm - t.fC * dm;
      // The base is 2.718281 rather than std::exp, so results differ slightly from a true
      // exponential.
      f = static_cast<float>(static_cast<double>(t.fA) *
                             std::pow(2.718281, static_cast<double>(exponent)));
      break;
    }
    case 3: {
      // D is the base raised to dm; with dm = 0 the term is 0 and the result is A·Rm^B.
      float power = static_cast<float>(std::pow(static_cast<double>(t.fD), static_cast<double>(dm)));
      float term = 1.0f - power;
      f = scaledPower(t.fC * term);
      break;
    }
    default:
      // Any other template number gives no strength.
      return NoValue(NoStrengthReason::SettingNotListed);
  }
  // The not-pumped row passes true and the pumped row false, so templates 1 to 3 add epsilon only
  // when not pumped.
  return Value(epsilonOnEveryForm ? PlusEpsilon(f) : f);
}

// f is the strength before the carbonation factor, and d is the area's depth.
AreaStrength WaterTransportStrength(float f, float d) {
  int depthRow = -1;
  if (d >= 6.0f) {
    depthRow = 10;
  } else {
    float halves = d * 2.0f;  // exact for the listed depths
    // Each half millimetre from 1.0 gets a row: d = 1.0 gives row 0, 2.0 gives row 2 and 5.5 gives
    // row 9.
    if (d >= 1.0f && halves == std::floor(halves)) depthRow = static_cast<int>(halves) - 2;
  }
  if (depthRow >= 0) {
    int range;
    // The upper bounds are exclusive, so f = 20.0 falls in the second range, and f of 50 or more
    // gets BeyondTable.
    if (f > 10.0f && f < 20.0f)
      range = 0;
    else if (f >= 20.0f && f < 30.0f)
      range = 1;
    else if (f >= 30.0f && f < 40.0f)
      range = 2;
    else if (f >= 40.0f && f < 50.0f)
      range = 3;
    else if (f <= 10.0f)
      // No factor is listed down here, but every factor is below 1: the area
      // lies below the curve's range, the stand-in 0 as below any curve.
      return Value(0.0f);
    else
      return NoValue(NoStrengthReason::BeyondTable);
    // For example, f = 25.0 and d = 2.0 give row 2, range 1, so 0.88 × 25.0 = 22.0.
    return Value(static_cast<float>(kWaterFactors[depthRow][range] * static_cast<double>(f)));
  }
  // Below 1.0 mm f passes unchanged whatever its range. A depth of 1.0 or more that is off the
  // half steps, such as 1.2 or 5.7, has no row.
  if (d < 1.0f) return Value(f);
  return NoValue(NoStrengthReason::CarbonationNotListed);
}

// Looks up the national table with the unrounded rebound and the area's depth, then corrects the
// value by the member's carbonation mean dm.
AreaStrength RailwayStrength(const AreaInputs& in, const TableIndexes& indexes, Variant variant) {
  const bool earlier = variant == Variant::Earlier;
  const TableStrength t = Lookup(kNationalLookup, in, indexes);
  // Off-table handling uses the bounds 20–60 for the current variant and 23.8–48 for the earlier
  // one.
  if (auto off = OffTheTable(t, in.r, earlier ? kTableLower : 20.0, earlier ? kTableUpper : 60.0))
    return *off;
  const float v = t.reading.v;
  const double dv = v;
  // The correction falls from 4.5 at 40 MPa to 3.0 at 45 and 0 at 55 (up to
  // 1.0 mm), and from 3.0 at 30 MPa to 0 at 40 (up to 2.0 mm).
  if (in.dm <= 1.0f) {
    // The +4.5 and epsilon are added in double before the value is narrowed.
    if (v <= 40.0f) return Value(static_cast<float>(dv + 4.5 + kEpsilon));
    float falling;
    // For example, v = 42 gives 42 + 4.5 − 0.6 = 45.9; at v = 45 both bands give +3.0.
    if (v <= 45.0f)
      falling = v + (4.5f - 0.3f * (v - 40.0f));
    else if (v <= 55.0f)
      falling = v + (3.0f - 0.3f * (v - 45.0f));
    else
      return Value(PlusEpsilon(v));
    // Only the earlier variant adds epsilon on the falling bands.
    return Value(earlier ? PlusEpsilon(falling) : falling);
  }
  // For example, v = 35 gives 35 + 3.0 − 1.5 = 36.5, plus epsilon.
  if (in.dm <= 2.0f) {
    if (v <= 30.0f) return Value(static_cast<float>(dv + 3.0 + kEpsilon));
    if (v <= 40.0f) return Value(static_cast<float>(dv + 3.0 - 0.3 * (dv - 30.0) + kEpsilon));
  }
  // Reached for dm above 2.0 mm, or for v above 40 with dm in (1.0, 2.0].
  return Value(PlusEpsilon(v));
}

// Formulas use the one-decimal rebound R and the float depth d; table lookups use the unrounded
// values.
AreaStrength Evaluate(const Formula& formula, const AreaInputs& in, const TableIndexes& indexes,
                      Variant variant) {
  const float R = in.R;
  const float d = in.d;
  switch (formula.form) {
    case Form::PowerLaw:
      return Value(PowerLaw(formula.A, formula.B, formula.C, R, d, formula.epsilon));
    case Form::RangeFactors: {
      float f = ShandongRangeFactors(PowerLaw(formula.A, formula.B, formula.C, R, d, formula.epsilon));
      return Value(PlusEpsilon(f, formula.epsilonAfter));
    }
    case Form::PowerOnly: {
      float power = static_cast<float>(formula.A * std::pow(static_cast<double>(R), formula.B));
      return Value(PlusEpsilon(power));
    }
    case Form::CarbonationDecay:
      return Value(CarbonationDecay(formula.A, formula.B, formula.C, formula.base, R, d));
    case Form::High45: {
      const double x = R;
      return Value(static_cast<float>(0.0079 * x * x + 0.75 * x - 7.83 + kEpsilon));
    }
    case Form::High55:
    case Form::High55Unmarked: {
      float f = static_cast<float>(2.51246 * std::pow(static_cast<double>(R), 0.889) + kEpsilon);
      if (formula.form == Form::High55) {
        // The marks replace strengths below 60.2 with 0 and those above 79.9 with 120.0.
        if (static_cast<double>(f) < 60.2) return Value(0.0f);
        if (static_cast<double>(f) > 79.9) return Value(120.0f);
      }
      return Value(f);
    }
    case Form::AnhuiHigh:
      return Value(static_cast<float>(
          32.4922 * std::exp(0.021 * static_cast<double>(R) - 0.051 * static_cast<double>(d)) +
          kEpsilon));
    case Form::Template:
      return EquationTemplateStrength(in, formula.epsilonOnEveryTemplate);
    case Form::WaterTransport:
    case Form::WaterUnrounded: {
      float f0 = static_cast<float>(0.02497 * std::pow(static_cast<double>(R), 2.016) + kEpsilon);
      // The current form rounds the strength to one decimal before the depth factor; the earlier
      // form does not.
      return WaterTransportStrength(formula.form == Form::WaterTransport ? OneDecimal(f0) : f0, d);
    }
    case Form::Sichuan:
      // Beyond 2.0 mm this returns its own outcome instead of a value.
      if (static_cast<double>(d) > 2.0)
        return {StrengthOutcome::CarbonationAboveTwo, 0.0f, NoStrengthReason::CarbonationAboveTwo};
      return Value(PowerLaw(formula.A, formula.B, formula.C, R, d, kEpsilon));
    case Form::SichuanEarlier:
      if (static_cast<double>(d) > 2.0)
        return Value(CarbonationDecay(formula.A, formula.B, formula.C, formula.base, R, d));
      return Value(PowerLaw(formula.A, formula.B, formula.C, R, d, kEpsilon));
    case Form::Lookup:
      return RangeRule(Lookup(*formula.lookup, in, indexes), in.r, formula.lower, formula.upper);
    case Form::CustomPumped:
      // The editor fills the table from its row 0 on: without it no area has a strength.
      if ((*formula.lookup->table)[0].fStrength[0] == 0.0f)
        return {StrengthOutcome::NoValue, 0.0f, NoStrengthReason::EmptyTable, formula.lookup->table};
      return RangeRule(Lookup(*formula.lookup, in, indexes), in.r, formula.lower, formula.upper);
    case Form::Beijing: {
      // The nested call evaluates a power-law row, so the recursion ends there.
      const Face face = FaceOf(*in.face);
      for (const FaceLaw& law : kBeijingFaces)
        if (law.face == face) return Evaluate(law.formula, in, indexes, variant);
      return NoValue(NoStrengthReason::SettingNotListed);
    }
    case Form::Hebei:
      // Any CastingSideChoice other than 0 or 1 gives no strength.
      if (CastingSideChoice == 0 || CastingSideChoice == 1)
        return Evaluate(kHebeiSides[CastingSideChoice], in, indexes, variant);
      return NoValue(NoStrengthReason::SettingNotListed);
    case Form::Railway:
      return RailwayStrength(in, indexes, Variant::Current);
    case Form::RailwayEarlier:
      return RailwayStrength(in, indexes, Variant::Earlier);
    case Form::NoFormula:
      return NoValue(NoStrengthReason::NoFormula);
  }
  // Reached only by a form value outside the enumerators.
  return NoValue(NoStrengthReason::NoFormula);
}

}  // namespace

// When the chain is known and lists the curve, its formula decides. Otherwise the reason separates
// a curve that no chain lists from one whose chain lacks it.
AreaStrength StrengthOfArea(Curve curve, Chain chain, Variant variant, const AreaInputs& in,
                            const TableIndexes& indexes) {
  if (chain != Chain::None) {
    if (const Formula* formula = FormulaOf(curve, chain, variant)) return Evaluate(*formula, in, indexes, variant);
  }
  // A name neither chain lists has no strengths at all, whatever the codes.
  if (!FormulaOf(curve, Chain::NotPumped, variant) && !FormulaOf(curve, Chain::Pumped, variant))
    return NoValue(NoStrengthReason::NotACurve);
  // Reached when the chain is None, or when only the other chain lists the curve: for example,
  // pumped Shanghai, or not-pumped Beijing.
  return NoValue(NoStrengthReason::NoFormula);
}
