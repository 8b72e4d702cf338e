#pragma once
// The curve editor without its windows: the rows a table editor shows,
// saving them into the custom tables of "专业曲线", and
// what the editor's OK gives the current member ("专业曲线" or "方程模板").
#include <array>
#include <string>
#include <vector>

#include "tables/CurveSettings.h"

// The custom tables hold this many rows; the editor's list never holds more.
inline constexpr int kCurveTableMaxRows = kTableRows;

// The one template the editor knows, in Chinese and English.
inline constexpr const char* kCurveTemplate = "国家统一新版";
inline constexpr const char* kCurveTemplateEn = "China new curve";

// The custom table of a table-type text (Chinese or English item), or nullptr.
const CurveSettingEntry* CustomTableOf(const std::string& tableType);
// A chosen item as the choice is kept: an English item becomes its Chinese
// text, anything else stays as typed.
std::string CanonicalTableType(const std::string& text);
std::string CanonicalTemplate(const std::string& text);

using CurveTableRows = std::vector<std::vector<std::string>>;

// The rows the national table gives a custom table, as the editor shows them.
CurveTableRows NationalTableRows(const CurveSettingEntry& table);

// A number typed into a cell or a parameter box; 0 when the text is no plain number.
double TypedCellValue(const std::string& text);

// The key "增加一行" gives the row after `lastKey`: 0.2 more, in single
// precision, as "%.1f"; "0.2" for an empty list.
std::string NextTableKey(const std::string* lastKey);

// Writes rows into the custom table; rows after them keep what they held.
void SaveRowsToCustomCurve(const CurveSettingEntry& table, const CurveTableRows& rows);

// The template form chosen in the editor's combo box; no item (-1) leaves
// the form chosen last.
void ChooseTemplateForm(int index);

// One table editor: the selection it was opened with, its rows, and its own
// edited and saved state.
class CurveTableEditor {
 public:
  // Fills the rows when the template is "国家统一新版" and the table type is
  // one of the four; otherwise the list has neither columns nor rows.
  CurveTableEditor(std::string tableType, std::string templateText);

  const CurveTableLayout* Layout() const { return table_ ? &table_->layout : nullptr; }
  const CurveTableRows& Rows() const { return rows_; }
  bool Edited() const { return edited_; }
  bool Saved() const { return saved_; }

  // "保存至专用曲线"
  void SaveToCustomCurve();
  // "增加一行"; false when the list is full.
  bool AddTableRow();
  // "清空"
  void ClearTable();
  // The cell edit ends with `text`; an empty text leaves the cell.
  void EndCellEdit(int row, int column, const std::string& text);

  enum class OkResult { Applied, StaysOpen };
  // "确定": parameters A to D as typed. Applied: the caller recomputes and
  // closes the editor.
  OkResult OnOK(const std::array<std::string, 4>& parameterTexts);

 private:
  std::string tableType_;
  std::string template_;
  const CurveSettingEntry* table_ = nullptr;
  CurveTableRows rows_;
  bool edited_ = false;
  bool saved_ = false;
};
