// The record sheets of two tables per member (the whole template copied once
// per member) and the fixed forms of ten test areas, in rows or in columns.
// They walk the record-sheet road; only their descriptions live here.
#include "reports/RecordSheets.h"

namespace {

using V = Value;
using AV = AreaValue;

// ---- wordings

// The surface-state angle word of the two 安徽 twins; none for 水平 downward.
static constexpr Wording kDegreeAngleRows[] = {
    {"00", "00", "水平0度"},  {"00", "5A", "向上90度"}, {"00", "4B", "向上75度"}, {"00", "3C", "向上60度"},
    {"00", "2D", "向上45度"}, {"00", "1E", "向上30度"}, {"00", "F", "向上15度"},  {"01", "5A", "向下90度"},
    {"01", "4B", "向下75度"}, {"01", "3C", "向下60度"}, {"01", "2D", "向下45度"}, {"01", "1E", "向下30度"},
    {"01", "F", "向下15度"},
};
// Rows are matched on the angle direction ("00" or "01") and the angle; the 15° rows use "F"
// because the header turns "0F" into "F". The table is the second part of kSurfaceDegreeState, so
// an unmatched pair such as ("01", "00") gives that part no text, and the Composite fills its "%s"
// with an empty string.
static constexpr WordingTable kDegreeAngle{CodeKey::Angle, kDegreeAngleRows};

// 雄安 ticks with "√"; a code outside its tables leaves the tick text empty.
static constexpr Wording kXionganPumpedRows[] = {{"00", "", "□是    √否"}, {"01", "", "√是    □否"}};
// `otherwise` is "" rather than nullptr, so an unknown code gives an empty text. This table is
// only used as a Composite part, though, and a part without text is empty anyway.
static constexpr WordingTable kXionganPumped{CodeKey::Pumped, kXionganPumpedRows, ""};
// Only the code is matched; `second` stays empty because CastingFace pairs no angle or finish with
// the code. Code "00" ticks 侧面, "01" ticks 表面 and "02" ticks 底面.
static constexpr Wording kXionganFaceRows[] = {{"00", "", "√侧面   □表面   □底面"},
                                               {"01", "", "□侧面   √表面   □底面"},
                                               {"02", "", "□侧面   □表面   √底面"}};
// Because `otherwise` is "", a face code outside the three rows still has a text. Fixed(2, 4) is
// then written empty instead of keeping the template's tick line.
static constexpr WordingTable kXionganFace{CodeKey::CastingFace, kXionganFaceRows, ""};
// No wording for 75° or 15°: the angle cell keeps the template's text.
static constexpr Wording kXionganAngleRows[] = {
    {"00", "00", "√水平  □向上  □向下\r\n角度：0°"},  {"00", "5A", "□水平  √向上  □向下\r\n角度：90°"},
    {"00", "3C", "□水平  √向上  □向下\r\n角度：60°"}, {"00", "2D", "□水平  √向上  □向下\r\n角度：45°"},
    {"00", "1E", "□水平  √向上  □向下\r\n角度：30°"}, {"01", "5A", "□水平  □向上  √向下\r\n角度：90°"},
    {"01", "3C", "□水平  □向上  √向下\r\n角度：60°"}, {"01", "2D", "□水平  □向上  √向下\r\n角度：45°"},
    {"01", "1E", "□水平  □向上  √向下\r\n角度：30°"},
};
// `otherwise` is nullptr, so every unlisted pair writes nothing to Fixed(2, 6). The "\r\n" splits
// the cell into a tick line and an angle line.
static constexpr WordingTable kXionganAngle{CodeKey::Angle, kXionganAngleRows};

// The two texts differ only in which box is ticked: "00" ticks 否 and "01" ticks 是.
static constexpr Wording kGuangZhouPumpedRows[] = {{"00", "", "是否泵送混凝土：□是  ☑否"},
                                                   {"01", "", "是否泵送混凝土：☑是  □否"}};
// No `otherwise`: a pumped code other than "00" or "01" leaves cell (28, 3) as the template holds
// it.
static constexpr WordingTable kGuangZhouPumped{CodeKey::Pumped, kGuangZhouPumpedRows};

// The strength row of 江苏 follows the pumped code.
static constexpr Wording kNotPumpedRow[] = {{"00", "", ""}};
// These rows' texts are never written. The tables serve only as SheetCell.when filters, which ask
// whether the member's pumped code is one the table words.
static constexpr Wording kPumpedOnlyRow[] = {{"01", "", ""}};
// kNotPumped is the filter for row 9 and kPumpedOnly for row 10. Code "00" writes strengths in row
// 9 only, "01" in row 10 only, and any other code writes neither row.
static constexpr WordingTable kNotPumped{CodeKey::Pumped, kNotPumpedRow};
static constexpr WordingTable kPumpedOnly{CodeKey::Pumped, kPumpedOnlyRow};

// 福建's tick lines: the value's box ticked, the others empty.
static constexpr Wording kFuZhouFaceRows[] = {{"00", "", "测区布置方向: ☑侧面  □底面  □顶面"},
                                              {"", "", "测区布置方向: ☑侧面  □底面  □顶面"},
                                              {"01", "", "测区布置方向: □侧面  □底面  ☑顶面"},
                                              {"02", "", "测区布置方向: □侧面  ☑底面  □顶面"}};
// The empty-code row repeats the "00" text, so a member without a face code gets 侧面 ticked. Code
// "01" ticks 顶面 and "02" ticks 底面, which is not the order of the boxes.
static constexpr WordingTable kFuZhouFace{CodeKey::CastingFace, kFuZhouFaceRows};
// Keyed on the member's pumped code; unlisted codes write nothing to cell (3, 3).
static constexpr Wording kFuZhouPumpedRows[] = {{"00", "", "混凝土类别：  □泵送混凝土  ☑非泵送混凝土"},
                                                {"01", "", "混凝土类别：  ☑泵送混凝土  □非泵送混凝土"}};
static constexpr WordingTable kFuZhouPumped{CodeKey::Pumped, kFuZhouPumpedRows};
// `code` holds record 0's surface moisture and `second` its finish. Each row ticks one moisture
// box and one finish box, e.g. (潮湿, 光洁) ticks 潮湿 and 光洁.
static constexpr Wording kFuZhouSurfaceRows[] = {
    {"干燥", "光洁", "测试面状况：  ☑风干□潮湿☑光洁□粗糙"},
    {"干燥", "粗糙", "测试面状况：  ☑风干□潮湿□光洁☑粗糙"},
    {"潮湿", "光洁", "测试面状况：  □风干☑潮湿☑光洁□粗糙"},
    {"潮湿", "粗糙", "测试面状况：  □风干☑潮湿□光洁☑粗糙"},
};
// A moisture and finish pair outside the four rows gives no wording, so cell (4, 3) keeps the
// template's text.
static constexpr WordingTable kFuZhouSurface{CodeKey::MoistureFinish, kFuZhouSurfaceRows};
// These are the same direction and angle pairs as kDegreeAngle. ("01", "00") is absent here too,
// so a downward horizontal code writes nothing.
static constexpr Wording kFuZhouAngleRows[] = {
    {"00", "00", "测试角度：    ☑水平  □向上  □向下"},   {"00", "5A", "测试角度：    □水平  ☑向上90  □向下"},
    {"00", "4B", "测试角度：    □水平  ☑向上75  □向下"}, {"00", "3C", "测试角度：    □水平  ☑向上60  □向下"},
    {"00", "2D", "测试角度：    □水平  ☑向上45  □向下"}, {"00", "1E", "测试角度：    □水平  ☑向上30  □向下"},
    {"00", "F", "测试角度：    □水平  ☑向上15  □向下"},  {"01", "5A", "测试角度：    □水平  □向上  ☑向下90"},
    {"01", "4B", "测试角度：    □水平  □向上  ☑向下75"}, {"01", "3C", "测试角度：    □水平  □向上  ☑向下60"},
    {"01", "2D", "测试角度：    □水平  □向上  ☑向下45"}, {"01", "1E", "测试角度：    □水平  □向上  ☑向下30"},
    {"01", "F", "测试角度：    □水平  □向上  ☑向下15"},
};
// Used directly in cell (2, 3), so `otherwise` being nullptr means the template's text survives
// any unmatched code.
static constexpr WordingTable kFuZhouAngle{CodeKey::Angle, kFuZhouAngleRows};

// ---- parts

static constexpr SheetValue kTemperature[] = {Proj("环境温度")};
// Composite takes its parts as an array reference and reads the count from it, so even single
// values are wrapped in one-element arrays. Each "%s" of a format takes the next part in turn.
static constexpr SheetValue kModel[] = {Rec0(V::InstrumentModel)};
static constexpr SheetValue kInstrumentNo[] = {Rec0(V::InstrumentNo)};
static constexpr SheetValue kCalibrationNo[] = {Rec0(V::CalibrationNo)};
// Rec0 values come from record 0, so every member's copy shows the same instrument model, number
// and certificate.
static constexpr SheetValue kInstrument[] = {Rec0(V::InstrumentModel), Rec0(V::InstrumentNo), Rec0(V::CalibrationNo)};
static constexpr SheetValue kModelAndNo[] = {Rec0(V::InstrumentModel), Rec0(V::InstrumentNo)};
// The temperature and humidity parts come from the project, looked up by label.
static constexpr SheetValue kClimate[] = {Proj("环境温度"), Proj("环境湿度")};
static constexpr SheetValue kMean[] = {Mem(V::Mean)};
static constexpr SheetValue kStdDev[] = {Mem(V::StdDev)};
static constexpr SheetValue kMin[] = {Mem(V::Min)};
static constexpr SheetValue kEstimated[] = {Mem(V::Estimated)};
static constexpr SheetValue kName[] = {Mem(V::Name)};
static constexpr SheetValue kProjectName[] = {Proj("工程名称")};
// The order matches the formats that use it: estimated, mean, minimum, standard deviation.
static constexpr SheetValue kEstimatedFirst[] = {Mem(V::Estimated), Mem(V::Mean), Mem(V::Min), Mem(V::StdDev)};
static constexpr SheetValue kCurvePumped[] = {Mem(V::Curve), Mem(V::Pumped)};
static constexpr SheetValue kPumped[] = {Mem(V::Pumped)};
// Angle here is the member's raw angle value. kSurfaceDegreeState below swaps it for the degree
// wording of kDegreeAngle and keeps the other three parts.
static constexpr SheetValue kSurfaceAngleState[] = {Mem(V::Surface), Mem(V::Angle), Rec0(V::Moisture), Rec0(V::Finish)};
static constexpr SheetValue kSurfaceDegreeState[] = {Mem(V::Surface), Worded(kDegreeAngle), Rec0(V::Moisture),
                                                     Rec0(V::Finish)};

// ---- the two-table formats: the whole template copied per member; the
// record table's areas in rows 6 on (天津 5), split at row 10; the result
// table's in rows 2 on.

// What the three twins 青田, 阜阳建筑 and 怀远 write alike; each adds its own cells.
static constexpr SheetCell kTwinRecord[] = {
    {Fixed(1, 2), Proj("工程名称")},
    {Fixed(1, 4), Mem(V::DesignGrade)},
    {Fixed(2, 2), Proj("委托单位")},
    {Fixed(3, 2), Mem(V::Name)},
    {Fixed(6, 1), Mem(V::Name)},
    {Readings(3), Area(AV::Reading)},
    {InArea(19), Area(AV::MeanRebound)},
    {InArea(20), Area(AV::Carbonation)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::Carbonation)},
    {InArea(23), Area(AV::Carbonation)},
};
// The twins list this array as a table's `cells` and their own result cells as `ownCells`, which
// are written afterwards. Strength fills columns 5 and 7 of each area row, with the literal "0.0"
// between them.
static constexpr SheetCell kTwinResult[] = {
    {InArea(2), Area(AV::MeanRebound)},
    {InArea(3), Area(AV::AngleCorrection)},
    {InArea(4), Area(AV::SurfaceCorrection)},
    {InArea(5), Area(AV::Strength)},
    {InArea(6), Literal("0.0")},
    {InArea(7), Area(AV::Strength)},
};

// ---- "浙江青田报告表": the casting date is record 0's.
static constexpr SheetCell kQingTianRecord[] = {
    {Fixed(2, 4), Proj("委托编号")},
    {Fixed(3, 4), Rec0(V::CastingDate)},
    {Below(6, 1), Composite("测试面状况:%s  %s  %s  %s", kSurfaceAngleState)},
    {Below(6, 3), Composite("环境温度:%s℃", kTemperature)},
    {Below(7, 1), Composite("回弹仪型号:%s", kModel)},
    {Below(7, 2), Composite("回弹仪编号:%s", kInstrumentNo)},
    {Below(7, 3), Composite("检定证号:%s", kCalibrationNo)},
};
// Below(2, 2) lands on row A + 2. With n ≤ 10 that is row 12, just past area rows 2 to 11. With n
// = 12 the table grows by two, areas take rows 2 to 13, and the cell moves to row 14.
static constexpr SheetCell kQingTianResult[] = {
    {InArea(8), Literal("--")},
    {Below(2, 2), Composite("%s    %s    修正量=0.0MPa", kCurvePumped)},
    {Below(3, 2), Composite("推定强度=%sMPa   平均强度=%sMPa   最小强度=%sMPa   标准差=%sMPa", kEstimatedFirst)},
};
// Record table: areas from row 6, split at row 10 across columns 2 to 23, numbers in column 2 only
// after growth. Its Below(6, …) rows are 16 for n ≤ 10. Result table: areas from row 2, split at
// row 10 across columns 1 to 8.
static constexpr SheetTable kQingTianTables[] = {{6, 10, 2, 23, 2, false, kTwinRecord, kQingTianRecord},
                                                 {2, 10, 1, 8, 1, false, kTwinResult, kQingTianResult}};
// Document copies: each member gets a paste of the whole template followed by two paragraph marks.
// No bookmarks are written before or after.
static constexpr RecordSheetFormat kQingTian{kZJQingTianTemplate, SheetCopies::Document, "P¶¶", {}, {},
                                             kQingTianTables};

// ---- "天津建质建设格式": its result table grows over the whole row, so that
// the strength column has a cell in every added row.
static constexpr SheetValue kTianJinResultParts[] = {Mem(V::Estimated), Mem(V::Mean), Mem(V::Min), Mem(V::StdDev),
                                                     Mem(V::Pumped)};
// Areas start at row 5 here. Below(5, 2) is therefore row 15 for n ≤ 10, the row after area rows 5
// to 14.
static constexpr SheetCell kTianJinRecord[] = {
    {Fixed(1, 2), Proj("工程名称")},
    {Fixed(1, 4), Mem(V::DesignGrade)},
    {Fixed(2, 2), Proj("施工单位")},
    {Fixed(5, 1), Mem(V::Name)},
    {Readings(3), Area(AV::Reading)},
    {InArea(19), Area(AV::MeanRebound)},
    {InArea(20), Area(AV::Carbonation)},
    {Below(5, 2), Composite("%s  %s  %s  %s", kSurfaceAngleState)},
    {Below(6, 1), Composite("回弹仪型号:%s；回弹仪编号:%s；检定证号:%s；测试人员上岗证号:", kInstrument)},
};
// InArea(5) writes the member's carbonation mean, a single member value, into every area row.
static constexpr SheetCell kTianJinResult[] = {
    {InArea(2), Area(AV::MeanRebound)},
    {InArea(3), Area(AV::AngleCorrection)},
    {InArea(4), Area(AV::SurfaceCorrection)},
    {InArea(5), Mem(V::CarbonationMean)},
    {InArea(6), Literal("--")},
    {InArea(7), Area(AV::Strength)},
    {Below(2, 2),
     Composite("推定强度=%sMPa   平均强度=%sMPa   最小强度=%sMPa   标准差=%sMPa 是否泵送：%s", kTianJinResultParts)},
};
// The record table splits at row 10 across columns 2 to 20. The result table splits at row 5
// across its full width, columns 1 to 7.
static constexpr SheetTable kTianJinTables[] = {{5, 10, 2, 20, 2, false, kTianJinRecord},
                                                {2, 5, 1, 7, 1, false, kTianJinResult}};
// Each member's paste is followed by eight paragraph marks.
static constexpr RecordSheetFormat kTianJin{kTJJianZhiJianSheTemplate, SheetCopies::Document, "P¶¶¶¶¶¶¶¶", {}, {},
                                            kTianJinTables};

// ---- "安徽阜阳建筑记录表"
static constexpr SheetCell kFuYangRecord[] = {
    {Fixed(2, 4), Mem(V::CastingDate)},
    {Below(6, 1), Composite("测试面状况：%s %s %s %s ", kSurfaceDegreeState)},
    {Below(6, 2), Literal("上岗证号：")},
    {Below(6, 3), Composite("环境温度：%s℃", kTemperature)},
    {Below(7, 1), Composite("回弹仪型号：%s", kModel)},
    {Below(7, 2), Composite("回弹仪编号：%s", kInstrumentNo)},
    {Below(7, 3), Composite("检定证号：%s", kCalibrationNo)},
    {Below(7, 4), Literal("率定值(前/后)：80/80")},
};
// Column 8 of each area row gets the literal "0.0"; 青田 writes "--" in the same column.
static constexpr SheetCell kFuYangResult[] = {
    {InArea(8), Literal("0.0")},
    {Below(2, 2), Composite("安徽曲线    %s    修正量=0.0", kPumped)},
    {Below(3, 2),
     Composite("推定强度 = %s MPa   平均强度 = %s MPa   最小强度 = %s MPa   标准差 = %s MPa", kEstimatedFirst)},
};
// Same table geometry as 青田; only the own cells differ.
static constexpr SheetTable kFuYangTables[] = {{6, 10, 2, 23, 2, false, kTwinRecord, kFuYangRecord},
                                               {2, 10, 1, 8, 1, false, kTwinResult, kFuYangResult}};
// Two paragraph marks follow each paste.
static constexpr RecordSheetFormat kFuYang{kAHFYJianZhuJLTemplate, SheetCopies::Document, "P¶¶", {}, {},
                                           kFuYangTables};

// ---- "安徽怀远记录表": copies pasted one after the other; the document
// layer keeps their tables apart.
static constexpr SheetCell kHuaiYuanRecord[] = {
    {Fixed(2, 4), Proj("委托编号")},
    {Fixed(3, 4), Mem(V::CastingDate)},
    {Below(6, 1), Composite("测试面状况：%s %s %s %s ", kSurfaceDegreeState)},
    {Below(6, 2), Composite("环境温度：%s℃", kTemperature)},
    {Below(7, 1), Composite("回弹仪型号：%s", kModel)},
    {Below(7, 2), Composite("回弹仪编号：%s", kInstrumentNo)},
    {Below(7, 4), Literal("率定值(前/后)：80/80")},
};
// Below(4, 1) is row 14 when n ≤ 10 and moves down one row per area beyond ten.
static constexpr SheetCell kHuaiYuanResult[] = {
    {InArea(8), Literal("0.0")},
    {Below(2, 2), Composite("%s    %s    修正量=0.0MPa", kCurvePumped)},
    {Below(3, 2),
     Composite("推定强度 = %sMPa  平均强度 = %sMPa  最小强度 = %sMPa  标准差 = %sMPa", kEstimatedFirst)},
    {Below(4, 1), Literal("执行标准：")},
};
// Same geometry as the other twins: record areas from row 6, result areas from row 2, both split
// at row 10.
static constexpr SheetTable kHuaiYuanTables[] = {{6, 10, 2, 23, 2, false, kTwinRecord, kHuaiYuanRecord},
                                                 {2, 10, 1, 8, 1, false, kTwinResult, kHuaiYuanResult}};
// A paste group of "P" alone types no paragraph marks between copies.
static constexpr RecordSheetFormat kHuaiYuan{kAHHuaiYuanJLTemplate, SheetCopies::Document, "P", {}, {},
                                             kHuaiYuanTables};

// ---- the fixed forms of ten areas: one table copied per member, never grown.

// ---- "雄安云筑报告": four header lines with tabs between the items.
static constexpr SheetValue kXionganHeaderParts[] = {
    Proj("工程名称"),   Mem(V::Name),        Proj("委托日期"),    Proj("委托编号"),
    Proj("试验编号"),   Proj("环境温度"),    Proj("环境湿度"),    Mem(V::DesignGrade),
    Mem(V::CastingDate), Mem(V::Coordinates), Worded(kXionganPumped)};
// Eleven "%s" marks, one for each of the eleven parts. 环境条件 uses "%s%s", so temperature and
// humidity are joined with no separator, and the last mark takes the pumped tick text.
static constexpr char kXionganHeader[] =
    "工程名称： %s\t\t构件名称： %s\t\t委托日期： %s\t\t委托编号： %s\t\r\n"
    "试验编号： %s\t\t环境条件： %s%s\t\t现场状态描述： \t\t\t强度等级： %s\t\t成型日期：%s\r\n"
    "设备名称及管理编号： □一体回弹仪\t\t\t□数显碳化深度尺\t\t\t构件位置： %s\t\t\t构件尺寸： \r\n"
    "方法依据： □JGJ/T 23-2011 □GB50784-2013 □DB 13(J)/T86-2009 □GB/T 50344-2019\t\t评定依据： □JGJ/T23-2011 "
    "是否泵送： %s";
// These statistics go through Mem rather than TwoDecimals, so they keep the report vocabulary's
// own formatting.
static constexpr SheetValue kXionganStatistics[] = {Mem(V::Mean), Mem(V::StdDev), Mem(V::Estimated)};
// Readings(2) puts reading j at column j + 1, so readings fill columns 2 to 17. The mean follows
// in column 18 and the carbonation in columns 19 to 22, with corrections and strength in 24 to 26.
// Cell (5, 23), in area 1's row, takes the member's carbonation mean.
static constexpr SheetCell kXionganCells[] = {
    {Fixed(1, 1), Composite(kXionganHeader, kXionganHeaderParts)},
    {Fixed(2, 4), Worded(kXionganFace)},
    {Fixed(2, 6), Worded(kXionganAngle)},
    {Readings(2), Area(AV::Reading)},
    {InArea(18), Area(AV::MeanRebound)},
    {InArea(19), Area(AV::Carbonation)},
    {InArea(20), Area(AV::Carbonation)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::Carbonation)},
    {InArea(24), Area(AV::AngleCorrection)},
    {InArea(25), Area(AV::SurfaceCorrection)},
    {InArea(26), Area(AV::Strength)},
    {Fixed(5, 23), Mem(V::CarbonationMean)},
    {Fixed(15, 1), Composite("构件强度平均值Mfcu   %s   (MPa)\t   构件强度标准差Sfcu   %s   (MPa)\t   "
                             "构件强度推定值Fcu   %s   (MPa)",
                             kXionganStatistics)},
};
// With fixedAreas the table never grows, and area k sits in row 4 + k, up to row 14. For a member
// with 7 areas, rows 5 to 11 are filled and rows 12 to 14 keep the template's text.
static constexpr SheetTable kXionganTables[] = {{5, 0, 0, 0, 1, false, kXionganCells, {}, true}};
// One table is copied per member, followed by a single paragraph mark.
static constexpr RecordSheetFormat kXiongan{kXionganYunZhuTemplate, SheetCopies::Table, "P¶", {}, {},
                                            kXionganTables};

// ---- "广东广州建材所记录表": readings down rows 10 to 25, area k in column
// k + 1; each area's carbonation three times in row 26 and once in row 27.
static constexpr SheetCell kGuangZhouCells[] = {
    {Fixed(1, 2), Mem(V::Name)},
    {Fixed(1, 4), Proj("委托编号")},
    {Fixed(3, 2), Mem(V::TestDate)},
    {Fixed(3, 4), Mem(V::CastingDate)},
    {Fixed(3, 6), Proj("龄期")},
    {Fixed(4, 2), Mem(V::DesignGrade)},
    {Fixed(4, 6), Composite("%s℃ %s", kClimate)},
    {Fixed(5, 2), Composite("%s, %s", kModelAndNo)},
    {ReadingsDown(10, 1), Area(AV::Reading)},
    {AreaColumn(26, 0, 3), Area(AV::Carbonation)},
    {AreaColumn(26, 1, 3), Area(AV::Carbonation)},
    {AreaColumn(26, 2, 3), Area(AV::Carbonation)},
    {AreaColumn(27, 2), Area(AV::Carbonation)},
    {Fixed(28, 2), Mem(V::CarbonationMean)},
    {Fixed(28, 3), Worded(kGuangZhouPumped)},
    {Fixed(29, 2), Mem(V::Angle)},
    {Fixed(29, 4), Worded(kFaceText)},
};
// Only fixed, column and reading-down addresses are used, so the area fields are zero. Reading j
// of area k lands at (9 + j, k + 1). Row 26 puts area k at columns 3k, 3k + 1 and 3k + 2, e.g.
// area 2 at 6 to 8. Row 27 uses column k + 2.
static constexpr SheetTable kGuangZhouTables[] = {{0, 0, 0, 0, 0, false, kGuangZhouCells, {}, true}};
// Each copied table is followed by two paragraph marks.
static constexpr RecordSheetFormat kGuangZhou{kGDGuangZhouJLTemplate, SheetCopies::Table, "P¶¶", {}, {},
                                              kGuangZhouTables};

// ---- "江苏建筑质检计算表": results along rows 3 to 7 (column k + 2) and 8 to
// 10 (column k + 1); the strength row follows the pumped code.
static constexpr SheetCell kNanJingCells[] = {
    {Fixed(1, 2), Proj("工程名称")},
    {Fixed(1, 4), Mem(V::Name)},
    {Fixed(1, 6), Proj("委托编号")},
    {Fixed(1, 8), Mem(V::TestDate)},
    {AreaColumn(3, 2), Area(AV::MeanRebound)},
    {AreaColumn(4, 2), Area(AV::AngleCorrection)},
    {AreaColumn(5, 2), Area(AV::MeanPlusAngle)},
    {AreaColumn(6, 2), Area(AV::SurfaceCorrection)},
    {AreaColumn(7, 2), Area(AV::CorrectedRebound)},
    {AreaColumn(8, 1), Area(AV::Carbonation)},
    {AreaColumn(9, 1), Area(AV::Strength), &kNotPumped},
    {AreaColumn(10, 1), Area(AV::Strength), &kPumpedOnly},
    {Fixed(11, 2), Composite("mfccu = %s MPa", kMean)},
    {Fixed(11, 3), Composite("sfccu = %s MPa", kStdDev)},
    {Fixed(11, 4), Composite("fccu,min = %s MPa", kMin)},
    {Fixed(12, 2), Composite("fcu,e = %s MPa", kEstimated)},
};
// Rows 3 to 7 put area k at column k + 2, so area 1 is in column 3 and area 10 in column 12. Rows
// 8 to 10 use k + 1. MeanPlusAngle is the single-precision sum described in AreaValue.
static constexpr SheetTable kNanJingTables[] = {{0, 0, 0, 0, 0, false, kNanJingCells, {}, true}};
// Four paragraph marks follow each copied table.
static constexpr RecordSheetFormat kNanJing{kJSNanJingJSTemplate, SheetCopies::Table, "P¶¶¶¶", {}, {},
                                            kNanJingTables};

// ---- "福建福州记录表": readings down rows 6 to 21, area k in column k + 2;
// its test date is member 0's.
static constexpr SheetValue kAreaCount[] = {Mem(V::AreaCountNumber)};
// Design grade is wrapped in an array so it can fill the "%s" of its label text.
static constexpr SheetValue kGrade[] = {Mem(V::DesignGrade)};
static constexpr SheetValue kFirstTestDate[] = {Rec0(V::TestDate)};
// ReadingsDown(6, 2) puts reading j of area k at (5 + j, k + 2). Rows 25 and 26 both take
// MeanPlusAngle, and row 27 repeats the member's core amount in every area. The minimum in (29, 6)
// uses "%.2f", while its neighbours use the vocabulary's format.
static constexpr SheetCell kFuZhouCells[] = {
    {Fixed(1, 1), Composite("工程名称：%s", kProjectName)},
    {Fixed(1, 2), Worded(kFuZhouFace)},
    {Fixed(2, 1), Composite("构件编号：%s", kName)},
    {Fixed(2, 2), Composite("构件测区数(个)：%s", kAreaCount)},
    {Fixed(2, 3), Worded(kFuZhouAngle)},
    {Fixed(3, 1), Composite("仪器编号：%s", kInstrumentNo)},
    {Fixed(3, 2), Composite("设计强度等级：%s", kGrade)},
    {Fixed(3, 3), Worded(kFuZhouPumped)},
    {Fixed(4, 1), Composite("检测日期：%s", kFirstTestDate)},
    {Fixed(4, 2), Composite("环境温度：%s", kTemperature)},
    {Fixed(4, 3), Worded(kFuZhouSurface)},
    {ReadingsDown(6, 2), Area(AV::Reading)},
    {AreaColumn(22, 2), Area(AV::MeanRebound)},
    {AreaColumn(23, 1), Area(AV::Carbonation)},
    {AreaColumn(25, 1), Area(AV::MeanPlusAngle)},
    {AreaColumn(26, 1), Area(AV::MeanPlusAngle)},
    {AreaColumn(27, 1), Area(AV::CoreAmount)},
    {AreaColumn(28, 1), Area(AV::Strength)},
    {Fixed(24, 2), Mem(V::CarbonationMean)},
    {Fixed(29, 2), Mem(V::Mean)},
    {Fixed(29, 4), Mem(V::StdDev)},
    {Fixed(29, 6), TwoDecimals(V::Min)},
    {Fixed(30, 2), Mem(V::Estimated)},
};
// A fixed ten-area form with only fixed, column and reading-down addresses, so every area field is
// zero.
static constexpr SheetTable kFuZhouTables[] = {{0, 0, 0, 0, 0, false, kFuZhouCells, {}, true}};
// Two paragraph marks follow each copied table.
static constexpr RecordSheetFormat kFuZhou{kFJFuZhouTemplate, SheetCopies::Table, "P¶¶", {}, {}, kFuZhouTables};

}  // namespace

// Each entry point hands its description to the shared runner, which fills the template for the
// selected members and ends the report.
void ReportZJQingTian(const ReportContext& context) { RunRecordSheet(context, kQingTian); }
void ReportTJJianZhiJianShe(const ReportContext& context) { RunRecordSheet(context, kTianJin); }
void ReportXionganYunZhu(const ReportContext& context) { RunRecordSheet(context, kXiongan); }
void ReportAHFYJianZhuJL(const ReportContext& context) { RunRecordSheet(context, kFuYang); }
void ReportAHHuaiYuanJL(const ReportContext& context) { RunRecordSheet(context, kHuaiYuan); }
void ReportGDGuangZhouJL(const ReportContext& context) { RunRecordSheet(context, kGuangZhou); }
void ReportJSNanJingJS(const ReportContext& context) { RunRecordSheet(context, kNanJing); }
void ReportFJFuZhou(const ReportContext& context) { RunRecordSheet(context, kFuZhou); }
