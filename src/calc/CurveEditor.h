#pragma once
// The curve editor without its windows: the four table layouts, the rows a
// table editor shows, saving them into the custom tables of "专业曲线", and
// what the editor's OK gives the current member ("专业曲线" or "方程模板").
#include <array>
#include <string>
#include <vector>

enum class CurveTableKind { Conversion, PumpedConversion, Angle, Surface };

inline constexpr int kCurveTableMaxColumns = 14;
// The custom tables hold this many rows; the editor's list never holds more.
inline constexpr int kCurveTableMaxRows = 300;

struct CurveTableLayout {
  const char* tableType;    // the item of the selection dialog, kept as the choice
  const char* tableTypeEn;  // the same item in English
  CurveTableKind kind;
  int rows;  // rows copied from the national table
  int columnCount;
  const char* headings[kCurveTableMaxColumns];
  int keyWidth;    // pixels of column 0
  int valueWidth;  // pixels of every other column
};

// In the order of the selection dialog's items.
extern const std::array<CurveTableLayout, 4> kCurveTableLayouts;

// The one template the editor knows, in Chinese and English.
inline constexpr const char* kCurveTemplate = "国家统一新版";
inline constexpr const char* kCurveTemplateEn = "China new curve";

// The layout of a table-type text (Chinese or English item), or nullptr.
const CurveTableLayout* CurveTableLayoutOf(const std::string& tableType);
// A chosen item as the choice is kept: an English item becomes its Chinese
// text, anything else stays as typed.
std::string CanonicalTableType(const std::string& text);
std::string CanonicalTemplate(const std::string& text);

using CurveTableRows = std::vector<std::vector<std::string>>;

// The rows the national table gives a layout, as the editor shows them.
CurveTableRows NationalTableRows(const CurveTableLayout& layout);

// A number typed into a cell or a parameter box; 0 when the text is no plain number.
double TypedCellValue(const std::string& text);

// The key "增加一行" gives the row after `lastKey`: 0.2 more, in single
// precision, as "%.1f"; "0.2" for an empty list.
std::string NextTableKey(const std::string* lastKey);

// Writes rows into the custom table of the layout; rows after them keep what
// they held.
void SaveRowsToCustomCurve(const CurveTableLayout& layout, const CurveTableRows& rows);

// One table editor: the selection it was opened with, its rows, and its own
// edited and saved state.
class CurveTableEditor {
 public:
  // Fills the rows when the template is "国家统一新版" and the table type is
  // one of the four; otherwise the list has neither columns nor rows.
  CurveTableEditor(std::string tableType, std::string templateText);

  const CurveTableLayout* Layout() const { return layout_; }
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
  const CurveTableLayout* layout_ = nullptr;
  CurveTableRows rows_;
  bool edited_ = false;
  bool saved_ = false;
};
