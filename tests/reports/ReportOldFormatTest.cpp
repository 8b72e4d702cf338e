/*
 * Tests for the old-format report, which copies template tables into a document: for each selected
 * member a raw-readings table followed by a calculation table sized to its area count. Helpers
 * fill members with position-coded readings and results, build the report, and read it back.
 * ParagraphsAfterTable slices the body between tables; RowTexts and RowSpans flatten rows so
 * vertically merged cells show as "|" or 0. Some tests also load standard tables or point the
 * program directory elsewhere, and the order within each test matters: records first, then the
 * report, then the checks.
 */
#include "reports/ReportOldFormat.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "../calc/MissingCorrectionMembers.h"
#include "ReportTestSupport.h"
#include "platform/Format.h"
#include "platform/office/DocxDocument.h"
#include "platform/office/Package.h"
#include "reports/ReportFormatTable.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

using office::DocxDocument;
using office::TableId;

namespace {

// Signature lines up to the date; the report appends the member's own test date after the tab.
constexpr char kTesterLine[] = "测试                         记录                     \t测试时间：";
constexpr char kCalculatorLine[] = "计算                         复核                     \t计算时间：";

// Member m with n test areas: readings "R<k>.<j>", carbonation "1.0", and
// per-area results that differ from area to area.
void AreaMember(int m, int n) {
  // Readings "R<k>.<j>" name area k and reading j, so a misplaced cell shows which position it
  // came from. For area k the mean rebound is 34+k, the corrected rebound 33+k and the strength
  // 19+k.
  MemberRaw[m].nAreaCount = n;
  MemberRaw[m].strCastingFace = "00";
  MemberRaw[m].strAngleDirection = "00";
  MemberRaw[m].strAngle = "00";
  // Areas past nAreaCount are filled too, so any report column or row beyond the count must come
  // out empty to pass.
  for (int k = 0; k < kMaxAreas; ++k) {
    for (int j = 0; j < kReadingsPerArea; ++j)
      MemberRaw[m].strReadings[kReadingsPerArea * k + j] = platform::Sprintf("R%d.%d", k + 1, j + 1);
    MemberRaw[m].strCarbonation[k] = "1.0";
    MemberResult[m].fMeanRebound[k] = 35.0f + k;
    MemberResult[m].fAngleCorrection[k] = -1.5f;
    MemberResult[m].fSurfaceCorrection[k] = 0.5f;
    MemberResult[m].fCorrectedRebound[k] = 34.0f + k;
    MemberResult[m].fStrength[k] = 20.0f + k;
  }
  MemberResult[m].fCarbonationMean = 2.5f;
  // Member m gets test date 2025-04-(m+1) and grade C(25+5m): member 0 C25, member 1 C30.
  MemberInfo[m].strTestDate = platform::Sprintf("2025-04-%02d", m + 1);
  MemberInfo[m].strDesignGrade = platform::Sprintf("C%d", 25 + 5 * m);
  MemberInfo[m].strCurve = "国家统一新版";
}

// Members 0.. with the given area counts, selected as `selected`.
void Members(ReportRun& run, const std::vector<int>& areas, const std::vector<int>& selected) {
  // Casting date, instrument, moisture and finish are given to member 0 only; later tests show the
  // casting date comes from member 0 in every member's table.
  run.AddMembers(static_cast<int>(areas.size()), selected);
  for (std::size_t m = 0; m < areas.size(); ++m) AreaMember(static_cast<int>(m), areas[m]);
  MemberInfo[0].strCastingDate = "2025-01-15";
  MemberInfo[0].strInstrumentModel = "HT225";
  MemberInfo[0].strCalibrationNo = "JD-7";
  MemberInfo[0].strInstrumentNo = "No-3";
  MemberInfo[0].strMoisture = "干燥";
  MemberInfo[0].strFinish = "光洁";
  PersonnelInfo[7] = "证-99";  // 证书编号
  ProjectInfo[3] = "施工甲";    // 施工单位
  ProjectInfo[0] = "工程乙";    // 工程名称
}

DocxDocument OldFormatReport(ReportRun& run) {
  ReportOldFormat(run.Context("旧版格式"));
  // texts().at(0) in the failure message is only evaluated when messages is not empty.
  EXPECT_TRUE(run.host.messages().empty()) << run.host.texts().at(0);
  EXPECT_EQ(run.host.openedDocuments().size(), 1u);
  return DocxDocument::Open(run.host.openedDocuments().at(0));
}

// The top-level paragraphs after table t, up to the next table.
std::vector<std::string> ParagraphsAfterTable(const DocxDocument& document, int t) {
  // BlockKinds marks tables as "t". p advances only on paragraphs, so it stays aligned with
  // Paragraphs(). t = 0 yields the paragraphs before the first table. With kinds p,t,p,p,t and t =
  // 1 the result is the two middle paragraphs.
  const auto kinds = document.BlockKinds();
  const auto paragraphs = document.Paragraphs();
  std::vector<std::string> texts;
  int tables = 0;
  std::size_t p = 0;
  for (const std::string& kind : kinds) {
    if (kind == "t") {
      // Reaching table t+1 ends the slice; for the last table the loop runs to the end.
      if (++tables > t) break;
      continue;
    }
    if (tables == t) texts.push_back(paragraphs[p].text);
    ++p;
  }
  return texts;
}

std::vector<std::string> RowTexts(const DocxDocument& document, TableId table, int row) {
  std::vector<std::string> texts;
  for (int c = 1; c <= document.CellCount(table, row); ++c)
    texts.push_back(document.CellContinuesMerge(table, row, c) ? "|" : document.CellText(table, row, c));
  return texts;
}

std::vector<int> RowSpans(const DocxDocument& document, TableId table, int row) {
  std::vector<int> spans;
  // A cell continuing a vertical merge counts as 0: it belongs to the cell above.
  for (int c = 1; c <= document.CellCount(table, row); ++c)
    spans.push_back(document.CellContinuesMerge(table, row, c) ? 0 : document.CellGridSpan(table, row, c));
  return spans;
}

}  // namespace

TEST(ReportOldFormatTest, OneMemberWithTenAreasGivesTheRawTableAndTheTenAreaCalculationTable) {
  ReportRun run;
  Members(run, {10}, {0});
  MemberRaw[0].strPumped = "01";
  const DocxDocument report = OldFormatReport(run);
  ASSERT_EQ(report.TableCount(), 2);

  const TableId raw = report.Table(1);
  // 4 header rows, one row per area (10) and two status rows.
  ASSERT_EQ(report.RowCount(raw), 16);
  EXPECT_EQ(report.GridProblem(raw), "");
  EXPECT_EQ(RowTexts(report, raw, 1)[1], "施工甲");
  EXPECT_EQ(RowTexts(report, raw, 1)[3], "C25");
  EXPECT_EQ(RowTexts(report, raw, 2)[1], "工程乙");
  EXPECT_EQ(RowTexts(report, raw, 2)[3], "2025-01-15");
  for (int k = 1; k <= 10; ++k) {
    const std::vector<std::string> cells = RowTexts(report, raw, k + 4);
    ASSERT_EQ(cells.size(), 20u) << k;
    // The member name appears only in the first area row; later rows continue its merge.
    EXPECT_EQ(cells[0], k == 1 ? "构件1" : "|") << k;
    EXPECT_EQ(cells[1], std::to_string(k));
    for (int j = 1; j <= 16; ++j) EXPECT_EQ(cells[1 + j], platform::Sprintf("R%d.%d", k, j)) << k << "," << j;
    // Column 19 holds the mean rebound of area k, 35+(k-1) = 34+k.
    EXPECT_EQ(cells[18], platform::Sprintf("%.1f", 34.0 + k));
    EXPECT_EQ(cells[19], "1.0");
  }
  // Cells 1 | 2-5 | 6-7 over both rows | 8-9 | 10-12 | 13-17 | 18-20 of an area row.
  EXPECT_EQ(RowSpans(report, raw, 15), (std::vector<int>{1, 4, 2, 2, 3, 5, 3}));
  EXPECT_EQ(RowSpans(report, raw, 16), (std::vector<int>{1, 4, 0, 2, 3, 5, 3}));
  // Casting face "00" reads 侧面 followed by member 0's moisture and finish; direction and angle
  // "00" read 水平0.
  EXPECT_EQ(RowTexts(report, raw, 15), (std::vector<std::string>{"测试状态", "侧面 干燥 光洁", "回弹仪", "型号",
                                                                 "HT225", "回弹仪鉴定证编号", "JD-7"}));
  EXPECT_EQ(RowTexts(report, raw, 16), (std::vector<std::string>{"测试角度", "水平0", "|", "编号", "No-3",
                                                                 "人员上岗证编号", "证-99"}));

  const TableId calculation = report.Table(2);
  ASSERT_EQ(report.RowCount(calculation), 13);
  EXPECT_EQ(report.GridProblem(calculation), "");
  // A ten-area calculation table has v+2 = 12 cells in rows 2-6, so area k sits in column k+2
  // there; rows 7 and 8 have one cell fewer and area k sits in column k+1.
  ASSERT_EQ(report.CellCount(calculation, 2), 12);
  // Rows 2-6 for areas 1 and 10: mean rebound, angle correction, mean plus angle correction
  // (35.0-1.5 = 33.5), surface correction, corrected rebound.
  const char* const rows[][2] = {{"35.0", "44.0"}, {"-1.5", "-1.5"}, {"33.5", "42.5"},
                                 {"0.5", "0.5"},   {"34.0", "43.0"}};
  for (int r = 2; r <= 6; ++r) {
    EXPECT_EQ(report.CellText(calculation, r, 3), rows[r - 2][0]) << r;
    EXPECT_EQ(report.CellText(calculation, r, 12), rows[r - 2][1]) << r;
  }
  EXPECT_EQ(report.CellText(calculation, 7, 2), "2.5");
  EXPECT_EQ(report.CellText(calculation, 7, 11), "2.5");
  EXPECT_EQ(report.CellText(calculation, 8, 2), "20.0");
  EXPECT_EQ(report.CellText(calculation, 8, 11), "29.0");
  // Summary row 12, then curve and remark in row 13; pumped code "01" gives the pumped remark.
  EXPECT_EQ(report.CellText(calculation, 12, 2), "平均值=30.0     标准差=1.25     推定值=27.5");
  EXPECT_EQ(report.CellText(calculation, 13, 1), "国家统一新版");
  EXPECT_EQ(report.CellText(calculation, 13, 2), "备注:泵送混凝土");

  const std::vector<std::string> after = ParagraphsAfterTable(report, 2);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], kTesterLine + std::string("2025-04-01"));
  EXPECT_EQ(after[1], kCalculatorLine + std::string("2025-04-01"));
  // Each table is preceded only by its title paragraph.
  EXPECT_EQ(ParagraphsAfterTable(report, 1), (std::vector<std::string>{"回弹法混凝土强度计算表"}));
  EXPECT_EQ(ParagraphsAfterTable(report, 0), (std::vector<std::string>{"回弹法测试原始记录表"}));
}

TEST(ReportOldFormatTest, EachMemberGetsTheCalculationTableForItsAreaCount) {
  ReportRun run;
  Members(run, {3, 12}, {0, 1});
  const DocxDocument report = OldFormatReport(run);
  ASSERT_EQ(report.TableCount(), 4);
  // Raw tables have 4 + areas + 2 rows: 9 for three areas, 18 for twelve.
  EXPECT_EQ(report.RowCount(report.Table(1)), 4 + 3 + 2);
  EXPECT_EQ(report.RowCount(report.Table(3)), 4 + 12 + 2);
  // The first member keeps the five-area table; its columns for areas 4 and 5 stay empty.
  const TableId five = report.Table(2);
  // Three areas use the five-area table (7 cells), the smallest the template offers.
  ASSERT_EQ(report.CellCount(five, 2), 7);
  EXPECT_EQ(report.CellText(five, 2, 5), "37.0");
  EXPECT_EQ(report.CellText(five, 2, 6), "");
  EXPECT_EQ(report.CellText(five, 8, 5), "");
  const TableId twelve = report.Table(4);
  ASSERT_EQ(report.CellCount(twelve, 2), 14);
  // Column 14 is area 12: mean rebound 35+11 = 46.0.
  EXPECT_EQ(report.CellText(twelve, 2, 14), "46.0");
  EXPECT_EQ(report.CellText(twelve, 12, 2), "平均值=31.0     标准差=1.26     推定值=28.5");
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(report.GridProblem(report.Table(t)), "") << t;

  // Each pair has its titles; the casting date is member 0's, the test dates each member's own.
  EXPECT_EQ(ParagraphsAfterTable(report, 2).back(), "回弹法测试原始记录表");
  // Between member 1's raw table and its calculation table: one empty paragraph, then the title.
  EXPECT_EQ(ParagraphsAfterTable(report, 3), (std::vector<std::string>{"", "回弹法混凝土强度计算表"}));
  EXPECT_EQ(report.CellText(report.Table(3), 2, 4), "2025-01-15");
  EXPECT_EQ(report.CellText(report.Table(3), 1, 4), "C30");
  EXPECT_EQ(report.CellText(report.Table(3), 5, 1), "构件2");
  const std::vector<std::string> second = ParagraphsAfterTable(report, 4);
  ASSERT_GE(second.size(), 2u);
  EXPECT_EQ(second[0], kTesterLine + std::string("2025-04-02"));
  EXPECT_EQ(second[1], kCalculatorLine + std::string("2025-04-02"));
  EXPECT_EQ(ParagraphsAfterTable(report, 2)[0], kTesterLine + std::string("2025-04-01"));
}

// Each member after the first starts a page under a centred title: below the
// tables before it stand only their signature lines, whatever their area count.
// A correction not given prints "--" in its row and in the rows formed from
// it, for every area; a correction that was given prints its value.
TEST(ReportOldFormatTest, CorrectionRowsShowNoFigureWhereNoneWasGiven) {
  ReportRun run;
  // Standard tables are reset and loaded before the members are put, and reset again at the end,
  // so other tests do not see them loaded.
  ResetStandardTables();
  LoadAllStandardTables();
  calctest::PutMissingCorrectionMembers();
  // Clears the notice the member setup raised, so OldFormatReport's no-message check sees only the
  // report's own output.
  run.host.clear();  // the notice of the members without a strength
  const DocxDocument report = OldFormatReport(run);
  ASSERT_EQ(report.TableCount(), 2 * calctest::kMissingCorrectionMemberCount);
  for (int m = 0; m < calctest::kMissingCorrectionMemberCount; ++m) {
    const calctest::MissingCorrectionMember& member = calctest::kMissingCorrectionMembers[m];
    SCOPED_TRACE(member.what);
    // Member m's calculation table is the second of its pair, table 2m+2.
    const TableId calculation = report.Table(2 * m + 2);
    ASSERT_EQ(report.CellCount(calculation, 2), 12);
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(report.CellText(calculation, 2, k + 2), "40.0") << k;
      EXPECT_EQ(report.CellText(calculation, 3, k + 2), member.angleCorrection) << k;
      EXPECT_EQ(report.CellText(calculation, 4, k + 2), member.angleCorrected) << k;
      EXPECT_EQ(report.CellText(calculation, 5, k + 2), member.surfaceCorrection) << k;
      EXPECT_EQ(report.CellText(calculation, 6, k + 2), member.correctedRebound) << k;
    }
  }
  ResetStandardTables();
}

TEST(ReportOldFormatTest, EveryMemberAfterTheFirstStartsANewPageUnderACentredTitle) {
  // Area counts on both sides of the template sizes; member 1's count decides the table that
  // precedes member 2's page.
  for (const int areas : {2, 8, 9, 16}) {
    ReportRun run;
    Members(run, {10, areas, 16}, {0, 1, 2});
    const DocxDocument report = OldFormatReport(run);
    for (const int table : {2, 4}) {
      const std::vector<std::string> between = ParagraphsAfterTable(report, table);
      // Between a calculation table and the next raw table stand exactly the two signature lines
      // and the next title.
      ASSERT_EQ(between.size(), 3u) << areas << " after table " << table;
      EXPECT_EQ(between[0].rfind(kTesterLine, 0), 0u) << areas;
      EXPECT_EQ(between[1].rfind(kCalculatorLine, 0), 0u) << areas;
      EXPECT_EQ(between[2], "回弹法测试原始记录表") << areas;
    }

    pugi::xml_document xml;
    // Alignment and page breaks are read from word/document.xml directly, since the checks need
    // w:jc and w:pageBreakBefore.
    xml.load_string(office::Package::Read(run.host.openedDocuments().at(0)).Get("word/document.xml").c_str());
    std::vector<std::string> titles;
    for (pugi::xml_node p : xml.child("w:document").child("w:body").children("w:p")) {
      std::string text;
      for (const pugi::xpath_node& t : p.select_nodes(".//w:t")) text += t.node().text().get();
      // Only title paragraphs contain "表", so every other paragraph is skipped.
      if (text.find("表") == std::string::npos) continue;
      const pugi::xml_node properties = p.child("w:pPr");
      const std::string alignment = properties.child("w:jc").attribute("w:val").value();
      // The first member's titles are the template's, centred by their style.
      if (titles.size() >= 2) {
        EXPECT_EQ(alignment, "center") << areas << " " << text << " " << titles.size();
      }
      // Every raw-table title except the first must carry pageBreakBefore; no calculation title
      // may.
      const bool newPage = text == "回弹法测试原始记录表" && !titles.empty();
      EXPECT_EQ(static_cast<bool>(properties.child("w:pageBreakBefore")), newPage) << areas << " " << titles.size();
      titles.push_back(text);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"回弹法测试原始记录表", "回弹法混凝土强度计算表", "回弹法测试原始记录表",
                                                "回弹法混凝土强度计算表", "回弹法测试原始记录表",
                                                "回弹法混凝土强度计算表"}))
        << areas;
    // The paragraphs after a title are plain text again.
    for (const office::ParagraphView& paragraph : report.Paragraphs())
      if (paragraph.text.rfind(kTesterLine, 0) == 0) {
        // A signature line placed after a centred title must not inherit its centring.
        EXPECT_EQ(paragraph.alignment, 0) << areas;
      }
  }
}

TEST(ReportOldFormatTest, ValueWordings) {
  ReportRun run;
  Members(run, {5, 5, 5}, {0, 1, 2});
  // An empty carbonation text shows as "—" in column 20 of area 2's row.
  MemberRaw[0].strCarbonation[1] = "";
  // Strengths 10.0 and 60.0 print as "<10" and ">60"; 33.35f prints as 33.3.
  MemberResult[0].fStrength[0] = 10.0f;
  MemberResult[0].fStrength[1] = 60.0f;
  MemberResult[0].fStrength[2] = 33.35f;
  MemberRaw[1].strAngleDirection = "00";
  MemberRaw[1].strAngle = "4B";
  MemberRaw[1].strPumped = "02";
  MemberRaw[1].strCastingFace = "03";
  MemberRaw[2].strAngleDirection = "01";
  MemberRaw[2].strAngle = "00";
  MemberRaw[2].strPumped = "00";
  MemberRaw[2].strCastingFace = "02";
  const DocxDocument report = OldFormatReport(run);
  ASSERT_EQ(report.TableCount(), 6);

  EXPECT_EQ(report.CellText(report.Table(1), 6, 20), "—");
  EXPECT_EQ(report.CellText(report.Table(1), 5, 20), "1.0");
  const TableId first = report.Table(2);
  EXPECT_EQ(report.CellText(first, 8, 2), "<10");
  EXPECT_EQ(report.CellText(first, 8, 3), ">60");
  EXPECT_EQ(report.CellText(first, 8, 4), "33.3");  // no nudge upwards
  EXPECT_EQ(report.CellText(first, 13, 2), "备注:非泵送混凝土");

  // First status row of a five-area raw table: 4 header rows plus 5 area rows, plus 1.
  const int lower1 = 4 + 5 + 1;
  // Member 1: casting face "03" gives an empty status text, and pumped code "02" gives no remark.
  EXPECT_EQ(RowTexts(report, report.Table(3), lower1)[1], "");  // unknown casting face
  EXPECT_EQ(RowTexts(report, report.Table(3), lower1 + 1)[1], "向上75");
  EXPECT_EQ(report.CellText(report.Table(4), 13, 2), "");  // pumped code "02": no remark
  // Member 2: casting face "02" reads 底面; direction "01" with angle "00" leaves the angle text
  // empty.
  EXPECT_EQ(RowTexts(report, report.Table(5), lower1)[1], "底面 干燥 光洁");
  EXPECT_EQ(RowTexts(report, report.Table(5), lower1 + 1)[1], "");  // "01" with "00": no angle text
  for (int t = 1; t <= 5; t += 2) EXPECT_EQ(report.CellText(report.Table(t), 2, 4), "2025-01-15") << t;
}

TEST(ReportOldFormatTest, AMemberWithoutAreasGetsOneEmptyAreaRowForItsName) {
  ReportRun run;
  Members(run, {0}, {0});
  const DocxDocument report = OldFormatReport(run);
  ASSERT_EQ(report.TableCount(), 2);
  const TableId raw = report.Table(1);
  // With no areas the raw table still has one area row carrying the name: 4 + 1 + 2 = 7 rows.
  ASSERT_EQ(report.RowCount(raw), 7);
  EXPECT_EQ(report.CellText(raw, 5, 1), MemberRaw[0].strName);
  EXPECT_EQ(report.CellText(raw, 5, 2), "");
  EXPECT_EQ(report.CellText(raw, 5, 3), "");
  EXPECT_EQ(report.CellText(raw, 6, 1), "测试状态");
  EXPECT_EQ(report.CellText(raw, 7, 1), "测试角度");
  // The calculation table falls back to the five-area layout with empty values.
  EXPECT_EQ(report.CellCount(report.Table(2), 2), 7);
  EXPECT_EQ(report.CellText(report.Table(2), 2, 3), "");
}

TEST(ReportOldFormatTest, AnAreaCountBeyondSixteenIsReadAsSixteen) {
  ReportRun run;
  // Selection {1, 0} puts member 1 first, so tables 1 and 2 show its 40 areas read as 16: 18
  // cells, column 18 being area 16's mean rebound 35+15 = 50.0.
  Members(run, {4, 40}, {1, 0});
  const DocxDocument report = OldFormatReport(run);
  ASSERT_EQ(report.TableCount(), 4);
  EXPECT_EQ(report.RowCount(report.Table(1)), 4 + 16 + 2);
  EXPECT_EQ(report.CellCount(report.Table(2), 2), 18);
  EXPECT_EQ(report.CellText(report.Table(2), 2, 18), "50.0");
  EXPECT_EQ(report.CellCount(report.Table(4), 2), 7);
  EXPECT_EQ(report.RowCount(report.Table(3)), 4 + 4 + 2);
}

TEST(ReportOldFormatTest, ASingleSavedMemberGetsAMarkBeforeTheSecondSignatureLine) {
  ReportRun run;
  Members(run, {6}, {0});
  // A saved count of 1 inserts an empty paragraph between the two signature lines.
  MemberInfo[0].nSavedCount = 1;
  const DocxDocument report = OldFormatReport(run);
  const std::vector<std::string> after = ParagraphsAfterTable(report, 2);
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[0], kTesterLine + std::string("2025-04-01"));
  EXPECT_EQ(after[1], "");
  EXPECT_EQ(after[2], kCalculatorLine + std::string("2025-04-01"));
}

TEST(ReportOldFormatTest, ThroughTheDialogsTableWithoutAProgramItsOwnTextNamesTheFile) {
  ReportRun run;
  Members(run, {5}, {0});
  run.host.setOpenDocumentResult(false);
  ScratchDir temp;
  setenv("TMPDIR", temp.path().c_str(), 1);
  // RunReport goes through the report table; TMPDIR makes the saved file countable in the scratch
  // directory.
  RunReport("旧版格式");
  unsetenv("TMPDIR");
  ASSERT_EQ(run.host.openedDocuments().size(), 1u);
  EXPECT_EQ(run.host.texts(),
            (std::vector<std::string>{"报告已生成并保存，但本机没有设置可以打开它的程序：\n" + run.host.openedDocuments()[0]}));
  EXPECT_EQ(temp.Files().size(), 1u);
}

TEST(ReportOldFormatTest, AMissingTemplateEndsWithTheLayersTextAndNoFile) {
  ReportRun run;
  Members(run, {5}, {0});
  ScratchDir program;
  // The program directory now points at an empty scratch directory, so the template cannot be
  // found; the run ends with one failure message and nothing opened.
  State().m_strAppDir = program.path() + "/";
  RunReport("旧版格式");
  ASSERT_EQ(run.host.messages().size(), 1u);
  EXPECT_EQ(run.host.messages()[0].text.rfind("生成报告失败：", 0), 0u);
  EXPECT_TRUE(run.host.openedDocuments().empty());
}

TEST(ReportOldFormatTest, TheTemplateHoldsTheTablesTheReportAddresses) {
  // The template holds one raw table and one calculation table per area count from 5 to 16, table
  // v-3 for count v.
  const DocxDocument document = DocxDocument::Open(platform::ProgramDirectory() + "Doc/" + kOldFormatTemplate);
  ASSERT_EQ(document.TableCount(), 13);
  EXPECT_EQ(document.RowCount(document.Table(1)), 6);
  EXPECT_EQ(document.CellCount(document.Table(1), 5), 20);
  // The raw table's first row has 4 cells and its area row 20: name, area number, 16 readings,
  // mean, carbonation.
  EXPECT_EQ(document.CellCount(document.Table(1), 1), 4);
  for (int v = 5; v <= 16; ++v) {
    const TableId table = document.Table(v - 3);
    ASSERT_EQ(document.RowCount(table), 13) << v;
    for (int r = 2; r <= 6; ++r) EXPECT_EQ(document.CellCount(table, r), v + 2) << v << "," << r;
    for (int r = 7; r <= 8; ++r) EXPECT_EQ(document.CellCount(table, r), v + 1) << v << "," << r;
    EXPECT_EQ(document.CellCount(table, 12), 2) << v;
    EXPECT_EQ(document.CellCount(table, 13), 2) << v;
    if (v < 16) {
      // Every calculation table but the last is followed by a single empty paragraph; after the
      // sixteen-area table stand at least two paragraphs.
      EXPECT_EQ(ParagraphsAfterTable(document, v - 3), (std::vector<std::string>{""})) << v;
    }
  }
  EXPECT_GE(ParagraphsAfterTable(document, 13).size(), 2u);
}
