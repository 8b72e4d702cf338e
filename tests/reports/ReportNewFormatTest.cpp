/*
 * Tests for the new-format report. Each test fills the shared record arrays (ProjectInfo,
 * PersonnelInfo, MemberInfo, MemberRaw, MemberResult) after creating its ReportRun, calls
 * ReportNewFormat or RunReport, then reopens the one document the host was asked to open. The
 * checks read that document back through DocxDocument's paragraph and 1-based table accessors.
 * They cover the title page, the project and member tables, the notes table, and what happens with
 * empty records or a host that cannot open documents.
 */
#include "reports/ReportNewFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/office/DocxDocument.h"
#include "reports/ReportFormatTable.h"

using office::DocxDocument;

namespace {

// The record slots of the texts the report shows.
enum ProjectSlot { kProjectName = 0, kAddress = 1, kDesigner = 2, kBuilder = 3, kSupervisor = 4,
                   kInspector = 5, kClient = 9, kReason = 14, kReportNo = 15, kAge = 19 };
// Index into PersonnelInfo; only these two slots appear in the report's signature cell.
enum PersonnelSlot { kTester = 0, kReviewer = 4 };

// The EXPECT records a wrong count without stopping, so with no document at all the at(0) throws
// instead.
DocxDocument OpenedReport(const ReportRun& run) {
  EXPECT_EQ(run.host.openedDocuments().size(), 1u);
  return DocxDocument::Open(run.host.openedDocuments().at(0));
}

// Keeps document order, so an index found here also indexes report.Paragraphs().
std::vector<std::string> ParagraphTexts(const DocxDocument& document) {
  std::vector<std::string> texts;
  for (const auto& paragraph : document.Paragraphs()) texts.push_back(paragraph.text);
  return texts;
}

// Index of the paragraph holding exactly `text`, or -1.
int Find(const std::vector<std::string>& texts, const std::string& text) {
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return static_cast<int>(i);
  // Negative result lets callers guard with ASSERT_GE(..., 0) or ASSERT_GT before indexing.
  return -1;
}

// Three members, member 0 not selected and with its own grade, number, date and areas.
void ThreeMembers(ReportRun& run) {
  // Selection order {2, 1} makes the member table list 构件3 before 构件2, while member 0, though
  // unselected, still supplies section one's grade and number, section two's area count and the
  // title page's test date.
  run.AddMembers(3, {2, 1});
  MemberInfo[0].strTestDate = "2025-03-01";
  MemberInfo[0].strDesignGrade = "C30";
  MemberInfo[0].strConcreteNo = "梁板柱";
  MemberRaw[0].nAreaCount = 10;
  MemberRaw[1].nAreaCount = 6;
  MemberRaw[2].nAreaCount = 16;
  // Member 2 gets its own date and grade so that a report reading a selected member instead of
  // record 0 would show 2099-09-09 or C60.
  MemberInfo[2].strTestDate = "2099-09-09";
  MemberInfo[2].strDesignGrade = "C60";
  // Strengths inside the national range, so the table shows the statistics' numbers.
  for (int m = 0; m < 3; ++m)
    for (int k = 0; k < kMaxAreas; ++k) MemberResult[m].fStrength[k] = 30.0f;
}

// Section one's wording when every inserted text is empty: the fixed words stay and nothing fills
// the gaps.
const std::string kSectionOneEmpty =
    "    该工程由承建，位于，混凝土的设计强度等级为，龄期为天，受委托单位委托，对的混凝土抗压等级进行检测。";

}  // namespace

TEST(ReportNewFormatTest, TheTitlePageIsTypedInItsFormats) {
  ReportRun run;
  ThreeMembers(run);
  ProjectInfo[kReportNo] = "JC-2025-018";
  ProjectInfo[kProjectName] = "滨江小区3号楼";
  ProjectInfo[kClient] = "滨江置业";
  ReportNewFormat(run.Context("新版格式"));

  EXPECT_TRUE(run.host.messages().empty());
  const DocxDocument report = OpenedReport(run);
  const auto paragraphs = report.Paragraphs();
  ASSERT_GT(paragraphs.size(), 20u);
  // The title page starts with five blank paragraphs, so the title sits at index 5 and the number
  // at 6.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(paragraphs[i].text, "") << i;
  const office::ParagraphView& title = paragraphs[5];
  EXPECT_EQ(title.text, "检    测    报    告");
  EXPECT_EQ(title.format.fontName, "黑体");
  EXPECT_EQ(title.format.size, 22.0);
  EXPECT_TRUE(title.format.bold);
  // Centred title (alignment 1), unlike the 0 of the detail lines checked below.
  EXPECT_EQ(title.alignment, 1);

  EXPECT_EQ(paragraphs[6].text, "编  号：JC-2025-018");
  EXPECT_EQ(paragraphs[6].format.fontName, "宋体");
  EXPECT_EQ(paragraphs[6].format.size, 15.0);
  EXPECT_EQ(paragraphs[6].alignment, 1);

  const std::vector<std::string> lines = {
      "       工程名称：滨江小区3号楼", "       委托单位：滨江置业", "       检测项目：混凝土强度",
      "       检测方法：回弹法",       "       检测日期：2025-03-01",
  };
  // The detail lines are found by text because the count of paragraphs between the number and them
  // is not pinned; the ASSERT keeps first + i inside the vector.
  const int first = Find(ParagraphTexts(report), lines[0]);
  ASSERT_GT(first, 6);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(paragraphs[first + i].text, lines[i]) << i;
    EXPECT_EQ(paragraphs[first + i].alignment, 0) << i;
    EXPECT_TRUE(paragraphs[first + i].format.bold) << i;
  }
  // BlockKinds lists paragraphs and tables alike, so the difference is the table count.
  EXPECT_EQ(report.BlockKinds().size() - paragraphs.size(), 3u);  // three tables
}

TEST(ReportNewFormatTest, ProjectSectionsAndMemberTableFromRecordZeroAndTheSelection) {
  ReportRun run;
  ThreeMembers(run);
  ProjectInfo[kProjectName] = "工程甲";
  ProjectInfo[kClient] = "委托乙";
  ProjectInfo[kBuilder] = "施工丙";
  ProjectInfo[kDesigner] = "设计丁";
  ProjectInfo[kSupervisor] = "监理戊";
  ProjectInfo[kInspector] = "监督己";
  ProjectInfo[kAddress] = "地址庚";
  ProjectInfo[kAge] = "28";
  ReportNewFormat(run.Context("新版格式"));

  const DocxDocument report = OpenedReport(run);
  ASSERT_EQ(report.TableCount(), 3);
  // Table 1 is the project table; each of its seven rows is a label cell and a value cell.
  const office::TableId project = report.Table(1);
  ASSERT_EQ(report.RowCount(project), 7);
  const std::vector<std::pair<std::string, std::string>> projectRows = {
      {"工程名称", "工程甲"}, {"委托单位", "委托乙"}, {"施工单位", "施工丙"}, {"设计单位", "设计丁"},
      {"监理单位", "监理戊"}, {"监督单位", "监督己"}, {"工程地址", "地址庚"}};
  for (int r = 1; r <= 7; ++r) {
    ASSERT_EQ(report.CellCount(project, r), 2);
    EXPECT_EQ(report.CellText(project, r, 1), projectRows[r - 1].first);
    EXPECT_EQ(report.CellText(project, r, 2), projectRows[r - 1].second);
  }

  const std::vector<std::string> texts = ParagraphTexts(report);
  const int one = Find(texts, "一、工程概况：");
  ASSERT_GE(one, 0);
  // Builder, address, age, client and the grade and number of record 0 fill the sentence in that
  // order.
  EXPECT_EQ(texts[one + 1],
            "    该工程由施工丙承建，位于地址庚，混凝土的设计强度等级为C30，龄期为28天，受委托单位委托乙委托，"
            "对梁板柱的混凝土抗压等级进行检测。");
  EXPECT_FALSE(report.Paragraphs()[one + 1].format.bold);
  const int two = Find(texts, "二、检测方法：");
  // Each heading is followed by exactly one body paragraph before the next heading.
  ASSERT_EQ(two, one + 2);
  EXPECT_NE(texts[two + 1].find("共布置10个测区，测区大小约为200mm*200mm"), std::string::npos) << texts[two + 1];
  const int three = Find(texts, "三、检测结果");
  ASSERT_EQ(three, two + 2);
  EXPECT_EQ(texts[three + 1].rfind("    根据回弹法检测混凝土抗压强度技术规程<<JGJ/T23-2011>>，当按单个构件", 0), 0u);
  EXPECT_GE(Find(texts, "四、说明："), three + 2);

  const office::TableId members = report.Table(2);
  // A header row plus one row per selected member, in selection order.
  ASSERT_EQ(report.RowCount(members), 3);
  const std::vector<std::vector<std::string>> rows = {
      {"构件名称或编号", "强度推定值(MPa)", "强度平均值(MPa)", "强度标准差(MPa)", "备注"},
      {"构件3", "29.5", "32.0", "1.27", ""},
      {"构件2", "28.5", "31.0", "--", ""},  // six areas form no deviation
  };
  for (int r = 1; r <= 3; ++r) {
    ASSERT_EQ(report.CellCount(members, r), 5);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(report.CellText(members, r, c), rows[r - 1][c - 1]) << r << "," << c;
  }
}

// Inside a cell "\r" separates lines; the reason keeps a trailing space and the signature row pads
// with 34 and 36 spaces, so exact comparison is needed.
TEST(ReportNewFormatTest, TheNotesTableKeepsItsLineBreaksAndBlanks) {
  ReportRun run;
  ThreeMembers(run);
  ProjectInfo[kReason] = "质量鉴定";
  PersonnelInfo[kTester] = "张三";
  PersonnelInfo[kReviewer] = "李四";
  ReportNewFormat(run.Context("新版格式"));

  const DocxDocument report = OpenedReport(run);
  const office::TableId notes = report.Table(3);
  ASSERT_EQ(report.RowCount(notes), 5);
  const std::vector<std::string> cells = {
      "检测依据：\r回弹法检测混凝土抗压强度技术规程(JGJ/T23-2011)\r设计图纸\r质量鉴定 ",
      "检测仪器及设备:\r\r\r",
      "检测时间及检测环境:\r\r\r",
      "设计图纸:\r\r",
      "主检人:张三" + std::string(34, ' ') + "审定人：李四\r核对人：" + std::string(36, ' ') + "批准人：",
  };
  for (int r = 1; r <= 5; ++r) {
    ASSERT_EQ(report.CellCount(notes, r), 1);
    EXPECT_EQ(report.CellText(notes, r, 1), cells[r - 1]) << r;
  }
}

TEST(ReportNewFormatTest, NoPlaceholderStaysAndEmptyTextsLeaveTheWordingAlone) {
  ReportRun run;
  run.AddMembers(1, {0});
  ReportNewFormat(run.Context("新版格式"));

  const DocxDocument report = OpenedReport(run);
  std::vector<std::string> texts = ParagraphTexts(report);
  for (int t = 1; t <= report.TableCount(); ++t)
    for (int r = 1; r <= report.RowCount(report.Table(t)); ++r)
      for (int c = 1; c <= report.CellCount(report.Table(t), r); ++c)
        texts.push_back(report.CellText(report.Table(t), r, c));
  // No paragraph or cell text may contain 'F'; with almost every record empty this is how the test
  // sees that no placeholder survives.
  for (const std::string& text : texts) EXPECT_EQ(text.find('F'), std::string::npos) << text;

  EXPECT_GE(Find(texts, kSectionOneEmpty), 0);
  EXPECT_GE(Find(texts, "编  号："), 0);
  EXPECT_GE(Find(texts, "       工程名称："), 0);
  EXPECT_GE(Find(texts, "检测依据：\r回弹法检测混凝土抗压强度技术规程(JGJ/T23-2011)\r设计图纸\r "), 0);
  EXPECT_GE(Find(texts, "主检人:" + std::string(34, ' ') + "审定人：\r核对人：" + std::string(36, ' ') + "批准人："), 0);
  // One selected member: header plus one row.
  EXPECT_EQ(report.RowCount(report.Table(2)), 2);
}

TEST(ReportNewFormatTest, TwoRunsGiveTwoDocumentsAndNoMessage) {
  ReportRun run;
  run.AddMembers(2, {0, 1});
  ScratchDir temp;
  // TMPDIR points both runs at the scratch directory, so the two distinct paths must be two files
  // there; it is unset again before any check.
  setenv("TMPDIR", temp.path().c_str(), 1);
  RunReport("新版格式");
  RunReport("新版格式");
  unsetenv("TMPDIR");
  ASSERT_EQ(run.host.openedDocuments().size(), 2u);
  EXPECT_NE(run.host.openedDocuments()[0], run.host.openedDocuments()[1]);
  EXPECT_EQ(temp.Files().size(), 2u);
  EXPECT_TRUE(run.host.messages().empty());
}

TEST(ReportNewFormatTest, WithoutAProgramForDocumentsItsOwnTextNamesTheFile) {
  ReportRun run;
  run.AddMembers(1, {0});
  // The host reports that opening failed; the report then shows a text naming the saved path
  // instead of a message.
  run.host.setOpenDocumentResult(false);
  ReportNewFormat(run.Context("新版格式"));
  ASSERT_EQ(run.host.openedDocuments().size(), 1u);
  EXPECT_EQ(run.host.texts(), (std::vector<std::string>{"报告已生成并保存，但本机没有设置可以打开它的程序：\n" + run.host.openedDocuments()[0]}));
}
