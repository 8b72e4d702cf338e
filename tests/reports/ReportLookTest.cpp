// Every report format as a laboratory's client sees it: all 47 are written for
// one project, converted to PDF by a real office suite in one run, and their
// text read back with its layout. A value split over two lines (a reading
// printed as stacked digits, a date broken at its dash) or a member's table
// torn over two pages is what makes a report unfit to hand over.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/AppState.h"
#include "app/Records.h"
#include "datafiles/DataFileFlows.h"
#include "office/OfficeClient.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "platform/office/Package.h"
#include "reports/ReportFormatTable.h"
#include "tables/TableLoaders.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kConversionLimit{240};  // CTest's TIMEOUT is above it

// Workbook formats whose templates are still being laid out on their own
// branch; they are written and converted, and their findings printed, but do
// not fail the test.
const std::set<std::string> kWorkbookFormatsPending = {};

struct Member {
  const char* name;
  int areas;
  const char* reading;
  float strength;  // of every area; the first member's areas cycle through the marks
  float mean, stdDev, minimum, estimated;
  const char* carbonation;
};

// One of sixteen areas with the longest values, one of three, one of ten.
const Member kMembers[] = {
    {"一层框架梁KL123轴线东段北侧梁", 16, "100", 108.8f, 108.8f, 12.34f, 9.5f, 88.8f, "10.0"},
    {"二层柱KZ7", 3, "57", 33.3f, 55.5f, 1.11f, 33.3f, 77.7f, "1.5"},
    {"楼板LB9", 10, "43", 22.2f, 44.4f, 2.22f, 22.2f, 66.6f, "2.0"},
};

// Member m with the values of `model` but for its name, type and number of areas.
void PutMember(int m, const Member& model, const std::string& name, const std::string& type, int areas) {
  MemberRaw[m].strName = name;
  MemberRaw[m].nAreaCount = areas;
  MemberRaw[m].strAreaCount = std::to_string(areas);
  MemberRaw[m].strCastingFace = "00";
  MemberRaw[m].strAngleDirection = "00";
  MemberRaw[m].strAngle = "5A";
  MemberRaw[m].strPumped = "01";
  MemberInfo[m].strMemberType = type;
  MemberInfo[m].strDesignGrade = "C60";
  MemberInfo[m].strCastingDate = "2026-12-31";
  MemberInfo[m].strTestDate = "2026-12-31";
  MemberInfo[m].strCurve = "国家统一新版";
  for (int a = 0; a < areas; ++a) {
    MemberRaw[m].strCarbonation[a] = model.carbonation;
    for (int j = 0; j < kReadingsPerArea; ++j) MemberRaw[m].strReadings[kReadingsPerArea * a + j] = model.reading;
    MemberResult[m].fStrength[a] = model.strength;
    MemberResult[m].fMeanRebound[a] = 99.9f;
    MemberResult[m].fCorrectedRebound[a] = 99.9f;
    MemberResult[m].fAngleCorrection[a] = -5.4f;
  }
  MemberResult[m].fCarbonationMean = std::stof(model.carbonation);
  MemberResult[m].fMean = model.mean;
  MemberResult[m].fStdDev = model.stdDev;
  MemberResult[m].fMin = model.minimum;
  MemberResult[m].fMax = model.strength;
  MemberResult[m].fEstimated = model.estimated;
  MemberSelection.nIndex[m] = m;
}

void FillProject() {
  ResetAllRecords();
  ResetAppState();
  State().m_strAppDir = platform::ProgramDirectory();
  for (std::string& text : ProjectInfo) text = "滨江花园";
  ProjectInfo[10] = "WT2026-0815";   // 委托编号
  ProjectInfo[11] = "2026-12-31";    // 委托日期
  ProjectInfo[13] = "SY2026-0815";   // 试验编号
  ProjectInfo[15] = "BG2026-0815";   // 报告编号
  ProjectInfo[17] = "25";            // 环境温度
  ProjectInfo[19] = "28";            // 龄期
  for (std::string& text : PersonnelInfo) text = "李明";
  PersonnelInfo[7] = "ZS2026-0815";  // 证书编号
  MemberInfo[0].strInstrumentModel = "HT225-V";
  MemberInfo[0].strInstrumentNo = "HT225-V";
  MemberInfo[0].strCalibrationNo = "JD2026-0815";
  const int count = static_cast<int>(std::size(kMembers));
  MemberCount() = count;
  for (int m = 0; m < count; ++m) {
    const Member& member = kMembers[m];
    PutMember(m, member, member.name, "框架梁", member.areas);
    // The first member shows a strength inside the range and one each below and above it.
    const float marks[] = {member.strength, 9.5f, 65.0f};
    if (m == 0)
      for (int a = 0; a < member.areas; ++a) MemberResult[m].fStrength[a] = marks[a % 3];
  }
  MemberSelection.nCount = count;
}

// Runs `format` on the records as they stand and moves its file into `dir`.
std::string Produce(const fs::path& dir, const ReportFormat& format, const std::string& stem) {
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  ReportContext context = CurrentReportContext(format.name);
  context.outputDir = dir.string();
  format.generator(context);
  if (host.openedDocuments().empty()) return "";
  const fs::path written = host.openedDocuments()[0];
  const fs::path path = dir / (stem + written.extension().string());
  fs::rename(written, path);
  return path.string();
}

bool IsWordChar(unsigned char c) { return c > 0x20 && c < 0x7F; }

// The runs of printable ASCII (digits, Latin letters, marks) of two or more
// characters: what must never be broken over two lines.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  for (const char c : text + " ") {
    if (IsWordChar(static_cast<unsigned char>(c))) {
      current += c;
    } else {
      if (current.size() >= 2) tokens.push_back(current);
      current.clear();
    }
  }
  return tokens;
}

// The text of a paragraph (or a workbook's string) in document order, a tab
// or a line break as a blank.
std::string UnitText(pugi::xml_node unit) {
  struct Walker : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& node) override {
      const std::string name = node.name();
      if (name == "w:t" || name == "t") text += node.text().get();
      else if (name == "w:tab" || name == "w:br" || name == "w:cr") text += ' ';
      return true;
    }
  } walker;
  unit.traverse(walker);
  return walker.text;
}

// The parts of `token` with a break allowed after each hyphen ("JGJ/T23-",
// "2011"), as text set in lines may wrap there.
std::vector<std::string> HyphenParts(const std::string& token) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t hyphen; (hyphen = token.find('-', start)) != std::string::npos && hyphen + 1 < token.size();
       start = hyphen + 1)
    parts.push_back(token.substr(start, hyphen + 1 - start));
  parts.push_back(token.substr(start));
  return parts;
}

struct WrittenText {
  std::string text;
  bool prose;  // a body paragraph of a document, outside any table
};

// The paragraphs of a document, or the cell texts of a workbook.
std::vector<WrittenText> WrittenTexts(const std::string& path) {
  const office::Package package = office::Package::Read(path);
  std::vector<WrittenText> texts;
  auto collect = [&](const std::string& part, const char* unit) {
    pugi::xml_document xml;
    xml.load_string(package.Get(part).c_str());
    for (const pugi::xpath_node& found : xml.select_nodes((std::string("//") + unit).c_str())) {
      bool prose = std::string(unit) == "w:p";
      for (pugi::xml_node up = found.node().parent(); up && prose; up = up.parent())
        if (std::string(up.name()) == "w:tbl") prose = false;
      texts.push_back({UnitText(found.node()), prose});
    }
  };
  if (package.Has("word/document.xml")) {
    collect("word/document.xml", "w:p");
  } else {
    if (package.Has("xl/sharedStrings.xml")) collect("xl/sharedStrings.xml", "si");
    for (const std::string& part : package.PartNames())
      if (part.rfind("xl/worksheets/sheet", 0) == 0) collect(part, "is");
  }
  return texts;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tokens of each top-level table of a document (none for a workbook).
std::vector<std::map<std::string, int>> TableTokens(const std::string& path) {
  const office::Package package = office::Package::Read(path);
  std::vector<std::map<std::string, int>> tables;
  if (!package.Has("word/document.xml")) return tables;
  pugi::xml_document xml;
  xml.load_string(package.Get("word/document.xml").c_str());
  for (pugi::xml_node table : xml.child("w:document").child("w:body").children("w:tbl")) {
    std::map<std::string, int>& tokens = tables.emplace_back();
    for (const pugi::xpath_node& paragraph : table.select_nodes(".//w:p"))
      for (const std::string& token : Tokens(UnitText(paragraph.node()))) ++tokens[token];
  }
  return tables;
}

// What is wrong with the look of one converted file: tokens found whole on
// fewer lines than the file holds them; a table whose own tokens (found in no
// other place of the document) lie on more than one page.
std::vector<std::string> LookProblems(const std::string& file, const fs::path& layoutText) {
  std::vector<std::string> problems;
  std::map<std::string, int> written, printed;
  // Values in cells must stand whole; running text may wrap after a hyphen.
  for (const WrittenText& text : WrittenTexts(file))
    for (const std::string& token : Tokens(text.text))
      if (text.prose)
        for (const std::string& part : HyphenParts(token)) ++written[part];
      else
        ++written[token];
  const std::string layout = ReadAll(layoutText);
  std::vector<std::string> pages;
  std::stringstream pageStream(layout);
  for (std::string page; std::getline(pageStream, page, '\f');) pages.push_back(page);
  std::map<std::string, std::set<int>> pagesOf;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::stringstream lines(pages[p]);
    for (std::string line; std::getline(lines, line);)
      for (const std::string& token : Tokens(line)) {
        ++printed[token];
        pagesOf[token].insert(static_cast<int>(p + 1));
        if (const std::vector<std::string> parts = HyphenParts(token); parts.size() > 1)
          for (const std::string& part : parts) ++printed[part];
      }
  }
  for (const auto& [token, count] : written)
    if (printed[token] < count)
      problems.push_back(file + ": \"" + token + "\" written " + std::to_string(count) + " times, whole on a line " +
                         std::to_string(printed[token]) + " times");
  const std::vector<std::map<std::string, int>> tables = TableTokens(file);
  for (size_t t = 0; t < tables.size(); ++t) {
    std::set<int> pagesOfTable;
    for (const auto& [token, count] : tables[t])
      if (written[token] == count && printed[token] == count)
        pagesOfTable.insert(pagesOf[token].begin(), pagesOf[token].end());
    if (pagesOfTable.size() > 1)
      problems.push_back(file + ": table " + std::to_string(t + 1) + " runs over pages " +
                         std::to_string(*pagesOfTable.begin()) + " to " + std::to_string(*pagesOfTable.rbegin()));
  }
  return problems;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

TEST(ReportLookTest, EveryValueOfEveryFormatPrintsWholeAndEveryMemberOnItsPage) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-report-look-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> files;
  std::map<std::string, std::string> formatOf;
  int n = 0;
  for (const ReportFormat& format : ReportFormatTable()) {
    FillProject();
    const std::string path = Produce(dir, format, platform::Sprintf("%02d-", ++n) + format.name);
    ASSERT_FALSE(path.empty()) << format.name << " wrote no file";
    files.push_back(path);
    formatOf[path] = format.name;
  }
  ASSERT_EQ(files.size(), static_cast<size_t>(kReportFormatCount));

  const std::vector<std::string> problems =
      office_client::Convert(files, "pdf", (dir / "work").string(), kConversionLimit);
  ASSERT_TRUE(problems.empty()) << problems[0];
  bool failed = false;
  for (const std::string& file : files) {
    const fs::path pdf = dir / "work/out" / fs::path(file).stem().concat(".pdf");
    const fs::path text = fs::path(pdf).replace_extension(".txt");
    ASSERT_TRUE(fs::exists(pdf)) << formatOf[file] << ": no PDF";
    ASSERT_EQ(std::system(("pdftotext -layout -enc UTF-8 " + Quoted(pdf.string()) + " " + Quoted(text.string()))
                              .c_str()),
              0)
        << formatOf[file];
    const bool pending = kWorkbookFormatsPending.count(formatOf[file]) > 0;
    for (const std::string& problem : LookProblems(file, text)) {
      if (pending) {
        std::cout << "pending " << formatOf[file] << ": " << problem << "\n";
      } else {
        ADD_FAILURE() << formatOf[file] << ": " << problem;
        failed = true;
      }
    }
  }
  if (!failed) fs::remove_all(dir);
}

namespace {

// ---- long reports ----

// Enough members to run every summary over several pages.
constexpr int kLongMembers = 106;

// Each member's name starts and ends with its mark ("M007"), so a name wrapped
// in its cell shows both halves; the member type carries a mark of its own
// ("T007") for the formats that print no names.
std::string Mark(char letter, int m) { return platform::Sprintf("%c%03d", letter, m + 1); }

void FillLongProject() {
  FillProject();
  MemberCount() = kLongMembers;
  for (int m = 0; m < kLongMembers; ++m) {
    const Member& model = kMembers[m % std::size(kMembers)];
    // Every fourth name is long enough to wrap, even in a workbook's wide name column.
    PutMember(m, model, Mark('M', m) + (m % 4 == 3 ? "一层框架梁东段北侧梁 非泵送" : "梁") + Mark('M', m),
              Mark('T', m) + "梁", 3 + m % 14);
  }
  MemberSelection.nCount = kLongMembers;
}

// The long formats and the heading their member rows print under on every
// page ("" for the old format, whose every member has pages of its own).
// 新版格式 describes the project on its first page and lists the members after.
struct LongFormat {
  const char* name;
  const char* heading;
  bool membersOnFirstPage = true;
};
const LongFormat kLongFormats[] = {
    {"国家标准", "混凝土抗压强度换算值"},   {"内蒙古格式", "混凝土抗压强度换算值"},
    {"海南格式", "混凝土抗压强度换算值"},   {"四川格式", "混凝土抗压强度换算值"},
    {"青海格式", "混凝土抗压强度换算值"},   {"西藏格式", "混凝土抗压强度换算值"},
    {"宁夏格式", "混凝土抗压强度换算值"},   {"香港格式", "混凝土抗压强度换算值"},
    {"澳门格式", "混凝土抗压强度换算值"},   {"台湾格式", "混凝土抗压强度换算值"},
    {"安徽阜阳检测结果表", "构件名称"},       {"北京格式", "构件名称"},
    {"山东格式", "构件名称"},                 {"武汉批处理汇总表", "构件名称"},
    {"湖南城建结果表", "构件名称"},           {"江西南丰报告表", "构件名称"},
    {"黑龙江寒地报告", "构件名称"},           {"云南西双版纳报告表", "构件名称"},
    {"甘肃建筑科研院结果表", "构件名称"},     {"山西高平报告", "构件名称"},
    {"陕西西安机槛结果表", "推定值"},         {"贵州广安报告", "构件类型"},
    {"安徽阜阳结果Excel", "构件名称"},
    {"上海建科院报告Excel", "构件名称"},      {"旧版格式", ""},
    {"新版格式", "构件名称或编号", false},
};

std::vector<std::string> Pages(const fs::path& layoutText) {
  std::vector<std::string> pages;
  std::stringstream stream(ReadAll(layoutText));
  for (std::string page; std::getline(stream, page, '\f');) pages.push_back(page);
  return pages;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The members' marks on a page, how often each.
std::map<std::string, int> MarksOn(const std::string& page) {
  std::map<std::string, int> marks;
  for (const std::string& token : Tokens(page))
    if (token.size() == 4 && (token[0] == 'M' || token[0] == 'T') && token.find_first_not_of("0123456789", 1) == std::string::npos)
      ++marks[token];
  return marks;
}

// What is wrong with the pages of a long format.
std::vector<std::string> PagingProblems(const LongFormat& format, const std::vector<std::string>& pages) {
  std::vector<std::string> problems;
  auto problem = [&](size_t p, const std::string& what) {
    problems.push_back(std::string(format.name) + " page " + std::to_string(p + 1) + ": " + what);
  };
  if (pages.empty()) problems.push_back(std::string(format.name) + ": no page");
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string text = office_client::WithoutBlanks(pages[p]);
    const std::map<std::string, int> marks = MarksOn(pages[p]);
    if (text.empty()) problem(p, "blank");
    if (p == 0 && format.membersOnFirstPage && !marks.count(Mark('M', 0)) && !marks.count(Mark('T', 0))) problem(p, "the first member is not here");
    for (const auto& [mark, count] : marks)
      if (mark[0] == 'M' && count % 2) problem(p, "the name of " + mark + " is split from another page");
    if (*format.heading && !marks.empty() && Count(text, format.heading) == 0) problem(p, "members without heading");
    if (!*format.heading) {
      // One member a page: its title, record table, calculation table and signatures.
      std::set<std::string> members;
      for (const auto& [mark, count] : marks) members.insert(mark.substr(1));
      if (members.size() != 1) problem(p, std::to_string(members.size()) + " members");
      for (const char* part : {"回弹法测试原始记录表", "回弹法混凝土强度计算表", "平均值=", "计算时间"})
        if (Count(text, part) != 1) problem(p, std::string(part) + " " + std::to_string(Count(text, part)) + " times");
    }
  }
  if (!*format.heading && static_cast<int>(pages.size()) != kLongMembers)
    problems.push_back(std::string(format.name) + ": " + std::to_string(pages.size()) + " pages");
  return problems;
}

// A printed word and where it stands on its page, in points from the top left.
struct PrintedWord {
  std::string text;
  double left, top, right, bottom;
};

// The words of each page as the PDF places them (`pdftotext -bbox`). A text
// cut off by its cell is still there, where it would stand uncut.
std::vector<std::vector<PrintedWord>> PrintedWords(const fs::path& boxes) {
  std::vector<std::vector<PrintedWord>> pages;
  pugi::xml_document xml;
  if (!xml.load_file(boxes.c_str())) return pages;
  for (const pugi::xpath_node& page : xml.select_nodes("//*[local-name()='page']")) {
    std::vector<PrintedWord>& words = pages.emplace_back();
    for (pugi::xml_node word : page.node().children())
      if (std::string(word.name()) == "word")
        words.push_back({word.text().get(), word.attribute("xMin").as_double(), word.attribute("yMin").as_double(),
                         word.attribute("xMax").as_double(), word.attribute("yMax").as_double()});
  }
  return pages;
}

// Two words printed over each other: their boxes share more than a sliver
// both ways. Neighbours on a line or on lines set close only touch.
bool Overlap(const PrintedWord& a, const PrintedWord& b) {
  constexpr double kShare = 0.25;  // of the smaller box, across and down
  const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return across > kShare * std::min(a.right - a.left, b.right - b.left) &&
         down > kShare * std::min(a.bottom - a.top, b.bottom - b.top);
}

// The first few pairs of words printed over each other, page by page.
std::vector<std::string> OverlapProblems(const std::string& format, const fs::path& boxes) {
  constexpr size_t kShown = 5;
  std::vector<std::string> problems;
  const std::vector<std::vector<PrintedWord>> pages = PrintedWords(boxes);
  if (pages.empty()) problems.push_back(format + ": no words read from " + boxes.string());
  for (size_t p = 0; p < pages.size() && problems.size() < kShown; ++p) {
    const std::vector<PrintedWord>& words = pages[p];
    for (size_t i = 0; i < words.size() && problems.size() < kShown; ++i)
      for (size_t j = i + 1; j < words.size() && problems.size() < kShown; ++j)
        if (Overlap(words[i], words[j]))
          problems.push_back(format + " page " + std::to_string(p + 1) + ": \"" + words[i].text + "\" and \"" +
                             words[j].text + "\" are printed over each other");
  }
  return problems;
}

}  // namespace

// A project of over a hundred members, every summary as a laboratory prints
// it: each page opens with the table's heading, no row is torn between two
// pages, no page stays blank, the table starts on the first page, the old
// format gives each member one page, and no text is printed over another (a
// wrapped name spilling into its neighbours' rows, a heading cut off by its
// row).
TEST(ReportLookTest, LongReportsPageCleanly) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-long-look-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> files;
  int n = 0;
  for (const LongFormat& format : kLongFormats) {
    const ReportFormat* found = FindReportFormat(format.name);
    ASSERT_NE(found, nullptr) << format.name;
    FillLongProject();
    const std::string path = Produce(dir, *found, platform::Sprintf("%02d-", ++n) + format.name);
    ASSERT_FALSE(path.empty()) << format.name << " wrote no file";
    files.push_back(path);
  }
  const std::vector<std::string> problems =
      office_client::Convert(files, "pdf", (dir / "work").string(), kConversionLimit);
  ASSERT_TRUE(problems.empty()) << problems[0];
  bool failed = false;
  for (size_t f = 0; f < files.size(); ++f) {
    const fs::path pdf = dir / "work/out" / fs::path(files[f]).stem().concat(".pdf");
    const fs::path text = fs::path(pdf).replace_extension(".txt");
    ASSERT_TRUE(fs::exists(pdf)) << kLongFormats[f].name << ": no PDF";
    ASSERT_EQ(std::system(("pdftotext -layout -enc UTF-8 " + Quoted(pdf.string()) + " " + Quoted(text.string()))
                              .c_str()),
              0)
        << kLongFormats[f].name;
    const fs::path boxes = fs::path(pdf).replace_extension(".html");
    ASSERT_EQ(std::system(("pdftotext -bbox -enc UTF-8 " + Quoted(pdf.string()) + " " + Quoted(boxes.string()))
                              .c_str()),
              0)
        << kLongFormats[f].name;
    std::vector<std::string> found = PagingProblems(kLongFormats[f], Pages(text));
    for (std::string& problem : OverlapProblems(kLongFormats[f].name, boxes)) found.push_back(std::move(problem));
    for (const std::string& problem : found) {
      ADD_FAILURE() << problem;
      failed = true;
    }
  }
  if (!failed && !std::getenv("VELMORA_KEEP_LOOK")) fs::remove_all(dir);
}

// Not a check but a view: writes every format for the demo project and
// converts it, keeping the PDFs in $VELMORA_LOOK_DIR for looking at their pages
// (run with --gtest_also_run_disabled_tests).
TEST(ReportLookTest, DISABLED_DemoProjectForLooking) {
  const char* where = std::getenv("VELMORA_LOOK_DIR");
  const fs::path dir = where ? fs::path(where) : fs::temp_directory_path() / "velmora-report-look-demo";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> files;
  int n = 0;
  for (const ReportFormat& format : ReportFormatTable()) {
    ResetAllRecords();
    ResetAppState();
    State().m_strAppDir = platform::ProgramDirectory();
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    // The demo's strengths as the program shows them, from the shipped tables.
    LoadAllStandardTables();
    ASSERT_TRUE(LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC").computed);
    MemberSelection.nCount = MemberCount();
    for (int m = 0; m < MemberCount(); ++m) MemberSelection.nIndex[m] = m;
    const std::string path = Produce(dir, format, platform::Sprintf("%02d-", ++n) + format.name);
    if (!path.empty()) files.push_back(path);
  }
  const std::vector<std::string> problems =
      office_client::Convert(files, "pdf", (dir / "work").string(), kConversionLimit);
  EXPECT_TRUE(problems.empty()) << problems[0];
  std::cout << "PDFs in " << (dir / "work/out").string() << "\n";
}
