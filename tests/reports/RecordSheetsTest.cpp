/*
 * Checks that generating a record sheet fills each format's template table with one member's
 * values, cell by cell, and leaves every other cell as the shipped template has it. FormatCases
 * describes each format: where the area rows start, which columns hold readings, area values and
 * area numbers, and which cells hold member-level text, either at fixed rows or at rows below the
 * area block. ExpectedCells turns one format, a member index and an area count into a map from
 * (row, column) to text. The tests compare generated tables with that map and with the shipped
 * template. Member codes are edited in MemberRaw or MemberInfo after a SheetRun is built and
 * before Report is called.
 */
#include "reports/RecordSheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../calc/MissingCorrectionMembers.h"
#include "ReportTemplates.h"
#include "ReportTestSupport.h"
#include "WordRecordSheetFixture.h"
#include "platform/office/DocxDocument.h"
#include "reports/ReportFormatTable.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace fs = std::filesystem;
using office::DocxDocument;

namespace {

using MemberText = std::function<std::string(int m)>;
using AreaText = std::function<std::string(int m, int k)>;

// Wraps a constant string as a MemberText that ignores the member index.
MemberText Text(std::string text) {
  return [text](int) { return text; };
}
// Expected texts are derived from the member index m, so member 3 reads "构件3" and grade "C23".
const MemberText kName = [](int m) { return "构件" + std::to_string(m); };
const MemberText kGrade = [](int m) { return "C" + std::to_string(20 + m); };
// Member 0 reads back as mean 30.5, minimum 28.0, estimated 27.5 and deviation 1.25, as the tab
// test below shows.
const MemberText kMean = [](int m) { return Half(30 + m); };
// Fewer than ten test areas form no deviation.
const MemberText kStdDev = [](int m) {
  // With ten or more areas the deviation is (1 + m) followed by ".25", so member 3 gives "4.25".
  return MemberAreaCount(m) < 10 ? std::string("--") : std::to_string(1 + m) + ".25";
};
const MemberText kMin = [](int m) { return Whole(28 + m); };
const MemberText kEstimated = [](int m) { return Half(27 + m); };
// The day of the month is m + 1, so member 0 falls on day 01 of both dates.
const MemberText kCasting = [](int m) { return "2026-03-" + TwoDigits(m + 1); };
const MemberText kTest = [](int m) { return "2026-06-" + TwoDigits(m + 1); };
// Wraps a member value in a prefix and suffix, so Stat("mfccu = ", kMean, " MPa") gives "mfccu =
// 30.5 MPa" for member 0.
MemberText Stat(const char* before, const MemberText& value, const char* after = "") {
  return [=](int m) { return before + value(m) + after; };
}

// Area texts depend on the member m and the 1-based area k, so every area row of every member is
// distinct.
const AreaText kAreaMean = [](int m, int k) { return Whole(40 + k + m); };
const AreaText kAreaAngle = [](int m, int k) { return "-" + Half(2 * (k - 1) + 3 * m); };
const AreaText kAreaSum = [](int m, int k) { return Half(41 - k - 2 * m); };
const AreaText kAreaSurface = [](int, int k) { return Half(k); };
const AreaText kAreaCorrected = [](int m, int k) { return Whole(39 + k + m); };
const AreaText kAreaStrength = [](int m, int k) { return Half(19 + k + m); };
const AreaText kAreaCarbonation = [](int m, int k) { return CarbonationOf(m, k); };
// Repeats one member-level text on every area row.
AreaText Same(const MemberText& text) {
  return [text](int m, int) { return text(m); };
}

// A column that is written once on each area row.
struct AreaColumn {
  int column;
  AreaText text;
};
// The same struct serves both the fixed cell list and the below cell list; ExpectedCells decides
// how the row is read.
struct MemberCell {
  int row;  // fixed: the row; below the areas: d in A + d
  int column;
  MemberText text;
};
struct Bookmark {
  const char* name;
  std::string text;
};

// One template's layout: area k sits on row firstAreaRow + k - 1, and its readings start at
// readingsColumn. numberColumn receives the area number, and numbersAlways means the number is
// written even when there are ten areas or fewer. The first test also requires the report to hold
// exactly the listed bookmarks and no others.
struct FormatCase {
  const char* name;
  const char* file;
  int firstAreaRow, numberColumn, readingsColumn;
  bool numbersAlways;
  std::vector<AreaColumn> areaColumns;
  std::vector<MemberCell> fixed;
  std::vector<MemberCell> below;
  std::vector<Bookmark> bookmarks;  // for one selected member
};

const std::string kProjectName = "工程名称·值";
// 河北 puts all four statistics into a single cell at row A + 7.
const MemberText kStatisticsLine = [](int m) {
  return "平均强度= " + kMean(m) + "MPa 标准差= " + kStdDev(m) + "MPa 最小强度 = " + kMin(m) +
         "MPa  推定强度 = " + kEstimated(m) + "MPa";
};
// The tab and carriage return stay inside one cell's text and must read back unchanged.
const MemberText kGuZhenStatistics = [](int m) {
  return "mf cc u: " + kMean(m) + " MPa\tsf cc u: " + kStdDev(m) + " MPa \r f cc u，min : " + kMin(m) +
         " MPa\tfcu，e : " + kEstimated(m) + " MPa";
};

std::vector<FormatCase> FormatCases() {
  // Statistics and state cells shared by the 沈阳 and 长春 layouts, each at an offset below the area
  // block.
  const std::vector<MemberCell> shenYangStatistics = {
      {4, 3, Stat("mfccu = ", kMean, " MPa")},       {4, 4, Stat("sfccu = ", kStdDev, " MPa")},
      {4, 5, Stat("fccu,min = ", kMin, " MPa")},     {4, 6, Stat("fcu,e = ", kEstimated, " MPa")},
      {5, 2, Text("☑侧面  ☑潮湿  ☑粗糙")},           {5, 5, Text("HT225")},
      {6, 5, Text("H-0761")},
  };
  // 长春 adds the grade at A + 5 and a combined angle and pumping line at A + 7, while 沈阳 has only
  // the angle at A + 7.
  std::vector<MemberCell> changChunBelow = shenYangStatistics;
  changChunBelow.push_back({5, 7, kGrade});
  changChunBelow.push_back({7, 2, Text("☑水平0  浇筑方式：□泵送")});
  std::vector<MemberCell> shenYangBelow = shenYangStatistics;
  shenYangBelow.push_back({7, 2, Text("水平0")});
  const std::vector<AreaColumn> shenYangAreas = {
      {20, kAreaMean}, {21, kAreaCarbonation}, {22, kAreaAngle},   {23, kAreaSum},
      {24, kAreaSurface}, {25, kAreaCorrected}, {26, kAreaStrength}};
  // 沈阳 repeats the area strength in column 28, which 长春 lacks.
  std::vector<AreaColumn> shenYangAreasAnd28 = shenYangAreas;
  shenYangAreasAnd28.push_back({28, kAreaStrength});
  const std::vector<AreaColumn> heNanAreas = {
      {18, kAreaMean}, {19, kAreaSum}, {20, kAreaCorrected}, {21, kAreaCarbonation}, {22, kAreaStrength}};
  // Field order follows FormatCase. For example, 固镇 starts its areas at row 3, so its below row 3
  // lands at row 13 in a ten-area table.
  return {
      {"安徽巢湖建科记录表", "AHChaoHuJianKe_JL.dotx", 6, 1, 2, false,
       {{18, kAreaMean}, {19, kAreaCarbonation}, {20, kAreaCarbonation}, {21, kAreaCarbonation},
        {22, Same([](int m) { return Half(m); })}, {23, Same(Text("水平0°"))}, {24, kAreaAngle}, {25, kAreaStrength}},
       {{1, 2, kName}, {1, 4, Text("28")}, {1, 6, Text("25")}, {1, 8, Text("JGJ/T 23-2011")}},
       {{6, 5, Text("H-0761")}, {6, 7, Text("  泵送   ☑非泵送")}, {7, 5, Text("检定-19")}, {9, 9, kMean},
        {9, 10, kStdDev}, {9, 11, kMin}, {9, 12, kEstimated}},
       {}},
      {"安徽固镇记录表", "AHGuZhen_JL.dotx", 3, 2, 3, false,
       {{19, kAreaMean}, {20, kAreaCarbonation}},
       {{3, 1, kName}, {3, 21, [](int m) { return Half(m); }}},
       {{3, 2, Text("☑侧面  □表面  □底面  □干燥  ☑潮湿")}, {3, 4, kGuZhenStatistics},
        {4, 2, Text("☑水平    □向上()    □向下()")}, {5, 3, Text("HT225")}, {5, 5, Text("H-0761")},
        {5, 7, Text("检定-19")}},
       {}},
      {"安徽亳州记录表", "AHHaoZhou_JL.dotx", 7, 1, 2, false,
       {{18, kAreaMean}, {19, kAreaSum}, {20, kAreaCorrected}, {21, kAreaCarbonation}, {22, kAreaStrength},
        {23, kAreaStrength}},
       {{1, 2, Text(kProjectName)}, {1, 4, kName}, {2, 2, Text("HT225")}, {2, 4, Text("H-0761")},
        {2, 6, Text("检定-19")}, {3, 2, Text("☑木 □钢 □铝")}, {3, 4, Text("□是   ☑非")}, {3, 6, kGrade},
        {4, 2, Text("潮湿 粗糙")}, {4, 4, Text("☑侧面  □表面  □底面")}, {4, 6, Text("☑水平    □向上()    □向下()")}},
       {{7, 2, kMean}, {7, 4, kMin}, {7, 6, kCasting}, {8, 2, kStdDev}, {8, 4, kEstimated}, {8, 6, kTest}},
       {}},
      {"安徽界首记录表", "AHJieShou.dotx", 3, 2, 3, false,
       {{19, kAreaCarbonation}, {20, kAreaCarbonation}, {21, kAreaCarbonation}, {22, kAreaCarbonation},
        {23, kAreaMean}, {24, kAreaStrength}},
       {{3, 1, kName}},
       {{3, 2, Text("☑侧面、□表面、□底面、 □风干、☑潮湿、□光洁、☑粗糙")}, {3, 3, Stat("mfccu = ", kMean)},
        {4, 2, Text("☑水平")}, {4, 3, Text("向上\r□90°□60°□45°□30°")}, {4, 4, Text("向下\r□-90°□-60°□-45°□-30°")},
        {4, 5, Stat("sfccu = ", kStdDev)}, {5, 3, Text("HT225")}, {5, 5, Text("检定-19")}, {5, 6, kEstimated},
        {6, 3, Text("H-0761")}, {6, 5, Text("泵送□ 非泵送☑")}, {7, 3, Text("80")}, {7, 6, kMin}},
       {{"委托单位", "委托单位·值"}, {"工程名称", kProjectName}, {"设计强度", "C20"}, {"检测环境", "25℃"},
        {"检测原因", "检测原因·值"}, {"检测部位", "类型0"}, {"施工日期", "2026-03-01"},
        {"委托日期", "委托日期·值"}, {"检测日期", "2026-06-01"}}},
      {"河北格式", "Hebei.dotx", 4, 2, 3, false,
       {{19, kAreaMean}, {20, kAreaCarbonation}, {21, kAreaSum}, {22, kAreaCorrected}, {23, kAreaStrength}},
       {{4, 1, kName}},
       {{4, 2, Text("粗糙 潮湿")}, {4, 4, kGrade}, {4, 7, Text("HT225")}, {4, 9, Text("单面")}, {5, 2, Text("水平0")},
        {5, 4, Text("证-88")}, {5, 7, Text("H-0761")}, {6, 2, Text("非泵送")}, {6, 7, Text("检定-19")},
        {7, 2, kStatisticsLine}, {7, 5, Text("25℃")}},
       {}},
      {"河南格式", "HeNan.dotx", 6, 1, 2, false, heNanAreas,
       {{1, 2, Text(kProjectName)}, {1, 4, Text("试验编号·值")}, {1, 5, Text("第1页 共1页")}, {2, 2, kName},
        {2, 6, Text("泵送 ☑非泵送")}, {3, 6, Text("25℃")}},
       {{6, 2, Stat("mfccu = ", kMean)}, {6, 3, Stat("sfccu = ", kStdDev)}, {6, 4, Stat("fccu,min= ", kMin)},
        {6, 5, Stat("fcu,e= ", kEstimated)}, {7, 2, Text("☑侧面 ☑粗糙 ☑潮湿")}, {7, 4, Text("仪器型号：HT225 ")},
        {8, 2, Text("水平0")}, {8, 4, Text("编号：H-0761")}},
       {}},
      {"新疆检测中心记录表", "XJJianCeZhongXin.dotx", 6, 1, 2, true, heNanAreas,
       {{1, 2, Text(kProjectName)}, {1, 4, Text("2026-03-01")}, {2, 2, kName}, {2, 4, Text("2026-06-01")},
        {2, 6, Text("H-0761")}, {3, 2, kGrade}, {3, 4, Text("非泵送")}, {3, 6, Text("25")}},
       {{6, 2, Text("侧面")}, {6, 4, kMean}, {6, 6, kMin}, {7, 2, Text("水平0")}, {7, 4, kStdDev}, {7, 6, kEstimated}},
       {{"第几页", "1"}, {"共几页", "1"}}},
      {"辽宁沈阳记录表", "ShenYang.dotx", 4, 3, 4, false, shenYangAreasAnd28, {{4, 1, kName}}, shenYangBelow,
       {{"工程名称", kProjectName}}},
      {"吉林长春报告", "ChangChun-BG.dotx", 4, 3, 4, false, shenYangAreas, {{4, 1, kName}}, changChunBelow,
       {{"工程名称", kProjectName}, {"测试日期", "2026-06-01"}}},
  };
}

// Built once on first use and shared by every test. Format looks a case up by name and throws on
// an unknown name.
const std::vector<FormatCase>& Formats() {
  static const std::vector<FormatCase> formats = FormatCases();
  return formats;
}

const FormatCase& Format(const std::string& name) {
  for (const FormatCase& format : Formats())
    if (format.name == name) return format;
  throw std::runtime_error("no case " + name);
}

// What the member's table must hold, cell by cell, for a member of n areas.
std::map<std::pair<int, int>, std::string> ExpectedCells(const FormatCase& format, int m, int n) {
  std::map<std::pair<int, int>, std::string> cells;
  // The template holds ten area rows, so A is never below 10. Fewer areas leave the below rows in
  // place, and more areas push them down by n - 10. For example, n = 12 moves 固镇's below row 3 to
  // row 15.
  const int a = std::max(n, 10);
  // Fixed cells go in first, then the below cells, then the area cells; a later write to the same
  // position replaces an earlier one.
  for (const MemberCell& cell : format.fixed) cells[{cell.row, cell.column}] = cell.text(m);
  for (const MemberCell& cell : format.below) cells[{a + cell.row, cell.column}] = cell.text(m);
  for (int k = 1; k <= n; ++k) {
    const int row = format.firstAreaRow + k - 1;
    // Area k's readings occupy kReadingsPerArea consecutive columns starting at readingsColumn.
    for (int j = 1; j <= kReadingsPerArea; ++j) cells[{row, format.readingsColumn + j - 1}] = ReadingOf(m, k, j);
    for (const AreaColumn& column : format.areaColumns) cells[{row, column.column}] = column.text(m, k);
    // With ten or fewer areas, most formats keep the template's own area numbers, so those cells
    // are compared against the template instead.
    if (n > 10 || format.numbersAlways) cells[{row, format.numberColumn}] = std::to_string(k);
  }
  return cells;
}

}  // namespace

// One member with ten areas. Every cell must either match ExpectedCells or keep the template's
// text, and the table must keep the template's row count.
TEST(RecordSheetsTest, OneMemberOfTenAreasFillsTheTemplatesTableAndNothingElse) {
  constexpr int m = 3;
  for (const FormatCase& format : Formats()) {
    SCOPED_TRACE(format.name);
    SheetRun run({m});
    const DocxDocument report = run.Report(format.name);
    // Exactly one message is expected: the success text followed by the path of the opened
    // document.
    ASSERT_EQ(run.host.messages().size(), 1u);
    EXPECT_EQ(run.host.messages()[0].text, "生成报告成功！请查看。\n" + run.host.openedDocuments().at(0));
    const DocxDocument original = ShippedTemplate(format.file);
    ASSERT_EQ(report.TableCount(), 1);
    const office::TableId table = report.Table(1), mould = original.Table(1);
    ASSERT_EQ(report.RowCount(table), original.RowCount(mould));

    auto expected = ExpectedCells(format, m, 10);
    for (int r = 1; r <= report.RowCount(table); ++r)
      for (int c = 1; c <= report.CellCount(table, r); ++c) {
        // Continuation cells of a merge carry no text of their own and are skipped.
        if (report.CellContinuesMerge(table, r, c)) continue;
        const auto it = expected.find({r, c});
        // A cell with no expectation must still read exactly as in the shipped template.
        const std::string want = it != expected.end() ? it->second : original.CellText(mould, r, c);
        EXPECT_EQ(report.CellText(table, r, c), want) << "(" << r << ", " << c << ")";
        // Each matched entry is erased, so any entry left after the loop names a position the
        // generated table does not have.
        if (it != expected.end()) expected.erase(it);
      }
    for (const auto& [cell, text] : expected)
      ADD_FAILURE() << "no cell (" << cell.first << ", " << cell.second << ") for " << text;

    // Each listed bookmark must hold its text, and the report must hold no other bookmark; both
    // lists are sorted so that order does not matter.
    std::vector<std::string> written, names = report.BookmarkNames();
    for (const Bookmark& bookmark : format.bookmarks) {
      EXPECT_EQ(report.BookmarkText(bookmark.name), bookmark.text) << bookmark.name;
      written.push_back(bookmark.name);
    }
    std::sort(written.begin(), written.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, written);
  }
}

// A correction not given writes "--" in its column and in the columns formed
// from it, for every area; a correction that was given writes its value.
TEST(RecordSheetsTest, CorrectionColumnsShowNoFigureWhereNoneWasGiven) {
  // Runs with no selected member, then reloads the standard tables and puts the members whose
  // corrections are missing. The tables are reset again at the end so later tests start from a
  // reset state.
  SheetRun run({});
  ResetStandardTables();
  LoadAllStandardTables();
  calctest::PutMissingCorrectionMembers();
  run.host.clear();  // the notice of the members without a strength
  const DocxDocument report = run.Report("辽宁沈阳记录表");
  // Each put member gets its own table, in the same order as kMissingCorrectionMembers.
  ASSERT_EQ(report.TableCount(), calctest::kMissingCorrectionMemberCount);
  for (int m = 0; m < calctest::kMissingCorrectionMemberCount; ++m) {
    const calctest::MissingCorrectionMember& member = calctest::kMissingCorrectionMembers[m];
    SCOPED_TRACE(member.what);
    // Rows 4 to 13 are 沈阳's ten area rows. Columns 22 to 25 hold the angle correction, the
    // angle-corrected sum, the surface correction and the corrected rebound.
    for (int row = 4; row < 14; ++row) {
      EXPECT_EQ(Cell(report, m + 1, row, 20), "40.0") << row;
      EXPECT_EQ(Cell(report, m + 1, row, 22), member.angleCorrection) << row;
      EXPECT_EQ(Cell(report, m + 1, row, 23), member.angleCorrected) << row;
      EXPECT_EQ(Cell(report, m + 1, row, 24), member.surfaceCorrection) << row;
      EXPECT_EQ(Cell(report, m + 1, row, 25), member.correctedRebound) << row;
    }
  }
  ResetStandardTables();
}

// For 11 and 16 areas, the table gains n - 10 rows, its grid stays consistent, and every expected
// cell sits at its shifted position.
TEST(RecordSheetsTest, TablesGrowByOneRowPerAreaBeyondTenAndNumberTheirAreas) {
  for (const FormatCase& format : Formats())
    for (const int n : {11, 16}) {
      SCOPED_TRACE(std::string(format.name) + " n=" + std::to_string(n));
      SheetRun run({2});
      SetAreas(2, n);
      const DocxDocument report = run.Report(format.name);
      const DocxDocument original = ShippedTemplate(format.file);
      const office::TableId table = report.Table(1);
      ASSERT_EQ(report.RowCount(table), original.RowCount(original.Table(1)) + n - 10);
      EXPECT_EQ(report.GridProblem(table), "");
      for (const auto& [cell, text] : ExpectedCells(format, 2, n))
        EXPECT_EQ(report.CellText(table, cell.first, cell.second), text) << "(" << cell.first << ", " << cell.second << ")";
    }
}

// With seven areas, the rows of areas 8 to 10 must still read exactly as in the template.
TEST(RecordSheetsTest, SevenAreasLeaveTheTemplatesRowsAboveThem) {
  for (const FormatCase& format : Formats()) {
    SCOPED_TRACE(format.name);
    SheetRun run({1});
    SetAreas(1, 7);
    const DocxDocument report = run.Report(format.name);
    const DocxDocument original = ShippedTemplate(format.file);
    const office::TableId table = report.Table(1), mould = original.Table(1);
    ASSERT_EQ(report.RowCount(table), original.RowCount(mould));
    // Area 8's number cell still reads "8", because at most seven numbers are written.
    EXPECT_EQ(Cell(report, 1, format.firstAreaRow + 7, format.numberColumn), "8");
    for (int k = 8; k <= 10; ++k) {
      const int row = format.firstAreaRow + k - 1;
      for (int c = 1; c <= report.CellCount(table, row); ++c) {
        if (!report.CellContinuesMerge(table, row, c)) {
          EXPECT_EQ(report.CellText(table, row, c), original.CellText(mould, row, c)) << "area " << k << " column " << c;
        }
      }
    }
    // A stays 10 for n = 7, so the below rows keep their template positions.
    for (const auto& [cell, text] : ExpectedCells(format, 1, 7))
      EXPECT_EQ(report.CellText(table, cell.first, cell.second), text) << "(" << cell.first << ", " << cell.second << ")";
  }
}

// 固镇 starts at row 3, so area 12 is row 14. With A = 12, its below rows 3, 4 and 5 fall on rows
// 15, 16 and 17.
TEST(RecordSheetsTest, GuZhenOfTwelveAreasHasItsRowsBelowAtFifteenToSeventeen) {
  SheetRun run({0});
  SetAreas(0, 12);
  const DocxDocument report = run.Report("安徽固镇记录表");
  EXPECT_EQ(Cell(report, 1, 14, 2), "12");
  EXPECT_EQ(Cell(report, 1, 15, 2), "☑侧面  □表面  □底面  □干燥  ☑潮湿");
  EXPECT_EQ(Cell(report, 1, 16, 2), "☑水平    □向上()    □向下()");
  EXPECT_EQ(Cell(report, 1, 17, 7), "检定-19");
}

// Three members, with member 5 given sixteen areas. Each member gets its own table in selection
// order, and each table is sized to its own member.
TEST(RecordSheetsTest, EverySelectedMemberGetsItsOwnTableInSelectionOrder) {
  const std::vector<int> selected = {2, 5, 9};
  for (const FormatCase& format : Formats()) {
    SCOPED_TRACE(format.name);
    SheetRun run(selected);
    SetAreas(5, 16);
    const DocxDocument report = run.Report(format.name);
    ASSERT_EQ(report.TableCount(), 3);
    for (int i = 0; i < 3; ++i) {
      const int m = selected[i];
      const office::TableId table = report.Table(i + 1);
      EXPECT_EQ(report.GridProblem(table), "");
      // Only member 5 has sixteen areas; the other members keep ten.
      for (const auto& [cell, text] : ExpectedCells(format, m, m == 5 ? 16 : 10)) {
        std::string want = text;
        // 河南's page cell counts tables, so table i reads page i of 3.
        if (std::string(format.name) == "河南格式" && cell == std::pair{1, 5})
          want = "第" + std::to_string(i + 1) + "页 共3页";
        EXPECT_EQ(report.CellText(table, cell.first, cell.second), want)
            << "table " << i + 1 << " (" << cell.first << ", " << cell.second << ")";
      }
    }
    // Bookmarks exist once; written before the copies they are in none of the tables.
    for (const Bookmark& bookmark : format.bookmarks) {
      // The total-pages bookmark reflects the three tables; every other bookmark keeps the text of
      // the single-member case.
      const std::string want = std::string(bookmark.name) == "共几页" ? "3" : bookmark.text;
      EXPECT_EQ(report.BookmarkText(bookmark.name), want) << bookmark.name;
    }
  }
}

TEST(RecordSheetsTest, AngleWordingsOfEveryForm) {
  struct Case {
    const char* direction;
    const char* angle;
    const char* format;
    // A non-zero below value selects row 10 + below in a ten-area table; zero selects the first
    // area row.
    int below, column;  // at A + below; 0: an area row's column
    const char* text;   // nullptr: the template's text
  };
  const Case cases[] = {
      {"00", "4B", "安徽巢湖建科记录表", 0, 23, "向上75°"},
      {"00", "4B", "安徽固镇记录表", 4, 2, "□水平    ☑向上(75°)    □向下()"},
      {"00", "4B", "安徽界首记录表", 4, 2, nullptr},
      {"00", "4B", "安徽界首记录表", 4, 3, nullptr},
      {"00", "4B", "安徽界首记录表", 4, 4, nullptr},
      {"01", "3C", "安徽界首记录表", 4, 2, "□水平"},
      {"01", "3C", "安徽界首记录表", 4, 3, "向上\r□90°□60°□45°□30°"},
      {"01", "3C", "安徽界首记录表", 4, 4, "向下\r□-90°☑-60°□-45°□-30°"},
      {"01", "4B", "河北格式", 5, 2, "向下75°"},
      {"00", "F", "河北格式", 5, 2, "向上15°"},
      {"00", "0F", "河北格式", 5, 2, "向上15°"},
      {"00", "F", "安徽巢湖建科记录表", 0, 23, nullptr},
      {"00", "0F", "安徽巢湖建科记录表", 0, 23, nullptr},
      {"00", "0F", "安徽固镇记录表", 4, 2, nullptr},
      {"00", "F", "安徽界首记录表", 4, 3, nullptr},
      {"02", "00", "河南格式", 8, 2, nullptr},
      {"00", "0F", "吉林长春报告", 7, 2, "☑向上15°  浇筑方式：□泵送"},
      {"02", "00", "吉林长春报告", 7, 2, "☑  浇筑方式：□泵送"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.direction + "/" + c.angle + " column " + std::to_string(c.column));
    SheetRun run({4});
    // The codes are set after SheetRun is built so that the report reads them. As the cases show,
    // "4B" appears as 75°, "3C" as 60°, and both "F" and "0F" as 15°.
    MemberRaw[4].strAngleDirection = c.direction;
    MemberRaw[4].strAngle = c.angle;
    const DocxDocument report = run.Report(c.format);
    const DocxDocument original = ShippedTemplate(Format(c.format).file);
    // For example, 固镇 with below 4 reads row 14, column 2.
    const int row = c.below ? 10 + c.below : Format(c.format).firstAreaRow;
    const std::string want = c.text ? c.text : Cell(original, 1, row, c.column);
    EXPECT_EQ(Cell(report, 1, row, c.column), want);
    // The 亳州 header shares 固镇's angle ticks.
    if (std::string(c.format) == "安徽固镇记录表") {
      SheetRun haoZhou({4});
      MemberRaw[4].strAngleDirection = c.direction;
      MemberRaw[4].strAngle = c.angle;
      const DocxDocument other = haoZhou.Report("安徽亳州记录表");
      EXPECT_EQ(Cell(other, 1, 4, 6), c.text ? c.text : Cell(ShippedTemplate("AHHaoZhou_JL.dotx"), 1, 4, 6));
    }
  }
}

TEST(RecordSheetsTest, FaceMouldPumpedAndSurfaceWordings) {
  struct Case {
    const char* format;
    std::function<void()> codes;
    // Rows are fixed for ten areas, so a below offset d appears here as 10 + d.
    int row, column;   // in a table of ten areas
    const char* text;  // nullptr: the template's text
  };
  // Each helper returns a closure that sets one code on member 4 when the case runs, after its
  // SheetRun exists.
  const auto face = [](const char* code) { return [code] { MemberRaw[4].strCastingFace = code; }; };
  const auto pumped = [](const char* code) { return [code] { MemberRaw[4].strPumped = code; }; };
  const Case cases[] = {
      {"安徽固镇记录表", face("02"), 13, 2, "□侧面  □表面  ☑底面  □干燥  ☑潮湿"},
      {"安徽固镇记录表", face("07"), 13, 2, "□侧面  □表面  □底面  □干燥  ☑潮湿"},
      {"安徽固镇记录表", [] { MemberInfo[0].strMoisture = "干燥"; }, 13, 2, "☑侧面  □表面  □底面  ☑干燥  □潮湿"},
      {"安徽固镇记录表", [] { MemberInfo[0].strMoisture = ""; }, 13, 2, "☑侧面  □表面  □底面  □干燥  □潮湿"},
      {"安徽亳州记录表", [] { MemberInfo[0].strMould = "其他"; }, 3, 2, nullptr},
      {"安徽亳州记录表", [] { MemberInfo[0].strMould = "钢模"; }, 3, 2, "□木 ☑钢 □铝"},
      {"安徽亳州记录表", [] { MemberInfo[0].strMould = "铝模"; }, 3, 2, "□木 □钢 ☑铝"},
      {"安徽亳州记录表", face("07"), 4, 4, nullptr},
      {"安徽亳州记录表", pumped("01"), 3, 4, "☑是   □非"},
      {"安徽亳州记录表", pumped("03"), 3, 4, nullptr},
      {"安徽巢湖建科记录表", pumped("01"), 16, 7, "☑泵送    非泵送"},
      {"安徽巢湖建科记录表", pumped("03"), 16, 7, nullptr},
      {"安徽界首记录表", pumped("01"), 16, 5, "泵送☑ 非泵送□"},
      {"安徽界首记录表", pumped("03"), 16, 5, nullptr},
      {"安徽界首记录表", face("07"), 13, 2, " □风干、☑潮湿、□光洁、☑粗糙"},
      {"安徽界首记录表", [] { MemberInfo[0].strFinish = "光洁"; MemberInfo[0].strMoisture = "干燥"; }, 13, 2,
       "☑侧面、□表面、□底面、 ☑风干、□潮湿、☑光洁、□粗糙"},
      {"河南格式", pumped("01"), 2, 6, "☑泵送 非泵送"},
      {"河南格式", pumped("03"), 2, 6, nullptr},
      {"河南格式", face("02"), 17, 2, "☑底面 ☑粗糙 ☑潮湿"},
      {"河南格式", face("07"), 17, 2, "☑ ☑粗糙 ☑潮湿"},
      {"河北格式", pumped("01"), 16, 2, "泵送"},
      {"河北格式", pumped("03"), 16, 2, nullptr},
      {"新疆检测中心记录表", face("01"), 16, 2, "表面"},
      {"新疆检测中心记录表", face("07"), 16, 2, "侧面"},
      {"新疆检测中心记录表", face(""), 16, 2, "侧面"},
      {"辽宁沈阳记录表", face(""), 15, 2, "☑侧面  ☑潮湿  ☑粗糙"},
      {"辽宁沈阳记录表", face("07"), 15, 2, "  ☑潮湿  ☑粗糙"},
      {"吉林长春报告", pumped("01"), 17, 2, "☑水平0  浇筑方式：☑泵送"},
      {"吉林长春报告", pumped("03"), 17, 2, "☑水平0  浇筑方式："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " (" + std::to_string(c.row) + ", " + std::to_string(c.column) + ")");
    SheetRun run({4});
    // Applies the case's code change between building the run and generating the report.
    c.codes();
    const DocxDocument report = run.Report(c.format);
    const std::string want = c.text ? c.text : Cell(ShippedTemplate(Format(c.format).file), 1, c.row, c.column);
    EXPECT_EQ(Cell(report, 1, c.row, c.column), want);
  }
}

// The saved copy of the casting face is empty until the project is first
// saved and stale after an edit: the member's own code counts.
TEST(RecordSheetsTest, AnUnsavedProjectShowsEachMembersOwnCastingFace) {
  // MemberRaw holds the code 01 while the MemberInfo copy is empty or differs, and the report must
  // still tick 表面 from MemberRaw.
  struct Case {
    const char* format;
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {"河南格式", 17, 2, "☑表面 ☑粗糙 ☑潮湿"},
      {"辽宁沈阳记录表", 15, 2, "☑表面  ☑潮湿  ☑粗糙"},
      {"吉林长春报告", 15, 2, "☑表面  ☑潮湿  ☑粗糙"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    SheetRun run({6});
    MemberRaw[6].strCastingFace = "01";
    MemberInfo[6].strCastingFace = "";
    const DocxDocument unsaved = run.Report(c.format);
    EXPECT_EQ(Cell(unsaved, 1, c.row, c.column), c.text);
  }
  // A saved copy of 02 is ignored in favour of the member's own 01.
  SheetRun stale({6});
  MemberRaw[6].strCastingFace = "01";
  MemberInfo[6].strCastingFace = "02";
  EXPECT_EQ(Cell(stale.Report("河南格式"), 1, 17, 2), "☑表面 ☑粗糙 ☑潮湿");
}

// An area count of 20 must give the same table as sixteen areas: six extra rows and nothing from a
// seventeenth area.
TEST(RecordSheetsTest, AnAreaCountBeyondSixteenBehavesAsSixteen) {
  for (const FormatCase& format : Formats()) {
    SCOPED_TRACE(format.name);
    SheetRun run({3});
    MemberRaw[3].nAreaCount = 20;
    MemberRaw[3].strAreaCount = "20";
    // Slot kReadingsPerArea * 16 is the first reading of a seventeenth area; its marker text must
    // not reach any expected cell.
    for (int j = 0; j < kReadingsPerArea; ++j) MemberRaw[3].strReadings[kReadingsPerArea * 16 + j] = "越界";
    const DocxDocument report = run.Report(format.name);
    const DocxDocument original = ShippedTemplate(format.file);
    const office::TableId table = report.Table(1);
    // Sixteen areas add six rows to the template's count.
    ASSERT_EQ(report.RowCount(table), original.RowCount(original.Table(1)) + 6);
    for (const auto& [cell, text] : ExpectedCells(format, 3, 16))
      EXPECT_EQ(report.CellText(table, cell.first, cell.second), text) << "(" << cell.first << ", " << cell.second << ")";
  }
}

TEST(RecordSheetsTest, TextsWithTabsAndLineBreaksReadBackWhole) {
  SheetRun run({0});
  const DocxDocument guZhen = run.Report("安徽固镇记录表");
  // Row 13, column 4 is 固镇's below row 3 at A = 10, which holds the statistics text with its tab
  // and carriage return.
  EXPECT_EQ(Cell(guZhen, 1, 13, 4),
            "mf cc u: 30.5 MPa\tsf cc u: 1.25 MPa \r f cc u，min : 28.0 MPa\tfcu，e : 27.5 MPa");
  SheetRun up({0});
  // 2D ticks the 45° box on 界首's upward line and clears the horizontal tick.
  MemberRaw[0].strAngle = "2D";
  const DocxDocument jieShou = up.Report("安徽界首记录表");
  EXPECT_EQ(Cell(jieShou, 1, 14, 3), "向上\r□90°□60°☑45°□30°");
  EXPECT_EQ(Cell(jieShou, 1, 14, 2), "□水平");
}

TEST(RecordSheetsTest, ATemplateTableOneRowShortEndsWithTheFailureOnly) {
  // 河北's table with sixteen rows: the statistics line of row 17 has no place.
  std::string description = "document\npage landscape\np\ntable widths=" + std::string("8") ;
  // One width before the loop plus 22 more gives 23 widths, one per cell in each row.
  for (int c = 1; c < 23; ++c) description += ",8";
  description += "\n";
  for (int r = 1; r <= 16; ++r) {
    description += "row\n";
    for (int c = 1; c <= 23; ++c) description += "cell\n";
  }
  description += "end\np\n";
  // Two members are selected so that the failure must stop the whole report, not just one table.
  SheetRun run({1, 2});
  ScratchDir program;
  fs::create_directories(program.path() + "/Doc");
  report_templates::BuildTemplate(description, "Hebei.dotx").Write(program.path() + "/Doc/Hebei.dotx");
  // The template is written under Doc in a scratch directory, and the app directory is pointed
  // there with a trailing slash.
  State().m_strAppDir = program.path() + "/";
  RunReport("河北格式");
  ASSERT_EQ(run.host.messages().size(), 1u);
  // rfind at position 0 returns 0 only when the message starts with the failure prefix; no
  // document may be opened.
  EXPECT_EQ(run.host.messages()[0].text.rfind("生成报告失败：", 0), 0u) << run.host.messages()[0].text;
  EXPECT_TRUE(run.host.openedDocuments().empty());
}
