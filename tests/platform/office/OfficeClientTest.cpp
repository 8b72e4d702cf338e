// Documents written by the office-document layer open in a real office suite.
// Every producer below writes its files into the work folder and says what
// their PDFs must show; all files are converted in one run of the suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ReportTemplates.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "office/OfficeClient.h"
#include "office/XlsxFixtures.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "platform/office/DocxDocument.h"
#include "platform/office/XlsxWorkbook.h"
#include "reports/ReportFormatTable.h"

namespace fs = std::filesystem;
using office::DocxDocument;
using office::ParseRange;
using office::XlsxWorkbook;
using office_client::Expectation;

namespace {

constexpr std::chrono::seconds kConversionLimit{120};  // per conversion; CTest's TIMEOUT (300 s) is above both

// The layer's fixture filled through the operations the generators use.
Expectation LayerFixture(const fs::path& dir) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/platform/office/fixtures/Layer.dotx.txt");
  std::stringstream description;
  description << in.rdbuf();
  const std::string templatePath = (dir / "Layer.dotx").string();
  report_templates::BuildTemplate(description.str(), "Layer.dotx").Write(templatePath);

  DocxDocument document = DocxDocument::FromTemplate(templatePath);
  document.SetBookmarkText("编号", "HT-2025-017");
  const office::TableId split = document.Table(1);
  for (int pass = 0; pass < 2; ++pass)
    for (int c = 2; c <= 11; ++c) document.SplitCell(split, 2, c);
  document.WriteCell(split, 3, 2, "R11");
  document.WriteCell(split, 2, 1, "梁KL-3");
  const office::TableId grown = document.Table(2);
  document.AppendRow(grown);
  document.WriteCell(grown, 3, 1, "柱Z-7");
  document.WriteCell(grown, 3, 2, "平均值\t41.2\r\n标准差\t1.85");
  const office::TableId copied = document.Table(3);
  document.SelectTable(copied);
  document.Copy();
  document.DeleteTable(copied);
  for (int copy = 0; copy < 3; ++copy) {
    document.Paste();
    document.TypeParagraph();
  }
  document.WriteCell(document.Table(5), 1, 1, "第三份");
  const std::string path = (dir / "layer-filled.docx").string();
  document.Save(path);
  return {path, {"层测试", "编号：HT-2025-017", "梁KL-3", "R11", "下方固定", "柱Z-7", "平均值41.2", "标准差1.85",
                 "复制甲", "第三份"}};
}

// A document made from nothing, as the summary table of typed text is.
Expectation TypedDocument(const fs::path& dir) {
  DocxDocument document = DocxDocument::Blank();
  document.SetFontName("黑体");
  document.SetFontSize(16);
  document.SetBold(true);
  document.SetAlignment(1);
  document.TypeText("回弹法检测汇总\r\n");
  document.SetSelectionText("F");
  document.SetFontSize(10.5);
  document.SetBold(false);
  const office::TableId table = document.AddTableAtSelection(3, 3);
  document.MergeCells(table, 1, 1, 1, 3);
  document.WriteCell(table, 1, 1, "构件编号与强度");
  document.WriteCell(table, 2, 1, "板B-12");
  document.WriteCell(table, 2, 3, "35.6");
  const std::string path = (dir / "typed.docx").string();
  document.Save(path);
  return {path, {"回弹法检测汇总", "构件编号与强度", "板B-12", "35.6"}};
}

// The national template with its placeholder replaced as the report does.
Expectation NationalTemplate(const fs::path& dir) {
  DocxDocument document = DocxDocument::FromTemplate(platform::ProgramDirectory() + "Doc/China.dotx");
  document.DeleteTable(document.Table(2));
  const office::TableId table = document.AddTableAtSelection(5, 7);
  document.MergeCells(table, 1, 1, 1, 2);
  document.MergeCells(table, 1, 2, 1, 3);
  document.MergeCells(table, 1, 2, 1, 3);
  document.MergeCells(table, 1, 3, 2, 6);
  document.MergeCells(table, 1, 4, 2, 7);
  document.WriteCell(table, 1, 2, "         混凝土抗压强度换算值（MPa）");
  document.WriteCell(table, 3, 1, "墙W-1");
  document.SetBookmarkText("工程名称", "滨江花园3号楼");
  document.SetBookmarkText("输送方式", "泵送");
  const std::string path = (dir / "national.docx").string();
  document.Save(path);
  return {path, {"回弹法检测混凝土抗压强度报告", "滨江花园3号楼", "泵送", "混凝土抗压强度换算值", "墙W-1"}};
}

// Runs `format` on the records as they stand, moves its file to `dir`/`file`
// and clears the records.
std::string ProduceReport(const fs::path& dir, const char* format, const std::string& file) {
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  ReportContext context = CurrentReportContext(format);
  context.outputDir = dir.string();
  FindReportFormat(format)->generator(context);
  const std::string path = (dir / file).string();
  if (!host.openedDocuments().empty()) fs::rename(host.openedDocuments()[0], path);
  ResetAllRecords();
  return path;
}

// The national report of `count` selected members, as the program writes it.
Expectation NationalReport(const fs::path& dir, int count) {
  ResetAllRecords();
  ResetAppState();
  State().m_strAppDir = platform::ProgramDirectory();
  MemberCount() = count;
  // The headings whose letters stand together in the PDF (the others are spread
  // by their blanks or wrap in their narrow columns; the report tests read them
  // cell by cell).
  std::vector<std::string> texts = {"混凝土抗压强度换算值", "平均值", "标准差", "最小值", "委托方乙", "非泵送"};
  for (int m = 0; m < count; ++m) {
    // Short enough for one line of the name column; no name is part of another.
    MemberRaw[m].strName = platform::Sprintf("KL%03d", m + 1);
    MemberRaw[m].strPumped = "00";
    MemberResult[m].fMean = 30.0f + m % 10;
    MemberSelection.nIndex[m] = m;
    texts.push_back(MemberRaw[m].strName);
  }
  MemberSelection.nCount = count;
  ProjectInfo[9] = "委托方乙";
  return {ProduceReport(dir, "国家标准", "national-" + std::to_string(count) + ".docx"), texts};
}

// A workbook format run on two members, the second of twelve test areas, so
// that its sheets are copied and its area rows grown.
Expectation WorkbookReport(const fs::path& dir, const char* format, const char* file) {
  ResetAllRecords();
  ResetAppState();
  State().m_strAppDir = platform::ProgramDirectory();
  MemberCount() = 3;
  const char* names[] = {"", "ZHU101", "LIANG202"};
  for (int m = 1; m <= 2; ++m) {
    MemberRaw[m].strName = names[m];
    MemberRaw[m].nAreaCount = m == 2 ? 12 : 10;
    MemberRaw[m].strAreaCount = m == 2 ? "12" : "10";
    MemberRaw[m].strPumped = "00";
    for (int i = 0; i < 12; ++i) {
      MemberRaw[m].strCarbonation[i] = "1.5";
      for (int j = 0; j < kReadingsPerArea; ++j) MemberRaw[m].strReadings[kReadingsPerArea * i + j] = "36";
      MemberResult[m].fStrength[i] = 30.0f + i;
    }
    MemberResult[m].fMean = 35.0f + m;
    MemberSelection.nIndex[m - 1] = m;
  }
  MemberSelection.nCount = 2;
  return {ProduceReport(dir, format, file), {"ZHU101", "LIANG202"}};
}

struct WorkbookRun {
  const char* format;
  const char* file;
};
const WorkbookRun kWorkbookRuns[] = {
    {"安徽阜阳结果Excel", "workbook-fuyang.xlsx"},         {"安徽颍上县Excel", "workbook-yingshang.xlsx"},
    {"广西建筑质检中心记录表Excel", "workbook-guangxi.xlsx"}, {"上海建科院报告Excel", "workbook-shanghai.xlsx"},
    {"湖北交通工程检测表Excel", "workbook-hubei.xlsx"},     {"铁路回弹记录表Excel", "workbook-tielu.xlsx"},
};

std::vector<Expectation> WorkbookReports(const fs::path& dir) {
  std::vector<Expectation> files;
  for (const WorkbookRun& run : kWorkbookRuns) files.push_back(WorkbookReport(dir, run.format, run.file));
  return files;
}

Expectation NationalReportOfThree(const fs::path& dir) { return NationalReport(dir, 3); }
Expectation NationalReportOf999(const fs::path& dir) { return NationalReport(dir, kMaxMembers); }

// The workbook fixture filled as a record-sheet report fills its sheets: one
// per member, the area rows grown, the first column merged over them.
Expectation FilledWorkbook(const fs::path& dir) {
  XlsxWorkbook workbook = office_fixtures::RecordSheetWorkbook();
  workbook.CopySheetAfter(workbook.Sheet(1));
  workbook.CopySheetAfter(workbook.Sheet(1));
  const char* names[] = {"构件甲", "构件乙", "构件丙"};
  for (int k = 0; k < 3; ++k) workbook.WriteCell(workbook.Sheet(k + 1), 2, 6, names[k]);
  const office::SheetId grown = workbook.Sheet(2);
  workbook.InsertStrip(grown, ParseRange("A4:F4"));
  workbook.InsertStrip(grown, ParseRange("A4:F4"));
  workbook.Merge(grown, ParseRange("F3:F8"));
  workbook.WriteCell(grown, 3, 6, "合并后的名称");
  workbook.WriteCell(grown, 4, 5, "2.50");
  workbook.WriteCell(grown, 5, 5, "80/80");
  workbook.WriteCell(grown, 10, 2, "推定强度= 35.2MPa");
  const office::SheetId summary = workbook.Sheet(4);
  workbook.CopyRange(summary, ParseRange("A1:C3"));
  workbook.Paste(summary, ParseRange("B2"));  // inside the sheet's print area
  workbook.WriteCell(summary, 2, 2, "第二块");
  workbook.Activate(summary);
  const std::string path = (dir / "record-sheets.xlsx").string();
  workbook.Save(path);
  return {path, {"回弹记录表", "测区", "构件甲", "构件乙", "构件丙", "合并后的名称", "2.50", "80/80",
                 "推定强度=35.2MPa", "结果", "汇总表", "第二块"}};
}

// The member block of the shanghai workbook pasted for a second member.
Expectation ShanghaiWorkbook(const fs::path& dir) {
  XlsxWorkbook workbook = XlsxWorkbook::FromTemplate(platform::ProgramDirectory() + "Doc/shanghaiBG.xlsx");
  const office::SheetId summary = workbook.Sheet(1), blocks = workbook.Sheet(2);
  workbook.Activate(blocks);
  workbook.CopyRange(blocks, ParseRange("A1:L43"));
  workbook.Paste(blocks, ParseRange("A45:L88"));
  workbook.WriteCell(summary, 3, 4, "滨江花园3号楼");
  workbook.WriteCell(summary, 13, 1, "梁L-1");
  workbook.WriteCell(blocks, 4, 3, "梁L-1");
  workbook.WriteCell(blocks, 48, 3, "梁L-2");
  workbook.WriteCell(blocks, 48 + 33, 3, "现龄期推定值 = 33.1 平均值 = 36.0");
  const std::string path = (dir / "shanghai.xlsx").string();
  workbook.Save(path);
  return {path, {"回弹法检测混凝土抗压强度报告", "滨江花园3号楼", "回弹法检测原始记录", "梁L-1", "梁L-2",
                 "现龄期推定值=33.1平均值=36.0"}};
}

// A word-processing format run on three selected members, the second with
// 16 test areas.
Expectation ReportOfThree(const fs::path& dir, const char* format, std::vector<std::string> texts,
                          const char* file) {
  ResetAllRecords();
  ResetAppState();
  State().m_strAppDir = platform::ProgramDirectory();
  MemberCount() = 3;
  const int areas[] = {10, 16, 5};
  for (int m = 0; m < 3; ++m) {
    MemberRaw[m].strName = platform::Sprintf("ZH%03d", m + 1);
    MemberRaw[m].nAreaCount = areas[m];
    MemberRaw[m].strPumped = "01";
    MemberRaw[m].strCastingFace = "00";
    MemberRaw[m].strAngleDirection = "00";
    MemberRaw[m].strAngle = "00";
    MemberResult[m].fMean = 30.0f + m;
    for (int k = 0; k < areas[m]; ++k) MemberResult[m].fStrength[k] = 25.0f + k;
    MemberSelection.nIndex[m] = m;
    texts.push_back(MemberRaw[m].strName);
  }
  MemberSelection.nCount = 3;
  return {ProduceReport(dir, format, file), texts};
}

// The spaced title's letters come apart in the PDF's text; the lines below it stand together.
Expectation NewFormatReport(const fs::path& dir) {
  return ReportOfThree(dir, "新版格式", {"检测项目：混凝土强度", "一、工程概况：", "四、说明："}, "new-format.docx");
}

Expectation OldFormatReport(const fs::path& dir) {
  return ReportOfThree(dir, "旧版格式", {"回弹法测试原始记录表", "回弹法混凝土强度计算表", "备注:泵送混凝土"},
                       "old-format.docx");
}

const std::function<Expectation(const fs::path&)> kProducers[] = {
    LayerFixture,          TypedDocument,       NationalTemplate, FilledWorkbook,  ShanghaiWorkbook,
    NationalReportOfThree, NationalReportOf999, NewFormatReport,  OldFormatReport};
// A summary report of the first `count` members; the PDF must show each
// member's name, or its type where the format shows no name.
Expectation SummaryReport(const fs::path& dir, const char* format, int count, bool showsNames) {
  ResetAllRecords();
  ResetAppState();
  State().m_strAppDir = platform::ProgramDirectory();
  MemberCount() = count;
  std::vector<std::string> texts;
  for (int m = 0; m < count; ++m) {
    MemberRaw[m].strName = platform::Sprintf("KL%03d", m + 1);
    MemberInfo[m].strMemberType = platform::Sprintf("LX%03d", m + 1);
    MemberInfo[m].strDesignGrade = "C30";
    MemberRaw[m].strPumped = "01";
    MemberResult[m].fEstimated = 30.0f + m % 10;
    MemberSelection.nIndex[m] = m;
    texts.push_back(showsNames ? MemberRaw[m].strName : MemberInfo[m].strMemberType);
  }
  MemberSelection.nCount = count;
  return {ProduceReport(dir, format, std::string(format) + ".docx"), texts};
}

struct SummaryRun {
  const char* format;
  int count;
  bool showsNames;
};
// Growth by splits and by copies at their largest where it stays quick.
const SummaryRun kSummaryRuns[] = {
    {"安徽阜阳检测结果表", 3, true}, {"北京格式", 3, true},          {"山东格式", 3, true},
    {"武汉批处理汇总表", 20, true},  {"湖南城建结果表", 3, true},    {"江西南丰报告表", 3, true},
    {"黑龙江寒地报告", 3, true},     {"云南西双版纳报告表", 3, true}, {"甘肃建筑科研院结果表", 3, true},
    {"山西高平报告", 3, true},       {"陕西西安机槛结果表", 3, false}, {"贵州广安报告", 11, false},
};

std::vector<Expectation> SummaryReports(const fs::path& dir) {
  std::vector<Expectation> files;
  for (const SummaryRun& run : kSummaryRuns) files.push_back(SummaryReport(dir, run.format, run.count, run.showsNames));
  return files;
}

// The record sheets of two members, the second of sixteen test areas, so
// that one table is copied and grown in each.
std::vector<Expectation> RecordSheets(const fs::path& dir) {
  static const char* const kFormats[] = {"安徽巢湖建科记录表", "安徽固镇记录表",     "安徽亳州记录表",
                                         "安徽界首记录表",     "河北格式",           "河南格式",
                                         "新疆检测中心记录表", "辽宁沈阳记录表",     "吉林长春报告",
                                         "浙江青田报告表",     "天津建质建设格式",   "雄安云筑报告",
                                         "安徽阜阳建筑记录表", "安徽怀远记录表",     "广东广州建材所记录表",
                                         "江苏建筑质检计算表", "福建福州记录表"};
  std::vector<Expectation> files;
  for (const char* format : kFormats) {
    ResetAllRecords();
    ResetAppState();
    State().m_strAppDir = platform::ProgramDirectory();
    MemberCount() = 2;
    for (int m = 0; m < 2; ++m) {
      MemberRaw[m].strName = platform::Sprintf("KL%03d", m + 1);
      MemberRaw[m].nAreaCount = m == 0 ? 10 : 16;
      MemberRaw[m].strAreaCount = m == 0 ? "10" : "16";
      MemberRaw[m].strCastingFace = "00";
      MemberRaw[m].strAngleDirection = "00";
      MemberRaw[m].strAngle = "00";
      MemberRaw[m].strPumped = "01";
      for (int i = 0; i < kMaxAreas * kReadingsPerArea; ++i) MemberRaw[m].strReadings[i] = "36";
      for (int a = 0; a < kMaxAreas; ++a) MemberResult[m].fStrength[a] = 30.0f + a;
      MemberSelection.nIndex[m] = m;
    }
    MemberSelection.nCount = 2;
    files.push_back({ProduceReport(dir, format, std::string(format) + ".docx"), {"KL001", "KL002"}});
  }
  return files;
}

}  // namespace

TEST(OfficeClientTest, WrittenDocumentsOpenInAnOfficeSuite) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-office-client-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<Expectation> files;
  for (const auto& produce : kProducers) files.push_back(produce(dir));
  for (Expectation& summary : SummaryReports(dir)) files.push_back(std::move(summary));
  for (Expectation& sheet : RecordSheets(dir)) files.push_back(std::move(sheet));
  for (Expectation& workbook : WorkbookReports(dir)) files.push_back(std::move(workbook));
  // The harness itself: a file the suite cannot load gives no PDF, whatever its exit code says.
  const std::string broken = (dir / "broken.docx").string();
  std::ofstream(broken) << "PK\3\4 no document";
  files.push_back({broken, {"x"}});

  std::vector<std::string> problems =
      office_client::ConvertAndCheck(files, (dir / "work").string(), kConversionLimit);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.back().rfind(broken + ": no PDF", 0), 0u) << problems.back();
  problems.pop_back();
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  if (problems.empty()) fs::remove_all(dir);
}

// A laboratory may restyle a template in its office suite and save it back:
// what the suite writes must still serve the layer.
TEST(OfficeClientTest, TemplatesResavedByAnOfficeSuiteStillServe) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-office-resave-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  LayerFixture(dir);  // writes Layer.dotx
  const std::vector<std::string> problems = office_client::Convert(
      {platform::ProgramDirectory() + "Doc/China.dotx", (dir / "Layer.dotx").string()}, "docx:MS Word 2007 XML",
      (dir / "work").string(), kConversionLimit);
  ASSERT_TRUE(problems.empty()) << problems[0];

  DocxDocument national = DocxDocument::FromTemplate((dir / "work/out/China.docx").string());
  EXPECT_EQ(national.BookmarkNames().size(), 15u);
  national.DeleteTable(national.Table(2));
  const office::TableId table = national.AddTableAtSelection(4, 7);
  national.MergeCells(table, 1, 1, 1, 2);
  national.MergeCells(table, 1, 3, 2, 7);
  for (const std::string& name : national.BookmarkNames()) national.SetBookmarkText(name, name + "值");
  EXPECT_EQ(national.BookmarkText("工程名称"), "工程名称值");
  EXPECT_EQ(national.GridProblem(national.Table(1)), "");

  DocxDocument layer = DocxDocument::FromTemplate((dir / "work/out/Layer.docx").string());
  const office::TableId split = layer.Table(1);
  for (int c = 2; c <= 11; ++c) layer.SplitCell(split, 2, c);
  EXPECT_EQ(layer.RowCount(split), 5);
  EXPECT_EQ(layer.CellText(split, 5, 1), "下方固定");
  EXPECT_EQ(layer.CellText(split, 4, 11), "甲10");
  for (int t = 1; t <= layer.TableCount(); ++t) EXPECT_EQ(layer.GridProblem(layer.Table(t)), "") << t;
  layer.SetBookmarkText("编号", "7");
  EXPECT_EQ(layer.BookmarkText("编号"), "7");
  fs::remove_all(dir);
}

// The same for workbooks: the suite's own .xlsx of a template still takes the
// layer's operations.
TEST(OfficeClientTest, WorkbooksResavedByAnOfficeSuiteStillServe) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-office-resave-xlsx-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  office_fixtures::RecordSheetPackage().Write((dir / "RecordSheet.xlsx").string());
  const std::vector<std::string> problems = office_client::Convert(
      {platform::ProgramDirectory() + "Doc/shanghaiBG.xlsx", (dir / "RecordSheet.xlsx").string()},
      "xlsx:Calc MS Excel 2007 XML", (dir / "work").string(), kConversionLimit);
  ASSERT_TRUE(problems.empty()) << problems[0];

  XlsxWorkbook shanghai = XlsxWorkbook::FromTemplate((dir / "work/out/shanghaiBG.xlsx").string());
  ASSERT_EQ(shanghai.SheetCount(), 2);
  const office::SheetId blocks = shanghai.Sheet(2);
  EXPECT_EQ(shanghai.CellText(blocks, 3, 1), "工程名称");
  const size_t merges = shanghai.MergedAreas(blocks).size();
  shanghai.CopyRange(blocks, ParseRange("A1:L43"));
  shanghai.Paste(blocks, ParseRange("A45"));
  EXPECT_EQ(shanghai.MergedAreas(blocks).size(), 2 * merges);
  EXPECT_EQ(shanghai.CellText(blocks, 47, 1), "工程名称");

  XlsxWorkbook record = XlsxWorkbook::FromTemplate((dir / "work/out/RecordSheet.xlsx").string());
  const office::SheetId copy = record.CopySheetAfter(record.Sheet(1));
  EXPECT_EQ(record.SheetNames(), (std::vector<std::string>{"记录表", "记录表 (2)", "汇总"}));
  record.InsertStrip(copy, ParseRange("A4:F4"));
  record.WriteCell(copy, 4, 2, "2.50");
  EXPECT_EQ(record.CellText(copy, 7, 1), "4");
  EXPECT_EQ(record.CellText(copy, 4, 2), "2.50");
  EXPECT_EQ(record.CellText(copy, 1, 1), "回弹记录表");
  const std::string saved = (dir / "record-filled.xlsx").string();
  record.Save(saved);
  EXPECT_EQ(XlsxWorkbook::Open(saved).CellTexts(XlsxWorkbook::Open(saved).Sheet(2)), record.CellTexts(copy));
  fs::remove_all(dir);
}
