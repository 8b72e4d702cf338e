#pragma once
// The standard tables the computation converts and corrects with, filled at
// start-up from the table files beside the program or by the curve editor.
// Rows stay in file order; a row is empty while its key is empty (conversion
// rows) or zero (all other rows).
#include <array>
#include <string>

constexpr int kConversionColumns = 17;
constexpr int kAngleColumns = 13;

struct ConversionRow {
  std::string strKey;  // mean rebound as "%.1f"
  // Standard layout: element k is carbonation k·0.5 mm (k = 0..12).
  // Guizhou layout: element 2 up to 1.0 mm, 3..12 1.5..6.0 mm, 13..16 7..10 mm.
  float fStrength[kConversionColumns] = {};
};

// Angle elements: upward 90, 75, 60, 45, 30, 15 (0..5); downward 15, 30, 45,
// 60, 75, 90 (6..11); horizontal (12, custom table only).
struct AngleCorrectionRow {
  int nKey = 0;
  float fCorrection[kAngleColumns] = {};
};

struct SurfaceCorrectionRow {
  int nKey = 0;
  float fTop = 0;     // "01"
  float fBottom = 0;  // "02"
  float fSide = 0;    // "00", custom table only
};

struct LimitFactorRow {
  int nAreas = 0;
  float fUpper = 0;
  float fLower = 0;
};

struct GrubbsRow {
  int nAreas = 0;
  float fStraggler = 0;
  float fOutlier = 0;
};

constexpr int kTableRows = 300;
constexpr int kGuizhouSurfaceRows = 10;
constexpr int kGrubbsRows = 100;

using ConversionTable = std::array<ConversionRow, kTableRows>;
using AngleCorrectionTable = std::array<AngleCorrectionRow, kTableRows>;
using SurfaceCorrectionTable = std::array<SurfaceCorrectionRow, kTableRows>;
using GuizhouSurfaceCorrectionTable = std::array<SurfaceCorrectionRow, kGuizhouSurfaceRows>;

extern ConversionTable NationalConversion;
extern ConversionTable NationalPumpedConversion;
extern ConversionTable CustomConversion;
extern ConversionTable CustomPumpedConversion;
extern ConversionTable BeijingConversion;
extern ConversionTable ShandongConversion;
extern ConversionTable LiaoningPumpedConversion;
extern ConversionTable ZhejiangPebbleConversion;
extern ConversionTable GuizhouNonPumpedConversion;
extern ConversionTable HenanConversion;

extern AngleCorrectionTable NationalAngleCorrection;
extern AngleCorrectionTable ShandongAngleCorrection;
extern AngleCorrectionTable FujianAngleCorrection;
extern AngleCorrectionTable GuizhouAngleCorrection;
extern AngleCorrectionTable CustomAngleCorrection;

extern SurfaceCorrectionTable NationalSurfaceCorrection;
extern SurfaceCorrectionTable ShandongPumpedSurfaceCorrection;
extern GuizhouSurfaceCorrectionTable GuizhouSurfaceCorrection;
extern SurfaceCorrectionTable CustomSurfaceCorrection;

extern std::array<LimitFactorRow, kTableRows> LimitFactorTable;
extern std::array<GrubbsRow, kGrubbsRows> GrubbsTable;

// The four tables of the user-edited curve "专业曲线". Only the curve editor
// fills them; they live for the run only. Each counts as present by its row 0.
struct CustomCurveTableSet {
  ConversionTable& conversion;
  ConversionTable& pumpedConversion;
  AngleCorrectionTable& angleCorrection;
  SurfaceCorrectionTable& surfaceCorrection;
};
extern const CustomCurveTableSet CustomCurveTables;

// The settings of the curve "方程模板"; live for the run only.
struct EquationTemplateSettings {
  int nTemplate = 0;  // 0..3; -1 when the editor's combo box had no selection
  float fA = 0, fB = 0, fC = 0, fD = 0;
};
extern EquationTemplateSettings EquationTemplate;
// Parameters all 0 are no template: never set in this run, none restored with
// a project. Such a template gives no strength.
inline bool EquationTemplateIsSet(const EquationTemplateSettings& t) {
  return t.fA != 0.0f || t.fB != 0.0f || t.fC != 0.0f || t.fD != 0.0f;
}

// Casting position of the curve "河北曲线": 0 浇筑侧面, 1 浇筑底面.
extern int CastingSideChoice;

constexpr int kCurveCount = 30;
// The strength-curve names in the order of the form's curve combo box.
extern const std::array<const char*, kCurveCount> CurveNames;

// Empties every table; no curve setting is set any more (tests).
void ResetStandardTables();
