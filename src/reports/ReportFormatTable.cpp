/*
 * Lists every report format the dialog offers and sends the user's choice to its generator. Each
 * row pairs a name with a generator function, a template file and a ReportKind; several regional
 * rows reuse ReportChina with the same template as 国家标准. RunReport finds the row by name, builds
 * the current ReportContext and runs the generator, turning any std::exception the generator
 * throws into a failure message.
 */
#include "reports/ReportFormatTable.h"

#include <exception>

#include "app/Messages.h"
#include "reports/RecordSheets.h"
#include "reports/ReportChina.h"
#include "reports/ReportNewFormat.h"
#include "reports/ReportOldFormat.h"
#include "reports/ReportOutput.h"
#include "reports/SummaryReports.h"
#include "reports/WorkbookReports.h"

namespace {

using K = ReportKind;

// A row whose generator is nullptr waits for its generator; the comment names it.
static constexpr ReportFormat kReportFormats[] = {
    {"新版格式", ReportNewFormat, "", K::WordTypedFromScratch},
    {"旧版格式", ReportOldFormat, kOldFormatTemplate, K::WordDocument},
    {"国家标准", ReportChina, kChinaTemplate, K::WordTemplate},
    {"安徽巢湖建科记录表", ReportAHChaoHuJianKeJL, kAHChaoHuJianKeTemplate, K::WordTemplate},
    {"安徽阜阳检测结果表", ReportAHFuYangJL, kAHFuYangTemplate, K::WordTemplate},
    {"安徽阜阳结果Excel", ReportAHFYJianZhuBG, kAHFYJianZhuBGTemplate, K::ExcelWorkbook},
    {"安徽阜阳建筑记录表", ReportAHFYJianZhuJL, kAHFYJianZhuJLTemplate, K::WordTemplate},
    {"安徽颍上县Excel", ReportAHFYYingShangXianJL, kAHFYYingShangXianTemplate, K::ExcelWorkbook},
    {"安徽固镇记录表", ReportAHGuZhenJL, kAHGuZhenTemplate, K::WordTemplate},
    {"安徽亳州记录表", ReportAHHaoZhouJL, kAHHaoZhouTemplate, K::WordTemplate},
    {"安徽怀远记录表", ReportAHHuaiYuanJL, kAHHuaiYuanJLTemplate, K::WordTemplate},
    {"安徽界首记录表", ReportAHJieShou, kAHJieShouTemplate, K::WordTemplate},
    {"北京格式", ReportBeijing, kBeijingTemplate, K::WordTemplate},
    {"山东格式", ReportShandong, kShandongTemplate, K::WordTemplate},
    {"河北格式", ReportHebei, kHebeiTemplate, K::WordTemplate},
    {"河南格式", ReportHeNan, kHeNanTemplate, K::WordTemplate},
    {"广东广州建材所记录表", ReportGDGuangZhouJL, kGDGuangZhouJLTemplate, K::WordTemplate},
    {"广西建筑质检中心记录表Excel", ReportGXNanNingJL, kGXNanNingTemplate, K::ExcelWorkbook},
    {"辽宁沈阳记录表", ReportShenYang, kShenYangTemplate, K::WordTemplate},
    {"吉林长春报告", ReportChangChunBG, kChangChunTemplate, K::WordTemplate},
    {"江苏建筑质检计算表", ReportJSNanJingJS, kJSNanJingJSTemplate, K::WordTemplate},
    {"武汉批处理汇总表", ReportWuHanBatch, kWuHanBatchTemplate, K::WordTemplate},
    {"湖南城建结果表", ReportHNChengJian, kHNChengJianTemplate, K::WordTemplate},
    {"江西南丰报告表", ReportJXNanFengBG, kJXNanFengTemplate, K::WordTemplate},
    {"黑龙江寒地报告", ReportHLJHanDiBG, kHLJHanDiTemplate, K::WordTemplate},
    {"福建福州记录表", ReportFJFuZhou, kFJFuZhouTemplate, K::WordTemplate},
    {"云南西双版纳报告表", ReportYNXiShuangBanNa, kYNXiShuangBanNaTemplate, K::WordTemplate},
    {"甘肃建筑科研院结果表", ReportGSJianZhuKeXueJL, kGSJianZhuKeXueTemplate, K::WordTemplate},
    {"贵州广安报告", ReportGZGuangAnBG, kGZGuangAnTemplate, K::WordTemplate},
    {"浙江青田报告表", ReportZJQingTian, kZJQingTianTemplate, K::WordTemplate},
    {"山西高平报告", ReportSXGaoPingBG, kSXGaoPingTemplate, K::WordTemplate},
    {"陕西西安机槛结果表", ReportSXXiAnJiKan, kSXXiAnJiKanTemplate, K::WordTemplate},
    {"上海建科院报告Excel", ReportShanghaiBG, kShanghaiBGTemplate, K::ExcelWorkbook},
    {"新疆检测中心记录表", ReportXJJianCeZhongXin, kXJJianCeZhongXinTemplate, K::WordTemplate},
    {"天津建质建设格式", ReportTJJianZhiJianShe, kTJJianZhiJianSheTemplate, K::WordTemplate},
    {"内蒙古格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"海南格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"四川格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"青海格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"西藏格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"宁夏格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"香港格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"澳门格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"台湾格式", ReportChina, kChinaTemplate, K::WordTemplate},
    {"湖北交通工程检测表Excel", ReportHUBJiaoTongGCExcel, kHUBJiaoTongTemplate, K::ExcelWorkbook},
    {"雄安云筑报告", ReportXionganYunZhu, kXionganYunZhuTemplate, K::WordTemplate},
    {"铁路回弹记录表Excel", ReportTieLuHTJLB, kTieLuTemplate, K::ExcelWorkbook},
};
// Ties the table to kReportFormatCount in the header: adding or removing a row without changing
// that constant fails to compile.
static_assert(std::size(kReportFormats) == kReportFormatCount);

}  // namespace

// The span views the static array itself, so the rows and their addresses stay valid for the whole
// run.
std::span<const ReportFormat> ReportFormatTable() { return kReportFormats; }

// A linear search in table order, so if two rows shared a name the later one could never be found.
// The comparison is exact, so a name with an extra trailing blank gives nullptr.
const ReportFormat* FindReportFormat(const std::string& name) {
  for (const ReportFormat& row : kReportFormats)
    if (name == row.name) return &row;
  return nullptr;
}

void RunReport(const std::string& name) {
  const ReportFormat* format = FindReportFormat(name);
  // An unknown name, or a row whose generator is still nullptr, returns before any context is
  // built, so the user sees no message at all.
  if (!format || !format->generator) return;
  // The context carries the chosen name, which DeliverReport uses to name the written file.
  const ReportContext context = CurrentReportContext(name);
  // Only std::exception is caught here. DeliverReport already catches errors raised while saving,
  // so this handler gets what the generator throws while building the document, and shows its text
  // whatever the language.
  try {
    format->generator(context);
  } catch (const std::exception& error) {
    ShowReportFailure(error.what());
  }
}
