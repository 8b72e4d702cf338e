/*
 * Checks the generator for the national-standard report, which fills the template's second table
 * with one row per selected member and fills the header bookmarks from the project records and
 * member record zero. Each test sets up members and a selection on a ReportRun, then calls
 * ReportChina directly or goes through RunReport by format name. It then reopens the one document
 * the recording host was asked to open and checks cell texts, merges, bookmarks and the texts
 * shown. The failure cases instead expect a single message, no opened document and an empty output
 * folder.
 */
#include "reports/ReportChina.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/Text.h"
#include "platform/office/DocxDocument.h"
#include "platform/office/Package.h"
#include "reports/ReportFormatTable.h"

namespace fs = std::filesystem;
using office::DocxDocument;

namespace {

// The heading texts are kept with the template's padding spaces and compared exactly, so the
// spacing is part of the check. Row 1 has four cells because columns 1-2 and 3-5 are joined.
const char* const kHeadingRow1[] = {"           构         件", "         混凝土抗压强度换算值（MPa）",
                                    "现龄期混凝土强度推定值（MPa）", "    备       注"};
const char* const kHeadingRow2[] = {"    名      称", "    编      号", "     平均值", "     标准差",
                                    "     最小值"};

// The one report the run wrote and handed over.
DocxDocument OpenedReport(const ReportRun& run) {
  // This is EXPECT rather than ASSERT, so a run that opened nothing still reaches at(0), which
  // throws and fails the test there.
  EXPECT_EQ(run.host.openedDocuments().size(), 1u);
  return DocxDocument::Open(run.host.openedDocuments().at(0));
}

// Every text of a report, for comparing two reports.
std::vector<std::string> Contents(const DocxDocument& document) {
  // The block kinds come first, so two reports whose texts match but whose blocks differ in order
  // or count still compare unequal.
  std::vector<std::string> texts = document.BlockKinds();
  for (const auto& paragraph : document.Paragraphs()) texts.push_back(paragraph.text);
  for (const std::string& name : document.BookmarkNames()) texts.push_back(name + "=" + document.BookmarkText(name));
  for (int t = 1; t <= document.TableCount(); ++t) {
    const office::TableId table = document.Table(t);
    for (int r = 1; r <= document.RowCount(table); ++r)
      for (int c = 1; c <= document.CellCount(table, r); ++c)
        texts.push_back(document.CellContinuesMerge(table, r, c) ? "|" : document.CellText(table, r, c));
  }
  return texts;
}

// A copy of the shipped template in a program directory of its own, changed by `change`.
std::string ProgramDirWithTemplate(const ScratchDir& dir, const std::function<void(const std::string&)>& change) {
  // The returned directory ends in a slash because the program directory is joined directly with
  // "Doc/China.dotx", as in the copy below. `change` edits the copy in place before the path is
  // returned.
  fs::create_directories(dir.path() + "/Doc");
  const std::string path = dir.path() + "/Doc/China.dotx";
  fs::copy_file(platform::ProgramDirectory() + "Doc/China.dotx", path);
  change(path);
  return dir.path() + "/";
}

}  // namespace

// One member gives two heading rows, one member row and two empty rows, which makes five rows.
TEST(ReportChinaTest, OneMemberGivesFiveRowsUnderTheHeadings) {
  ReportRun run;
  run.AddMembers(1, {0});
  ReportChina(run.Context());

  const DocxDocument report = OpenedReport(run);
  const office::TableId table = report.Table(2);
  ASSERT_EQ(report.RowCount(table), 5);
  ASSERT_EQ(report.CellCount(table, 1), 4);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(report.CellText(table, 1, c), kHeadingRow1[c - 1]) << c;
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(report.CellText(table, 2, c), kHeadingRow2[c - 1]) << c;
  // Columns 1-2 and 3-5 joined; columns 6 and 7 reach down into row 2.
  EXPECT_EQ(report.CellGridSpan(table, 1, 1), 2);
  EXPECT_EQ(report.CellGridSpan(table, 1, 2), 3);
  EXPECT_TRUE(report.CellContinuesMerge(table, 2, 6));
  EXPECT_TRUE(report.CellContinuesMerge(table, 2, 7));
  // A merge-continuation cell has no text of its own: asking for it throws instead of returning
  // "".
  EXPECT_THROW(report.CellText(table, 2, 6), office::OfficeError);

  // The mean, minimum and estimate have one decimal and the standard deviation has two. Column 7
  // is left empty.
  const std::vector<std::string> row3 = {"构件1", "1", "30.0", "1.25", "28.0", "27.5", ""};
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(report.CellText(table, 3, c), row3[c - 1]) << c;
  for (int r = 4; r <= 5; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(report.CellText(table, r, c), "") << r << "," << c;
}

TEST(ReportChinaTest, SelectedMembersAreNumberedInSelectionOrder) {
  ReportRun run;
  run.AddMembers(10, {2, 5, 9});
  // Selection entry 5 is the second selected member, so its values land in table row 4, named
  // "构件6" and numbered 2. A single-precision 33.45 sits just above 33.45, so one-decimal rounding
  // gives "33.5", and 2.0 prints as "2.00".
  MemberResult[5].fMean = 33.45f;  // just above 33.45 in single precision
  MemberResult[5].fStdDev = 2.0f;
  ReportChina(run.Context());

  const DocxDocument report = OpenedReport(run);
  const office::TableId table = report.Table(2);
  // Three members plus two heading rows plus two empty rows make seven rows.
  ASSERT_EQ(report.RowCount(table), 7);
  const std::vector<std::vector<std::string>> rows = {
      {"构件3", "1", "32.0", "1.27", "30.0", "29.5"},
      {"构件6", "2", "33.5", "2.00", "33.0", "32.5"},
      {"构件10", "3", "39.0", "1.34", "37.0", "36.5"},
  };
  for (int k = 0; k < 3; ++k)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(report.CellText(table, 3 + k, c), rows[k][c - 1]) << k << "," << c;
  EXPECT_EQ(report.CellText(table, 6, 1), "");
}

TEST(ReportChinaTest, SelectionEntriesBeyondTheMembersAreLeftOut) {
  ReportRun run;
  // Left from a project of ten members; this one has three.
  run.AddMembers(3, {1, 7, 2, 9});
  ReportChina(run.Context());
  const DocxDocument report = OpenedReport(run);
  const office::TableId table = report.Table(2);
  ASSERT_EQ(report.RowCount(table), 2 + 2 + 2);
  EXPECT_EQ(report.CellText(table, 3, 1), "构件2");
  EXPECT_EQ(report.CellText(table, 4, 1), "构件3");
  EXPECT_EQ(report.CellText(table, 4, 2), "2");
  // An empty grid problem means the rows and merges still form a consistent grid after the rows
  // were added.
  EXPECT_EQ(report.GridProblem(table), "");
}

TEST(ReportChinaTest, HeaderBookmarksFromTheProjectAndMemberRecordZero) {
  ReportRun run;
  // Member 0 is not selected, yet its record still supplies the instrument, calibration and date
  // bookmarks. Member 1's test date must not appear anywhere.
  run.AddMembers(3, {1, 2});  // member 0 not selected
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = "项目" + std::to_string(i);
  // The percent signs and %s/%d show that project text is inserted literally and never passed
  // through a format function.
  ProjectInfo[0] = "100% 完成 %s %d";  // typed text, never a format
  MemberInfo[0].strInstrumentNo = "HT225-01";
  MemberInfo[0].strCalibrationNo = "JD-2025-7";
  MemberInfo[0].strTestDate = "2025-03-01";
  MemberInfo[0].strCastingDate = "2024-12-20";
  MemberInfo[1].strTestDate = "2099-01-01";
  ReportChina(run.Context());

  const DocxDocument report = OpenedReport(run);
  // Both the report date and the test date come from member 0's test date. The other project
  // bookmarks map to fixed ProjectInfo indices, for example 委托单位 to 9 and 报告编号 to 15.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"回弹仪编号", "HT225-01"},   {"回弹仪证号", "JD-2025-7"}, {"委托单位", "项目9"},
      {"工程名称", "100% 完成 %s %d"}, {"报告日期", "2025-03-01"}, {"报告编号", "项目15"},
      {"施工单位", "项目3"},        {"施工日期", "2024-12-20"},
      {"检测依据", "回弹法检测混凝土抗压强度技术规程JGJ/T 23-2011"},
      {"检测日期", "2025-03-01"},   {"检测单位", "项目8"},       {"监理单位", "项目4"},
      {"监督单位", "项目5"},        {"设计单位", "项目2"},       {"输送方式", "非泵送"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(report.BookmarkText(name), text) << name;
  // The count check makes sure the template holds no bookmark beyond these fifteen.
  EXPECT_EQ(report.BookmarkNames().size(), expected.size());
}

TEST(ReportChinaTest, ConveyingFollowsThePumpedCodeOfMemberRecordZero) {
  // "00" means not pumped; both other codes give 泵送. Member 1 is given "00" so that a wrong record
  // would show up as a mismatch.
  const std::pair<const char*, const char*> cases[] = {{"00", "非泵送"}, {"01", "泵送"}, {"02", "泵送"}};
  for (const auto& [code, text] : cases) {
    ReportRun run;
    run.AddMembers(2, {1});
    MemberRaw[0].strPumped = code;
    MemberRaw[1].strPumped = "00";
    ReportChina(run.Context());
    EXPECT_EQ(OpenedReport(run).BookmarkText("输送方式"), text) << code;
  }
}

TEST(ReportChinaTest, EveryNationalNameGivesTheSameReportUnderItsOwnName) {
  ReportRun run;
  run.AddMembers(4, {0, 3});
  ScratchDir temp;
  // The default output folder follows TMPDIR, so the files land in the scratch folder. The
  // variable is unset right after so later tests see the usual temp folder.
  setenv("TMPDIR", temp.path().c_str(), 1);
  RunReport("国家标准");
  RunReport("香港格式");
  unsetenv("TMPDIR");

  ASSERT_EQ(run.host.openedDocuments().size(), 2u);
  const fs::path national = run.host.openedDocuments()[0];
  const fs::path hongKong = run.host.openedDocuments()[1];
  EXPECT_EQ(national.parent_path(), fs::path(temp.path()));
  // Each file name starts with its format name and a space, so the two runs write separate files.
  EXPECT_EQ(national.filename().string().rfind("国家标准 ", 0), 0u) << national;
  EXPECT_EQ(hongKong.filename().string().rfind("香港格式 ", 0), 0u) << hongKong;
  // Same generator and same records, so apart from the file names the two documents must match
  // text for text.
  EXPECT_EQ(Contents(DocxDocument::Open(national)), Contents(DocxDocument::Open(hongKong)));
  EXPECT_EQ(run.host.texts(), (std::vector<std::string>{"生成报告成功！请查看。\n" + national.string(),
                                                    "生成报告成功！请查看。\n" + hongKong.string()}));
}

TEST(ReportChinaTest, TheSuccessMessageByLanguage) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {0, {"生成报告成功！请查看。"}}, {1, {"Report generated successfully! Please see the！"}}, {2, {}}};
  for (const auto& [language, texts] : cases) {
    ReportRun run;
    run.AddMembers(1, {0});
    State().m_nLanguage = language;
    ReportChina(run.Context());
    ASSERT_EQ(run.host.openedDocuments().size(), 1u) << language;
    std::vector<std::string> shown;
    for (const std::string& text : texts) shown.push_back(text + "\n" + run.host.openedDocuments()[0]);
    EXPECT_EQ(run.host.texts(), shown) << language;
  }
}

TEST(ReportChinaTest, ATemplateThatCannotServeEndsWithTheLayersTextAndNoDocument) {
  struct Case {
    const char* what;
    // A null `change` leaves the program directory without a Doc folder, so no template is found.
    std::function<void(const std::string&)> change;  // nullptr: no template at all
  };
  const Case cases[] = {
      {"missing", nullptr},
      {"no package", [](const std::string& path) { platform::WriteFileAtomic(path, "not a package"); }},
      {"no second table",
       [](const std::string& path) {
         DocxDocument document = DocxDocument::FromTemplate(path);
         document.DeleteTable(document.Table(2));
         document.Save(path);
       }},
      {"a bookmark missing",
       [](const std::string& path) {
         office::Package package = office::Package::Read(path);
         std::string body = package.Get("word/document.xml");
         const std::string name = "w:name=\"监督单位\"";
         // An ASSERT inside the lambda only returns from the lambda. The template then stays
         // unchanged and the test is marked failed.
         ASSERT_NE(body.find(name), std::string::npos);
         body.replace(body.find(name), name.size(), "w:name=\"别的书签\"");
         package.Put("word/document.xml", body);
         package.Write(path);
       }},
  };
  for (const Case& c : cases) {
    ReportRun run;
    run.AddMembers(2, {0, 1});
    ScratchDir program;
    if (c.change) {
      State().m_strAppDir = ProgramDirWithTemplate(program, c.change);
    } else {
      State().m_strAppDir = program.path() + "/";
    }
    ScratchDir temp;
    setenv("TMPDIR", temp.path().c_str(), 1);
    RunReport("国家标准");
    unsetenv("TMPDIR");

    ASSERT_EQ(run.host.messages().size(), 1u) << c.what;
    const std::string text = run.host.messages()[0].text;
    // The message must start with the failure prefix and carry more text after it: the error text
    // from the layer that failed.
    EXPECT_EQ(text.rfind("生成报告失败：", 0), 0u) << c.what << ": " << text;
    EXPECT_GT(text.size(), std::string("生成报告失败：").size()) << c.what;
    EXPECT_TRUE(run.host.openedDocuments().empty()) << c.what;
    // No partial file may remain in the output folder after a failure.
    EXPECT_TRUE(temp.Files().empty()) << c.what;
  }
}

TEST(ReportChinaTest, AnOutputFolderThatTakesNoFileEndsWithAMessageOnly) {
  ReportRun run;
  run.AddMembers(1, {0});
  ReportContext context = run.Context();
  // The output folder does not exist, so the file cannot be saved and only a message results.
  context.outputDir = run.out.path() + "/gone";
  ReportChina(context);
  ASSERT_EQ(run.host.messages().size(), 1u);
  EXPECT_EQ(run.host.messages()[0].text.rfind("报告文件无法保存：", 0), 0u);
  EXPECT_TRUE(run.host.openedDocuments().empty());
  EXPECT_TRUE(run.out.Files().empty());
}

TEST(ReportChinaTest, WithoutAProgramForDocumentsTheFileIsNamed) {
  ReportRun run;
  run.AddMembers(1, {0});
  // The host reports that no program opened the file. The open attempt is still recorded, and the
  // text names the saved path instead of the success message.
  run.host.setOpenDocumentResult(false);
  ReportChina(run.Context());
  ASSERT_EQ(run.host.openedDocuments().size(), 1u);
  EXPECT_EQ(run.host.texts(),
            (std::vector<std::string>{"报告已生成并保存，但本机没有设置可以打开它的程序：\n" + run.host.openedDocuments()[0]}));
  const DocxDocument report = OpenedReport(run);
  EXPECT_EQ(report.RowCount(report.Table(2)), 5);
}
