/*
 * Fills Word templates for the member summary reports. Each format is a constexpr SummaryFormat
 * made of ReportValue descriptions, and RunSummaryReport works through it in a fixed order:
 * bookmarks, then fixed cells, then table growth, then one row per selected member, and finally
 * FinishWordReport. Every text comes from ValueText, so the tables hold no formatting of their
 * own. The grouped 贵州广安 report does not use the runner. It copies its one table for each ten
 * members and fills each copy's header and rows itself.
 */
#include "reports/SummaryReports.h"

#include <string>

#include "app/Messages.h"
#include "app/Records.h"
#include "reports/WordReport.h"

namespace {

using V = Value;
using G = SummaryGrowth;

// These short names keep the format tables compact, with several cells to a line; each one only
// forwards to its ReportValues.h builder.
constexpr ReportValue Mem(Value value) { return MemberValue(value); }
constexpr ReportValue Rec0(Value value) { return FirstRecordValue(value); }
constexpr ReportValue Proj(const char* label) { return ProjectValue(label); }

// This is the one path by which both the runner and the grouped report write a described value
// into a table cell. `at` is passed through to ValueText; fixed cells pass {} because their values
// ignore the row.
void WriteValueCell(office::DocxDocument& document, office::TableId table, int row, int column,
                    const ReportValue& value, const ValueRow& at) {
  if (const auto text = ValueText(value, at)) WriteCell(document, table, row, column, *text);
}

// Makes room for n members in one summary table; at or below C the template's rows suffice. With
// AppendRows, C = 1 and n = 4 append 3 rows. AppendRowPerMember appends n rows, so Beijing (C = 1)
// with n = 3 gets 4 member rows and leaves the last one empty. SplitRow runs n − C passes, each
// splitting every column from firstColumn to lastColumn of splitRow; Shandong's table 1 with n = 5
// takes 2 passes of 10 splits each.
void Grow(office::DocxDocument& document, const SummaryTable& summary, int n) {
  if (n <= summary.templateRows) return;
  const office::TableId table = document.Table(summary.table);
  document.SelectTable(table);
  switch (summary.growth) {
    case G::AppendRows:
    case G::AppendRowPerMember: {
      const int rows = summary.growth == G::AppendRows ? n - summary.templateRows : n;
      for (int i = 0; i < rows; ++i) document.AppendRow(table);
      break;
    }
    case G::SplitRow:
      for (int pass = summary.templateRows; pass < n; ++pass)
        for (int c = summary.firstColumn; c <= summary.lastColumn; ++c)
          document.SplitCell(table, summary.splitRow, c);
      break;
  }
}

// Finds R for the member columns of `table` by scanning the format's summary tables; the first
// entry with that table number wins.
int FirstMemberRow(const SummaryFormat& format, int table) {
  for (const SummaryTable& summary : format.tables)
    if (summary.table == table) return summary.firstRow;
  return 0;  // no such summary table: the layer refuses row 0
}

// ---- "安徽阜阳检测结果表"
static constexpr SummaryTable kAHFuYangTables[] = {{1, 2, 1, G::AppendRows}};
// A SummaryTable reads {table, R, C, growth, splitRow, firstColumn, lastColumn}. Here table 1
// holds members from row 2 with one template row, so n = 4 appends 3 rows and fills rows 2 to 5.
static constexpr SummaryColumn kAHFuYangColumns[] = {
    {1, 1, Mem(V::Name)}, {1, 2, Mem(V::DesignGrade)}, {1, 3, Proj("龄期")},
    {1, 4, Mem(V::Mean)}, {1, 5, Mem(V::StdDev)},      {1, 6, Mem(V::Estimated)},
};
// The fields are {template, tables, bookmarks, fixed cells, member columns}; a {} part is empty
// and the runner's loop over it does nothing.
static constexpr SummaryFormat kAHFuYang{kAHFuYangTemplate, kAHFuYangTables, {}, {}, kAHFuYangColumns};

// ---- "北京格式": one row added per member, so the grown table ends with an empty row.
static constexpr SummaryTable kBeijingTables[] = {{2, 3, 1, G::AppendRowPerMember}};
// The project name goes into two bookmarks, and 检测时间 and 结构类型 come from member record 0 rather
// than from any one member.
static constexpr SummaryBookmark kBeijingBookmarks[] = {
    {"工程名称", Proj("工程名称")}, {"工程名称2", Proj("工程名称")}, {"委托单位", Proj("委托单位")},
    {"工程地址", Proj("工程地址")}, {"建筑面积", Proj("建筑面积")},  {"建设单位", Proj("建设单位")},
    {"施工单位", Proj("施工单位")}, {"检测时间", Rec0(V::TestDate)}, {"环境温度", Proj("环境温度")},
    {"监理单位", Proj("监理单位")}, {"监督单位", Proj("监督单位")},  {"结构类型", Rec0(V::MemberType)},
    {"设计单位", Proj("设计单位")},
};
// Member k is written to row 3 + k of table 2, numbered from 0 in column 1.
static constexpr SummaryColumn kBeijingColumns[] = {
    {2, 1, Mem(V::Sequence0)}, {2, 2, Mem(V::Name)}, {2, 3, Mem(V::Mean)},
    {2, 4, Mem(V::StdDev)},    {2, 5, Mem(V::Min)},  {2, 6, Mem(V::Estimated)},
};
static constexpr SummaryFormat kBeijing{kBeijingTemplate, kBeijingTables, kBeijingBookmarks, {}, kBeijingColumns};

// ---- "山东格式": both tables split for every member beyond three.
static constexpr SummaryTable kShandongTables[] = {
    {1, 4, 3, G::SplitRow, 4, 1, 10},
    {2, 2, 3, G::SplitRow, 3, 2, 4},
};
// Both tables use the same k, so row 4 + k of table 1 and row 2 + k of table 2 describe the same
// member; table 2 repeats only its name and estimate.
static constexpr SummaryColumn kShandongColumns[] = {
    {1, 1, Mem(V::Sequence0)},     {1, 2, Mem(V::Name)},     {1, 3, Mem(V::DesignGrade)},
    {1, 4, Mem(V::CastingDate)},   {1, 5, Mem(V::TestDate)}, {1, 6, Mem(V::AreaCountText)},
    {1, 7, Mem(V::Mean)},          {1, 8, Mem(V::StdDev)},   {1, 9, Mem(V::Min)},
    {1, 10, Mem(V::Estimated)},    {2, 2, Mem(V::Name)},     {2, 3, Mem(V::Estimated)},
};
static constexpr SummaryFormat kShandong{kShandongTemplate, kShandongTables, {}, {}, kShandongColumns};

// ---- "武汉批处理汇总表": the cells below the member rows are written before
// the split, so they move down with their rows.
static constexpr SummaryTable kWuHanTables[] = {{1, 5, 18, G::SplitRow, 6, 1, 8}};
// The 检验编号 bookmark takes the project text labelled 试验编号.
static constexpr SummaryBookmark kWuHanBookmarks[] = {
    {"工程名称", Proj("工程名称")}, {"委托单位", Proj("委托单位")}, {"委托编号", Proj("委托编号")},
    {"检验编号", Proj("试验编号")}, {"报告编号", Proj("报告编号")}, {"检测日期", Rec0(V::TestDate)},
};
// Rows 23 and 24 lie below the 18 template member rows, 5 to 22, and hold record 0's values once
// for the whole batch.
static constexpr SummaryCell kWuHanCells[] = {
    {1, 23, 2, Rec0(V::Pumped)},
    {1, 23, 4, Rec0(V::DesignGrade)},
    {1, 23, 9, Rec0(V::InstrumentModel)},
    {1, 24, 5, Rec0(V::InstrumentNo)},
};
// The name fills both columns 2 and 3, and Sequence1 numbers the members from 1.
static constexpr SummaryColumn kWuHanColumns[] = {
    {1, 1, Mem(V::Sequence1)}, {1, 2, Mem(V::Name)}, {1, 3, Mem(V::Name)}, {1, 4, Proj("龄期")},
    {1, 5, Mem(V::Estimated)}, {1, 6, Mem(V::Mean)}, {1, 7, Mem(V::StdDev)}, {1, 8, Mem(V::Min)},
};
static constexpr SummaryFormat kWuHan{kWuHanBatchTemplate, kWuHanTables, kWuHanBookmarks, kWuHanCells,
                                      kWuHanColumns};

// ---- "湖南城建结果表"
static constexpr SummaryTable kHNChengJianTables[] = {{1, 2, 1, G::AppendRows}};
// Column 8 holds the estimate against the design grade; for example, an estimate of 33.0 with
// grade C30 gives g = 30 and "110.0%".
static constexpr SummaryColumn kHNChengJianColumns[] = {
    {1, 1, Mem(V::Sequence0)},       {1, 2, Mem(V::Name)},      {1, 3, Mem(V::DesignGrade)},
    {1, 4, Mem(V::Mean)},            {1, 5, Mem(V::Min)},       {1, 6, Mem(V::CarbonationMean)},
    {1, 7, Mem(V::Estimated)},       {1, 8, Mem(V::GradePercent)},
};
static constexpr SummaryFormat kHNChengJian{kHNChengJianTemplate, kHNChengJianTables, {}, {}, kHNChengJianColumns};

// ---- "江西南丰报告表"
static constexpr SummaryTable kJXNanFengTables[] = {{1, 11, 10, G::SplitRow, 11, 1, 9}};
// The header takes rows 1 to 7 of the member table itself and is written before the splits at row
// 11. 环境温度 and 环境湿度 share column 4 of row 2 as one combined text.
static constexpr SummaryCell kJXNanFengCells[] = {
    {1, 1, 2, Proj("工程名称")}, {1, 1, 4, Proj("委托编号")},
    {1, 2, 2, Proj("委托单位")}, {1, 2, 4, Mem(V::TemperatureHumidityWords)},
    {1, 3, 2, Proj("建设单位")}, {1, 3, 4, Rec0(V::TestDate)},
    {1, 4, 2, Proj("设计单位")}, {1, 4, 4, Proj("检测原因")},
    {1, 5, 2, Proj("施工单位")}, {1, 5, 4, Rec0(V::Pumped)},
    {1, 6, 2, Proj("监理单位")}, {1, 6, 4, Rec0(V::InstrumentModel)},
    {1, 7, 4, Rec0(V::InstrumentNo)},
};
// AreaCountNumber writes the stored count through "%d", where other formats write the stored text.
static constexpr SummaryColumn kJXNanFengColumns[] = {
    {1, 1, Mem(V::Name)}, {1, 2, Proj("龄期")},    {1, 3, Mem(V::AreaCountNumber)},
    {1, 4, Mem(V::DesignGrade)}, {1, 5, Mem(V::Mean)}, {1, 6, Mem(V::StdDev)},
    {1, 7, Mem(V::Min)}, {1, 8, Mem(V::Estimated)}, {1, 9, Mem(V::GradePercent)},
};
static constexpr SummaryFormat kJXNanFeng{kJXNanFengTemplate, kJXNanFengTables, {}, kJXNanFengCells,
                                          kJXNanFengColumns};

// ---- "黑龙江寒地报告": the header is table 1, the members table 4.
static constexpr SummaryTable kHLJHanDiTables[] = {{4, 3, 16, G::SplitRow, 11, 1, 10}};
// The header cells are in table 1, so the splits of table 4 do not touch them.
static constexpr SummaryCell kHLJHanDiCells[] = {
    {1, 2, 2, Proj("委托编号")},
    {1, 3, 2, Proj("委托单位")},        {1, 3, 4, Proj("委托日期")},
    {1, 4, 2, Proj("工程名称")},        {1, 4, 4, Rec0(V::TestDate)},
    {1, 5, 2, Rec0(V::DesignGrade)},    {1, 5, 4, Rec0(V::CastingDate)},
    {1, 6, 2, Rec0(V::MemberType)},     {1, 6, 4, Proj("检测原因")},
    {1, 7, 2, Proj("设计单位")},        {1, 7, 4, Proj("监督单位")},
    {1, 8, 2, Proj("监理单位")},
    {1, 9, 4, Rec0(V::InstrumentModel)},
    {1, 10, 2, Rec0(V::InstrumentNo)},  {1, 10, 4, Rec0(V::CalibrationNo)},
    {1, 11, 2, Rec0(V::Pumped)},        {1, 11, 4, Proj("环境温度")},
};
// The member columns skip column 4, which keeps the template's contents in every member row.
static constexpr SummaryColumn kHLJHanDiColumns[] = {
    {4, 1, Mem(V::Sequence0)}, {4, 2, Mem(V::Name)},   {4, 3, Mem(V::DesignGrade)},
    {4, 5, Mem(V::AreaCountText)}, {4, 6, Mem(V::Mean)}, {4, 7, Mem(V::StdDev)},
    {4, 8, Mem(V::Min)},       {4, 9, Mem(V::Estimated)}, {4, 10, Mem(V::CarbonationMean)},
};
static constexpr SummaryFormat kHLJHanDi{kHLJHanDiTemplate, kHLJHanDiTables, {}, kHLJHanDiCells, kHLJHanDiColumns};

// ---- "云南西双版纳报告表"
static constexpr SummaryTable kYNTables[] = {{1, 3, 1, G::AppendRows}};
// Members start at row 3 of table 1 with a single template row.
static constexpr SummaryBookmark kYNBookmarks[] = {
    {"报告编号", Proj("报告编号")}, {"工程名称", Proj("工程名称")}, {"委托单位", Proj("委托单位")},
    {"检测日期", Rec0(V::TestDate)}, {"建设单位", Proj("建设单位")}, {"设计单位", Proj("设计单位")},
    {"监理单位", Proj("监理单位")}, {"施工单位", Proj("施工单位")}, {"检测单位", Proj("检测单位")},
};
// Column 1 is not written, and the casting date in every member row is record 0's.
static constexpr SummaryColumn kYNColumns[] = {
    {1, 2, Mem(V::Name)},   {1, 3, Mem(V::DesignGrade)}, {1, 4, Rec0(V::CastingDate)},
    {1, 5, Proj("龄期")},   {1, 6, Mem(V::Mean)},        {1, 7, Mem(V::StdDev)},
    {1, 8, Mem(V::Min)},    {1, 9, Mem(V::Estimated)},   {1, 10, Mem(V::GradePercent)},
};
static constexpr SummaryFormat kYN{kYNXiShuangBanNaTemplate, kYNTables, kYNBookmarks, {}, kYNColumns};

// ---- "甘肃建筑科研院结果表"
static constexpr SummaryTable kGSTables[] = {{1, 5, 21, G::AppendRows}};
static constexpr SummaryBookmark kGSBookmarks[] = {
    {"工程名称", Proj("工程名称")},
    {"检测时间", Rec0(V::TestDate)},
};
// Members start at row 5 with 21 template rows, so rows are appended only from the 22nd member on;
// n = 25 appends 4.
static constexpr SummaryColumn kGSColumns[] = {
    {1, 1, Mem(V::MemberType)}, {1, 2, Mem(V::Name)},   {1, 3, Mem(V::DesignGrade)},
    {1, 4, Mem(V::Mean)},       {1, 5, Mem(V::StdDev)}, {1, 6, Mem(V::Estimated)},
};
static constexpr SummaryFormat kGS{kGSJianZhuKeXueTemplate, kGSTables, kGSBookmarks, {}, kGSColumns};

// ---- "山西高平报告"
static constexpr SummaryTable kSXGaoPingTables[] = {{2, 3, 5, G::AppendRows}};
// 结构或构件名称 takes the project's 结构类型 text, and 检测环境 takes the combined temperature and percentage
// humidity.
static constexpr SummaryBookmark kSXGaoPingBookmarks[] = {
    {"回弹仪编号", Rec0(V::InstrumentNo)},
    {"回弹仪证号", Rec0(V::CalibrationNo)},
    {"委托单位", Proj("委托单位")},
    {"工程名称", Proj("工程名称")},
    {"报告编号", Proj("报告编号")},
    {"施工单位", Proj("施工单位")},
    {"检测单位", Proj("检测单位")},
    {"检测日期", Rec0(V::TestDate)},
    {"监理单位", Proj("监理单位")},
    {"监督单位", Proj("监督单位")},
    {"设计单位", Proj("设计单位")},
    {"检测原因", Proj("检测原因")},
    {"检测环境", Mem(V::TemperatureHumidityPercent)},
    {"结构或构件名称", Proj("结构类型")},
    {"输送方式", Rec0(V::Pumped)},
};
// Column 1 holds the name and column 2 the number from 1, in table 2 from row 3.
static constexpr SummaryColumn kSXGaoPingColumns[] = {
    {2, 1, Mem(V::Name)},   {2, 2, Mem(V::Sequence1)}, {2, 3, Mem(V::Mean)},
    {2, 4, Mem(V::StdDev)}, {2, 5, Mem(V::Min)},       {2, 6, Mem(V::Estimated)},
};
static constexpr SummaryFormat kSXGaoPing{kSXGaoPingTemplate, kSXGaoPingTables, kSXGaoPingBookmarks, {},
                                          kSXGaoPingColumns};

// ---- "陕西西安机槛结果表"
static constexpr SummaryTable kSXXiAnTables[] = {{1, 3, 15, G::AppendRows}};
static constexpr SummaryBookmark kSXXiAnBookmarks[] = {{"报告编号", Proj("报告编号")}};
// Members start at row 3 with 15 template rows; the format has one bookmark and no fixed cells.
static constexpr SummaryColumn kSXXiAnColumns[] = {
    {1, 1, Mem(V::MemberType)}, {1, 2, Mem(V::DesignGrade)}, {1, 3, Mem(V::Mean)},
    {1, 4, Mem(V::StdDev)},     {1, 5, Mem(V::Min)},         {1, 6, Mem(V::Estimated)},
};
static constexpr SummaryFormat kSXXiAn{kSXXiAnJiKanTemplate, kSXXiAnTables, kSXXiAnBookmarks, {}, kSXXiAnColumns};

// ---- "贵州广安报告": every copy of the table takes the same header and ten
// members; the table numbers below stand for the copy being filled.
constexpr int kGroupSize = 10;
// Member j of a copy goes to row 7 + j, so rows 7 to 16 hold the ten members.
constexpr int kGroupFirstMemberRow = 7;
// This header is written into every copy with an empty ValueRow, since each of its values is
// project-wide or record 0's.
static constexpr SummaryCell kGZGuangAnHeader[] = {
    {1, 1, 2, Proj("工程名称")}, {1, 1, 4, Rec0(V::TestDate)},                  {1, 1, 6, Proj("报告编号")},
    {1, 2, 2, Proj("建设单位")}, {1, 2, 4, Mem(V::TemperatureHumiditySpaced)}, {1, 2, 6, Rec0(V::InstrumentNo)},
    {1, 3, 2, Proj("施工单位")}, {1, 3, 4, Proj("结构类型")},                  {1, 3, 6, Rec0(V::InstrumentModel)},
    {1, 4, 2, Proj("监理单位")}, {1, 4, 4, Rec0(V::DesignGrade)},
};
// The pumped cell is written straight from GZGuangAnPumpedBoxes, not through a ReportValue.
constexpr int kGZGuangAnPumpedRow = 4, kGZGuangAnPumpedColumn = 6;
// Columns 5 to 14 show test areas 1 to 10. A member with fewer areas leaves the remaining cells as
// the template holds them.
static constexpr SummaryColumn kGZGuangAnColumns[] = {
    {1, 2, Mem(V::MemberType)}, {1, 3, Rec0(V::CastingDate)}, {1, 4, Mem(V::CarbonationMean)},
    {1, 5, AreaStrengthValue(1)}, {1, 6, AreaStrengthValue(2)}, {1, 7, AreaStrengthValue(3)},
    {1, 8, AreaStrengthValue(4)}, {1, 9, AreaStrengthValue(5)}, {1, 10, AreaStrengthValue(6)},
    {1, 11, AreaStrengthValue(7)}, {1, 12, AreaStrengthValue(8)}, {1, 13, AreaStrengthValue(9)},
    {1, 14, AreaStrengthValue(10)}, {1, 15, Mem(V::Mean)}, {1, 16, Mem(V::StdDev)},
    {1, 17, Mem(V::Min)},        {1, 18, Mem(V::Estimated)},
};

// The concrete's boxes show record 0's pumped state; 自拌 is never ticked,
// the records know no such code.
std::string GZGuangAnPumpedBoxes() {
  // Only "01" ticks 泵送 and only "00" ticks 非泵送; any other code, empty included, ticks neither box.
  const std::string& code = MemberRaw[0].strPumped;
  const auto box = [](bool ticked) { return std::string(ticked ? kBoxTicked : kBoxUnticked); };
  return box(code == "01") + "泵送  " + box(code == "00") + "非泵送 " + box(false) + "自拌";
}

}  // namespace

// Bookmarks and fixed cells are written before Grow, so cells below a split region are already in
// place, and every table has grown before any member row is written. With no members, no table
// grows and only the project values are written.
void RunSummaryReport(const ReportContext& context, const SummaryFormat& format) {
  const int n = static_cast<int>(context.members.size());
  office::DocxDocument document = OpenWordTemplate(context, format.templateFile);
  for (const SummaryBookmark& bookmark : format.bookmarks)
    if (const auto text = ValueText(bookmark.value)) WriteBookmark(document, bookmark.name, *text);
  for (const SummaryCell& cell : format.fixedCells)
    WriteValueCell(document, document.Table(cell.table), cell.row, cell.column, cell.value, {});
  for (const SummaryTable& summary : format.tables) Grow(document, summary, n);
  for (int k = 0; k < n; ++k) {
    // Sequence values come from the position k in the selection, and member values from
    // context.members[k].
    const ValueRow at{context.members[k], k};
    for (const SummaryColumn& column : format.memberColumns)
      WriteValueCell(document, document.Table(column.table), FirstMemberRow(format, column.table) + k,
                     column.column, column.value, at);
  }
  // Saves the report and announces it with the standard message.
  FinishWordReport(context, document);
}

// Each named report runs the runner over its own description.
void ReportAHFuYangJL(const ReportContext& context) { RunSummaryReport(context, kAHFuYang); }
void ReportBeijing(const ReportContext& context) { RunSummaryReport(context, kBeijing); }
void ReportShandong(const ReportContext& context) { RunSummaryReport(context, kShandong); }
void ReportWuHanBatch(const ReportContext& context) { RunSummaryReport(context, kWuHan); }
void ReportHNChengJian(const ReportContext& context) { RunSummaryReport(context, kHNChengJian); }
void ReportJXNanFengBG(const ReportContext& context) { RunSummaryReport(context, kJXNanFeng); }
void ReportHLJHanDiBG(const ReportContext& context) { RunSummaryReport(context, kHLJHanDi); }
void ReportYNXiShuangBanNa(const ReportContext& context) { RunSummaryReport(context, kYN); }
void ReportGSJianZhuKeXueJL(const ReportContext& context) { RunSummaryReport(context, kGS); }
void ReportSXGaoPingBG(const ReportContext& context) { RunSummaryReport(context, kSXGaoPing); }
void ReportSXXiAnJiKan(const ReportContext& context) { RunSummaryReport(context, kSXXiAn); }

void ReportGZGuangAnBG(const ReportContext& context) {
  const int n = static_cast<int>(context.members.size());
  office::DocxDocument document = OpenWordTemplate(context, kGZGuangAnTemplate);
  // n = 25 gives 3 copies; 10 members or fewer, none included, use the template's table as it is.
  const int tables = n <= kGroupSize ? 1 : (n + kGroupSize - 1) / kGroupSize;
  if (n > kGroupSize) {
    // The template's table is copied, removed, then pasted once per copy, each paste followed by
    // two empty paragraphs; copy t is then read as document table t.
    const office::TableId original = document.Table(1);
    document.SelectTable(original);
    document.Copy();
    document.DeleteTable(original);
    for (int t = 0; t < tables; ++t) {
      document.Paste();
      document.TypeParagraph();
      document.TypeParagraph();
    }
  }
  // Built once, because record 0's code is the same for every copy.
  const std::string pumpedBoxes = GZGuangAnPumpedBoxes();
  for (int t = 1; t <= tables; ++t) {
    const office::TableId table = document.Table(t);
    for (const SummaryCell& cell : kGZGuangAnHeader)
      WriteValueCell(document, table, cell.row, cell.column, cell.value, {});
    WriteCell(document, table, kGZGuangAnPumpedRow, kGZGuangAnPumpedColumn, pumpedBoxes);
    for (int j = 0; j < kGroupSize; ++j) {
      // p is the member's position in the selection; copy 2, row j = 3 holds p = 13.
      const int p = kGroupSize * (t - 1) + j;
      // The selection ends inside this table: the short ending.
      if (p == n) {
        // The grouped message shows only when the last copy is not full: n = 25 stops at copy 3
        // with j = 5, and n = 0 stops right after the first header.
        FinishWordReport(context, document, msg::kGroupedReportGenerated);
        return;
      }
      const ValueRow at{context.members[p], p};
      for (const SummaryColumn& column : kGZGuangAnColumns)
        WriteValueCell(document, table, kGroupFirstMemberRow + j, column.column, column.value, at);
    }
  }
  // Reached only when n is a positive multiple of ten; for example, n = 20 fills both copies.
  FinishWordReport(context, document);
}
