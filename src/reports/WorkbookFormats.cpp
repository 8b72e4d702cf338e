// The six workbook formats: where each value lands in its template.
#include "reports/WorkbookReports.h"

namespace {

// Wraps a member value from the report vocabulary; `suffix` is appended only when that value has a
// non-empty text, so a unit never stands alone in an empty cell.
constexpr WorkbookValue Member(Value value, const char* suffix = "") { return Shared(MemberValue(value), suffix); }
// The same wrapping for FirstRecordValue, with no suffix.
constexpr WorkbookValue First(Value value) { return Shared(FirstRecordValue(value)); }
// A project field, picked by its label as the template's project data names it.
constexpr WorkbookValue Project(const char* label) { return Shared(ProjectValue(label)); }

// ---- "安徽阜阳结果Excel": one row per member on sheet 1 ----

// The rows are numbered from 0, as the laboratories' forms have always shown.
static constexpr LineCell kAHFYJianZhuRow[] = {
    {1, Member(Value::Sequence0)}, {2, Member(Value::MemberType)}, {3, Member(Value::Name)},
    {4, Member(Value::Mean)},      {5, Member(Value::StdDev)},     {6, Member(Value::Min)},
    {7, Member(Value::Estimated)}, {9, Member(Value::DesignGrade)}, {10, Member(Value::CastingDate)},
    {11, Project("龄期")},         {12, Own(Cell::AreaCount)},
};

// There are no member pages, so sheet 1's rows from row 3 are the whole report. A selection of 20
// members ends on row 22, which the template already formats. With 25 members the last row is 27,
// so row 22's format is pasted onto rows 23 to 27 before anything is written.
static constexpr WorkbookFormat kAHFYJianZhuBG{
    .templateFile = kAHFYJianZhuBGTemplate,
    .pages = MemberPages::None,
    .header = {},
    .summary = SummarySheet::First,
    .firstSummaryRow = 3,
    .summaryColumns = kAHFYJianZhuRow,
    .summaryRowFormat = "A22:L22",
};

// ---- "安徽颍上县Excel": a record sheet per member ----

static constexpr WorkbookCell kYingShangHeader[] = {
    {5, 3, Project("委托单位")},         {5, 16, Member(Value::Sequence1)},   {6, 3, Project("工程名称")},
    {6, 16, Member(Value::CastingDate)}, {7, 3, Member(Value::Name)},         {7, 11, Member(Value::DesignGrade)},
    {7, 16, Member(Value::TestDate)},
};
// Two blanks before 最小强度 and a trailing blank: the laboratory's own line.
static constexpr WorkbookValue kYingShangResultParts[] = {Member(Value::Estimated), Member(Value::Mean),
                                                          Member(Value::Min), Member(Value::StdDev)};
// A row per test area from row 10, in columns A to T. Column 1 numbers the area itself because
// this format has no areaNumberColumn. The 16 readings take columns 2 to 17. The same carbonation
// text goes into both 18 and 19.
static constexpr LineCell kYingShangArea[] = {
    {1, Own(Cell::AreaNumber)},  {2, Own(Cell::Readings)}, {18, Own(Cell::Carbonation)},
    {19, Own(Cell::Carbonation)}, {20, Own(Cell::Strength)},
};
// Rows here count from max(n, 10). With ten or fewer areas, (11, 16) lands on row 21. With 14
// areas it lands on row 25, below the four inserted strips.
static constexpr WorkbookCell kYingShangBelow[] = {
    {11, 16, Project("环境温度")},
    {11, 19, Project("环境湿度")},
    {12, 3, First(Value::InstrumentModel)},
    {12, 7, First(Value::InstrumentNo)},
    {12, 17, First(Value::CalibrationNo)},
    {15, 3,
     Composite("推定强度= %sMPa 平均强度= %sMPa  最小强度= %sMPa 标准差= %sMPa", kYingShangResultParts)},
};

// Areas past ten insert copies of A10:T10. No column is merged and no numbers are rewritten,
// because each area row writes its own number in column 1.
static constexpr WorkbookFormat kYingShang{
    .templateFile = kAHFYYingShangXianTemplate,
    .pages = MemberPages::SheetPerMember,
    .header = kYingShangHeader,
    .strip = "A10:T10",
    .firstArea = 10,
    .areaCells = kYingShangArea,
    .belowAreas = kYingShangBelow,
};

// ---- "广西建筑质检中心记录表Excel": a record sheet per member with its page ----

static constexpr WorkbookValue kGXPageParts[] = {Member(Value::Sequence1), Own(Cell::SelectionCount)};
// The page line pairs a member value with the number of selected members. The last member of five
// therefore shows a page out of 5.
static constexpr WorkbookCell kGXHeader[] = {
    {4, 23, Composite("第%s页 共%s页", kGXPageParts)},
    {5, 3, Project("委托单位")},
    {5, 22, Project("委托编号")},
    {6, 3, Project("工程名称")},
    {6, 22, Member(Value::Name)},
};
// Column A is merged over every area row once the rows have grown.
static constexpr int kFirstColumn[] = {1};
// The name goes into the merged column's top cell, row 9. It is written only after the merge, so
// the merge cannot drop it.
static constexpr WorkbookCell kGXNameInMergedColumn[] = {{9, 1, Member(Value::Name)}};
// The readings fill columns 3 to 18; column 2 holds the area numbers. Carbonation fills both 20
// and 21, and the converted strength fills both 24 and 25.
static constexpr LineCell kGXArea[] = {
    {3, Own(Cell::Readings)},          {19, Own(Cell::MeanRebound)},      {20, Own(Cell::Carbonation)},
    {21, Own(Cell::Carbonation)},      {22, Own(Cell::AngleCorrected)},   {23, Own(Cell::CorrectedRebound)},
    {24, Own(Cell::Strength)},         {25, Own(Cell::Strength)},
};
// Both parts come from the selection's first record. A part without text leaves an empty side of
// the "，".
static constexpr WorkbookValue kGXSurfaceStateParts[] = {First(Value::Moisture), First(Value::Finish)};
// Row 9 here means the first row below the areas. With ten or fewer areas that is sheet row 19,
// and with 12 areas it is row 21. The units follow a value only when it has a text.
static constexpr WorkbookCell kGXBelow[] = {
    {9, 3, Composite("%s，%s", kGXSurfaceStateParts)},
    {9, 12, Member(Value::DesignGrade)},
    {9, 19, First(Value::InstrumentModel)},
    {10, 3, Member(Value::Angle)},
    {10, 12, Own(Cell::GreatestCarbonation)},
    {10, 19, First(Value::InstrumentNo)},
    {11, 3, Member(Value::Pumped)},
    {12, 7, Member(Value::Estimated, "MPa ")},
    {12, 11, Member(Value::Mean, "MPa")},
    {12, 15, Member(Value::StdDev, "MPa")},
    {12, 20, Member(Value::Min, "MPa")},
};

// With 12 areas, two copies of A9:Y9 are inserted. Column 1 is then merged over rows 9 to 20,
// column 2 is renumbered 1 to 12, and the name is written into A9.
static constexpr WorkbookFormat kGXNanNing{
    .templateFile = kGXNanNingTemplate,
    .pages = MemberPages::SheetPerMember,
    .header = kGXHeader,
    .strip = "A9:Y9",
    .mergedColumns = kFirstColumn,
    .areaNumberColumn = 2,
    .afterGrowth = kGXNameInMergedColumn,
    .firstArea = 9,
    .areaCells = kGXArea,
    .belowAreas = kGXBelow,
};

// ---- "上海建科院报告Excel": a summary sheet and a block of rows per member ----

// Rows of the first member's block (b = 4); block k lies 44·k rows lower.
static constexpr WorkbookValue kShanghaiSurfaceStateParts[] = {First(Value::Moisture), First(Value::Finish)};
// Unlike 颍上县's line, this one puts the standard deviation before the minimum, following its own
// sentence.
static constexpr WorkbookValue kShanghaiResultParts[] = {Member(Value::Estimated), Member(Value::Mean),
                                                         Member(Value::StdDev), Member(Value::Min)};
// These cells are written with the block's offset, so member k's name goes to row 4 + 44·k of
// sheet 2.
static constexpr WorkbookCell kShanghaiBlock[] = {
    {3, 3, Project("工程名称")},
    {3, 10, Member(Value::DesignGrade)},
    {4, 3, Member(Value::Name)},
    {4, 10, First(Value::CastingDate)},
    {23, 3, Own(Cell::Surface)},
    {24, 3, Composite("%s %s", kShanghaiSurfaceStateParts)},
    {23, 7, First(Value::InstrumentModel)},
    {24, 7, First(Value::InstrumentNo)},
    {23, 11, First(Value::TestDate)},
    {24, 11, First(Value::CalibrationNo)},
    {25, 3, Member(Value::Angle)},
    {25, 11, Member(Value::Pumped)},
    {37, 3, Composite("现龄期推定值 = %s 平均值 = %s 标准差 = %s 测区最小值 = %s", kShanghaiResultParts)},
    {38, 3, Member(Value::Curve)},
};
// Test area i is column C + i; an eleventh area lies beyond the block, as it always has.
static constexpr LineCell kShanghaiAreaColumn[] = {
    {6, Own(Cell::Readings)},          {22, Own(Cell::Carbonation)},     {30, Own(Cell::MeanRebound)},
    {31, Own(Cell::AngleCorrection)},  {32, Own(Cell::AngleCorrected)},  {33, Own(Cell::SurfaceCorrection)},
    {34, Own(Cell::CorrectedRebound)}, {35, Own(Cell::Carbonation)},     {36, Own(Cell::Strength)},
};
// The summary header is written at its own rows of sheet 1, without any offset.
static constexpr WorkbookCell kShanghaiSummaryHeader[] = {
    {3, 4, Project("工程名称")}, {3, 10, Project("委托编号")}, {4, 4, Project("委托单位")},
    {4, 10, First(Value::TestDate)}, {5, 4, Project("检测单位")}, {6, 4, Project("施工单位")},
};
// Column 9 takes the minimum with two decimals through Own(Cell::MinTwoDecimals), not the member's
// shared minimum. The estimate carries the unit only when it has a text.
static constexpr LineCell kShanghaiSummaryRow[] = {
    {1, Member(Value::Name)},        {2, Member(Value::MemberType)}, {5, Member(Value::DesignGrade)},
    {6, Member(Value::CarbonationMean)}, {7, Member(Value::Mean)},   {8, Member(Value::StdDev)},
    {9, Own(Cell::MinTwoDecimals)},  {10, Member(Value::Estimated, "MPa ")},
};

// The strip is empty, so a member's block never grows. Blocks of A1:L43 are pasted 44 rows apart
// on sheet 2, and the summary starts at row 13 of sheet 1. With 55 members the rows 63 to 67 take
// row 62's format.
static constexpr WorkbookFormat kShanghai{
    .templateFile = kShanghaiBGTemplate,
    .pages = MemberPages::BlockPerMember,
    .header = kShanghaiBlock,
    .firstArea = 3,
    .areaCells = kShanghaiAreaColumn,
    .block = "A1:L43",
    .blockPitch = 44,
    .summary = SummarySheet::First,
    .summaryHeader = kShanghaiSummaryHeader,
    .firstSummaryRow = 13,
    .summaryColumns = kShanghaiSummaryRow,
    .summaryRowFormat = "A62:J62",
};

// ---- "湖北交通工程检测表Excel": a record sheet per member, then the summary sheet ----

static constexpr WorkbookCell kHUBHeader[] = {
    {7, 5, Project("工程名称")}, {7, 20, Project("施工单位")}, {9, 5, Project("龄期")},
    {9, 14, Member(Value::DesignGrade)}, {9, 20, Member(Value::Pumped)},
};
// Column 1 and column 22 are merged over the area rows after growth. For 15 areas that is rows 13
// to 27.
static constexpr int kNameAndCarbonationColumns[] = {1, 22};
// The name is written after the merge, into the top cell of the merged column A.
static constexpr WorkbookCell kHUBNameInMergedColumn[] = {{13, 1, Member(Value::Name)}};
// The strength goes to the pumped or the non-pumped column, or to neither.
static constexpr LineCell kHUBArea[] = {
    {3, Own(Cell::Readings)},          {19, Own(Cell::SignedAngle)},           {20, Own(Cell::Surface)},
    {21, Own(Cell::Carbonation)},      {22, Member(Value::CarbonationMean)},   {23, Own(Cell::MeanRebound)},
    {24, Own(Cell::AngleCorrection)},  {25, Own(Cell::SurfaceCorrection)},
    {26, Own(Cell::StrengthIfPumped, "00")}, {27, Own(Cell::StrengthIfPumped, "01")},
};
// Counted from max(n, 10), row 13 lies directly below the areas. With ten areas that is sheet row
// 23.
static constexpr WorkbookCell kHUBBelow[] = {
    {13, 5, First(Value::InstrumentModel)}, {13, 11, Project("环境温度")}, {13, 19, Member(Value::Min)},
    {13, 26, Member(Value::Estimated)},     {14, 5, First(Value::InstrumentNo)}, {14, 11, Project("环境湿度")},
    {14, 19, Member(Value::Mean)},          {14, 26, First(Value::CastingDate)}, {15, 19, Member(Value::StdDev)},
};
// Summary rows start at row 3 of the sheet after the member sheets. For three members that sheet
// is sheet 4.
static constexpr LineCell kHUBSummaryRow[] = {
    {3, Member(Value::DesignGrade)}, {4, Member(Value::AreaCountText)}, {5, Member(Value::Min)},
    {6, Member(Value::Mean)},        {7, Member(Value::StdDev)},        {8, Member(Value::Estimated)},
    {9, Project("龄期")},
};

// The summary sheet comes after the member sheets. Rows 3 to 2 + count receive the members, and
// rows past 33 copy row 33's format.
static constexpr WorkbookFormat kHUBJiaoTong{
    .templateFile = kHUBJiaoTongTemplate,
    .pages = MemberPages::SheetPerMember,
    .header = kHUBHeader,
    .strip = "A13:AA13",
    .mergedColumns = kNameAndCarbonationColumns,
    .areaNumberColumn = 2,
    .afterGrowth = kHUBNameInMergedColumn,
    .firstArea = 13,
    .areaCells = kHUBArea,
    .belowAreas = kHUBBelow,
    .summary = SummarySheet::AfterMembers,
    .firstSummaryRow = 3,
    .summaryColumns = kHUBSummaryRow,
    .summaryRowFormat = "A33:I33",
};

// ---- "铁路回弹记录表Excel": a record sheet per member ----

static constexpr WorkbookCell kTieLuHeader[] = {
    {2, 3, Project("委托单位")}, {2, 13, Project("工程名称")}, {2, 21, Project("委托编号")},
    {3, 3, Project("施工单位")}, {3, 26, First(Value::TestDate)}, {6, 1, Member(Value::Name)},
};
// Areas go on row 6 + i. The readings take columns 3 to 18, and the strength is written to both 27
// and 29.
static constexpr LineCell kTieLuArea[] = {
    {3, Own(Cell::Readings)},          {19, Own(Cell::Carbonation)},      {20, Own(Cell::SignedAngle)},
    {21, Own(Cell::Surface)},          {22, Own(Cell::MeanRebound)},      {23, Own(Cell::AngleCorrection)},
    {24, Own(Cell::AngleCorrected)},   {25, Own(Cell::SurfaceCorrection)}, {26, Own(Cell::CorrectedRebound)},
    {27, Own(Cell::Strength)},         {29, Own(Cell::Strength)},
};
// "Mpa" at the end is the form's own spelling.
static constexpr WorkbookValue kTieLuResultParts[] = {Own(Cell::AreaCount), Member(Value::Mean),
                                                      Member(Value::StdDev), Member(Value::Min),
                                                      Member(Value::Estimated)};
// These rows also count from max(n, 10), so (6, 3) is sheet row 16 for ten or fewer areas. The
// certificate number comes from the personnel data.
static constexpr WorkbookCell kTieLuBelow[] = {
    {6, 3,
     Composite("n = %s； mcfcu = %s MPa； scfcu = %s MPa； fccu，min = %s MPa；强度推定值fcu,e = %s Mpa",
               kTieLuResultParts)},
    {7, 5, First(Value::InstrumentModel)},
    {7, 19, First(Value::CalibrationNo)},
    {7, 27, Project("龄期")},
    {8, 5, First(Value::InstrumentNo)},
    {8, 19, Shared(PersonnelValue("证书编号"))},
    {8, 27, Member(Value::DesignGrade)},
    {9, 19, Member(Value::Curve)},
    {9, 27, Project("环境温度")},
};

// Column A is not part of the strip: the name's merged column stays as it is.
static constexpr WorkbookFormat kTieLu{
    .templateFile = kTieLuTemplate,
    .pages = MemberPages::SheetPerMember,
    .header = kTieLuHeader,
    .strip = "B13:AC13",
    .areaNumberColumn = 2,
    .firstArea = 6,
    .areaCells = kTieLuArea,
    .belowAreas = kTieLuBelow,
};

}  // namespace

// Each report entry point runs the shared workbook runner with its format.
void ReportAHFYJianZhuBG(const ReportContext& context) { RunWorkbookReport(context, kAHFYJianZhuBG); }
void ReportAHFYYingShangXianJL(const ReportContext& context) { RunWorkbookReport(context, kYingShang); }
void ReportGXNanNingJL(const ReportContext& context) { RunWorkbookReport(context, kGXNanNing); }
void ReportShanghaiBG(const ReportContext& context) { RunWorkbookReport(context, kShanghai); }
void ReportHUBJiaoTongGCExcel(const ReportContext& context) { RunWorkbookReport(context, kHUBJiaoTong); }
void ReportTieLuHTJLB(const ReportContext& context) { RunWorkbookReport(context, kTieLu); }
