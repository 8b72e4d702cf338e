/*
 * Turns the national tables into the editor's text rows, writes edited rows back into the custom
 * tables, and settles what the editor's OK gives the current member. Each table entry holds a
 * variant of pointers, and std::visit reaches the right RowTexts and WriteRow overloads through
 * AppendRows and WriteRows. A CurveTableEditor keeps its own rows with two flags: EndCellEdit sets
 * edited_ and clears saved_, and SaveToCustomCurve sets saved_. OnOK reads these flags to decide
 * whether to ask about saving first.
 */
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

namespace {

// Columns 1 to 8 of the angle table: upward 90, 60, 45, 30 and downward 30,
// 45, 60, 90 degrees; column 9 is the horizontal value. 75 and 15 degrees
// have no column.
constexpr int kAngleColumnElements[] = {0, 2, 3, 4, 7, 8, 9, 11, 12};

// Only columns 0 to 12 of a conversion row are shown and written; any later elements of the row
// keep what they held.
constexpr int kConversionValueColumns = 13;

// The lookup finds a conversion row only by the "%.1f" text of a mean rebound.
std::string ConversionKey(const std::string& text) {
  // A plain number is reformatted so the lookup can match it, e.g. "30" becomes "30.0"; text that
  // is no number is stored as typed.
  if (auto value = TypedDecimal(text)) return Sprintf("%.1f", *value);
  return text;
}

// Angle and surface keys are whole rebound values: 50.2 is row 50.
int WholeKey(const std::string& text) {
  const double value = TypedCellValue(text);
  // Values outside the int range give 0, since casting them would be undefined; inside it the
  // value is truncated toward zero, so -3.7 gives -3.
  return std::fabs(value) < 2147483647.0 ? static_cast<int>(value) : 0;
}

float CellFloat(const std::vector<std::string>& row, int column) {
  // A row shorter than the layout reads 0 for its missing cells, and so does a value too large for
  // a float.
  if (column >= static_cast<int>(row.size())) return 0;
  const double value = TypedCellValue(row[column]);
  return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

const std::string& Cell(const std::vector<std::string>& row, int column) {
  // The static empty string keeps the returned reference valid after the call.
  static const std::string empty;
  return column < static_cast<int>(row.size()) ? row[column] : empty;
}

// One row of a national table as the editor's list shows it.
std::vector<std::string> RowTexts(const ConversionRow& source) {
  std::vector<std::string> row{source.strKey};
  for (int c = 0; c < kConversionValueColumns; ++c) row.push_back(Sprintf("%.1f", source.fStrength[c]));
  return row;
}
std::vector<std::string> RowTexts(const AngleCorrectionRow& source) {
  std::vector<std::string> row{Sprintf("%d", source.nKey)};
  // The ninth listed element is shown as "0.0" rather than read, yet WriteRow stores cell 9 into
  // it.
  for (int c = 0; c < 8; ++c) row.push_back(Sprintf("%.1f", source.fCorrection[kAngleColumnElements[c]]));
  row.push_back("0.0");
  return row;
}
std::vector<std::string> RowTexts(const SurfaceCorrectionRow& source) {
  // The side value is shown as "0.0", while WriteRow reads it from column 3.
  return {Sprintf("%d", source.nKey), Sprintf("%.1f", source.fTop), Sprintf("%.1f", source.fBottom), "0.0"};
}

// One row of the list into a custom table.
void WriteRow(const std::vector<std::string>& row, ConversionRow& target) {
  target.strKey = ConversionKey(Cell(row, 0));
  for (int c = 0; c < kConversionValueColumns; ++c) target.fStrength[c] = CellFloat(row, c + 1);
}
void WriteRow(const std::vector<std::string>& row, AngleCorrectionRow& target) {
  target.nKey = WholeKey(Cell(row, 0));
  for (int c = 0; c < 9; ++c) target.fCorrection[kAngleColumnElements[c]] = CellFloat(row, c + 1);
}
void WriteRow(const std::vector<std::string>& row, SurfaceCorrectionRow& target) {
  target.nKey = WholeKey(Cell(row, 0));
  target.fTop = CellFloat(row, 1);
  target.fBottom = CellFloat(row, 2);
  target.fSide = CellFloat(row, 3);
}

// The template is no table: no rows to show or write.
void AppendRows(const EquationTemplateSettings*, int, CurveTableRows&) {}
template <class Table>
void AppendRows(const Table* source, int count, CurveTableRows& rows) {
  for (int r = 0; r < count; ++r) rows.push_back(RowTexts((*source)[r]));
}

// Returning 0 means nothing is marked as written for the template.
int WriteRows(const CurveTableRows&, EquationTemplateSettings*) { return 0; }
template <class Table>
int WriteRows(const CurveTableRows& rows, Table* target) {
  // Rows past the cap are dropped, and target rows past count keep their old values.
  const int count = std::min<int>(rows.size(), kCurveTableMaxRows);
  for (int r = 0; r < count; ++r) WriteRow(rows[r], (*target)[r]);
  return count;
}

void SetMemberCurve(const char* curve) {
  const int i = State().m_nCurMember;
  // With no valid current member, nothing changes.
  if (i >= 0 && i < MemberCount()) MemberInfo[i].strCurve = curve;
}

// The request shown instead of giving the current member a custom curve whose
// conversion table is still empty: the member would get no strength at all.
const BilingualMessage* EmptyCustomTableRequest() {
  const int i = State().m_nCurMember;
  if (i < 0 || i >= MemberCount()) return nullptr;
  // The pumped code "01" picks the pumped table. A table counts as empty when its first row's
  // first value is 0.
  const bool pumped = MemberRaw[i].strPumped == "01";
  const ConversionTable& table =
      pumped ? CustomCurveTables.pumpedConversion : CustomCurveTables.conversion;
  if (table[0].fStrength[0] != 0) return nullptr;
  return pumped ? &msg::kEditCustomPumpedTable : &msg::kCurveEditorEditCustomTable;
}

}  // namespace

const CurveSettingEntry* CustomTableOf(const std::string& tableType) {
  for (const CurveSettingEntry& entry : kCurveSettings) {
    const CurveTableLayout& layout = entry.layout;
    // Entries without a table type are skipped. Either language's text matches the entry.
    if (layout.tableType && (tableType == layout.tableType || tableType == layout.tableTypeEn)) return &entry;
  }
  return nullptr;
}

std::string CanonicalTableType(const std::string& text) {
  const CurveSettingEntry* table = CustomTableOf(text);
  return table ? table->layout.tableType : text;
}

std::string CanonicalTemplate(const std::string& text) {
  return text == kCurveTemplateEn ? kCurveTemplate : text;
}

CurveTableRows NationalTableRows(const CurveSettingEntry& table) {
  CurveTableRows rows;
  rows.reserve(table.layout.rows);
  std::visit([&](const auto* source) { AppendRows(source, table.layout.rows, rows); }, table.national);
  return rows;
}

double TypedCellValue(const std::string& text) { return TypedDecimal(text).value_or(0.0); }

std::string NextTableKey(const std::string* lastKey) {
  // For example, "30.0" gives 30.2, rounded to float and printed as "30.2". A sum that overflows
  // float gives the "0.2" fallback.
  const double last = lastKey ? TypedCellValue(*lastKey) : 0.0;
  const float key = static_cast<float>(last + 0.2);
  return std::isfinite(key) ? Sprintf("%.1f", key) : "0.2";
}

void SaveRowsToCustomCurve(const CurveSettingEntry& table, const CurveTableRows& rows) {
  const int written = std::visit([&](auto* target) { return WriteRows(rows, target); }, table.value);
  // The number of rows written is recorded for the setting, not the number of rows in the list.
  MarkRowsWrittenInThisRun(table.setting, written);
}

void ChooseTemplateForm(int index) {
  // -1 would leave every member of the template without a strength.
  if (index < 0) return;
  EquationTemplate.nTemplate = index;
  MarkTemplatePartTyped(TemplatePart::Form);
}

CurveTableEditor::CurveTableEditor(std::string tableType, std::string templateText)
    : tableType_(std::move(tableType)), template_(std::move(templateText)) {
  // Only the Chinese template text opens a table, so the English text must pass through
  // CanonicalTemplate first.
  if (template_ == kCurveTemplate) table_ = CustomTableOf(tableType_);
  if (table_) rows_ = NationalTableRows(*table_);
}

void CurveTableEditor::SaveToCustomCurve() {
  if (table_) SaveRowsToCustomCurve(*table_, rows_);
  // saved_ becomes true even when there is no table, so OK will not ask again.
  saved_ = true;
}

bool CurveTableEditor::AddTableRow() {
  if (!table_ || static_cast<int>(rows_.size()) >= kCurveTableMaxRows) return false;
  std::vector<std::string> row(table_->layout.columnCount);
  row[0] = NextTableKey(rows_.empty() ? nullptr : &rows_.back()[0]);
  rows_.push_back(std::move(row));
  return true;
}

void CurveTableEditor::ClearTable() { rows_.clear(); }

void CurveTableEditor::EndCellEdit(int row, int column, const std::string& text) {
  edited_ = true;
  // edited_ is set before the checks, so an ignored or unchanged edit still makes OK ask about
  // saving.
  if (text.empty() || row < 0 || row >= static_cast<int>(rows_.size())) return;
  std::vector<std::string>& cells = rows_[row];
  if (column < 0 || column >= static_cast<int>(cells.size()) || cells[column] == text) return;
  cells[column] = text;
  // The saved rows no longer hold this value: OK asks again.
  saved_ = false;
}

CurveTableEditor::OkResult CurveTableEditor::OnOK(const std::array<std::string, 4>& parameterTexts) {
  // With no table type and no template, the editor is taken as the parameter form. Each non-empty
  // box is written through its field pointer, and values beyond float range become 0.
  if (tableType_.empty() && template_.empty()) {
    for (int p = 0; p < 4; ++p) {
      if (parameterTexts[p].empty()) continue;
      const TemplateParameter& parameter = kTemplateParameters[p];
      const double value = TypedCellValue(parameterTexts[p]);
      EquationTemplate.*parameter.field = std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
      MarkTemplatePartTyped(parameter.part);
    }
    SetMemberCurve("方程模板");
    return OkResult::Applied;
  }
  bool giveCustomCurve = true;
  // If the save is declined, the member keeps its curve and OK still reports Applied.
  if (edited_ && !saved_) {
    if (ShowMessage(msg::kCurveEditorSaveQuestion, platform::MB_YESNO) == platform::IDYES)
      SaveToCustomCurve();
    else
      giveCustomCurve = false;
  }
  if (giveCustomCurve) {
    // The editor stays open so the empty custom table can be filled before the member is given it.
    if (const BilingualMessage* request = EmptyCustomTableRequest()) {
      ShowMessage(*request);
      return OkResult::StaysOpen;
    }
    SetMemberCurve("专业曲线");
  }
  return OkResult::Applied;
}
