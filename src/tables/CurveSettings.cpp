/*
 * Fills the table of the five curve settings. For each it gives the run value the editor changes,
 * the national table the editor starts from, the companion section line and the custom-table
 * layout. It also provides the lookup by setting and the per-row emptiness tests that origin
 * restoring uses.
 */
#include "tables/CurveSettings.h"

#include <algorithm>

namespace {

constexpr CurveTableLayout kConversionLayout(const char* tableType, const char* tableTypeEn, int rows) {
  return {tableType, tableTypeEn, rows, 14,
          {"Rm", "0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", ">=6.0"},
          50, 50};
}

}  // namespace

// constinit forces compile-time initialisation, so other files' static initialisers can read the
// table. The template's national value is a typed null, so the variant holds the
// EquationTemplateSettings* alternative.
constinit const std::array<CurveSettingEntry, kCurveSettingCount> kCurveSettings{{
    {CurveSetting::Template, &EquationTemplate, static_cast<EquationTemplateSettings*>(nullptr),
     "[EQUATION-TEMPLATE]", {}},
    {CurveSetting::Conversion, &CustomConversion, &NationalConversion, "[CUSTOM-CONVERSION]",
     kConversionLayout("测区混凝土强度换算表", "Concrete strength conversion table", 201)},
    {CurveSetting::PumpedConversion, &CustomPumpedConversion, &NationalPumpedConversion,
     "[CUSTOM-PUMPED-CONVERSION]",
     kConversionLayout("泵送混凝土强度换算表", "Pumping concrete strength conversion table", 172)},
    {CurveSetting::Angle, &CustomAngleCorrection, &NationalAngleCorrection, "[CUSTOM-ANGLE-CORRECTION]",
     {"角度修正表", "Angle correction table", 31, 10,
      {"Rm", "90°", "60°", "45°", "30°", "-30°", "-45°", "-60°", "-90°", "水平0°"}, 50, 70}},
    {CurveSetting::Surface, &CustomSurfaceCorrection, &NationalSurfaceCorrection, "[CUSTOM-SURFACE-CORRECTION]",
     {"测试面修正表", "Test surfaceCorrection table ", 31, 4, {"Rm", "表面修正值", "底面修正值", "侧面修正值"},
      50, 150}},
}};

// A linear search over the five entries. For a value outside the enum it falls back to the
// template's entry.
const CurveSettingEntry& CurveSettingEntryOf(CurveSetting setting) {
  for (const CurveSettingEntry& entry : kCurveSettings)
    if (entry.setting == setting) return entry;
  // Every setting has its entry; the first stands for a value outside the enum.
  return kCurveSettings.front();
}

// Example: an empty key with all 17 strengths at 0 holds nothing. The key "20.0" with zero
// strengths still holds something.
bool RowHoldsNothing(const ConversionRow& row) {
  return row.strKey.empty() && std::all_of(std::begin(row.fStrength), std::end(row.fStrength),
                                           [](float v) { return v == 0.0f; });
}

bool RowHoldsNothing(const AngleCorrectionRow& row) {
  return row.nKey == 0 && std::all_of(std::begin(row.fCorrection), std::end(row.fCorrection),
                                      [](float v) { return v == 0.0f; });
}

bool RowHoldsNothing(const SurfaceCorrectionRow& row) {
  return row.nKey == 0 && row.fTop == 0.0f && row.fBottom == 0.0f && row.fSide == 0.0f;
}
