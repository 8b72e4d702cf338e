/*
 * Generates each spreadsheet report format from fixed member records, then reads the saved
 * workbook back to check cell texts, merged areas, styles and host messages against the format's
 * template. FillProject writes the shared global records. Generate runs a format's generator
 * through the ReportRun host and opens the one document it produced. The per-format Expects
 * builders list the cells that member m must show. Tests fill the project first, then alter single
 * records, then generate, so every alteration has to come after FillProject. The tests that load
 * standard tables or change the language set them back at their end.
 */
#include "reports/WorkbookReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../calc/MissingCorrectionMembers.h"
#include "ReportTemplates.h"
#include "ReportTestSupport.h"
#include "platform/Format.h"
#include "platform/office/XlsxWorkbook.h"
#include "reports/ReportFormatTable.h"
#include "reports/WordReport.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace fs = std::filesystem;
using office::CellRange;
using office::XlsxWorkbook;
using platform::Sprintf;

namespace {

// Records 0 to 3 are filled. Reports select from 1 to 3, and tests that need longer selections
// cycle through those three.
constexpr int kFixtureMembers = 4;

// Listed in the order of ProjectInfo's indices, so index 0 holds the 工程名称 value and index 9 the
// 委托单位 value. FillProject reads kProjectInfoCount entries from this array.
const char* const kProjectLabels[] = {
    "工程名称", "工程地址", "设计单位", "施工单位", "监理单位", "监督单位", "生产单位",
    "建设单位", "检测单位", "委托单位", "委托编号", "委托日期", "结构类型", "试验编号",
    "检测原因", "报告编号", "建筑面积", "环境温度", "环境湿度", "龄期",
};

// Tags a project value with its label, so a cell expected to read P("工程名称") proves the format took
// that very field and not a neighbouring one.
std::string P(const std::string& label) { return label + "·值"; }

// Values of member m and its test area i, none of them a half tenth, so that
// every shown text is known to the digit.
float MeanRebound(int m, int i) { return 30.12f + i + m; }
// Falls by a tenth per area: area 0 gives -1.31, shown as -1.3, and area 9 gives -2.21, shown as
// -2.2.
float AngleCorrection(int i) { return -1.31f - i / 10.0f; }
float SurfaceCorrection(int i) { return 0.62f + i / 10.0f; }
float CorrectedRebound(int m, int i) { return 29.44f + i + m; }
float Strength(int m, int i) { return 20.33f + i + m; }
// Joins area and reading numbers so every reading cell is distinct: Reading(0, 0) is 101 and
// Reading(9, 2) is 1003.
std::string Reading(int i, int j) { return Sprintf("%d%02d", i + 1, j + 1); }
// Rises by 0.5 per area: area 0 gives 0.0, area 1 gives 0.5, area 9 gives 4.5 and area 11 gives
// 5.5.
std::string Carbonation(int i) { return Sprintf("%d.%d", i / 2, i % 2 * 5); }
std::string F1(float x) { return Sprintf("%.1f", static_cast<double>(x)); }
std::string F2(float x) { return Sprintf("%.2f", static_cast<double>(x)); }
std::string Name(int m) { return "构件" + std::to_string(m); }
std::string Grade(int m) { return "C3" + std::to_string(m); }
// Differs per member, so an expected Casting(0) or Tested(0) shows the format takes the date from
// record 0 rather than from the reported member.
std::string Casting(int m) { return "2026-03-0" + std::to_string(m + 1); }
std::string Tested(int m) { return "2026-06-0" + std::to_string(m + 1); }
float Mean(int m) { return 35.12f + m; }
float StdDev(int m) { return 2.347f + m; }
float Min(int m) { return 28.71f + m; }
float Estimated(int m) { return 31.04f + m; }
float CarbonationMean(int m) { return 1.26f + m; }

// Keeps the numeric and text counts in step. The clamp test sets only nAreaCount, which leaves the
// text at 10.
void SetAreaCount(int m, int n) {
  MemberRaw[m].nAreaCount = n;
  MemberRaw[m].strAreaCount = std::to_string(n);
}

// Members 0 to 3 of ten test areas each; member 0 holds the project's
// instrument and is left out of every selection, so record-0 values are
// told apart from the reported member's own.
void FillProject(ReportRun& run, const std::vector<int>& selected) {
  // Hands the member count and selection to the run first. The records below are globals,
  // overwritten on every call.
  run.AddMembers(kFixtureMembers, selected);
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = P(kProjectLabels[i]);
  // This certificate text appears below the area rows in the TieLu format.
  PersonnelInfo[7] = "证书-88";
  for (int m = 0; m < kFixtureMembers; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    raw.strName = Name(m);
    SetAreaCount(m, 10);
    // Face 00 reads 侧面 in each format checked here.
    raw.strCastingFace = "00";
    // This downward pair shows as 向下45° in worded cells and as -45 in signed ones.
    raw.strAngleDirection = "01";
    raw.strAngle = "2D";
    raw.strPumped = "00";
    // Fills all kMaxAreas slots, not only the ten counted, so tests that raise the count to 11, 12
    // or 16 find readings and carbonation already present.
    for (int i = 0; i < kMaxAreas; ++i) {
      raw.strCarbonation[i] = Carbonation(i);
      for (int j = 0; j < kReadingsPerArea; ++j) raw.strReadings[kReadingsPerArea * i + j] = Reading(i, j);
    }
    MemberInfoRecord& info = MemberInfo[m];
    info.strMemberType = "类型" + std::to_string(m);
    info.strDesignGrade = Grade(m);
    info.strCastingDate = Casting(m);
    info.strTestDate = Tested(m);
    info.strCurve = NationalLimitCurve(m);
    MemberResultRecord& result = MemberResult[m];
    // Results likewise cover every slot, so grown area counts have strengths to show.
    for (int i = 0; i < kMaxAreas; ++i) {
      result.fMeanRebound[i] = MeanRebound(m, i);
      result.fAngleCorrection[i] = AngleCorrection(i);
      result.fSurfaceCorrection[i] = SurfaceCorrection(i);
      result.fCorrectedRebound[i] = CorrectedRebound(m, i);
      result.fStrength[i] = Strength(m, i);
    }
    result.fMean = Mean(m);
    result.fStdDev = StdDev(m);
    result.fMin = Min(m);
    result.fEstimated = Estimated(m);
    result.fCarbonationMean = CarbonationMean(m);
  }
  // Only record 0 gets instrument, calibration, moisture and finish. When member 1's expected
  // cells show these values, the format is reading them from record 0.
  MemberInfo[0].strInstrumentModel = "HT225";
  MemberInfo[0].strInstrumentNo = "H-07";
  MemberInfo[0].strCalibrationNo = "检定-19";
  MemberInfo[0].strMoisture = "干燥";
  MemberInfo[0].strFinish = "光洁";
}

// Runs `format` on the records as they stand and reads the workbook back.
XlsxWorkbook Generate(ReportRun& run, const std::string& format) {
  // The name must be in the format table, since the lookup's result is used directly.
  FindReportFormat(format)->generator(run.Context(format));
  // A fresh run must open exactly one document, and that path is the workbook read back.
  EXPECT_EQ(run.host.openedDocuments().size(), 1u) << format;
  const std::string path = run.host.openedDocuments().back();
  EXPECT_EQ(fs::path(path).extension(), ".xlsx");
  return XlsxWorkbook::Open(path);
}

// Opens the untouched template from the program's Doc folder. Tests use it to compare sheet names,
// merges, styles and the cells a report leaves alone.
XlsxWorkbook Template(const char* file) {
  return XlsxWorkbook::Open(platform::ProgramDirectory() + "Doc/" + file);
}

// Sheet, row and column all count from 1, with column 1 being A.
struct Expect {
  int sheet, row, column;
  std::string text;
};
using Expects = std::vector<Expect>;

// A failure names the format and the cell in A1 form, such as sheet 1 C12.
void ExpectCells(const XlsxWorkbook& workbook, const Expects& expects, const std::string& what) {
  for (const Expect& e : expects)
    EXPECT_EQ(workbook.CellText(workbook.Sheet(e.sheet), e.row, e.column), e.text)
        << what << " sheet " << e.sheet << " " << office::ColumnLetters(e.column) << e.row;
}

// Area i's readings fill kReadingsPerArea consecutive columns, starting at column.
void AddReadings(Expects& e, int sheet, int row, int column, int i) {
  for (int j = 0; j < kReadingsPerArea; ++j) e.push_back({sheet, row, column + j, Reading(i, j)});
}

// ---- what each format shows for member m, reported alone, of ten test areas ----

Expects AHFYJianZhuOne(int m) {
  // Summary row 3 numbers the first member from 0 and gives the area count 10 in column L. C4
  // stays empty because only one member is reported.
  return {{1, 3, 1, "0"},           {1, 3, 2, "类型" + std::to_string(m)}, {1, 3, 3, Name(m)},
          {1, 3, 4, F1(Mean(m))},   {1, 3, 5, F2(StdDev(m))},              {1, 3, 6, F1(Min(m))},
          {1, 3, 7, F1(Estimated(m))}, {1, 3, 8, ""},                     {1, 3, 9, Grade(m)},
          {1, 3, 10, Casting(m)},   {1, 3, 11, P("龄期")},                 {1, 3, 12, "10"},
          {1, 4, 3, ""}};
}

Expects YingShangOne(int m) {
  // Header rows 5 to 7 come first, and area rows start at 10. Only areas 0 and 9 are checked, as
  // the first and last of the template's ten rows.
  Expects e = {{1, 5, 3, P("委托单位")}, {1, 5, 16, "1"},        {1, 6, 3, P("工程名称")},
               {1, 6, 16, Casting(m)},   {1, 7, 3, Name(m)},      {1, 7, 11, Grade(m)},
               {1, 7, 16, Tested(m)}};
  for (const int i : {0, 9}) {
    const int row = 10 + i;
    e.push_back({1, row, 1, std::to_string(i + 1)});
    AddReadings(e, 1, row, 2, i);
    // Carbonation is written twice, in columns R and S.
    e.push_back({1, row, 18, Carbonation(i)});
    e.push_back({1, row, 19, Carbonation(i)});
    e.push_back({1, row, 20, F1(Strength(m, i))});
  }
  // These rows lie below the ten area rows. The twelve-area test shows them moving down by two.
  e.insert(e.end(), {{1, 21, 16, P("环境温度")},
                     {1, 21, 19, P("环境湿度")},
                     {1, 22, 3, "HT225"},
                     {1, 22, 7, "H-07"},
                     {1, 22, 17, "检定-19"},
                     {1, 25, 3,
                      "推定强度= " + F1(Estimated(m)) + "MPa 平均强度= " + F1(Mean(m)) + "MPa  最小强度= " +
                          F1(Min(m)) + "MPa 标准差= " + F2(StdDev(m)) + "MPa"}});
  return e;
}

Expects GXNanNingOne(int m) {
  // The page text counts sheets: one member gives 第1页 共1页.
  Expects e = {{1, 4, 23, "第1页 共1页"}, {1, 5, 3, P("委托单位")}, {1, 5, 22, P("委托编号")},
               {1, 6, 3, P("工程名称")},   {1, 6, 22, Name(m)},      {1, 9, 1, Name(m)}};
  for (const int i : {0, 9}) {
    const int row = 9 + i;
    e.push_back({1, row, 2, std::to_string(i + 1)});  // the template's own numbers
    AddReadings(e, 1, row, 3, i);
    e.push_back({1, row, 19, F1(MeanRebound(m, i))});
    e.push_back({1, row, 20, Carbonation(i)});
    e.push_back({1, row, 21, Carbonation(i)});
    // Angle-corrected rebound is the mean plus the angle correction. For member 1, area 0 gives
    // 31.12 - 1.31 = 29.81, shown as 29.8.
    e.push_back({1, row, 22, F1(MeanRebound(m, i) + AngleCorrection(i))});
    e.push_back({1, row, 23, F1(CorrectedRebound(m, i))});
    e.push_back({1, row, 24, F1(Strength(m, i))});
    e.push_back({1, row, 25, F1(Strength(m, i))});
  }
  // Moisture and finish are joined here by a full-width comma; the Shanghai block uses a space.
  // The 4.5 in L20 is the greatest carbonation of the ten areas. The estimated strength carries a
  // trailing space after MPa.
  e.insert(e.end(), {{1, 19, 3, "干燥，光洁"},
                     {1, 19, 12, Grade(m)},
                     {1, 19, 19, "HT225"},
                     {1, 20, 3, "向下45°"},
                     {1, 20, 12, "4.5"},
                     {1, 20, 19, "H-07"},
                     {1, 21, 3, "非泵送"},
                     {1, 22, 7, F1(Estimated(m)) + "MPa "},
                     {1, 22, 11, F1(Mean(m)) + "MPa"},
                     {1, 22, 15, F2(StdDev(m)) + "MPa"},
                     {1, 22, 20, F1(Min(m)) + "MPa"}});
  return e;
}

// Member m in the block from row top; its test areas in columns C onward.
void AddShanghaiBlock(Expects& e, int top, int m, const std::vector<int>& areas) {
  // b is the block's fourth row: 4 for a block at top 1. Each later block starts 44 rows lower.
  const int b = top + 3;
  // The dates come from record 0, and the curve name sits one row below the summary sentence.
  e.insert(e.end(), {{2, b - 1, 3, P("工程名称")},
                     {2, b - 1, 10, Grade(m)},
                     {2, b, 3, Name(m)},
                     {2, b, 10, Casting(0)},
                     {2, b + 19, 3, "侧面"},
                     {2, b + 20, 3, "干燥 光洁"},
                     {2, b + 19, 7, "HT225"},
                     {2, b + 20, 7, "H-07"},
                     {2, b + 19, 11, Tested(0)},
                     {2, b + 20, 11, "检定-19"},
                     {2, b + 21, 3, "向下45°"},
                     {2, b + 21, 11, "非泵送"},
                     {2, b + 33, 3,
                      "现龄期推定值 = " + F1(Estimated(m)) + " 平均值 = " + F1(Mean(m)) + " 标准差 = " +
                          F2(StdDev(m)) + " 测区最小值 = " + F1(Min(m))},
                     {2, b + 34, 3, std::string(NationalLimitCurve(m))}});
  for (const int i : areas) {
    // Area i goes to column C plus i, so areas 0 to 9 fill C to L, and an eleventh area lands in
    // M.
    const int column = 3 + i;
    // Readings run down the column from row b + 2, one row per reading.
    for (int j = 0; j < kReadingsPerArea; ++j) e.push_back({2, b + 2 + j, column, Reading(i, j)});
    e.insert(e.end(), {{2, b + 18, column, Carbonation(i)},
                       {2, b + 26, column, F1(MeanRebound(m, i))},
                       {2, b + 27, column, F1(AngleCorrection(i))},
                       {2, b + 28, column, F1(MeanRebound(m, i) + AngleCorrection(i))},
                       {2, b + 29, column, F1(SurfaceCorrection(i))},
                       {2, b + 30, column, F1(CorrectedRebound(m, i))},
                       {2, b + 31, column, Carbonation(i)},
                       {2, b + 32, column, F1(Strength(m, i))}});
  }
}

// This summary row lives on sheet 1. Unlike the other formats, it shows the minimum with two
// decimals.
void AddShanghaiSummaryRow(Expects& e, int row, int m) {
  e.insert(e.end(), {{1, row, 1, Name(m)},
                     {1, row, 2, "类型" + std::to_string(m)},
                     {1, row, 5, Grade(m)},
                     {1, row, 6, F1(CarbonationMean(m))},
                     {1, row, 7, F1(Mean(m))},
                     {1, row, 8, F2(StdDev(m))},
                     {1, row, 9, F2(Min(m))},
                     {1, row, 10, F1(Estimated(m)) + "MPa "}});
}

Expects ShanghaiOne(int m) {
  Expects e = {{1, 3, 4, P("工程名称")}, {1, 3, 10, P("委托编号")}, {1, 4, 4, P("委托单位")},
               {1, 4, 10, Tested(0)},    {1, 5, 4, P("检测单位")},  {1, 6, 4, P("施工单位")}};
  // Row 13 is the first summary row, and the member's block starts at row 1 of sheet 2.
  AddShanghaiSummaryRow(e, 13, m);
  AddShanghaiBlock(e, 1, m, {0, 9});
  return e;
}

// Each area row shows the signed angle -45, the face word, the member's mean carbonation, and the
// strength in column Z. Column AA stays empty for a non-pumped member.
void AddHUBArea(Expects& e, int sheet, int row, int m, int i) {
  AddReadings(e, sheet, row, 3, i);
  e.insert(e.end(), {{sheet, row, 19, "-45"},
                     {sheet, row, 20, "侧面"},
                     {sheet, row, 21, Carbonation(i)},
                     {sheet, row, 22, F1(CarbonationMean(m))},
                     {sheet, row, 23, F1(MeanRebound(m, i))},
                     {sheet, row, 24, F1(AngleCorrection(i))},
                     {sheet, row, 25, F1(SurfaceCorrection(i))},
                     {sheet, row, 26, F1(Strength(m, i))},
                     {sheet, row, 27, ""}});
}

Expects HUBJiaoTongOne(int m) {
  Expects e = {{1, 7, 5, P("工程名称")}, {1, 7, 20, P("施工单位")}, {1, 9, 5, P("龄期")},
               {1, 9, 14, Grade(m)},     {1, 9, 20, "非泵送"},      {1, 13, 1, Name(m)}};
  AddHUBArea(e, 1, 13, m, 0);
  AddHUBArea(e, 1, 22, m, 9);
  // Sheet 2 is the summary sheet. Its column A stays empty and column D holds the area count.
  e.insert(e.end(), {{1, 23, 5, "HT225"},           {1, 23, 11, P("环境温度")}, {1, 23, 19, F1(Min(m))},
                     {1, 23, 26, F1(Estimated(m))}, {1, 24, 5, "H-07"},         {1, 24, 11, P("环境湿度")},
                     {1, 24, 19, F1(Mean(m))},      {1, 24, 26, Casting(0)},    {1, 25, 19, F2(StdDev(m))},
                     {2, 3, 1, ""},                 {2, 3, 3, Grade(m)},        {2, 3, 4, "10"},
                     {2, 3, 5, F1(Min(m))},         {2, 3, 6, F1(Mean(m))},     {2, 3, 7, F2(StdDev(m))},
                     {2, 3, 8, F1(Estimated(m))},   {2, 3, 9, P("龄期")}});
  return e;
}

void AddTieLuArea(Expects& e, int sheet, int row, int m, int i) {
  AddReadings(e, sheet, row, 3, i);
  e.insert(e.end(), {{sheet, row, 19, Carbonation(i)},
                     {sheet, row, 20, "-45"},
                     {sheet, row, 21, "侧面"},
                     {sheet, row, 22, F1(MeanRebound(m, i))},
                     {sheet, row, 23, F1(AngleCorrection(i))},
                     {sheet, row, 24, F1(MeanRebound(m, i) + AngleCorrection(i))},
                     {sheet, row, 25, F1(SurfaceCorrection(i))},
                     {sheet, row, 26, F1(CorrectedRebound(m, i))},
                     {sheet, row, 27, F1(Strength(m, i))},
                     {sheet, row, 28, ""},
                     {sheet, row, 29, F1(Strength(m, i))}});
}

// For member 1, n = 10 shows scfcu as 3.35, from 3.347 rounded to two places, while n = 8 shows
// --.
std::string TieLuResult(int m, int n) {
  // Fewer than ten test areas form no deviation.
  const std::string deviation = n < 10 ? "--" : F2(StdDev(m));
  return "n = " + std::to_string(n) + "； mcfcu = " + F1(Mean(m)) + " MPa； scfcu = " + deviation +
         " MPa； fccu，min = " + F1(Min(m)) + " MPa；强度推定值fcu,e = " + F1(Estimated(m)) + " Mpa";
}

// r is the row just under the last area row: 16 for up to ten areas.
void AddTieLuBelow(Expects& e, int r, int m, int n) {
  e.insert(e.end(), {{1, r, 3, TieLuResult(m, n)},
                     {1, r + 1, 5, "HT225"},
                     {1, r + 1, 19, "检定-19"},
                     {1, r + 1, 27, P("龄期")},
                     {1, r + 2, 5, "H-07"},
                     {1, r + 2, 19, "证书-88"},
                     {1, r + 2, 27, Grade(m)},
                     {1, r + 3, 19, std::string(NationalLimitCurve(m))},
                     {1, r + 3, 27, P("环境温度")}});
}

// Area rows run from 6 to 15, so area 9 is at row 15 and the rows below begin at 16.
Expects TieLuOne(int m) {
  Expects e = {{1, 2, 3, P("委托单位")}, {1, 2, 13, P("工程名称")}, {1, 2, 21, P("委托编号")},
               {1, 3, 3, P("施工单位")}, {1, 3, 26, Tested(0)},     {1, 6, 1, Name(m)}};
  AddTieLuArea(e, 1, 6, m, 0);
  AddTieLuArea(e, 1, 15, m, 9);
  AddTieLuBelow(e, 16, m, 10);
  return e;
}

// Pairs a format's table name with its template file and with the builder of the cells member m
// shows.
struct FormatCase {
  const char* format;
  const char* templateFile;
  Expects (*expects)(int m);
};

const FormatCase kFormats[] = {
    {"安徽阜阳结果Excel", "AHFYJianZhu_BG.xlsx", AHFYJianZhuOne},
    {"安徽颍上县Excel", "AHFYYingShangXian_JL.xlsx", YingShangOne},
    {"广西建筑质检中心记录表Excel", "GXNanNing-JL.xlsx", GXNanNingOne},
    {"上海建科院报告Excel", "shanghaiBG.xlsx", ShanghaiOne},
    {"湖北交通工程检测表Excel", "HUBjiaotonggc_Excel.xlsx", HUBJiaoTongOne},
    {"铁路回弹记录表Excel", "TieLuHTJLB.xlsx", TieLuOne},
};

// Looks for an exact match of one merged range, not containment.
bool HasMergedArea(const XlsxWorkbook& workbook, int sheet, const std::string& range) {
  for (const CellRange& area : workbook.MergedAreas(workbook.Sheet(sheet)))
    if (area == office::ParseRange(range)) return true;
  return false;
}

// The merged areas of a sheet that hold the cell.
int MergedAreasAt(const XlsxWorkbook& workbook, int sheet, int row, int column) {
  // Returning a count lets a caller demand exactly one, which catches a template merge left
  // overlapping a grown one.
  int count = 0;
  for (const CellRange& area : workbook.MergedAreas(workbook.Sheet(sheet)))
    if (row >= area.row1 && row <= area.row2 && column >= area.column1 && column <= area.column2) ++count;
  return count;
}

}  // namespace

// Member 1 alone with ten areas fits each template's rows, so the first sheet's merges must equal
// the template's.
TEST(WorkbookReportsTest, EachFormatFillsItsTemplateForOneMemberOfTenAreas) {
  for (const FormatCase& c : kFormats) {
    ReportRun run;
    FillProject(run, {1});
    const XlsxWorkbook workbook = Generate(run, c.format);
    const XlsxWorkbook original = Template(c.templateFile);
    EXPECT_EQ(workbook.SheetNames(), original.SheetNames()) << c.format;
    ExpectCells(workbook, c.expects(1), c.format);
    EXPECT_EQ(workbook.MergedAreas(workbook.Sheet(1)), original.MergedAreas(original.Sheet(1))) << c.format;
  }
}

TEST(WorkbookReportsTest, YingShangGrowsItsAreaRowsForTwelveAreas) {
  ReportRun run;
  FillProject(run, {1});
  // Twelve areas are two more than the template's ten rows, so everything below moves down by two.
  // Environment moves from row 21 to 23, the instrument from 22 to 24, and the summary from 25 to
  // 27, leaving C25 empty.
  SetAreaCount(1, 12);
  const XlsxWorkbook workbook = Generate(run, "安徽颍上县Excel");
  Expects e;
  for (int i = 0; i < 12; ++i) {
    e.push_back({1, 10 + i, 1, std::to_string(i + 1)});
    e.push_back({1, 10 + i, 2, Reading(i, 0)});
    e.push_back({1, 10 + i, 20, F1(Strength(1, i))});
  }
  e.insert(e.end(), {{1, 23, 16, P("环境温度")}, {1, 24, 3, "HT225"}, {1, 25, 3, ""}});
  // The last entry of YingShangOne is the summary sentence, reused here at its moved row.
  e.push_back({1, 27, 3, YingShangOne(1).back().text});
  ExpectCells(workbook, e, "颍上 12");
}

TEST(WorkbookReportsTest, GrownRecordSheetsKeepTheNameInTheMergedColumnAndNumberEveryArea) {
  struct Case {
    const char* format;
    int firstArea;
    std::vector<const char*> merged;  // the merged columns over the twelve area rows
    Expects below;
  };
  // firstArea is the row of area 0. The cells in below have moved down by two rows, and include
  // area 11's strength on the last grown row; 5.5 is area 11's carbonation, now the greatest.
  const Case cases[] = {
      {"广西建筑质检中心记录表Excel", 9, {"A9:A20"},
       {{1, 21, 12, Grade(1)}, {1, 22, 12, "5.5"}, {1, 23, 3, "非泵送"}, {1, 24, 7, F1(Estimated(1)) + "MPa "},
        {1, 20, 25, F1(Strength(1, 11))}}},
      {"湖北交通工程检测表Excel", 13, {"A13:A24", "V13:V24"},
       {{1, 25, 5, "HT225"}, {1, 26, 19, F1(Mean(1))}, {1, 27, 19, F2(StdDev(1))},
        {1, 24, 26, F1(Strength(1, 11))}, {2, 3, 4, "12"}}},
      {"铁路回弹记录表Excel", 6, {},
       {{1, 18, 3, TieLuResult(1, 12)}, {1, 20, 19, "证书-88"}, {1, 17, 29, F1(Strength(1, 11))}}},
  };
  for (const Case& c : cases) {
    ReportRun run;
    FillProject(run, {1});
    SetAreaCount(1, 12);
    const XlsxWorkbook workbook = Generate(run, c.format);
    Expects e = c.below;
    e.push_back({1, c.firstArea, 1, Name(1)});
    for (int i = 0; i < 12; ++i) {
      e.push_back({1, c.firstArea + i, 2, std::to_string(i + 1)});
      e.push_back({1, c.firstArea + i, 3, Reading(i, 0)});
    }
    ExpectCells(workbook, e, c.format);
    // Each row of a merged column must fall in exactly one merged area, so the template's ten-row
    // merge may not remain beside the twelve-row one.
    for (const char* range : c.merged) {
      EXPECT_TRUE(HasMergedArea(workbook, 1, range)) << c.format << " " << range;
      const CellRange area = office::ParseRange(range);
      for (int row = area.row1; row <= area.row2; ++row)
        EXPECT_EQ(MergedAreasAt(workbook, 1, row, area.column1), 1) << c.format << " " << range << " row " << row;
    }
  }
}

TEST(WorkbookReportsTest, TieLuLeavesColumnAWhereItIs) {
  // Eight areas leave template rows unused, and twelve push the rows below down. Either way, the
  // merge over column A stays A6:A15, and column A from row 16 keeps the template's text.
  for (const int n : {8, 12}) {
    ReportRun run;
    FillProject(run, {1});
    SetAreaCount(1, n);
    const XlsxWorkbook workbook = Generate(run, "铁路回弹记录表Excel");
    const XlsxWorkbook original = Template("TieLuHTJLB.xlsx");
    Expects e;
    for (int i = 0; i < n; ++i) e.push_back({1, 6 + i, 22, F1(MeanRebound(1, i))});
    // The rows below start at 16 for eight areas and at 18 for twelve.
    AddTieLuBelow(e, 16 + std::max(n, 10) - 10, 1, n);
    // With eight areas, row 14 keeps the template's area number 9 but gets no reading, and row 15
    // gets no mean.
    if (n == 8) e.insert(e.end(), {{1, 14, 2, "9"}, {1, 14, 3, ""}, {1, 15, 22, ""}});
    ExpectCells(workbook, e, "铁路 " + std::to_string(n));
    EXPECT_TRUE(HasMergedArea(workbook, 1, "A6:A15")) << n;
    for (int row = 16; row <= 24; ++row)
      EXPECT_EQ(workbook.CellText(workbook.Sheet(1), row, 1), original.CellText(original.Sheet(1), row, 1)) << row;
  }
}

TEST(WorkbookReportsTest, MembersGetSheetsBlocksAndSummaryRowsInSelectionOrder) {
  {
    ReportRun run;
    // Selection 3, 1, 2 must give sheets 1 to 3 in that order, each paged k of 3.
    FillProject(run, {3, 1, 2});
    const XlsxWorkbook workbook = Generate(run, "广西建筑质检中心记录表Excel");
    ASSERT_EQ(workbook.SheetCount(), 3);
    const int members[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k)
      ExpectCells(workbook,
                  {{k + 1, 4, 23, Sprintf("第%d页 共3页", k + 1)}, {k + 1, 6, 22, Name(members[k])},
                   {k + 1, 9, 1, Name(members[k])}, {k + 1, 18, 24, F1(Strength(members[k], 9))}},
                  "广西 3");
  }
  {
    ReportRun run;
    FillProject(run, {2, 1});
    const XlsxWorkbook workbook = Generate(run, "湖北交通工程检测表Excel");
    const XlsxWorkbook original = Template("HUBjiaotonggc_Excel.xlsx");
    ASSERT_EQ(workbook.SheetCount(), 3);
    // The summary sheet comes after the two member sheets and keeps the name of the template's
    // second sheet.
    EXPECT_EQ(workbook.SheetName(workbook.Sheet(3)), original.SheetName(original.Sheet(2)));
    ExpectCells(workbook,
                {{1, 13, 1, Name(2)}, {2, 13, 1, Name(1)}, {3, 3, 3, Grade(2)}, {3, 3, 6, F1(Mean(2))},
                 {3, 4, 3, Grade(1)}, {3, 4, 6, F1(Mean(1))}, {3, 5, 3, ""}},
                "湖北 2");
  }
  {
    ReportRun run;
    FillProject(run, {1, 2, 3});
    // Three members share sheet 2 in 44-row blocks, and sheet 1 in consecutive summary rows from
    // 13.
    const XlsxWorkbook workbook = Generate(run, "上海建科院报告Excel");
    const XlsxWorkbook original = Template("shanghaiBG.xlsx");
    ASSERT_EQ(workbook.SheetCount(), 2);
    Expects e;
    for (int k = 0; k < 3; ++k) {
      AddShanghaiSummaryRow(e, 13 + k, k + 1);
      AddShanghaiBlock(e, 1 + 44 * k, k + 1, {0, 9});
      // The template's labels in every pasted block.
      for (const auto& [row, column] : {std::pair{1, 1}, {3, 1}, {5, 3}, {6, 2}, {27, 12}, {36, 1}})
        e.push_back({2, 44 * k + row, column, original.CellText(original.Sheet(2), row, column)});
    }
    // Row 44, the last row of the first block, stays empty before the second block starts at 45.
    e.push_back({2, 44, 1, ""});
    ExpectCells(workbook, e, "上海 3");
    // Each pasted block must carry the template's merges moved down by 44 rows per block. No other
    // merge may appear, hence the total of three times the template's count.
    const std::vector<CellRange> blockMerges = original.MergedAreas(original.Sheet(2));
    for (int k = 1; k < 3; ++k)
      for (CellRange area : blockMerges) {
        area.row1 += 44 * k;
        area.row2 += 44 * k;
        EXPECT_TRUE(HasMergedArea(workbook, 2, office::RangeText(area))) << office::RangeText(area);
      }
    EXPECT_EQ(workbook.MergedAreas(workbook.Sheet(2)).size(), 3 * blockMerges.size());
  }
  {
    ReportRun run;
    FillProject(run, {2, 1});
    const XlsxWorkbook workbook = Generate(run, "安徽阜阳结果Excel");
    ASSERT_EQ(workbook.SheetCount(), 1);
    ExpectCells(workbook, {{1, 3, 1, "0"}, {1, 3, 3, Name(2)}, {1, 4, 1, "1"}, {1, 4, 3, Name(1)}, {1, 5, 1, ""}},
                "阜阳 2");
  }
}

TEST(WorkbookReportsTest, ShanghaiWritesAnEleventhAreaBeyondTheBlock) {
  ReportRun run;
  FillProject(run, {1});
  // An eleventh area has no column in the block, so it goes one column past L, into M, at reading
  // row 6 and strength row 36 for b = 4.
  SetAreaCount(1, 11);
  const XlsxWorkbook workbook = Generate(run, "上海建科院报告Excel");
  ExpectCells(workbook, {{2, 6, 13, Reading(10, 0)}, {2, 36, 13, F1(Strength(1, 10))}}, "上海 11");
}

// A correction not given writes "--" in its row and in the rows formed from
// it, for every area; a correction that was given writes its value.
TEST(WorkbookReportsTest, CorrectionRowsShowNoFigureWhereNoneWasGiven) {
  ReportRun run;
  // Loads the standard tables the fixture members need. They are reset again at the end, so later
  // tests start without them.
  ResetStandardTables();
  LoadAllStandardTables();
  calctest::PutMissingCorrectionMembers();
  run.host.clear();  // the notice of the members without a strength
  const XlsxWorkbook workbook = Generate(run, "上海建科院报告Excel");
  Expects e;
  for (int m = 0; m < calctest::kMissingCorrectionMemberCount; ++m) {
    const calctest::MissingCorrectionMember& member = calctest::kMissingCorrectionMembers[m];
    // The first member's block has b = 4, and each further member's block is 44 rows lower.
    const int b = 4 + 44 * m;
    for (int i = 0; i < 10; ++i) {
      e.insert(e.end(), {{2, b + 26, 3 + i, "40.0"},
                         {2, b + 27, 3 + i, member.angleCorrection},
                         {2, b + 28, 3 + i, member.angleCorrected},
                         {2, b + 29, 3 + i, member.surfaceCorrection},
                         {2, b + 30, 3 + i, member.correctedRebound}});
    }
    // Checking and clearing per member lets a failure name the member by its what text.
    ExpectCells(workbook, e, member.what);
    e.clear();
  }
  ResetStandardTables();
}

TEST(WorkbookReportsTest, SignedAngleTexts) {
  struct Case {
    const char* direction;
    const char* angle;
    const char* text;  // nullptr: no wording
  };
  // In the signed form, upward is positive, downward negative and level 0.0. A downward pair with
  // no angle, an unknown direction or an empty angle gives no text.
  const Case cases[] = {
      {"01", "2D", "-45"}, {"00", "00", "0.0"}, {"00", "0F", "15"},  {"00", "F", "15"},  {"00", "5A", "90"},
      {"00", "4B", "75"},  {"00", "3C", "60"},  {"00", "1E", "30"},  {"01", "5A", "-90"}, {"01", "4B", "-75"},
      {"01", "3C", "-60"}, {"01", "1E", "-30"}, {"01", "0F", "-15"}, {"01", "00", nullptr}, {"02", "5A", nullptr},
      {"00", "", nullptr},
  };
  for (const Case& c : cases) {
    const auto text = SignedAngleText(c.direction, c.angle);
    if (c.text)
      EXPECT_EQ(text, std::optional<std::string>(c.text)) << c.direction << "/" << c.angle;
    else
      EXPECT_FALSE(text.has_value()) << c.direction << "/" << c.angle;
  }
  // In a report, a pair without wording leaves the template's cell.
  ReportRun run;
  FillProject(run, {1});
  // A downward direction with angle 00 has no text, so T6 keeps the template's content while V6
  // still gets the mean rebound.
  MemberRaw[1].strAngleDirection = "01";
  MemberRaw[1].strAngle = "00";
  const XlsxWorkbook workbook = Generate(run, "铁路回弹记录表Excel");
  const XlsxWorkbook original = Template("TieLuHTJLB.xlsx");
  EXPECT_EQ(workbook.CellText(workbook.Sheet(1), 6, 20), original.CellText(original.Sheet(1), 6, 20));
  EXPECT_EQ(workbook.CellText(workbook.Sheet(1), 6, 22), F1(MeanRebound(1, 0)));
}

TEST(WorkbookReportsTest, EveryFaceButTopAndBottomIsASideFace) {
  // Unlike SurfaceText, only 01 and 02 have their own words here. Any other code, empty included,
  // reads 侧面.
  for (const auto& [code, text] : {std::pair{"00", "侧面"}, {"01", "表面"}, {"02", "底面"}, {"07", "侧面"}, {"", "侧面"}})
    EXPECT_EQ(WorkbookSurfaceText(code), text) << code;
  ReportRun run;
  FillProject(run, {1});
  MemberRaw[1].strCastingFace = "07";
  const XlsxWorkbook workbook = Generate(run, "铁路回弹记录表Excel");
  EXPECT_EQ(workbook.CellText(workbook.Sheet(1), 6, 21), "侧面");
}

TEST(WorkbookReportsTest, HubeiWritesTheStrengthInTheColumnOfItsPumpedCode) {
  struct Case {
    const char* pumped;
    bool nonPumpedColumn, pumpedColumn;
    const char* wording;  // T9; "" the template's empty cell
  };
  // Code 00 puts the strength in column Z, 01 puts it in column AA, and any other code in neither,
  // leaving T9 empty.
  const Case cases[] = {{"00", true, false, "非泵送"}, {"01", false, true, "泵送"}, {"03", false, false, ""}};
  for (const Case& c : cases) {
    ReportRun run;
    FillProject(run, {1});
    MemberRaw[1].strPumped = c.pumped;
    const XlsxWorkbook workbook = Generate(run, "湖北交通工程检测表Excel");
    for (const int row : {13, 22}) {
      const std::string strength = F1(Strength(1, row - 13));
      ExpectCells(workbook,
                  {{1, row, 26, c.nonPumpedColumn ? strength : ""}, {1, row, 27, c.pumpedColumn ? strength : ""}},
                  c.pumped);
    }
    // The instrument cell confirms the report was still filled when the pumped code is unknown.
    ExpectCells(workbook, {{1, 9, 20, c.wording}, {1, 23, 5, "HT225"}}, c.pumped);
  }
}

TEST(WorkbookReportsTest, GreatestCarbonationIsTheGreatestDepth) {
  struct Case {
    std::vector<std::string> texts;
    const char* greatest;  // nullptr: none
  };
  // Depths compare as numbers, so 10.0 beats 9.5 even though 9.5 is greater byte-wise.
  const Case cases[] = {
      {{"1.5", "10.0", "9.5"}, "10.0"},
      {{"9.5", "1.5"}, "9.5"},
      // Equal depths: the byte-wise greater text.
      {{"1", "1.0", "1.00"}, "1.00"},
      // An empty text is a depth of 0.
      {{"", "-1"}, ""},
      {{"", "0.0"}, "0.0"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    const auto text = GreatestCarbonationText(c.texts);
    if (c.greatest)
      EXPECT_EQ(text, std::optional<std::string>(c.greatest)) << c.greatest;
    else
      EXPECT_FALSE(text.has_value());
  }
  struct ReportCase {
    int areas;
    const char* expected;
  };
  // With three areas, L20 shows the greatest depth set, 10.0. With no areas, it keeps the
  // template's text.
  for (const ReportCase& rc : {ReportCase{3, "10.0"}, ReportCase{0, ""}}) {
    ReportRun run;
    FillProject(run, {1});
    SetAreaCount(1, rc.areas);
    MemberRaw[1].strCarbonation[0] = "1.5";
    MemberRaw[1].strCarbonation[1] = "10.0";
    MemberRaw[1].strCarbonation[2] = "9.5";
    const XlsxWorkbook workbook = Generate(run, "广西建筑质检中心记录表Excel");
    const XlsxWorkbook original = Template("GXNanNing-JL.xlsx");
    const std::string shown = workbook.CellText(workbook.Sheet(1), 20, 12);
    if (rc.areas == 0)
      EXPECT_EQ(shown, original.CellText(original.Sheet(1), 20, 12));
    else
      EXPECT_EQ(shown, rc.expected);
  }
}

TEST(WorkbookReportsTest, SuccessMessageByLanguage) {
  struct Case {
    int language;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {0, "生成报告成功！请查看。"}, {1, "Report generated successfully! Please see the！"}, {2, nullptr}};
  for (const Case& c : cases) {
    ReportRun run;
    FillProject(run, {1});
    // The language is changed on the built context and the generator is called directly, so only
    // this run sees it.
    ReportContext context = run.Context("铁路回弹记录表Excel");
    context.language = c.language;
    ReportTieLuHTJLB(context);
    ASSERT_EQ(run.host.openedDocuments().size(), 1u) << c.language;
    if (!c.message) {
      EXPECT_TRUE(run.host.messages().empty());
      continue;
    }
    ASSERT_EQ(run.host.messages().size(), 1u) << c.language;
    // The message is the language's text, a newline, then the opened document's path. Language 2
    // gives no message at all.
    EXPECT_EQ(run.host.messages()[0].text, c.message + ("\n" + run.host.openedDocuments()[0]));
    EXPECT_EQ(run.host.messages()[0].caption, "");
  }
}

TEST(WorkbookReportsTest, AWorkbookNoProgramTakesIsNamedWithItsPath) {
  struct Case {
    int language;
    const char* text;
  };
  const Case cases[] = {
      {0, "报告已生成并保存，但本机没有设置可以打开它的程序：\n"},
      {1, "The report was generated and saved, but no program on this computer is set up to open it:\n"},
      {2, "报告已生成并保存，但本机没有设置可以打开它的程序：\n"},
  };
  for (const Case& c : cases) {
    ReportRun run;
    FillProject(run, {1});
    // When opening fails, the report stays saved, and the message names the file by the output
    // directory and its single file name.
    run.host.setOpenDocumentResult(false);
    // Here the language comes from the global state. Language 2 falls back to the Chinese text,
    // and the global is put back to 0 after the loop.
    State().m_nLanguage = c.language;
    ReportAHFYJianZhuBG(run.Context("安徽阜阳结果Excel"));
    ASSERT_EQ(run.host.messages().size(), 1u) << c.language;
    ASSERT_EQ(run.out.Files().size(), 1u);
    EXPECT_EQ(run.host.messages()[0].text, c.text + run.out.path() + "/" + run.out.Files()[0]);
    EXPECT_EQ(run.host.messages()[0].type, platform::MB_OK);
  }
  State().m_nLanguage = 0;
}

TEST(WorkbookReportsTest, AMissingTemplateOrSheetEndsWithTheFailureMessageOnly) {
  struct Case {
    const char* format;
    const char* templateFile;  // written with one sheet only; nullptr: no template at all
  };
  const Case cases[] = {{"铁路回弹记录表Excel", nullptr},
                        {"上海建科院报告Excel", "shanghaiBG.xlsx"},
                        {"湖北交通工程检测表Excel", "HUBjiaotonggc_Excel.xlsx"}};
  for (const Case& c : cases) {
    for (const std::vector<int>& selected : {std::vector<int>{1}, std::vector<int>{1, 2}}) {
      ReportRun run;
      FillProject(run, selected);
      // The program directory is a scratch folder. With no template it has no Doc folder at all;
      // otherwise its template has a single sheet, lacking the further sheet the format uses.
      ScratchDir program;
      if (c.templateFile) {
        fs::create_directories(program.path() + "/Doc");
        report_templates::BuildTemplate("workbook\nsheet | 表\ncell A1 | 表头\n", c.templateFile)
            .Write(program.path() + "/Doc/" + c.templateFile);
      }
      State().m_strAppDir = program.path() + "/";
      ScratchDir temp;
      // Temporary files go to a scratch folder so the test can check that a failed run leaves none
      // behind.
      setenv("TMPDIR", temp.path().c_str(), 1);
      RunReport(c.format);
      unsetenv("TMPDIR");
      ASSERT_EQ(run.host.messages().size(), 1u) << c.format;
      const std::string text = run.host.messages()[0].text;
      // rfind at position 0 tests for a prefix, so the message must begin with the failure text.
      EXPECT_EQ(text.rfind("生成报告失败：", 0), 0u) << c.format << ": " << text;
      EXPECT_TRUE(run.host.openedDocuments().empty()) << c.format;
      EXPECT_TRUE(temp.Files().empty()) << c.format;
    }
  }
}

TEST(WorkbookReportsTest, ADamagedAreaCountIsReadThroughTheSixteenAreaClamp) {
  ReportRun run;
  FillProject(run, {1});
  // Only the numeric count is damaged, and the text still says 10. The report reads it as 16
  // areas: area 15 at row 21 numbered 16, and the result line at row 22 with n = 16.
  MemberRaw[1].nAreaCount = 99;
  const XlsxWorkbook workbook = Generate(run, "铁路回弹记录表Excel");
  Expects e = {{1, 21, 3, Reading(15, 0)}, {1, 21, 2, "16"}, {1, 22, 3, TieLuResult(1, 16)}};
  ExpectCells(workbook, e, "铁路 99");
}

// The text copied sheets and pasted blocks are written as must be the tree's, byte for byte:
// every workbook format on a project of every area count from 0 to 16, with
// texts XML must escape, empty values, tabs and line breaks, pumped and not,
// with and without core corrections, compared part by part.
TEST(WorkbookReportsTest, CopiesAndPastesWrittenAsTextEqualTheTreeByteForByte) {
  // Eighteen records make every area count from 0 to 16 appear once among members 1 to 17.
  constexpr int kMembers = 18;
  std::vector<int> selected;
  for (int m = 1; m < kMembers; ++m) selected.push_back(m);
  // Member 5 is selected again at the end.
  selected.push_back(5);  // a member picked twice writes the same values twice
  for (const ReportFormat& format : ReportFormatTable()) {
    if (format.kind != ReportKind::ExcelWorkbook) continue;
    std::vector<std::vector<std::pair<std::string, std::string>>> written;
    for (const bool tree : {false, true}) {
      ReportRun run;
      run.AddMembers(kMembers, selected);
      FillProject(run, selected);
      MemberCount() = kMembers;
      ProjectInfo[0] = "工程<A&B>\t一期\r\n二期";
      ProjectInfo[9] = "";
      for (int m = 1; m < kMembers; ++m) {
        // (m - 1) % 17 gives member 1 no areas and member 17 sixteen.
        SetAreaCount(m, (m - 1) % 17);
        MemberRaw[m].strName = m % 3 == 0 ? "" : "梁<" + std::to_string(m) + "> & \"柱\"\n二层\t东";
        MemberRaw[m].strPumped = m % 2 ? "00" : "01";
        MemberRaw[m].strCarbonation[m % 16] = "";
        MemberRaw[m].strReadings[m] = "";
        // Adds a control character and a literal written in the _xHHHH_ escape form of workbook
        // XML, both of which the text writer has to carry through.
        MemberRaw[m].strReadings[m + 1] = "_x0041_\x01";
        MemberInfo[m].strDesignGrade = m % 4 == 0 ? "" : "C30";
        if (m % 3 == 1) {
          MemberResult[m].fCoreAmount = 1.2f;
          MemberResult[m].fCoreFactor = 1.05f;
        }
      }
      // Only the copy mode differs between the two runs. It is set back to false right after
      // generating.
      office::XlsxWorkbook::BuildCopiesOnTree(tree);
      FindReportFormat(format.name)->generator(run.Context(format.name));
      office::XlsxWorkbook::BuildCopiesOnTree(false);
      ASSERT_EQ(run.host.openedDocuments().size(), 1u) << format.name;
      const office::Package package = office::Package::Read(run.host.openedDocuments().back());
      written.emplace_back();
      // Every part of the package is kept by name, in the order PartNames lists them.
      for (const std::string& part : package.PartNames()) written.back().emplace_back(part, package.Get(part));
    }
    ASSERT_EQ(written[0].size(), written[1].size()) << format.name;
    for (size_t i = 0; i < written[0].size(); ++i) {
      EXPECT_EQ(written[0][i].first, written[1][i].first) << format.name;
      // EXPECT_TRUE on the comparison prints only the part name on failure, not both part bodies.
      EXPECT_TRUE(written[0][i].second == written[1][i].second) << format.name << " " << written[0][i].first;
    }
  }
}

// A summary longer than the template's ruled member rows: every further row
// looks like the last ruled one (borders, alignment, font, height), and the
// rows past the last member stay as the template has them.
TEST(WorkbookReportsTest, SummaryRowsBeyondTheTemplatesRuledRowsTakeTheirFormat) {
  struct Case {
    const char* format;
    const char* templateFile;
    int templateSheet;
    bool summaryLast;  // the summary sheet follows the member sheets
    const char* lastRuledRow;
    int firstMemberRow;
  };
  const Case cases[] = {
      {"上海建科院报告Excel", "shanghaiBG.xlsx", 1, false, "A62:J62", 13},
      {"安徽阜阳结果Excel", "AHFYJianZhu_BG.xlsx", 1, false, "A22:L22", 3},
      {"湖北交通工程检测表Excel", "HUBjiaotonggc_Excel.xlsx", 2, true, "A33:I33", 3},
  };
  for (const Case& c : cases) {
    const CellRange ruled = office::ParseRange(c.lastRuledRow);
    // This asks for three members more than the template's ruled rows. For Shanghai that is 62 -
    // 13 + 1 + 3 = 53 members, ending at row 65.
    const int members = ruled.row1 - c.firstMemberRow + 1 + 3;
    std::vector<int> selected;
    // Cycles through members 1, 2 and 3.
    for (int k = 0; k < members; ++k) selected.push_back(1 + k % (kFixtureMembers - 1));
    ReportRun run;
    FillProject(run, selected);
    const XlsxWorkbook workbook = Generate(run, c.format);
    const XlsxWorkbook original = Template(c.templateFile);
    // Hubei's summary sheet is the last sheet; the other two formats keep it first.
    const office::SheetId sheet = workbook.Sheet(c.summaryLast ? workbook.SheetCount() : 1);
    const office::SheetId model = original.Sheet(c.templateSheet);
    const int lastMemberRow = c.firstMemberRow + members - 1;
    // Covers the rows after the last ruled row up to one past the last member. Member rows must
    // copy the last ruled row's cell styles and height, and the next row keeps style 0 and height
    // 0.
    for (int row = ruled.row1 + 1; row <= lastMemberRow + 1; ++row) {
      const bool member = row <= lastMemberRow;
      for (int column = ruled.column1; column <= ruled.column2; ++column) {
        const int expected = member ? original.CellStyle(model, ruled.row1, column) : 0;
        if (member) {
          // A nonzero template style proves the row is ruled, so the check cannot pass on two
          // default styles.
          ASSERT_NE(expected, 0) << c.format << " " << office::ColumnLetters(column);
        }
        EXPECT_EQ(workbook.CellStyle(sheet, row, column), expected)
            << c.format << " " << office::ColumnLetters(column) << row;
      }
      EXPECT_EQ(workbook.RowHeight(sheet, row), member ? original.RowHeight(model, ruled.row1) : 0.0)
          << c.format << " " << row;
    }
  }
}
