/*
 * Checks the Word record-sheet formats that fill a shipped .dotx template for each selected
 * member: which cells carry which values, how the tables grow or stay fixed with the area count,
 * and what a failing template produces. Each test builds a SheetRunII, which extends SheetRun's
 * project with curves, core amounts, minimum strengths and coordinates, then may change area
 * counts or member codes before calling Report. The Report wrapper also checks that the run ended
 * with exactly one success message naming the opened document. Expected cells are given as 1-based
 * table, row and column triples and compared through Cell.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportTemplates.h"
#include "ReportTestSupport.h"
#include "WordRecordSheetFixture.h"
#include "platform/office/DocxDocument.h"
#include "reports/ReportFormatTable.h"

namespace fs = std::filesystem;
using office::DocxDocument;

namespace {

// The record-sheet project with what these formats show beyond it: each
// member's curve and core-correction amount, 环境湿度 "60", and a
// coordinates text in record 0 and in member 4.
struct SheetRunII : SheetRun {
  // The constructor writes into the shared record arrays after SheetRun's own set-up, so every
  // test that builds a run sees these values until the next run replaces them.
  explicit SheetRunII(const std::vector<int>& selected) : SheetRun(selected) {
    ProjectInfo[18] = "60";
    for (int m = 0; m < kMembers; ++m) {
      MemberInfo[m].strCurve = NationalLimitCurve(m);
      MemberResult[m].fCoreAmount = 1.5f + m;
      // Member 3 gets 31.375, which reads "31.4" in the formats that print one decimal and "31.38"
      // in the one that prints two; a whole number could not tell the two apart.
      MemberResult[m].fMin = 28.375f + m;  // "%.1f" and "%.2f" tell apart
    }
    MemberInfo[0].strCoordinates = "轴1-2";
    MemberInfo[4].strCoordinates = "轴4-5";
  }
  // Hides SheetRun::Report so that every report in these tests also passes the check that the host
  // showed one message, the success text followed by a newline and the first opened document's
  // path.
  office::DocxDocument Report(const char* name) const {
    office::DocxDocument report = SheetRun::Report(name);
    std::vector<std::string> messages;
    for (const auto& message : host.messages()) messages.push_back(message.text);
    // The name passed through << tells which format failed when several formats run inside one
    // test.
    EXPECT_EQ(messages, std::vector<std::string>{"生成报告成功！请查看。\n" + host.openedDocuments().at(0)}) << name;
    return report;
  }
};

// One expected cell text; table counts from 1 within one member's copy, and ExpectCells shifts it
// to a later copy.
struct Expected {
  int table, row, column;
  std::string text;
};

struct FormatCase {
  const char* name;
  const char* file;
  // The number of tables one member's copy adds; a report for three members must hold three times
  // this many.
  int tablesPerMember;
  std::vector<Expected> cells;  // member 3 of ten areas
};

// Member 3, ten areas: area 1 and area 10 values.
const std::vector<FormatCase>& Formats() {
  // Built once on first call and returned by reference, so the tests that loop over the formats
  // share one list.
  static const std::vector<FormatCase> formats = {
      {"浙江青田报告表", "ZJQingTian.dotx", 2,
       {{1, 1, 2, "工程名称·值"}, {1, 1, 4, "C23"}, {1, 2, 2, "委托单位·值"}, {1, 2, 4, "委托编号·值"},
        {1, 3, 2, "构件3"}, {1, 3, 4, "2026-03-01"}, {1, 6, 1, "构件3"}, {1, 6, 3, "3-1-1"}, {1, 15, 18, "3-10-16"},
        {1, 6, 19, "44.0"}, {1, 6, 20, "3.c1"}, {1, 6, 23, "3.c1"}, {1, 15, 19, "53.0"}, {1, 15, 22, "3.c10"},
        {1, 16, 1, "测试面状况:侧面  水平0  潮湿  粗糙"}, {1, 16, 3, "环境温度:25℃"}, {1, 17, 1, "回弹仪型号:HT225"},
        {1, 17, 2, "回弹仪编号:H-0761"}, {1, 17, 3, "检定证号:检定-19"},
        {2, 2, 2, "44.0"}, {2, 2, 3, "-9.5"}, {2, 2, 4, "1.5"}, {2, 2, 5, "23.5"}, {2, 2, 6, "0.0"}, {2, 2, 7, "23.5"},
        {2, 2, 8, "--"}, {2, 11, 2, "53.0"}, {2, 11, 3, "-27.5"}, {2, 11, 4, "10.5"}, {2, 11, 7, "32.5"},
        {2, 12, 2, "辽宁曲线    非泵送    修正量=0.0MPa"},
        {2, 13, 2, "推定强度=30.5MPa   平均强度=33.5MPa   最小强度=31.4MPa   标准差=4.25MPa"}}},
      {"天津建质建设格式", "TJJianZhiJianShe.dotx", 2,
       {{1, 1, 2, "工程名称·值"}, {1, 1, 4, "C23"}, {1, 2, 2, "施工单位·值"}, {1, 5, 1, "构件3"}, {1, 5, 3, "3-1-1"},
        {1, 14, 18, "3-10-16"}, {1, 5, 19, "44.0"}, {1, 5, 20, "3.c1"}, {1, 14, 20, "3.c10"},
        {1, 15, 2, "侧面  水平0  潮湿  粗糙"},
        {1, 16, 1, "回弹仪型号:HT225；回弹仪编号:H-0761；检定证号:检定-19；测试人员上岗证号:"},
        {2, 2, 2, "44.0"}, {2, 2, 5, "3.5"}, {2, 2, 6, "--"}, {2, 2, 7, "23.5"}, {2, 11, 4, "10.5"},
        {2, 11, 5, "3.5"}, {2, 11, 7, "32.5"},
        {2, 12, 2, "推定强度=30.5MPa   平均强度=33.5MPa   最小强度=31.4MPa   标准差=4.25MPa 是否泵送：非泵送"}}},
      {"安徽阜阳建筑记录表", "AHFYJianZhu_JL.dotx", 2,
       {{1, 1, 2, "工程名称·值"}, {1, 1, 4, "C23"}, {1, 2, 2, "委托单位·值"}, {1, 2, 4, "2026-03-04"},
        {1, 3, 2, "构件3"}, {1, 6, 1, "构件3"}, {1, 6, 3, "3-1-1"}, {1, 15, 18, "3-10-16"}, {1, 15, 19, "53.0"},
        {1, 15, 23, "3.c10"}, {1, 16, 1, "测试面状况：侧面 水平0度 潮湿 粗糙 "}, {1, 16, 2, "上岗证号："},
        {1, 16, 3, "环境温度：25℃"}, {1, 17, 1, "回弹仪型号：HT225"}, {1, 17, 2, "回弹仪编号：H-0761"},
        {1, 17, 3, "检定证号：检定-19"}, {1, 17, 4, "率定值(前/后)：80/80"},
        {2, 2, 2, "44.0"}, {2, 2, 6, "0.0"}, {2, 2, 8, "0.0"}, {2, 11, 5, "32.5"}, {2, 11, 8, "0.0"},
        {2, 12, 2, "安徽曲线    非泵送    修正量=0.0"},
        {2, 13, 2, "推定强度 = 30.5 MPa   平均强度 = 33.5 MPa   最小强度 = 31.4 MPa   标准差 = 4.25 MPa"}}},
      {"安徽怀远记录表", "AHHuaiYuan_JL.dotx", 2,
       {{1, 2, 4, "委托编号·值"}, {1, 3, 2, "构件3"}, {1, 3, 4, "2026-03-04"}, {1, 6, 3, "3-1-1"},
        {1, 15, 18, "3-10-16"}, {1, 16, 1, "测试面状况：侧面 水平0度 潮湿 粗糙 "}, {1, 16, 2, "环境温度：25℃"},
        {1, 16, 3, ""}, {1, 17, 2, "回弹仪编号：H-0761"}, {1, 17, 3, ""}, {1, 17, 4, "率定值(前/后)：80/80"},
        {2, 11, 7, "32.5"}, {2, 12, 2, "辽宁曲线    非泵送    修正量=0.0MPa"},
        {2, 13, 2, "推定强度 = 30.5MPa  平均强度 = 33.5MPa  最小强度 = 31.4MPa  标准差 = 4.25MPa"},
        {2, 14, 1, "执行标准："}}},
      {"雄安云筑报告", "XionganYunZhu.dotx", 1,
       {{1, 2, 4, "√侧面   □表面   □底面"}, {1, 2, 6, "√水平  □向上  □向下\r角度：0°"}, {1, 5, 2, "3-1-1"},
        {1, 14, 17, "3-10-16"}, {1, 5, 18, "44.0"}, {1, 5, 19, "3.c1"}, {1, 5, 22, "3.c1"}, {1, 5, 23, "3.5"},
        {1, 5, 24, "-9.5"}, {1, 5, 25, "1.5"}, {1, 5, 26, "23.5"}, {1, 14, 24, "-27.5"}, {1, 14, 26, "32.5"},
        {1, 15, 1,
         "构件强度平均值Mfcu   33.5   (MPa)\t   构件强度标准差Sfcu   4.25   (MPa)\t   构件强度推定值Fcu   30.5   (MPa)"}}},
      {"广东广州建材所记录表", "GDGuangZhou_JL.dotx", 1,
       {{1, 1, 2, "构件3"}, {1, 1, 4, "委托编号·值"}, {1, 3, 2, "2026-06-04"}, {1, 3, 4, "2026-03-04"},
        {1, 3, 6, "28"}, {1, 4, 2, "C23"}, {1, 4, 6, "25℃ 60"}, {1, 5, 2, "HT225, H-0761"},
        {1, 10, 2, "3-1-1"}, {1, 25, 2, "3-1-16"}, {1, 10, 11, "3-10-1"}, {1, 25, 11, "3-10-16"},
        {1, 26, 3, "3.c1"}, {1, 26, 5, "3.c1"}, {1, 26, 30, "3.c10"}, {1, 26, 32, "3.c10"}, {1, 27, 3, "3.c1"},
        {1, 27, 12, "3.c10"}, {1, 28, 2, "3.5"}, {1, 28, 3, "是否泵送混凝土：□是  ☑否"}, {1, 29, 2, "水平0"},
        {1, 29, 4, "侧面"}}},
      {"江苏建筑质检计算表", "JSNanJing-JS.dotx", 1,
       {{1, 1, 2, "工程名称·值"}, {1, 1, 4, "构件3"}, {1, 1, 6, "委托编号·值"}, {1, 1, 8, "2026-06-04"},
        {1, 3, 3, "44.0"}, {1, 4, 3, "-9.5"}, {1, 5, 3, "34.5"}, {1, 6, 3, "1.5"}, {1, 7, 3, "43.0"},
        {1, 8, 2, "3.c1"}, {1, 9, 2, "23.5"}, {1, 3, 12, "53.0"}, {1, 5, 12, "25.5"}, {1, 7, 12, "52.0"},
        {1, 8, 11, "3.c10"}, {1, 9, 11, "32.5"}, {1, 10, 2, ""}, {1, 11, 2, "mfccu = 33.5 MPa"},
        {1, 11, 3, "sfccu = 4.25 MPa"}, {1, 11, 4, "fccu,min = 31.4 MPa"}, {1, 12, 2, "fcu,e = 30.5 MPa"}}},
      {"福建福州记录表", "FJFuZhou.dotx", 1,
       {{1, 1, 1, "工程名称：工程名称·值"}, {1, 1, 2, "测区布置方向: ☑侧面  □底面  □顶面"}, {1, 2, 1, "构件编号：构件3"},
        {1, 2, 2, "构件测区数(个)：10"}, {1, 2, 3, "测试角度：    ☑水平  □向上  □向下"}, {1, 3, 1, "仪器编号：H-0761"},
        {1, 3, 2, "设计强度等级：C23"}, {1, 3, 3, "混凝土类别：  □泵送混凝土  ☑非泵送混凝土"},
        {1, 4, 1, "检测日期：2026-06-01"}, {1, 4, 2, "环境温度：25"}, {1, 4, 3, "测试面状况：  □风干☑潮湿□光洁☑粗糙"},
        {1, 6, 3, "3-1-1"}, {1, 21, 3, "3-1-16"}, {1, 21, 12, "3-10-16"}, {1, 22, 3, "44.0"}, {1, 22, 12, "53.0"},
        {1, 23, 2, "3.c1"}, {1, 23, 11, "3.c10"}, {1, 25, 2, "34.5"}, {1, 26, 11, "25.5"}, {1, 27, 2, "4.5"},
        {1, 27, 11, "4.5"}, {1, 28, 2, "23.5"}, {1, 28, 11, "32.5"}, {1, 24, 2, "3.5"}, {1, 29, 2, "33.5"},
        {1, 29, 4, "4.25"}, {1, 29, 6, "31.38"}, {1, 30, 2, "30.5"}}},
  };
  return formats;
}

// Adds firstTable − 1 to each table number, so with firstTable 3 an entry for table 1 is read from
// table 3.
void ExpectCells(const DocxDocument& report, const std::vector<Expected>& cells, int firstTable = 1) {
  for (const Expected& cell : cells)
    EXPECT_EQ(Cell(report, firstTable + cell.table - 1, cell.row, cell.column), cell.text)
        << "table " << firstTable + cell.table - 1 << " (" << cell.row << ", " << cell.column << ")";
}

}  // namespace

// With ten areas no format adds rows: every table keeps the row count of the same table in the
// shipped template.
TEST(RecordSheetsIITest, OneMemberOfTenAreasFillsItsTables) {
  for (const FormatCase& format : Formats()) {
    SCOPED_TRACE(format.name);
    SheetRunII run({3});
    const DocxDocument report = run.Report(format.name);
    const DocxDocument original = ShippedTemplate(format.file);
    ASSERT_EQ(report.TableCount(), format.tablesPerMember);
    for (int t = 1; t <= format.tablesPerMember; ++t)
      EXPECT_EQ(report.RowCount(report.Table(t)), original.RowCount(original.Table(t)));
    ExpectCells(report, format.cells);
  }
}

// Member 2 gets twelve areas, two more than the ten rows of the templates, so the record rows and
// the result rows must both grow by two.
TEST(RecordSheetsIITest, TwoTableFormatsGrowBothTablesForTwelveAreas) {
  struct Case {
    const char* name;
    int recordFirstRow, resultStatisticsRow;
    // Cells below the grown rows, given at their shifted rows: 浙江青田's surface line moves from row
    // 16 to row 18.
    std::vector<Expected> below;
  };
  const Case cases[] = {
      {"浙江青田报告表", 6, 15, {{1, 18, 1, "测试面状况:侧面  水平0  潮湿  粗糙"}, {1, 19, 3, "检定证号:检定-19"}}},
      {"安徽阜阳建筑记录表", 6, 15, {{1, 18, 2, "上岗证号："}, {1, 19, 4, "率定值(前/后)：80/80"}}},
      {"安徽怀远记录表", 6, 15, {{1, 18, 2, "环境温度：25℃"}, {2, 16, 1, "执行标准："}}},
      {"天津建质建设格式", 5, 14, {{1, 17, 2, "侧面  水平0  潮湿  粗糙"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRunII run({2});
    SetAreas(2, 12);
    const DocxDocument report = run.Report(c.name);
    // An empty GridProblem means the inserted rows left the table's grid consistent.
    for (int t = 1; t <= 2; ++t) EXPECT_EQ(report.GridProblem(report.Table(t)), "");
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(Cell(report, 1, c.recordFirstRow + k - 1, 2), std::to_string(k));
      EXPECT_EQ(Cell(report, 1, c.recordFirstRow + k - 1, 3), ReadingOf(2, k, 1));
      EXPECT_EQ(Cell(report, 2, k + 1, 1), std::to_string(k));
      // The strengths of every area, 天津's in the column the Part left unsplit.
      EXPECT_EQ(Cell(report, 2, k + 1, 7), std::to_string(21 + k) + ".5") << "area " << k;
    }
    // rfind with start 0 only matches at the front, so this checks that the statistics row begins
    // with 推定强度 two rows lower than with ten areas.
    EXPECT_EQ(Cell(report, 2, c.resultStatisticsRow, 2).rfind("推定强度", 0), 0u);
    ExpectCells(report, c.below);
  }
}

// Members 1, 3 and 5 are selected, and member 3 is given twelve areas, so its copy is the second
// and is the one that must grow.
TEST(RecordSheetsIITest, EveryMemberGetsItsOwnCopyInSelectionOrder) {
  for (const FormatCase& format : Formats()) {
    SCOPED_TRACE(format.name);
    SheetRunII run({1, 3, 5});
    SetAreas(3, 12);
    SetAreas(1, 10);
    const DocxDocument report = run.Report(format.name);
    // Each member's copy keeps its own tables, three copies in selection order.
    ASSERT_EQ(report.TableCount(), 3 * format.tablesPerMember);
    for (int t = 1; t <= report.TableCount(); ++t) EXPECT_EQ(report.GridProblem(report.Table(t)), "") << t;
    if (format.tablesPerMember == 2) {
      // The second member in tables 3 and 4, grown by two rows.
      EXPECT_EQ(Cell(report, 3, 8 - (std::string(format.name) == "天津建质建设格式"), 3), ReadingOf(3, 3, 1));
      // Area 12's number in the second member's result table, at row k + 1 = 13.
      EXPECT_EQ(Cell(report, 4, 13, 1), "12");
      EXPECT_EQ(Cell(report, 4, 13, 7), "34.5");
      // Table 6 is the third member's result table, so this reads member 5's area 1.
      EXPECT_EQ(Cell(report, 6, 2, 2), "46.0");
    } else {
      // For one-table formats, every expected cell naming 构件3 must appear in copy 2 as it stands
      // and in copy 3 with the first 构件3 changed to 构件5.
      for (const Expected& cell : format.cells) {
        if (cell.text.find("构件3") == std::string::npos) continue;
        EXPECT_EQ(Cell(report, 2, cell.row, cell.column), cell.text);
        std::string fifth = cell.text;
        fifth.replace(fifth.find("构件3"), std::string("构件3").size(), "构件5");
        EXPECT_EQ(Cell(report, 3, cell.row, cell.column), fifth);
      }
    }
  }
  // With the default area counts the curve line stays in row 12 of the second member's result
  // table, the same row as in the one-member report.
  for (const char* name : {"浙江青田报告表", "安徽怀远记录表"}) {
    SheetRunII run({1, 3, 5});
    const DocxDocument report = run.Report(name);
    EXPECT_EQ(Cell(report, 4, 12, 2), "辽宁曲线    非泵送    修正量=0.0MPa") << name;
  }
}

// These formats have a fixed number of area slots: for six areas the slots 7 to 10 keep the
// template's text, and for fourteen the table keeps its row count and only ten slots are filled.
TEST(RecordSheetsIITest, FixedFormsShowAreasOneToTenOfTheMembersCount) {
  struct AreaCell {
    // 广东广州's entry {26, 3, 0, 3} puts area 10 at column 3 + 3 × 9 = 30, where the one-member
    // report holds "3.c10".
    int row, column, rowStep, columnStep;  // area k at (row + rowStep(k − 1), column + columnStep(k − 1))
  };
  struct Case {
    const char* name;
    const char* file;
    std::vector<AreaCell> cells;
    Expected statistic;
  };
  const Case cases[] = {
      {"雄安云筑报告", "XionganYunZhu.dotx", {{5, 2, 1, 0}, {5, 18, 1, 0}, {5, 26, 1, 0}}, {1, 15, 1, ""}},
      {"广东广州建材所记录表", "GDGuangZhou_JL.dotx", {{10, 2, 0, 1}, {25, 2, 0, 1}, {26, 3, 0, 3}, {27, 3, 0, 1}},
       {1, 28, 2, "3.5"}},
      {"江苏建筑质检计算表", "JSNanJing-JS.dotx", {{3, 3, 0, 1}, {7, 3, 0, 1}, {8, 2, 0, 1}, {9, 2, 0, 1}},
       {1, 11, 2, "mfccu = 33.5 MPa"}},
      {"福建福州记录表", "FJFuZhou.dotx", {{6, 3, 0, 1}, {22, 3, 0, 1}, {23, 2, 0, 1}, {28, 2, 0, 1}},
       {1, 29, 6, "31.38"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DocxDocument original = ShippedTemplate(c.file);
    const office::TableId mould = original.Table(1);
    for (const int n : {6, 14}) {
      SheetRunII run({3});
      SetAreas(3, n);
      const DocxDocument report = run.Report(c.name);
      // The row count must equal the template's for both six and fourteen areas, so no rows are
      // ever added or removed.
      ASSERT_EQ(report.RowCount(report.Table(1)), original.RowCount(mould));
      for (const AreaCell& cell : c.cells)
        for (int k = 1; k <= 10; ++k) {
          const int row = cell.row + cell.rowStep * (k - 1), column = cell.column + cell.columnStep * (k - 1);
          // A filled slot is recognised only by differing from the template's text at the same
          // place.
          const std::string kept = original.CellText(mould, row, column);
          if (k > n)
            EXPECT_EQ(Cell(report, 1, row, column), kept) << "n " << n << " area " << k;
          else
            EXPECT_NE(Cell(report, 1, row, column), kept) << "n " << n << " area " << k;
        }
      // An empty expected text skips the statistic check, as for 雄安云筑.
      if (!c.statistic.text.empty()) ExpectCells(report, {c.statistic});
    }
  }
}

// Each case sets member 3's four codes and checks the one cell whose wording depends on them.
TEST(RecordSheetsIITest, WordingsFollowTheMembersCodes) {
  struct Case {
    const char* format;
    const char* face;
    const char* direction;
    const char* angle;
    const char* pumped;
    Expected cell;
  };
  const Case cases[] = {
      {"安徽阜阳建筑记录表", "00", "00", "F", "00", {1, 16, 1, "测试面状况：侧面 向上15度 潮湿 粗糙 "}},
      {"安徽阜阳建筑记录表", "00", "00", "0F", "00", {1, 16, 1, "测试面状况：侧面 向上15度 潮湿 粗糙 "}},
      {"安徽怀远记录表", "07", "00", "00", "00", {1, 16, 1, "测试面状况： 水平0度 潮湿 粗糙 "}},
      {"安徽怀远记录表", "00", "01", "00", "00", {1, 16, 1, "测试面状况：侧面  潮湿 粗糙 "}},
      {"安徽阜阳建筑记录表", "00", "00", "00", "03", {2, 12, 2, "安徽曲线        修正量=0.0"}},
      {"浙江青田报告表", "09", "02", "00", "03", {1, 16, 1, "测试面状况:    潮湿  粗糙"}},
      {"雄安云筑报告", "01", "01", "3C", "00", {1, 2, 6, "□水平  □向上  √向下\r角度：60°"}},
      {"雄安云筑报告", "01", "01", "3C", "00", {1, 2, 4, "□侧面   √表面   □底面"}},
      {"雄安云筑报告", "00", "00", "4B", "00", {1, 2, 6, "□水平  □向上  □向下\r角度："}},
      {"雄安云筑报告", "05", "00", "00", "00", {1, 2, 4, ""}},
      {"江苏建筑质检计算表", "00", "00", "00", "01", {1, 10, 2, "23.5"}},
      {"江苏建筑质检计算表", "00", "00", "00", "01", {1, 9, 2, ""}},
      {"江苏建筑质检计算表", "00", "00", "00", "03", {1, 9, 2, ""}},
      {"江苏建筑质检计算表", "00", "00", "00", "03", {1, 10, 2, ""}},
      {"福建福州记录表", "01", "00", "00", "00", {1, 1, 2, "测区布置方向: □侧面  □底面  ☑顶面"}},
      {"福建福州记录表", "", "00", "00", "00", {1, 1, 2, "测区布置方向: ☑侧面  □底面  □顶面"}},
      {"福建福州记录表", "05", "00", "00", "00", {1, 1, 2, "测区布置方向: □侧面  □底面  □顶面"}},
      {"福建福州记录表", "00", "00", "00", "01", {1, 3, 3, "混凝土类别：  ☑泵送混凝土  □非泵送混凝土"}},
      {"福建福州记录表", "00", "01", "3C", "00", {1, 2, 3, "测试角度：    □水平  □向上  ☑向下60"}},
      {"福建福州记录表", "00", "00", "5A", "00", {1, 2, 3, "测试角度：    □水平  ☑向上90  □向下"}},
      {"广东广州建材所记录表", "", "00", "00", "01", {1, 28, 3, "是否泵送混凝土：☑是  □否"}},
      {"广东广州建材所记录表", "", "00", "00", "01", {1, 29, 4, "侧面"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.face + " " + c.direction + c.angle + " " + c.pumped);
    SheetRunII run({3});
    // The codes are written after the run is constructed and before Report, so they replace
    // whatever the set-up stored for member 3.
    MemberRaw[3].strCastingFace = c.face;
    MemberRaw[3].strAngleDirection = c.direction;
    MemberRaw[3].strAngle = c.angle;
    MemberRaw[3].strPumped = c.pumped;
    ExpectCells(run.Report(c.format), {c.cell});
  }
}

// Member 4 is the one with a coordinates text, so only its header shows a 构件位置 value; member 3's
// stays empty after the label.
TEST(RecordSheetsIITest, XionganHeaderHasFourLinesAndTheMembersOwnPosition) {
  for (const int m : {3, 4}) {
    SheetRunII run({m});
    const std::string header = Cell(run.Report("雄安云筑报告"), 1, 1, 1);
    // Name, grade and date all follow from the member number, so the two members give different
    // headers from one expression.
    const std::string name = "构件" + std::to_string(m), grade = "C" + std::to_string(20 + m);
    const std::string date = "2026-03-0" + std::to_string(m + 1), position = m == 4 ? "轴4-5" : "";
    // Lines within the cell are separated by \r and fields by tabs; 环境条件 reads "2560", ending with
    // the constructor's humidity "60".
    EXPECT_EQ(header, "工程名称： 工程名称·值\t\t构件名称： " + name +
                          "\t\t委托日期： 委托日期·值\t\t委托编号： 委托编号·值\t\r"
                          "试验编号： 试验编号·值\t\t环境条件： 2560\t\t现场状态描述： \t\t\t强度等级： " +
                          grade + "\t\t成型日期：" + date +
                          "\r设备名称及管理编号： □一体回弹仪\t\t\t□数显碳化深度尺\t\t\t构件位置： " + position +
                          "\t\t\t构件尺寸： \r方法依据： □JGJ/T 23-2011 □GB50784-2013 □DB 13(J)/T86-2009 "
                          "□GB/T 50344-2019\t\t评定依据： □JGJ/T23-2011 是否泵送： □是    √否");
  }
}

// A template with a single table, where this format's copy needs two, must end the run with one
// failure message and no opened document.
TEST(RecordSheetsIITest, ATemplateWithOneTableEndsWithTheFailureOnly) {
  std::string description = "document\npage landscape\np\ntable widths=8";
  // One width before the loop and 22 after it give 23 columns of width 8.
  for (int c = 1; c < 23; ++c) description += ",8";
  description += "\n";
  // Seventeen rows of 23 empty cells each, so the only table has the shape of the format's first
  // table.
  for (int r = 1; r <= 17; ++r) {
    description += "row\n";
    for (int c = 1; c <= 23; ++c) description += "cell\n";
  }
  description += "end\np\n";
  SheetRunII run({1, 2});
  ScratchDir program;
  fs::create_directories(program.path() + "/Doc");
  // The template is written under Doc in a scratch folder that is then made the program directory,
  // so the report reads it in place of the shipped file.
  report_templates::BuildTemplate(description, "AHFYJianZhu_JL.dotx").Write(program.path() + "/Doc/AHFYJianZhu_JL.dotx");
  State().m_strAppDir = program.path() + "/";
  // RunReport is called directly rather than run.Report, whose wrapper would require a success
  // message.
  RunReport("安徽阜阳建筑记录表");
  ASSERT_EQ(run.host.messages().size(), 1u);
  // rfind at position 0 checks that the single message starts with the failure prefix, whatever
  // detail follows.
  EXPECT_EQ(run.host.messages()[0].text.rfind("生成报告失败：", 0), 0u) << run.host.messages()[0].text;
  EXPECT_TRUE(run.host.openedDocuments().empty());
}
