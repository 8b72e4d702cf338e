#pragma once
// The record sheets: every selected member gets its own copy of the template's
// record table, filled with its readings, per-area results and statistics.
// Each format is a description (data) walked by one runner:
//
//   static constexpr SheetCell kCells[] = {
//       {Fixed(4, 1), Mem(V::Name)},
//       {Readings(3), {}},                      // readings 1 to 16 from column 3
//       {InArea(19), Area(AreaValue::MeanRebound)},
//       {Below(4, 2), Composite("%s %s", kFinishMoisture)},
//   };
//
// A value without a text leaves its cell or bookmark as the template holds it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "reports/ReportContext.h"
#include "reports/ReportValues.h"

// ---- values ----

// Values of test area k of the member.
enum class AreaValue : std::uint8_t {
  Number,             // "%d" k
  Reading,            // reading j ("%s" as stored); the Readings address gives j
  Carbonation,        // the carbonation text ("%s")
  MeanRebound,        // "%.1f"
  AngleCorrection,    // "%.1f"
  SurfaceCorrection,  // "%.1f"
  MeanPlusAngle,      // mean rebound plus angle correction, one single-precision sum, "%.1f"
  CorrectedRebound,   // "%.1f"
  Strength,           // the converted strength, "%.1f"
  CoreAmount,         // the member's core-correction amount, the same in every area, "%.1f"
};

// Which codes or texts pick a row of a wording table.
enum class CodeKey : std::uint8_t {
  Angle,           // the member's angle direction and angle ("0F" is "F")
  CastingFace,     // the member's own casting-face code
  Pumped,          // the member's pumped code
  Mould,           // the project's mould (record 0)
  Moisture,        // the project's surface moisture (record 0)
  MoistureFinish,  // the project's surface moisture and finish (record 0)
};

// A row of a wording table: the code (with the angle of an angle direction,
// or the finish of a moisture) and its text.
struct Wording {
  const char* code;
  const char* second;
  const char* text;
};

// `otherwise` is the text of every code no row names; nullptr: no wording.
struct WordingTable {
  CodeKey key;
  std::span<const Wording> rows;
  const char* otherwise = nullptr;
};

enum class SheetValueKind : std::uint8_t {
  Report,          // a value of the summary reports' vocabulary
  Area,            // a value of test area k
  SelectionCount,  // "%d", the number of selected members
  Wording,         // the text a code picks; none for a code without wording
  Composite,       // a text with "%s" parts; a part without text is empty
  TwoDecimals,     // a statistic of the member (Mean, StdDev, Min, Max, Estimated), "%.2f"
};

struct SheetValue {
  SheetValueKind kind = SheetValueKind::Report;
  ReportValue report{};
  AreaValue area = AreaValue::Number;
  const WordingTable* wording = nullptr;
  const char* format = "";               // Composite: "%s" marks each part in turn
  const SheetValue* parts = nullptr;     // Composite
  int partCount = 0;
};

constexpr SheetValue Report(ReportValue value) { return {SheetValueKind::Report, value}; }
constexpr SheetValue Area(AreaValue value) { return {SheetValueKind::Area, {}, value}; }
constexpr SheetValue SelectionCount() { return {SheetValueKind::SelectionCount}; }
constexpr SheetValue Worded(const WordingTable& table) {
  return {SheetValueKind::Wording, {}, AreaValue::Number, &table};
}
constexpr SheetValue TwoDecimals(Value statistic) {
  return {SheetValueKind::TwoDecimals, MemberValue(statistic)};
}
constexpr SheetValue Mem(Value value) { return Report(MemberValue(value)); }
constexpr SheetValue Rec0(Value value) { return Report(FirstRecordValue(value)); }
constexpr SheetValue Proj(const char* label) { return Report(ProjectValue(label)); }
constexpr SheetValue Literal(const char* text) { return Report(LiteralValue(text)); }
template <std::size_t N>
constexpr SheetValue Composite(const char* format, const SheetValue (&parts)[N]) {
  return {SheetValueKind::Composite, {}, AreaValue::Number, nullptr, format, parts, static_cast<int>(N)};
}

// ---- addresses ----

// Where a cell of the member's table lies. n is the member's test-area count,
// A = max(n, 10), so the rows below the area block follow its last row
// whether the table grew or not.
enum class SheetRows : std::uint8_t {
  Fixed,     // (row, column)
  InArea,    // (first area row + k − 1, column), for k = 1 to n
  Readings,  // the sixteen readings of every area: reading j at column + j − 1
  Below,     // (A + row, column)
  // Test areas in columns, in tables that never grow:
  AreaColumn,    // (row, step · k + column)
  ReadingsDown,  // the sixteen readings down the rows: reading j of area k at (row + j − 1, k + column)
};

struct SheetAddress {
  SheetRows rows;
  int row;
  int column;
  int step = 1;  // AreaColumn: columns between two areas
};

constexpr SheetAddress Fixed(int row, int column) { return {SheetRows::Fixed, row, column}; }
constexpr SheetAddress InArea(int column) { return {SheetRows::InArea, 0, column}; }
constexpr SheetAddress Readings(int firstColumn) { return {SheetRows::Readings, 0, firstColumn}; }
constexpr SheetAddress Below(int d, int column) { return {SheetRows::Below, d, column}; }
constexpr SheetAddress AreaColumn(int row, int offset, int step = 1) {
  return {SheetRows::AreaColumn, row, offset, step};
}
constexpr SheetAddress ReadingsDown(int firstRow, int offset) { return {SheetRows::ReadingsDown, firstRow, offset}; }

struct SheetCell {
  SheetAddress at;
  SheetValue value;
  const WordingTable* when = nullptr;  // written only for a code this table words
};

struct SheetBookmark {
  const char* name;
  SheetValue value;
};

// ---- formats ----

// A member's table as the template lays it out for ten test areas.
struct SheetTable {
  int firstAreaRow;             // the row of area 1
  int splitRow;                 // grows here by one row per area beyond ten
  int firstColumn, lastColumn;  // the cells of the split row each pass splits
  int numberColumn;             // the area-number cell of each area row
  bool numbersAlways;           // numbers written whatever n, not only after growth
  std::span<const SheetCell> cells;           // written in order,
  std::span<const SheetCell> ownCells = {};   // then these: what a twin format does not share
  // A fixed form of ten areas: it never grows, and areas beyond ten or beyond
  // the member's count are not written (their cells keep the template's text).
  bool fixedAreas = false;
};

// How the document gets one copy per member when several are selected.
enum class SheetCopies : std::uint8_t {
  Table,     // table 1 copied, deleted, then pasted once per member
  Document,  // the whole content copied, deleted, then pasted once per member
};

struct RecordSheetFormat {
  const char* templateFile;
  SheetCopies copies;
  // Per member: "P" pastes, "¶" types a paragraph mark, in order ("P¶¶¶¶").
  const char* pasteGroup;
  std::span<const SheetBookmark> bookmarksBefore;  // written before the copies
  std::span<const SheetBookmark> bookmarksAfter;   // written after them, once
  std::span<const SheetTable> tables;              // a member's tables, in document order
};

// Fills `format`'s template for the selected members and ends the report.
void RunRecordSheet(const ReportContext& context, const RecordSheetFormat& format);

// The text of `value` for the member `row.member` at test area `area` (from 1;
// 0 outside the area rows) and reading `reading` (from 1); nothing when it is
// not written.
std::optional<std::string> SheetValueText(const SheetValue& value, const ValueRow& row, int selectionCount,
                                          int area = 0, int reading = 0);

// The casting-face wordings of the record sheets, from the member's own code
// (an empty code is the side face).
extern const WordingTable kFaceText;      // "侧面", "表面", "底面"; none for other codes
extern const WordingTable kFaceTickText;  // "☑侧面" …; none for other codes

// The two-table formats and those of ten areas in fixed rows or columns.
void ReportZJQingTian(const ReportContext& context);
void ReportTJJianZhiJianShe(const ReportContext& context);
void ReportXionganYunZhu(const ReportContext& context);
void ReportAHFYJianZhuJL(const ReportContext& context);
void ReportAHHuaiYuanJL(const ReportContext& context);
void ReportGDGuangZhouJL(const ReportContext& context);
void ReportJSNanJingJS(const ReportContext& context);
void ReportFJFuZhou(const ReportContext& context);

inline constexpr char kZJQingTianTemplate[] = "ZJQingTian.dotx";
inline constexpr char kTJJianZhiJianSheTemplate[] = "TJJianZhiJianShe.dotx";
inline constexpr char kXionganYunZhuTemplate[] = "XionganYunZhu.dotx";
inline constexpr char kAHFYJianZhuJLTemplate[] = "AHFYJianZhu_JL.dotx";
inline constexpr char kAHHuaiYuanJLTemplate[] = "AHHuaiYuan_JL.dotx";
inline constexpr char kGDGuangZhouJLTemplate[] = "GDGuangZhou_JL.dotx";
inline constexpr char kJSNanJingJSTemplate[] = "JSNanJing-JS.dotx";
inline constexpr char kFJFuZhouTemplate[] = "FJFuZhou.dotx";

void ReportAHChaoHuJianKeJL(const ReportContext& context);
void ReportAHGuZhenJL(const ReportContext& context);
void ReportAHHaoZhouJL(const ReportContext& context);
void ReportAHJieShou(const ReportContext& context);
void ReportHebei(const ReportContext& context);
void ReportHeNan(const ReportContext& context);
void ReportXJJianCeZhongXin(const ReportContext& context);
void ReportShenYang(const ReportContext& context);
void ReportChangChunBG(const ReportContext& context);

inline constexpr char kAHChaoHuJianKeTemplate[] = "AHChaoHuJianKe_JL.dotx";
inline constexpr char kAHGuZhenTemplate[] = "AHGuZhen_JL.dotx";
inline constexpr char kAHHaoZhouTemplate[] = "AHHaoZhou_JL.dotx";
inline constexpr char kAHJieShouTemplate[] = "AHJieShou.dotx";
inline constexpr char kHebeiTemplate[] = "Hebei.dotx";
inline constexpr char kHeNanTemplate[] = "HeNan.dotx";
inline constexpr char kXJJianCeZhongXinTemplate[] = "XJJianCeZhongXin.dotx";
inline constexpr char kShenYangTemplate[] = "ShenYang.dotx";
inline constexpr char kChangChunTemplate[] = "ChangChun-BG.dotx";
