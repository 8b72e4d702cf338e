#pragma once
// The five settings of the curve editor in one table: the run's value each
// names, the line that begins its section in a project's companion, and how
// the editor lays out the four custom tables. Where each setting came from,
// the companion's sections and the editor all go by this table.
#include <array>
#include <variant>

#include "tables/StandardTables.h"

enum class CurveSetting : unsigned char { Template, Conversion, PumpedConversion, Angle, Surface };
constexpr int kCurveSettingCount = 5;

inline constexpr int kCurveTableMaxColumns = 14;

// How the editor shows a custom table, copied from its national table. The
// template has no table type.
struct CurveTableLayout {
  const char* tableType = nullptr;    // the item of the selection dialog, kept as the choice
  const char* tableTypeEn = nullptr;  // the same item in English
  int rows = 0;                       // rows copied from the national table
  int columnCount = 0;
  const char* headings[kCurveTableMaxColumns] = {};
  int keyWidth = 0;    // pixels of column 0
  int valueWidth = 0;  // pixels of every other column
};

// A value of the run: the template, or one of the table shapes.
using CurveSettingValue =
    std::variant<EquationTemplateSettings*, ConversionTable*, AngleCorrectionTable*, SurfaceCorrectionTable*>;

struct CurveSettingEntry {
  CurveSetting setting;
  CurveSettingValue value;     // what the run holds
  CurveSettingValue national;  // where the editor's list starts; the template has none (null)
  const char* section;         // the companion's line that begins its section
  CurveTableLayout layout;
};

extern const std::array<CurveSettingEntry, kCurveSettingCount> kCurveSettings;

// The template's parts, each set on its own in the editor: the form chosen
// in its combo box, the parameters typed into their boxes.
enum class TemplatePart : unsigned char { Form, A, B, C, D };
constexpr int kTemplatePartCount = 5;

struct TemplateParameter {
  TemplatePart part;
  float EquationTemplateSettings::*field;
};
// In the order of the editor's boxes A, B, C, D.
inline constexpr TemplateParameter kTemplateParameters[] = {
    {TemplatePart::A, &EquationTemplateSettings::fA},
    {TemplatePart::B, &EquationTemplateSettings::fB},
    {TemplatePart::C, &EquationTemplateSettings::fC},
    {TemplatePart::D, &EquationTemplateSettings::fD},
};

// Whether a template form computes with the parameter: every form with A, B
// and C, only the fourth ("福建卵石") with D.
constexpr bool TemplateFormUses(int form, TemplatePart parameter) {
  return parameter != TemplatePart::D || form == 3;
}

const CurveSettingEntry& CurveSettingEntryOf(CurveSetting setting);

// A row that holds nothing: key and values all empty or zero, as the program
// starts.
bool RowHoldsNothing(const ConversionRow& row);
bool RowHoldsNothing(const AngleCorrectionRow& row);
bool RowHoldsNothing(const SurfaceCorrectionRow& row);
