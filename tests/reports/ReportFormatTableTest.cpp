/*
 * Checks the static table of report formats. It covers the dialog's order of names, the national
 * names sharing ReportChina and China.dotx, template extensions by kind and exact-match lookup. It
 * also checks that running an unknown or unbuilt format neither shows a message nor opens a
 * document.
 */
#include "reports/ReportFormatTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "reports/ReportChina.h"

namespace {

// The names must appear in exactly this order, matching the format table entry for entry.
const char* const kNamesInOrder[] = {
    "新版格式", "旧版格式", "国家标准", "安徽巢湖建科记录表", "安徽阜阳检测结果表", "安徽阜阳结果Excel",
    "安徽阜阳建筑记录表", "安徽颍上县Excel", "安徽固镇记录表", "安徽亳州记录表", "安徽怀远记录表",
    "安徽界首记录表", "北京格式", "山东格式", "河北格式", "河南格式", "广东广州建材所记录表",
    "广西建筑质检中心记录表Excel", "辽宁沈阳记录表", "吉林长春报告", "江苏建筑质检计算表", "武汉批处理汇总表",
    "湖南城建结果表", "江西南丰报告表", "黑龙江寒地报告", "福建福州记录表", "云南西双版纳报告表",
    "甘肃建筑科研院结果表", "贵州广安报告", "浙江青田报告表", "山西高平报告", "陕西西安机槛结果表",
    "上海建科院报告Excel", "新疆检测中心记录表", "天津建质建设格式", "内蒙古格式", "海南格式", "四川格式",
    "青海格式", "西藏格式", "宁夏格式", "香港格式", "澳门格式", "台湾格式", "湖北交通工程检测表Excel",
    "雄安云筑报告", "铁路回弹记录表Excel",
};

// Each of these must resolve to ReportChina with the China.dotx template.
const char* const kNationalNames[] = {"国家标准", "内蒙古格式", "海南格式", "四川格式", "青海格式",
                                      "西藏格式", "宁夏格式", "香港格式", "澳门格式", "台湾格式"};

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first so that compare never starts before the beginning of `text`.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(ReportFormatTableTest, TheFormatsInTheDialogsOrder) {
  const auto table = ReportFormatTable();
  // The size is asserted first so the loop cannot index past the end of kNamesInOrder.
  ASSERT_EQ(table.size(), std::size(kNamesInOrder));
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].name, kNamesInOrder[i]) << i;
}

TEST(ReportFormatTableTest, TheTenNationalNamesShareOneGeneratorAndTemplate) {
  for (const char* name : kNationalNames) {
    const ReportFormat* format = FindReportFormat(name);
    ASSERT_NE(format, nullptr) << name;
    EXPECT_EQ(format->generator, &ReportChina) << name;
    EXPECT_STREQ(format->templateFile, "China.dotx") << name;
  }
}

TEST(ReportFormatTableTest, TemplateFilesMatchTheirKind) {
  for (const ReportFormat& format : ReportFormatTable()) {
    const std::string file = format.templateFile;
    switch (format.kind) {
      // Formats typed from scratch have no template file, so the name must be empty.
      case ReportKind::WordTypedFromScratch: EXPECT_EQ(file, "") << format.name; break;
      case ReportKind::WordDocument: EXPECT_TRUE(EndsWith(file, ".docx")) << format.name; break;
      case ReportKind::WordTemplate: EXPECT_TRUE(EndsWith(file, ".dotx")) << format.name; break;
      case ReportKind::ExcelWorkbook: EXPECT_TRUE(EndsWith(file, ".xlsx")) << format.name; break;
    }
  }
  // Two spot checks pin the exact file names, beyond their extensions.
  EXPECT_STREQ(FindReportFormat("旧版格式")->templateFile, "原始记录报告文档.docx");
  EXPECT_STREQ(FindReportFormat("上海建科院报告Excel")->templateFile, "shanghaiBG.xlsx");
}

TEST(ReportFormatTableTest, NamesAreComparedExactly) {
  EXPECT_NE(FindReportFormat("北京格式"), nullptr);
  // Leading or trailing spaces, a prefix, an empty string or other text all miss: lookup does no
  // trimming or partial matching.
  for (const char* other : {"北京格式 ", " 北京格式", "北京", "", "excel"})
    EXPECT_EQ(FindReportFormat(other), nullptr) << "[" << other << "]";
}

TEST(ReportFormatTableTest, UnknownNamesAndFormatsNotBuiltProduceNothing) {
  ReportRun run;
  run.AddMembers(2, {0, 1});
  // Any format still waiting for its generator.
  std::vector<std::string> names = {"北京格式 ", "no such format"};
  // Only the first format without a generator is added. If every format has one, only the two
  // unknown names are tried.
  for (const ReportFormat& format : ReportFormatTable())
    if (!format.generator) {
      names.push_back(format.name);
      break;
    }
  for (const std::string& name : names) {
    RunReport(name);
    // An unknown or unbuilt format ends silently: no message is shown and no document is opened.
    EXPECT_TRUE(run.host.messages().empty()) << name;
    EXPECT_TRUE(run.host.openedDocuments().empty()) << name;
  }
}
