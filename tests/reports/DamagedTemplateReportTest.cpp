// A template damaged in the laboratory's folder ends the report with the
// cause: no crash, no document handed over, no success, nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../platform/office/DamagedZip.h"
#include "ReportTestSupport.h"
#include "platform/office/Package.h"
#include "reports/ReportChina.h"
#include "reports/ReportOutput.h"
#include "reports/WorkbookReports.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* format;
  const char* templateFile;
  void (*generator)(const ReportContext&);
  std::function<std::string(damaged::Entries)> damage;  // the damaged template's bytes
  std::string cause;                                     // the message's start after the program's words
  int members = 2;
};

damaged::Entries& Part(damaged::Entries& entries, const std::string& name, std::string*& bytes) {
  for (auto& [n, d] : entries)
    if (n == name) bytes = &d;
  return entries;
}

}  // namespace

TEST(DamagedTemplateReportTest, TheReportEndsWithTheCauseAndNoDocument) {
  const Case cases[] = {
      // A second, unfilled main part would have been the report.
      {"国家标准", kChinaTemplate, ReportChina,
       [](damaged::Entries entries) {
         entries.emplace_back("word/document.xmX", "<w:document/>");
         return damaged::Patched(damaged::ZipBytes(entries), "word/document.xmX", "word/document.xml");
       },
       "文档部件重复（word/document.xml）："},
      // Rows out of order crashed the strip insertion of a member of more than ten areas.
      {"安徽颍上县Excel", kAHFYYingShangXianTemplate, ReportAHFYYingShangXianJL,
       [](damaged::Entries entries) {
         std::string* sheet = nullptr;
         Part(entries, "xl/worksheets/sheet1.xml", sheet);
         EXPECT_NE(sheet, nullptr);
         if (sheet) {
           // The first row moves after the last one.
           const size_t from = sheet->find("<row ");
           const size_t to = sheet->find("</row>", from) + 6;
           const std::string first = sheet->substr(from, to - from);
           sheet->erase(from, to - from);
           sheet->insert(sheet->find("</sheetData>"), first);
         }
         return damaged::ZipBytes(entries);
       },
       "工作表的行重复或顺序错乱："},
      // The raw-record sheet was written into the summary's part and lost.
      {"上海建科院报告Excel", kShanghaiBGTemplate, ReportShanghaiBG,
       [](damaged::Entries entries) {
         std::string* relationships = nullptr;
         Part(entries, "xl/_rels/workbook.xml.rels", relationships);
         EXPECT_NE(relationships, nullptr);
         if (relationships) *relationships = damaged::Patched(*relationships, "sheet2.xml", "sheet1.xml");
         return damaged::ZipBytes(entries);
       },
       "文档部件重复（xl/worksheets/sheet1.xml）："},
      // A million formatted empty rows, copied for every member.
      {"安徽颍上县Excel", kAHFYYingShangXianTemplate, ReportAHFYYingShangXianJL,
       [](damaged::Entries entries) {
         std::string* sheet = nullptr;
         Part(entries, "xl/worksheets/sheet1.xml", sheet);
         EXPECT_NE(sheet, nullptr);
         if (sheet) {
           std::string rows;
           for (int r = 1000; r <= 1000000; ++r) rows += "<row r=\"" + std::to_string(r) + "\" ht=\"15\"/>";
           sheet->insert(sheet->find("</sheetData>"), rows);
         }
         return damaged::ZipBytes(entries);
       },
       "工作簿超出写入上限（256 MB），已停止复制工作表：记录表", 100},
  };
  for (const Case& c : cases) {
    ReportRun run;
    std::vector<int> selected(static_cast<size_t>(c.members));
    for (int m = 0; m < c.members; ++m) selected[static_cast<size_t>(m)] = m;
    run.AddMembers(c.members, selected);
    for (int m = 0; m < c.members; ++m) {
      MemberRaw[m].nAreaCount = 12;
      MemberRaw[m].strAreaCount = "12";
    }
    ScratchDir program;
    fs::create_directories(fs::path(program.path()) / "Doc");
    const std::string original = platform::ProgramDirectory() + "Doc/" + c.templateFile;
    const std::string damagedPath = program.path() + "/Doc/" + c.templateFile;
    std::ofstream(damagedPath, std::ios::binary) << c.damage(damaged::EntriesOf(office::Package::Read(original)));
    ReportContext context = run.Context(c.format);
    context.programDir = program.path() + "/";
    const damaged::Outcome outcome = damaged::RunLimited([&] {
      // As the report command runs it.
      try {
        c.generator(context);
      } catch (const std::exception& error) {
        ShowReportFailure(error.what());
      }
      std::string seen = run.host.openedDocuments().empty() ? "" : "handed over; ";
      for (const std::string& text : run.host.texts()) seen += text + "|";
      return seen;
    });
    EXPECT_TRUE(outcome.finished) << c.format;
    EXPECT_EQ(outcome.text.rfind("生成报告失败：" + c.cause, 0), 0u) << c.format << ": " << outcome.text;
    EXPECT_EQ(std::count(outcome.text.begin(), outcome.text.end(), '|'), 1) << outcome.text;
    EXPECT_TRUE(run.out.Files().empty()) << c.format;
  }
}
