/*
 * Runs each summary report format on one fixed project and checks what lands in the written
 * document against the shipped template. FillProject fills the shared member and project arrays.
 * SummaryRun then ticks a selection, RunFormat calls the format's generator, and the opened
 * document is compared cell by cell with the template plus the texts that Expected derives from
 * the fixture. Separate tests cover how tables grow, the rows pushed down below them, the
 * percentage and pumped edge cases, the per-ten tables of 贵州广安报告, and templates that lack what a
 * format writes.
 */
#include "reports/SummaryReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "ReportTemplates.h"
#include "platform/office/DocxDocument.h"
#include "reports/ReportFormatTable.h"

namespace fs = std::filesystem;
using office::DocxDocument;

namespace {

// Members filled by FillProject. Every test's selection indexes into these.
constexpr int kFixtureMembers = 25;
constexpr int kGradeWithoutNumber = 5;  // "C--"
// Despite its name, this is the index of the member given seven test areas, not a count of areas.
constexpr int kSevenAreas = 6;

// Labels in ProjectInfo order, twenty of them. FillProject reads one per slot up to
// kProjectInfoCount, so that count must not exceed this list.
const char* const kProjectLabels[] = {
    "工程名称", "工程地址", "设计单位", "施工单位", "监理单位", "监督单位", "生产单位",
    "建设单位", "检测单位", "委托单位", "委托编号", "委托日期", "结构类型", "试验编号",
    "检测原因", "报告编号", "建筑面积", "环境温度", "环境湿度", "龄期",
};

// Pads to two digits, so 3 gives "03" and 12 gives "12". The dates below are built with it.
std::string TwoDigits(int x) { return (x < 10 ? "0" : "") + std::to_string(x); }

// The project every test reports: member m is "梁m", its results m above
// member 0's, so every text below is known digit for digit. Member 0 is
// pumped and carries the project's instrument.
void FillProject() {
  // MemberCount returns a reference into the shared state, so this assignment sets the project
  // size that generators read.
  MemberCount() = kFixtureMembers;
  // Each project field becomes its label plus "·值", which Project rebuilds when the expectations
  // are written.
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = std::string(kProjectLabels[i]) + "·值";
  // The last three slots (temperature, humidity, age) take plain numbers, so they show as "25", as
  // "60" in texts such as "25℃，湿度60", and as Key::Age's "28".
  ProjectInfo[17] = "25";
  ProjectInfo[18] = "60";
  ProjectInfo[19] = "28";
  for (int m = 0; m < kFixtureMembers; ++m) {
    MemberRaw[m].strName = "梁" + std::to_string(m);
    MemberRaw[m].nAreaCount = 10;
    MemberRaw[m].strAreaCount = "10";
    // Only member 0 is pumped. Project-wide cells such as "泵送" and the instrument are expected
    // even when member 0 is not selected, so formats read them from member 0.
    MemberRaw[m].strPumped = m == 0 ? "01" : "00";
    MemberInfo[m].strDesignGrade = m == kGradeWithoutNumber ? "C--" : "C30";
    MemberInfo[m].strMemberType = "类型" + std::to_string(m);
    MemberInfo[m].strCastingDate = "2026-03-" + TwoDigits(m + 1);
    MemberInfo[m].strTestDate = "2026-06-" + TwoDigits(m + 1);
    MemberResultRecord& result = MemberResult[m];
    // Each result is member 0's plus m. For member 4 that gives mean 34.5, standard deviation
    // 5.25, minimum 32.0 and estimate 31.5.
    result.fMean = 30.5f + m;
    result.fStdDev = 1.25f + m;
    result.fMin = 28.0f + m;
    result.fEstimated = 27.5f + m;
    result.fCarbonationMean = 0.5f + m;
    // Area a of member m has strength 20.5 + a + m, so area 1 (a = 0) of member 6 is 26.5.
    for (int a = 0; a < kAreaSlots; ++a) result.fStrength[a] = 20.5f + a + m;
  }
  // Member 4 has twelve areas, so its area-count cells show "12".
  MemberRaw[4].nAreaCount = 12;
  MemberRaw[4].strAreaCount = "12";
  // Member 6 has seven areas, which is why Expected gives "--" for its standard deviation.
  MemberRaw[kSevenAreas].nAreaCount = 7;
  MemberRaw[kSevenAreas].strAreaCount = "7";
  // The instrument fields are set on member 0 only.
  MemberInfo[0].strInstrumentModel = "HT225-W";
  MemberInfo[0].strInstrumentNo = "H-0761";
  MemberInfo[0].strCalibrationNo = "检定-19";
}

// Mirrors the value that FillProject stores for a label.
std::string Project(const std::string& label) { return label + "·值"; }

// What a member row shows, by the fixture above.
enum class Key { Seq0, Seq1, Name, Grade, Age, Mean, StdDev, Min, Estimated, Carbonation, Percent, AreaText,
                 AreaNumber, Casting, Test, Casting0, Type };

// m is the member index and k is its position in the selection. Sequence keys number by position,
// and every other key derives from m as FillProject set it.
std::string Expected(Key key, int m, int k) {
  const std::string n = std::to_string(m);
  switch (key) {
    case Key::Seq0: return std::to_string(k);
    case Key::Seq1: return std::to_string(k + 1);
    case Key::Name: return "梁" + n;
    case Key::Grade: return m == kGradeWithoutNumber ? "C--" : "C30";
    case Key::Age: return "28";
    // 30.5 + m written with one decimal. For m = 4 that is "34.5".
    case Key::Mean: return std::to_string(30 + m) + ".5";
    case Key::StdDev: return m == kSevenAreas ? "--" : std::to_string(1 + m) + ".25";  // no deviation under ten
    case Key::Min: return std::to_string(28 + m) + ".0";
    case Key::Estimated: return std::to_string(27 + m) + ".5";
    case Key::Carbonation: return std::to_string(m) + ".5";
    // Only members 1, 2 and 4, the selection of the first test, have a known percentage. Any other
    // member records a non-fatal failure and yields an empty string.
    case Key::Percent: {
      // 28.5, 29.5 and 31.5 of 30.
      if (m == 1) return "95.0%";
      if (m == 2) return "98.3%";
      if (m == 4) return "105.0%";
      ADD_FAILURE() << "no percentage known for member " << m;
      return "";
    }
    case Key::AreaText:
    // Both keys show the member's area count.
    case Key::AreaNumber: return m == 4 ? "12" : (m == kSevenAreas ? "7" : "10");
    case Key::Casting: return "2026-03-" + TwoDigits(m + 1);
    case Key::Test: return "2026-06-" + TwoDigits(m + 1);
    // Always member 0's casting date, whichever member the row holds.
    case Key::Casting0: return "2026-03-01";
    case Key::Type: return "类型" + n;
  }
  // Reached only for a value outside the enum. It keeps every path returning.
  return "";
}

// A member column of a 1-based table: each member row in it shows the key for that row's member.
struct Column {
  int table, column;
  Key key;
};
// A bookmark the report must carry, with its exact text.
struct Bookmark {
  const char* name;
  std::string text;
};
// A fixed cell that is not a member column, with its exact text. Tables, rows and columns start at
// 1.
struct Cell {
  int table, row, column;
  std::string text;
};
// What one summary format must write for the selection {1, 2, 4}.
struct FormatCase {
  const char* name;
  const char* templateFile;
  std::vector<int> firstRows;  // R of table 1, 2, … (0: no members there)
  std::vector<Column> columns;
  std::vector<Bookmark> bookmarks;
  std::vector<Cell> cells;
  int addedRowsForThree = 0;  // rows three members add to the summary table
};

// Member 0's test date, which formats print as the project's test date.
const std::string kTestDate0 = "2026-06-01";

// One entry per summary format in the first test. Fields follow FormatCase in order, and a
// trailing addedRowsForThree left out means three members fit in the template's rows.
std::vector<FormatCase> FormatCases() {
  using K = Key;
  return {
      {"安徽阜阳检测结果表", "AHFuYang_JL.dotx", {2},
       {{1, 1, K::Name}, {1, 2, K::Grade}, {1, 3, K::Age}, {1, 4, K::Mean}, {1, 5, K::StdDev}, {1, 6, K::Estimated}},
       {}, {}, 2},
      {"北京格式", "Beijing.dotx", {0, 3},
       {{2, 1, K::Seq0}, {2, 2, K::Name}, {2, 3, K::Mean}, {2, 4, K::StdDev}, {2, 5, K::Min}, {2, 6, K::Estimated}},
       {{"工程名称", Project("工程名称")}, {"工程名称2", Project("工程名称")}, {"委托单位", Project("委托单位")},
        {"工程地址", Project("工程地址")}, {"建筑面积", Project("建筑面积")}, {"建设单位", Project("建设单位")},
        {"施工单位", Project("施工单位")}, {"检测时间", kTestDate0}, {"环境温度", "25"},
        {"监理单位", Project("监理单位")}, {"监督单位", Project("监督单位")}, {"结构类型", "类型0"},
        {"设计单位", Project("设计单位")}},
       {}, 3},
      {"山东格式", "Shandong.dotx", {4, 2},
       {{1, 1, K::Seq0}, {1, 2, K::Name}, {1, 3, K::Grade}, {1, 4, K::Casting}, {1, 5, K::Test},
        {1, 6, K::AreaText}, {1, 7, K::Mean}, {1, 8, K::StdDev}, {1, 9, K::Min}, {1, 10, K::Estimated},
        {2, 2, K::Name}, {2, 3, K::Estimated}},
       {}, {}},
      {"武汉批处理汇总表", "WuHan-Batch.dotx", {5},
       {{1, 1, K::Seq1}, {1, 2, K::Name}, {1, 3, K::Name}, {1, 4, K::Age}, {1, 5, K::Estimated}, {1, 6, K::Mean},
        {1, 7, K::StdDev}, {1, 8, K::Min}},
       {{"工程名称", Project("工程名称")}, {"委托单位", Project("委托单位")}, {"委托编号", Project("委托编号")},
        {"检验编号", Project("试验编号")}, {"报告编号", Project("报告编号")}, {"检测日期", kTestDate0}},
       {{1, 23, 2, "泵送"}, {1, 23, 4, "C30"}, {1, 23, 9, "HT225-W"}, {1, 24, 5, "H-0761"}}},
      {"湖南城建结果表", "HNChengJian.dotx", {2},
       {{1, 1, K::Seq0}, {1, 2, K::Name}, {1, 3, K::Grade}, {1, 4, K::Mean}, {1, 5, K::Min}, {1, 6, K::Carbonation},
        {1, 7, K::Estimated}, {1, 8, K::Percent}},
       {}, {}, 2},
      {"江西南丰报告表", "JXNanFeng_BG.dotx", {11},
       {{1, 1, K::Name}, {1, 2, K::Age}, {1, 3, K::AreaNumber}, {1, 4, K::Grade}, {1, 5, K::Mean},
        {1, 6, K::StdDev}, {1, 7, K::Min}, {1, 8, K::Estimated}, {1, 9, K::Percent}},
       {},
       {{1, 1, 2, Project("工程名称")}, {1, 1, 4, Project("委托编号")}, {1, 2, 2, Project("委托单位")},
        {1, 2, 4, "25℃，湿度60"}, {1, 3, 2, Project("建设单位")}, {1, 3, 4, kTestDate0},
        {1, 4, 2, Project("设计单位")}, {1, 4, 4, Project("检测原因")}, {1, 5, 2, Project("施工单位")},
        {1, 5, 4, "泵送"}, {1, 6, 2, Project("监理单位")}, {1, 6, 4, "HT225-W"}, {1, 7, 4, "H-0761"}}},
      {"黑龙江寒地报告", "HLJHanDi_BG.dotx", {0, 0, 0, 3},
       {{4, 1, K::Seq0}, {4, 2, K::Name}, {4, 3, K::Grade}, {4, 5, K::AreaText}, {4, 6, K::Mean},
        {4, 7, K::StdDev}, {4, 8, K::Min}, {4, 9, K::Estimated}, {4, 10, K::Carbonation}},
       {},
       {{1, 2, 2, Project("委托编号")}, {1, 3, 2, Project("委托单位")}, {1, 3, 4, Project("委托日期")},
        {1, 4, 2, Project("工程名称")}, {1, 4, 4, kTestDate0}, {1, 5, 2, "C30"}, {1, 5, 4, "2026-03-01"},
        {1, 6, 2, "类型0"}, {1, 6, 4, Project("检测原因")}, {1, 7, 2, Project("设计单位")},
        {1, 7, 4, Project("监督单位")}, {1, 8, 2, Project("监理单位")}, {1, 9, 4, "HT225-W"},
        {1, 10, 2, "H-0761"}, {1, 10, 4, "检定-19"}, {1, 11, 2, "泵送"}, {1, 11, 4, "25"}}},
      {"云南西双版纳报告表", "YNXiShuangBanNa.dotx", {3},
       {{1, 2, K::Name}, {1, 3, K::Grade}, {1, 4, K::Casting0}, {1, 5, K::Age}, {1, 6, K::Mean},
        {1, 7, K::StdDev}, {1, 8, K::Min}, {1, 9, K::Estimated}, {1, 10, K::Percent}},
       {{"报告编号", Project("报告编号")}, {"工程名称", Project("工程名称")}, {"委托单位", Project("委托单位")},
        {"检测日期", kTestDate0}, {"建设单位", Project("建设单位")}, {"设计单位", Project("设计单位")},
        {"监理单位", Project("监理单位")}, {"施工单位", Project("施工单位")}, {"检测单位", Project("检测单位")}},
       {}, 2},
      {"甘肃建筑科研院结果表", "GSJianZhuKeXue_JL.dotx", {5},
       {{1, 1, K::Type}, {1, 2, K::Name}, {1, 3, K::Grade}, {1, 4, K::Mean}, {1, 5, K::StdDev},
        {1, 6, K::Estimated}},
       {{"工程名称", Project("工程名称")}, {"检测时间", kTestDate0}}, {}},
      {"山西高平报告", "SXGaoPing-BG.dotx", {0, 3},
       {{2, 1, K::Name}, {2, 2, K::Seq1}, {2, 3, K::Mean}, {2, 4, K::StdDev}, {2, 5, K::Min}, {2, 6, K::Estimated}},
       {{"回弹仪编号", "H-0761"}, {"回弹仪证号", "检定-19"}, {"委托单位", Project("委托单位")},
        {"工程名称", Project("工程名称")}, {"报告编号", Project("报告编号")}, {"施工单位", Project("施工单位")},
        {"检测单位", Project("检测单位")}, {"检测日期", kTestDate0}, {"监理单位", Project("监理单位")},
        {"监督单位", Project("监督单位")}, {"设计单位", Project("设计单位")}, {"检测原因", Project("检测原因")},
        {"检测环境", "25℃，60%"}, {"结构或构件名称", Project("结构类型")}, {"输送方式", "泵送"}},
       {}},
      {"陕西西安机槛结果表", "SXXiAnJiKan.dotx", {3},
       {{1, 1, K::Type}, {1, 2, K::Grade}, {1, 3, K::Mean}, {1, 4, K::StdDev}, {1, 5, K::Min}, {1, 6, K::Estimated}},
       {{"报告编号", Project("报告编号")}}, {}},
  };
}

// A run on the fixture with `selected` ticked.
struct SummaryRun : ReportRun {
  // FillProject runs first so the selection and language are applied to a freshly filled project.
  // Tests that change a member after construction, such as the pumped code, are not overwritten.
  explicit SummaryRun(const std::vector<int>& selected, int language = 0) {
    FillProject();
    MemberSelection.nCount = static_cast<int>(selected.size());
    for (std::size_t k = 0; k < selected.size(); ++k) MemberSelection.nIndex[k] = selected[k];
    State().m_nLanguage = language;
  }
  // Expects exactly one opened document and opens the first. The check does not stop the test, so
  // with none opened, at(0) throws std::out_of_range.
  DocxDocument Report() const {
    EXPECT_EQ(host.openedDocuments().size(), 1u);
    return DocxDocument::Open(host.openedDocuments().at(0));
  }
  // Message texts in the order the host received them.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : host.messages()) texts.push_back(message.text);
    return texts;
  }
};

// Members 0 to n-1, so each member's index equals its position. n = 0 gives an empty selection.
std::vector<int> FirstMembers(int n) {
  std::vector<int> members;
  for (int m = 0; m < n; ++m) members.push_back(m);
  return members;
}

// The template as shipped in the program directory's Doc folder, used as the reference for
// untouched cells.
DocxDocument ShippedTemplate(const std::string& file) {
  return DocxDocument::FromTemplate(platform::ProgramDirectory() + "Doc/" + file);
}

// A failed ASSERT here returns only from this helper. The caller still goes on, and its Report()
// check then reports the missing document.
void RunFormat(const ReportRun& run, const char* name) {
  const ReportFormat* format = FindReportFormat(name);
  ASSERT_NE(format, nullptr) << name;
  ASSERT_NE(format->generator, nullptr) << name;
  format->generator(run.Context(name));
}

}  // namespace

// The selection {1, 2, 4} skips member 0, so every project-wide value is shown to come from member
// 0 and not from the first selected member.
TEST(SummaryReportsTest, EveryFormatWritesItsBookmarksCellsAndMemberRows) {
  const std::vector<int> selected = {1, 2, 4};
  for (const FormatCase& format : FormatCases()) {
    SCOPED_TRACE(format.name);
    SummaryRun run(selected);
    RunFormat(run, format.name);
    const DocxDocument report = run.Report();
    // Exactly one message: the success text, a line break and the written file's path.
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"生成报告成功！请查看。\n" + run.host.openedDocuments().at(0)});
    // The template with the bookmarks' texts: what the cells holding them show.
    DocxDocument original = ShippedTemplate(format.templateFile);
    for (const Bookmark& bookmark : format.bookmarks) original.SetBookmarkText(bookmark.name, bookmark.text);

    // Each bookmark the format writes, once; no other changed.
    std::vector<std::string> written;
    // Together with the sorted comparison below, the report's bookmark names must equal the listed
    // ones exactly. A format listing none must leave no bookmark at all.
    for (const Bookmark& bookmark : format.bookmarks) {
      EXPECT_EQ(report.BookmarkText(bookmark.name), bookmark.text) << bookmark.name;
      written.push_back(bookmark.name);
    }
    std::sort(written.begin(), written.end());
    std::vector<std::string> names = report.BookmarkNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, written);

    // Fixed cells are checked on their own first, so a mismatch is reported with its coordinates
    // before the full sweep.
    for (const Cell& cell : format.cells)
      EXPECT_EQ(report.CellText(report.Table(cell.table), cell.row, cell.column), cell.text)
          << cell.row << "," << cell.column;

    // Every cell of every table: a member cell as the map says, a fixed cell as
    // listed, anything else as the template holds it.
    ASSERT_EQ(report.TableCount(), original.TableCount());
    for (int t = 1; t <= report.TableCount(); ++t) {
      const office::TableId table = report.Table(t), mould = original.Table(t);
      const int templateRows = original.RowCount(mould);
      // The first member row of table t, or 0 when firstRows does not reach table t or lists 0
      // there. Such a table gets no members and no added rows.
      const int first = t <= static_cast<int>(format.firstRows.size()) ? format.firstRows[t - 1] : 0;
      // Only tables that hold members may grow. For 北京格式, table 1 keeps the template's rows and
      // table 2 gains three.
      ASSERT_EQ(report.RowCount(table), templateRows + (first > 0 ? format.addedRowsForThree : 0)) << "table " << t;
      for (int r = 1; r <= report.RowCount(table); ++r)
        for (int c = 1; c <= report.CellCount(table, r); ++c) {
          // Cells continuing a merge have no text of their own and are skipped.
          if (report.CellContinuesMerge(table, r, c)) continue;
          // Added rows come empty.
          std::string expected = r <= templateRows ? original.CellText(mould, r, c) : "";
          // Fixed cells override the template.
          for (const Cell& cell : format.cells)
            if (cell.table == t && cell.row == r && cell.column == c) expected = cell.text;
          // k is the selection position shown on row r. For 山东格式's table 1 (first row 4), row 5
          // gives k = 1, which is member 2.
          const int k = r - first;
          // Only rows first to first+2 hold members. On those rows the column map overrides
          // everything else.
          if (first > 0 && k >= 0 && k < static_cast<int>(selected.size()))
            for (const Column& column : format.columns)
              if (column.table == t && column.column == c) expected = Expected(column.key, selected[k], k);
          EXPECT_EQ(report.CellText(table, r, c), expected) << "table " << t << " (" << r << ", " << c << ")";
        }
    }
  }
}

// Each case gives a format, the member count n, the table and first member row, one member column
// to check with its key, and the rows n members add. Pairs of cases bracket the template's
// capacity: for 江西南丰报告表, ten members fit and eleven add one row.
TEST(SummaryReportsTest, TablesGrowForMembersBeyondTheTemplatesRows) {
  struct Case {
    const char* name;
    const char* templateFile;
    int n;
    int table, firstRow;
    int column;
    Key key;
    int addedRows;
  };
  const Case cases[] = {
      {"安徽阜阳检测结果表", "AHFuYang_JL.dotx", 1, 1, 2, 1, Key::Name, 0},
      {"安徽阜阳检测结果表", "AHFuYang_JL.dotx", 4, 1, 2, 1, Key::Name, 3},
      {"北京格式", "Beijing.dotx", 1, 2, 3, 1, Key::Seq0, 0},
      {"北京格式", "Beijing.dotx", 3, 2, 3, 1, Key::Seq0, 3},
      {"山东格式", "Shandong.dotx", 3, 1, 4, 2, Key::Name, 0},
      {"山东格式", "Shandong.dotx", 5, 1, 4, 2, Key::Name, 2},
      {"山东格式", "Shandong.dotx", 5, 2, 2, 2, Key::Name, 2},
      {"武汉批处理汇总表", "WuHan-Batch.dotx", 18, 1, 5, 2, Key::Name, 0},
      {"武汉批处理汇总表", "WuHan-Batch.dotx", 20, 1, 5, 1, Key::Seq1, 2},
      {"湖南城建结果表", "HNChengJian.dotx", 2, 1, 2, 2, Key::Name, 1},
      {"江西南丰报告表", "JXNanFeng_BG.dotx", 10, 1, 11, 1, Key::Name, 0},
      {"江西南丰报告表", "JXNanFeng_BG.dotx", 11, 1, 11, 1, Key::Name, 1},
      {"黑龙江寒地报告", "HLJHanDi_BG.dotx", 16, 4, 3, 2, Key::Name, 0},
      {"黑龙江寒地报告", "HLJHanDi_BG.dotx", 17, 4, 3, 2, Key::Name, 1},
      {"云南西双版纳报告表", "YNXiShuangBanNa.dotx", 1, 1, 3, 2, Key::Name, 0},
      {"云南西双版纳报告表", "YNXiShuangBanNa.dotx", 3, 1, 3, 2, Key::Name, 2},
      {"甘肃建筑科研院结果表", "GSJianZhuKeXue_JL.dotx", 21, 1, 5, 2, Key::Name, 0},
      {"甘肃建筑科研院结果表", "GSJianZhuKeXue_JL.dotx", 22, 1, 5, 2, Key::Name, 1},
      {"山西高平报告", "SXGaoPing-BG.dotx", 5, 2, 3, 2, Key::Seq1, 0},
      {"山西高平报告", "SXGaoPing-BG.dotx", 6, 2, 3, 1, Key::Name, 1},
      {"陕西西安机槛结果表", "SXXiAnJiKan.dotx", 15, 1, 3, 1, Key::Type, 0},
      {"陕西西安机槛结果表", "SXXiAnJiKan.dotx", 16, 1, 3, 1, Key::Type, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " n=" + std::to_string(c.n) + " table " + std::to_string(c.table));
    SummaryRun run(FirstMembers(c.n));
    RunFormat(run, c.name);
    const DocxDocument report = run.Report();
    const DocxDocument original = ShippedTemplate(c.templateFile);
    const office::TableId table = report.Table(c.table);
    const int templateRows = original.RowCount(original.Table(c.table));
    // The table grows by exactly the rows the members need beyond the template's own.
    ASSERT_EQ(report.RowCount(table), templateRows + c.addedRows);
    // The grown table must report no grid problem.
    EXPECT_EQ(report.GridProblem(table), "");
    // Member k sits on row firstRow + k. With FirstMembers, member and position are both k.
    for (int k = 0; k < c.n; ++k)
      EXPECT_EQ(report.CellText(table, c.firstRow + k, c.column), Expected(c.key, k, k)) << "member " << k;
  }
}

TEST(SummaryReportsTest, BeijingNumbersFromZeroAndEndsWithAnEmptyRow) {
  SummaryRun run(FirstMembers(3));
  RunFormat(run, "北京格式");
  const DocxDocument report = run.Report();
  const office::TableId table = report.Table(2);
  // Six rows: the template's three plus three added for three members. That is one more than the
  // two members beyond the first.
  ASSERT_EQ(report.RowCount(table), 6);
  // The sequence column counts from 0, unlike Key::Seq1 formats.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(report.CellText(table, 3 + k, 1), std::to_string(k));
  // The last row, after the members, is empty in all six columns.
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(report.CellText(table, 6, c), "") << c;
}

// Each case lists texts that sit below the member rows in the template. In every case the first of
// them ends up on the row right after the last member, firstRow + n. For 武汉批处理汇总表 that is 5 + 20 =
// 25, two rows below rows 23 and 24 of the first test.
TEST(SummaryReportsTest, RowsBelowASplitMoveDownWithTheirTexts) {
  struct Case {
    const char* name;
    int n, table;
    std::vector<Cell> cells;  // where the texts below the members end up
  };
  const Case cases[] = {
      {"武汉批处理汇总表", 20, 1,
       {{1, 25, 2, "泵送"}, {1, 25, 4, "C30"}, {1, 25, 9, "HT225-W"}, {1, 26, 5, "H-0761"}, {1, 26, 4, "回弹仪编号"}}},
      {"山东格式", 5, 1, {{1, 9, 1, "以上构件按单个构件检测"}}},
      {"黑龙江寒地报告", 17, 4, {{4, 20, 1, "以下空白"}}},
      {"江西南丰报告表", 11, 1, {{1, 22, 1, "备注："}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SummaryRun run(FirstMembers(c.n));
    RunFormat(run, c.name);
    const DocxDocument report = run.Report();
    for (const Cell& cell : c.cells)
      EXPECT_EQ(report.CellText(report.Table(cell.table), cell.row, cell.column), cell.text)
          << cell.row << "," << cell.column;
  }
}

TEST(SummaryReportsTest, AGradeWithoutNumberKeepsThePercentageCellsTemplateText) {
  // Member 5's grade is "C--": 甘肃's template rows are many, 江西南丰's split row holds the member.
  for (const char* name : {"江西南丰报告表", "湖南城建结果表", "云南西双版纳报告表"}) {
    SCOPED_TRACE(name);
    // Only the member with grade "C--" is selected, so it fills the first member row.
    SummaryRun run({kGradeWithoutNumber});
    RunFormat(run, name);
    const DocxDocument report = run.Report();
    const FormatCase* format = nullptr;
    // Static so the pointer taken below stays valid across iterations.
    static const std::vector<FormatCase> formats = FormatCases();
    for (const FormatCase& f : formats)
      if (std::string(f.name) == name) format = &f;
    ASSERT_NE(format, nullptr);
    // The single selected member is on the first member row of table 1.
    const int row = format->firstRows[0];
    // Stays 0 if the format has no percentage column. All three formats here have one.
    int percentColumn = 0;
    for (const Column& column : format->columns)
      if (column.key == Key::Percent) percentColumn = column.column;
    const DocxDocument original = ShippedTemplate(format->templateFile);
    // Without a number in the grade no percentage can be computed, so the cell keeps the
    // template's text.
    EXPECT_EQ(report.CellText(report.Table(1), row, percentColumn),
              original.CellText(original.Table(1), row, percentColumn));
    // 27.5 + 5. In each of these three formats the estimate sits directly left of the percentage.
    EXPECT_EQ(report.CellText(report.Table(1), row, percentColumn - 1), "32.5");  // the estimate beside it
  }
}

TEST(SummaryReportsTest, PumpedWordingOrTheTemplatesText) {
  struct Case {
    const char* code;
    const char* text;  // nullptr: the template's text
  };
  // "01" and "00" have wordings, and any other code leaves the bookmark as the template has it.
  const Case cases[] = {{"01", "泵送"}, {"00", "非泵送"}, {"02", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Member 1 is selected, yet the wording follows member 0's code.
    SummaryRun run({1});
    // Set after the run is built, because its constructor refills the project.
    MemberRaw[0].strPumped = c.code;
    RunFormat(run, "山西高平报告");
    const std::string expected = c.text ? c.text : ShippedTemplate("SXGaoPing-BG.dotx").BookmarkText("输送方式");
    EXPECT_EQ(run.Report().BookmarkText("输送方式"), expected);
  }
}

namespace {

// The header of every copy of "贵州广安报告"'s table.
const Cell kGuangAnHeader[] = {
    {0, 1, 2, "工程名称·值"}, {0, 1, 4, "2026-06-01"}, {0, 1, 6, "报告编号·值"},
    {0, 2, 2, "建设单位·值"}, {0, 2, 4, "25℃ 60%"},    {0, 2, 6, "H-0761"},
    {0, 3, 2, "施工单位·值"}, {0, 3, 4, "结构类型·值"}, {0, 3, 6, "HT225-W"},
    {0, 4, 2, "监理单位·值"}, {0, 4, 4, "C30"},         {0, 4, 6, "☑泵送  □非泵送 □自拌"},
};

}  // namespace

// Each table copy has 16 rows, and rows 7 to 16 take ten members, so n members make n/10 tables
// rounded up: 9 or 10 give one, 11 or 20 give two, 25 gives three.
TEST(SummaryReportsTest, GuangAnGivesEveryTenMembersATableOfTheirOwn) {
  struct Case {
    int n, language;
    int tables;
    std::vector<std::string> messages;
  };
  const std::vector<std::string> shortEnding = {"报告生成成功！"};
  // Fields are n, language, the tables expected and the messages' first lines. Language and count
  // decide the message: language 1 with ten members gets the long English text, language 2 with
  // ten gets none, and language 0 gets the Chinese success text.
  const Case cases[] = {
      {9, 1, 1, shortEnding},
      {9, 2, 1, shortEnding},
      {10, 1, 1, {"Report generated successfully! Please see the！"}},
      {10, 2, 1, {}},
      {11, 1, 2, shortEnding},
      {20, 0, 2, {"生成报告成功！请查看。"}},
      {25, 1, 3, shortEnding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n=" + std::to_string(c.n) + " language " + std::to_string(c.language));
    SummaryRun run(FirstMembers(c.n), c.language);
    RunFormat(run, "贵州广安报告");
    const DocxDocument report = run.Report();
    std::vector<std::string> messages;  // each names the written file on its second line
    // Each expected message is followed by a line break and the written file's path.
    for (const std::string& text : c.messages) messages.push_back(text + "\n" + run.host.openedDocuments().at(0));
    EXPECT_EQ(run.Messages(), messages);
    ASSERT_EQ(report.TableCount(), c.tables);
    const std::vector<std::string> blocks = report.BlockKinds();
    // No two tables may be adjacent blocks, so something must separate each copy from the next.
    for (std::size_t b = 1; b < blocks.size(); ++b) EXPECT_FALSE(blocks[b - 1] == "t" && blocks[b] == "t") << b;

    const DocxDocument original = ShippedTemplate("GZGuangAn_BG.dotx");
    for (int t = 1; t <= c.tables; ++t) {
      const office::TableId table = report.Table(t);
      // Every copy keeps the template's 16 rows, however many members it holds.
      EXPECT_EQ(report.RowCount(table), 16);
      for (const Cell& cell : kGuangAnHeader)
        EXPECT_EQ(report.CellText(table, cell.row, cell.column), cell.text) << t << ": " << cell.row << "," << cell.column;
      for (int j = 0; j < 10; ++j) {
        // p is the member on this row. Table 2's row 7 holds member 10.
        const int p = 10 * (t - 1) + j;
        const int row = 7 + j;
        // Rows past the last member keep all 18 template cells. With 25 members that is rows 12 to
        // 16 of table 3.
        if (p >= c.n) {
          for (int col = 1; col <= 18; ++col)
            EXPECT_EQ(report.CellText(table, row, col), original.CellText(original.Table(1), row, col))
                << t << ": " << row << "," << col;
          continue;
        }
        // Column 1 keeps the template's text even on member rows.
        EXPECT_EQ(report.CellText(table, row, 1), original.CellText(original.Table(1), row, 1));
        EXPECT_EQ(report.CellText(table, row, 2), Expected(Key::Type, p, p));
        // Member 0's casting date on every row.
        EXPECT_EQ(report.CellText(table, row, 3), "2026-03-01");
        EXPECT_EQ(report.CellText(table, row, 4), Expected(Key::Carbonation, p, p));
        // Columns 5 to 14 are areas 1 to 10. Area 1 of member p is 20.5 + p.
        EXPECT_EQ(report.CellText(table, row, 5), std::to_string(20 + p) + ".5");
        EXPECT_EQ(report.CellText(table, row, 15), Expected(Key::Mean, p, p));
        EXPECT_EQ(report.CellText(table, row, 16), Expected(Key::StdDev, p, p));
        EXPECT_EQ(report.CellText(table, row, 17), Expected(Key::Min, p, p));
        EXPECT_EQ(report.CellText(table, row, 18), Expected(Key::Estimated, p, p));
      }
    }
  }
}

TEST(SummaryReportsTest, GuangAnLeavesAreasAMemberLacksAsTheTemplateHasThem) {
  SummaryRun run({0, kSevenAreas});
  RunFormat(run, "贵州广安报告");
  const DocxDocument report = run.Report();
  const office::TableId table = report.Table(1);
  for (int area = 1; area <= 7; ++area)
    EXPECT_EQ(report.CellText(table, 8, 4 + area), std::to_string(20 + area - 1 + kSevenAreas) + ".5") << area;
  // Member 6 has no areas 8 to 10, and those cells are expected empty.
  for (int area = 8; area <= 10; ++area) EXPECT_EQ(report.CellText(table, 8, 4 + area), "") << area;
  // Column 14 is area 10 of member 0: 20.5 + 9.
  EXPECT_EQ(report.CellText(table, 7, 14), "29.5");  // member 0 has all ten
}

TEST(SummaryReportsTest, GuangAnTicksThePumpedState) {
  struct Case {
    const char* code;
    const char* boxes;
  };
  const Case cases[] = {
      {"01", "☑泵送  □非泵送 □自拌"},
      {"00", "□泵送  ☑非泵送 □自拌"},
      {"02", "□泵送  □非泵送 □自拌"},
  };
  for (const Case& c : cases) {
    // Eleven members make two tables, and both headers must carry the same boxes.
    SummaryRun run(FirstMembers(11));
    MemberRaw[0].strPumped = c.code;
    RunFormat(run, "贵州广安报告");
    const DocxDocument report = run.Report();
    for (int t = 1; t <= 2; ++t) EXPECT_EQ(report.CellText(report.Table(t), 4, 6), c.boxes) << c.code << " table " << t;
  }
}

// Each case builds a deficient template in a scratch program directory. The report must end with a
// single failure message and open no document.
TEST(SummaryReportsTest, ATemplateLackingWhatAFormatWritesEndsWithTheFailureOnly) {
  struct Case {
    const char* name;
    const char* file;
    const char* description;
  };
  // Each description is a template built by report_templates::BuildTemplate, one element per line,
  // in the named format's file.
  const Case cases[] = {
      // The member row is missing.
      {"安徽阜阳检测结果表", "AHFuYang_JL.dotx",
       "document\np\ntable widths=20,20,20,20,20,20\nrow\ncell\ncell\ncell\ncell\ncell\ncell\nend\np\n"},
      // Nine member rows only: the short ending must not hide it.
      {"贵州广安报告", "GZGuangAn_BG.dotx",
       "document\np\ntable widths=10,10,10,10,10,10\nrow\ncell\ncell\ncell\ncell\ncell\ncell\nrow\ncell\ncell\ncell\n"
       "cell\ncell\ncell\nrow\ncell\ncell\ncell\ncell\ncell\ncell\nrow\ncell\ncell\ncell\ncell\ncell\ncell\nend\np\n"},
      // A bookmark is missing.
      {"陕西西安机槛结果表", "SXXiAnJiKan.dotx", "document\np | {编号}\ntable widths=20,20,20,20,20,20\n"
       "row\ncell\ncell\ncell\ncell\ncell\ncell\nrow\ncell\ncell\ncell\ncell\ncell\ncell\nrow\ncell\ncell\ncell\ncell\n"
       "cell\ncell\nend\np\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SummaryRun run({1, 2});
    // A temporary directory used as the program directory, so the shipped template is not touched.
    ScratchDir program;
    fs::create_directories(program.path() + "/Doc");
    report_templates::BuildTemplate(c.description, c.file).Write(program.path() + "/Doc/" + c.file);
    // Points the application directory at the scratch copy, so the format loads the deficient
    // template.
    State().m_strAppDir = program.path() + "/";
    RunReport(c.name);
    ASSERT_EQ(run.host.messages().size(), 1u);
    // rfind at position 0 checks that the message starts with the failure prefix.
    EXPECT_EQ(run.host.messages()[0].text.rfind("生成报告失败：", 0), 0u) << run.host.messages()[0].text;
    // A failed run must not open a half-written document.
    EXPECT_TRUE(run.host.openedDocuments().empty());
  }
}
