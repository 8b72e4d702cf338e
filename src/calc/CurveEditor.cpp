#include "calc/CurveEditor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "calc/TextNumbers.h"
#include "platform/Format.h"
#include "tables/CurveSettingOrigins.h"
#include "tables/StandardTables.h"

using platform::Sprintf;

const std::array<CurveTableLayout, 4> kCurveTableLayouts{{
    {"测区混凝土强度换算表", "Concrete strength conversion table", CurveTableKind::Conversion, 201, 14,
     {"Rm", "0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5",
      ">=6.0"},
     50, 50},
    {"泵送混凝土强度换算表", "Pumping concrete strength conversion table",
     CurveTableKind::PumpedConversion, 172, 14,
     {"Rm", "0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5",
      ">=6.0"},
     50, 50},
    {"角度修正表", "Angle correction table", CurveTableKind::Angle, 31, 10,
     {"Rm", "90°", "60°", "45°", "30°", "-30°", "-45°", "-60°", "-90°", "水平0°"}, 50, 70},
    {"测试面修正表", "Test surfaceCorrection table ", CurveTableKind::Surface, 31, 4,
     {"Rm", "表面修正值", "底面修正值", "侧面修正值"}, 50, 150},
}};

namespace {

// Columns 1 to 8 of the angle table: upward 90, 60, 45, 30 and downward 30,
// 45, 60, 90 degrees; column 9 is the horizontal value. 75 and 15 degrees
// have no column.
constexpr int kAngleColumnElements[] = {0, 2, 3, 4, 7, 8, 9, 11, 12};

constexpr int kConversionValueColumns = 13;

// The lookup finds a conversion row only by the "%.1f" text of a mean rebound.
std::string ConversionKey(const std::string& text) {
  if (auto value = TypedDecimal(text)) return Sprintf("%.1f", *value);
  return text;
}

// Angle and surface keys are whole rebound values: 50.2 is row 50.
int WholeKey(const std::string& text) {
  const double value = TypedCellValue(text);
  return std::fabs(value) < 2147483647.0 ? static_cast<int>(value) : 0;
}

float CellFloat(const std::vector<std::string>& row, int column) {
  if (column >= static_cast<int>(row.size())) return 0;
  const double value = TypedCellValue(row[column]);
  return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

const std::string& Cell(const std::vector<std::string>& row, int column) {
  static const std::string empty;
  return column < static_cast<int>(row.size()) ? row[column] : empty;
}

ConversionTable& ConversionTableOf(CurveTableKind kind) {
  return kind == CurveTableKind::PumpedConversion ? CustomCurveTables.pumpedConversion
                                                  : CustomCurveTables.conversion;
}

const ConversionTable& NationalConversionOf(CurveTableKind kind) {
  return kind == CurveTableKind::PumpedConversion ? NationalPumpedConversion : NationalConversion;
}

CurveSetting EditedSetting(CurveTableKind kind) {
  constexpr CurveSetting kSettings[] = {CurveSetting::Conversion, CurveSetting::PumpedConversion,
                                        CurveSetting::Angle, CurveSetting::Surface};
  return kSettings[static_cast<int>(kind)];
}

void SetMemberCurve(const char* curve) {
  const int i = State().m_nCurMember;
  if (i >= 0 && i < MemberCount()) MemberInfo[i].strCurve = curve;
}

// The request shown instead of giving the current member a custom curve whose
// conversion table is still empty: the member would get no strength at all.
const BilingualMessage* EmptyCustomTableRequest() {
  const int i = State().m_nCurMember;
  if (i < 0 || i >= MemberCount()) return nullptr;
  const bool pumped = MemberRaw[i].strPumped == "01";
  const ConversionTable& table =
      pumped ? CustomCurveTables.pumpedConversion : CustomCurveTables.conversion;
  if (table[0].fStrength[0] != 0) return nullptr;
  return pumped ? &msg::kEditCustomPumpedTable : &msg::kCurveEditorEditCustomTable;
}

}  // namespace

const CurveTableLayout* CurveTableLayoutOf(const std::string& tableType) {
  for (const CurveTableLayout& layout : kCurveTableLayouts)
    if (tableType == layout.tableType || tableType == layout.tableTypeEn) return &layout;
  return nullptr;
}

std::string CanonicalTableType(const std::string& text) {
  const CurveTableLayout* layout = CurveTableLayoutOf(text);
  return layout ? layout->tableType : text;
}

std::string CanonicalTemplate(const std::string& text) {
  return text == kCurveTemplateEn ? kCurveTemplate : text;
}

CurveTableRows NationalTableRows(const CurveTableLayout& layout) {
  CurveTableRows rows;
  rows.reserve(layout.rows);
  for (int r = 0; r < layout.rows; ++r) {
    std::vector<std::string> row;
    switch (layout.kind) {
      case CurveTableKind::Conversion:
      case CurveTableKind::PumpedConversion: {
        const ConversionRow& source = NationalConversionOf(layout.kind)[r];
        row.push_back(source.strKey);
        for (int c = 0; c < kConversionValueColumns; ++c)
          row.push_back(Sprintf("%.1f", source.fStrength[c]));
        break;
      }
      case CurveTableKind::Angle: {
        const AngleCorrectionRow& source = NationalAngleCorrection[r];
        row.push_back(Sprintf("%d", source.nKey));
        for (int c = 0; c < 8; ++c)
          row.push_back(Sprintf("%.1f", source.fCorrection[kAngleColumnElements[c]]));
        row.push_back("0.0");
        break;
      }
      case CurveTableKind::Surface: {
        const SurfaceCorrectionRow& source = NationalSurfaceCorrection[r];
        row.push_back(Sprintf("%d", source.nKey));
        row.push_back(Sprintf("%.1f", source.fTop));
        row.push_back(Sprintf("%.1f", source.fBottom));
        row.push_back("0.0");
        break;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

double TypedCellValue(const std::string& text) { return TypedDecimal(text).value_or(0.0); }

std::string NextTableKey(const std::string* lastKey) {
  const double last = lastKey ? TypedCellValue(*lastKey) : 0.0;
  const float key = static_cast<float>(last + 0.2);
  return std::isfinite(key) ? Sprintf("%.1f", key) : "0.2";
}

void SaveRowsToCustomCurve(const CurveTableLayout& layout, const CurveTableRows& rows) {
  const int count = std::min<int>(rows.size(), kCurveTableMaxRows);
  if (count > 0) MarkEditedInThisRun(EditedSetting(layout.kind));
  for (int r = 0; r < count; ++r) {
    const std::vector<std::string>& row = rows[r];
    switch (layout.kind) {
      case CurveTableKind::Conversion:
      case CurveTableKind::PumpedConversion: {
        ConversionRow& target = ConversionTableOf(layout.kind)[r];
        target.strKey = ConversionKey(Cell(row, 0));
        for (int c = 0; c < kConversionValueColumns; ++c) target.fStrength[c] = CellFloat(row, c + 1);
        break;
      }
      case CurveTableKind::Angle: {
        AngleCorrectionRow& target = CustomCurveTables.angleCorrection[r];
        target.nKey = WholeKey(Cell(row, 0));
        for (int c = 0; c < 9; ++c) target.fCorrection[kAngleColumnElements[c]] = CellFloat(row, c + 1);
        break;
      }
      case CurveTableKind::Surface: {
        SurfaceCorrectionRow& target = CustomCurveTables.surfaceCorrection[r];
        target.nKey = WholeKey(Cell(row, 0));
        target.fTop = CellFloat(row, 1);
        target.fBottom = CellFloat(row, 2);
        target.fSide = CellFloat(row, 3);
        break;
      }
    }
  }
}

CurveTableEditor::CurveTableEditor(std::string tableType, std::string templateText)
    : tableType_(std::move(tableType)), template_(std::move(templateText)) {
  if (template_ == kCurveTemplate) layout_ = CurveTableLayoutOf(tableType_);
  if (layout_) rows_ = NationalTableRows(*layout_);
}

void CurveTableEditor::SaveToCustomCurve() {
  if (layout_) SaveRowsToCustomCurve(*layout_, rows_);
  saved_ = true;
}

bool CurveTableEditor::AddTableRow() {
  if (!layout_ || static_cast<int>(rows_.size()) >= kCurveTableMaxRows) return false;
  std::vector<std::string> row(layout_->columnCount);
  row[0] = NextTableKey(rows_.empty() ? nullptr : &rows_.back()[0]);
  rows_.push_back(std::move(row));
  return true;
}

void CurveTableEditor::ClearTable() { rows_.clear(); }

void CurveTableEditor::EndCellEdit(int row, int column, const std::string& text) {
  edited_ = true;
  if (text.empty() || row < 0 || row >= static_cast<int>(rows_.size())) return;
  std::vector<std::string>& cells = rows_[row];
  if (column < 0 || column >= static_cast<int>(cells.size()) || cells[column] == text) return;
  cells[column] = text;
  // The saved rows no longer hold this value: OK asks again.
  saved_ = false;
}

CurveTableEditor::OkResult CurveTableEditor::OnOK(const std::array<std::string, 4>& parameterTexts) {
  if (tableType_.empty() && template_.empty()) {
    float* parameters[] = {&EquationTemplate.fA, &EquationTemplate.fB, &EquationTemplate.fC,
                           &EquationTemplate.fD};
    for (int p = 0; p < 4; ++p) {
      if (parameterTexts[p].empty()) continue;
      MarkEditedInThisRun(CurveSetting::Template);
      const double value = TypedCellValue(parameterTexts[p]);
      *parameters[p] = std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
    }
    SetMemberCurve("方程模板");
    return OkResult::Applied;
  }
  bool giveCustomCurve = true;
  if (edited_ && !saved_) {
    if (ShowMessage(msg::kCurveEditorSaveQuestion, platform::MB_YESNO) == platform::IDYES)
      SaveToCustomCurve();
    else
      giveCustomCurve = false;
  }
  if (giveCustomCurve) {
    if (const BilingualMessage* request = EmptyCustomTableRequest()) {
      ShowMessage(*request);
      return OkResult::StaysOpen;
    }
    SetMemberCurve("专业曲线");
  }
  return OkResult::Applied;
}
