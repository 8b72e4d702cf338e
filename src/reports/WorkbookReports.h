#pragma once
// The road every workbook report walks: a new workbook from the format's
// template, one sheet (or one block of rows) per member, the test-area rows
// grown past the template's ten, every value written as text, the finished
// file handed to the desktop. The six formats are descriptions walked by one
// runner.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/office/XlsxWorkbook.h"
#include "reports/ReportContext.h"
#include "reports/ReportValues.h"

// ---- the road ----

// A new workbook from `templateFile` in the program's "Doc" folder. Throws
// office::OfficeError when the template is missing or no usable workbook.
office::XlsxWorkbook OpenExcelTemplate(const ReportContext& context, const char* templateFile);

// One sheet per member: count − 1 copies of the still unwritten sheet 1, each
// right after it; member k then fills sheet k + 1.
void CopyTemplateSheet(office::XlsxWorkbook& workbook, int count);

// Room for n test areas where the template holds ten: n − 10 insertions of
// `strip`, the cells below moving down within the strip's columns only.
void InsertAreaRows(office::XlsxWorkbook& workbook, office::SheetId sheet, const char* strip, int n);

// Puts `text` into the cell as a text, exactly as given.
void WriteSheetCell(office::XlsxWorkbook& workbook, office::SheetId sheet, int row, int column,
                    const std::string& text);

// Ends a report: the workbook is written to a new file, handed to the
// desktop's spreadsheet program, and the success message follows by language.
bool FinishExcelReport(const ReportContext& context, const office::XlsxWorkbook& workbook);

// ---- the formats as data ----

// What a workbook cell shows. Shared values come from the report vocabulary;
// the others are the workbook forms' own. An area value is of test area i.
enum class Cell : std::uint8_t {
  Shared,          // `shared`, with `text` appended
  Composite,       // `text` with each "%s" replaced by the next of `parts`
  SelectionCount,  // "%d" of the number of selected members
  AreaCount,       // "%d" of the member's test-area count
  MinTwoDecimals,  // "%.2f" of the minimum strength
  SignedAngle,     // SignedAngleText
  Surface,         // WorkbookSurfaceText
  GreatestCarbonation,

  AreaNumber,         // "%d" of i + 1
  Readings,           // the area's 16 readings as stored, in 16 places from the cell's own on
  Carbonation,        // the area's carbonation text, as stored
  MeanRebound,        // "%.1f"
  AngleCorrection,    // "%.1f"
  AngleCorrected,     // "%.1f" of the mean rebound plus its angle correction
  SurfaceCorrection,  // "%.1f"
  CorrectedRebound,   // "%.1f"
  Strength,           // "%.1f" converted strength
  StrengthIfPumped,   // the same, only for a member whose pumped code is `text`
};

struct WorkbookValue {
  Cell cell = Cell::Shared;
  ReportValue shared{};
  const char* text = "";
  const WorkbookValue* parts = nullptr;
  int partCount = 0;
};

constexpr WorkbookValue Shared(ReportValue value, const char* suffix = "") {
  return {Cell::Shared, value, suffix, nullptr, 0};
}
constexpr WorkbookValue Own(Cell cell, const char* text = "") { return {cell, {}, text, nullptr, 0}; }
template <std::size_t N>
constexpr WorkbookValue Composite(const char* format, const WorkbookValue (&parts)[N]) {
  return {Cell::Composite, {}, format, parts, static_cast<int>(N)};
}

// A cell at (row, column); rows are counted from the member's block, or below
// the test areas from B = max(n, 10), as the list holding it says.
struct WorkbookCell {
  int row, column;
  WorkbookValue value;
};

// One value of a row of cells: of an area row, of a member's summary row, or
// (in a format whose test areas are columns) the row of an area column.
struct LineCell {
  int at;
  WorkbookValue value;
};

enum class MemberPages : std::uint8_t {
  None,            // the summary rows are the whole report
  SheetPerMember,  // sheet 1 copied per member, its test areas in rows
  BlockPerMember,  // a block of rows of sheet 2 pasted per member, its test areas in columns
};

enum class SummarySheet : std::uint8_t {
  None,
  First,         // sheet 1
  AfterMembers,  // the sheet after the member sheets
};

struct WorkbookFormat {
  const char* templateFile;
  MemberPages pages;

  // Member pages: cells written first; rows from the member's block.
  std::span<const WorkbookCell> header;
  // Growth past ten test areas (SheetPerMember).
  const char* strip = "";                     // "" when the rows never grow
  std::span<const int> mergedColumns = {};     // merged over the area rows after growth
  int areaNumberColumn = 0;                    // numbered 1 to n after growth; 0 none
  std::span<const WorkbookCell> afterGrowth = {}; // written after growth and merges
  // Test area i: row firstArea + i (SheetPerMember) or column firstArea + i (BlockPerMember).
  int firstArea = 0;
  std::span<const LineCell> areaCells = {};
  std::span<const WorkbookCell> belowAreas = {};  // rows from B = max(n, 10)

  // BlockPerMember: the block of sheet 2 and the rows between blocks.
  const char* block = "";
  int blockPitch = 0;

  // Summary rows: firstSummaryRow + k of the summary sheet, after its header cells.
  SummarySheet summary = SummarySheet::None;
  std::span<const WorkbookCell> summaryHeader = {};
  int firstSummaryRow = 0;
  std::span<const LineCell> summaryColumns = {};
  // The template's last formatted member row ("A62:J62"): the rows of
  // further members take its format. "" when the template formats them all.
  const char* summaryRowFormat = "";
};

// Fills `format`'s template for the selected members and ends the report.
// A value without a text leaves its cell as the template holds it.
void RunWorkbookReport(const ReportContext& context, const WorkbookFormat& format);

// The text of `value` for member `member` at `position` in the selection of
// `count`, test area `area` and its reading `reading`; nothing when the cell
// is not written.
struct CellRow {
  int member = 0;
  int position = 0;
  int count = 0;
  int area = 0;
  int reading = 0;
};
std::optional<std::string> WorkbookValueText(const WorkbookValue& value, const CellRow& row);

// The six workbook formats.
void ReportAHFYJianZhuBG(const ReportContext& context);
void ReportAHFYYingShangXianJL(const ReportContext& context);
void ReportGXNanNingJL(const ReportContext& context);
void ReportShanghaiBG(const ReportContext& context);
void ReportHUBJiaoTongGCExcel(const ReportContext& context);
void ReportTieLuHTJLB(const ReportContext& context);

inline constexpr char kAHFYJianZhuBGTemplate[] = "AHFYJianZhu_BG.xlsx";
inline constexpr char kAHFYYingShangXianTemplate[] = "AHFYYingShangXian_JL.xlsx";
inline constexpr char kGXNanNingTemplate[] = "GXNanNing-JL.xlsx";
inline constexpr char kShanghaiBGTemplate[] = "shanghaiBG.xlsx";
inline constexpr char kHUBJiaoTongTemplate[] = "HUBjiaotonggc_Excel.xlsx";
inline constexpr char kTieLuTemplate[] = "TieLuHTJLB.xlsx";
