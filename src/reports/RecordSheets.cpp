/*
 * Fills a word-processor template with record sheets, one per selected member, from constant
 * format descriptions. RunRecordSheet opens the format's template and writes the bookmarks meant
 * to be copied. It then copies the sheet's table or whole document and pastes it once per member,
 * and writes the remaining bookmarks. Next it walks the members and their tables in document
 * order, grows each table when a member has more areas than the template's ten rows, and writes
 * each cell. SheetValueText turns a cell's value description into text from records, wording
 * tables or nested parts; a value with no text leaves its cell untouched.
 */
#include "reports/RecordSheets.h"

#include <algorithm>
#include <string>

#include "app/Records.h"
#include "calc/AngleCorrections.h"
#include "calc/ShownStrengths.h"
#include "datafiles/NumberText.h"
#include "reports/WordReport.h"

namespace {

using V = Value;
using AV = AreaValue;

// The area rows each template table is drawn with; rows below the areas are counted from here, and
// only members with more areas make a table grow.
constexpr int kTemplateAreas = 10;

// Compares a member's codes with a wording row, the code against the first field and, for two-code
// keys, the angle or surface finish against the second. Mould and moisture are read from the
// project record; face, pump and angle are read from the member's raw record.
bool RowMatches(CodeKey key, const Wording& row, const MemberRawRecord& raw, const MemberInfoRecord& project) {
  switch (key) {
    case CodeKey::Angle:
      // Read as the computation reads the codes, so "0F" is the row of "F".
      return DirectionOf(raw.strAngleDirection) == DirectionOf(row.code) &&
             AngleOf(raw.strAngle) == AngleOf(row.second);
    case CodeKey::CastingFace: return raw.strCastingFace == row.code;
    case CodeKey::Pumped: return raw.strPumped == row.code;
    case CodeKey::Mould: return project.strMould == row.code;
    case CodeKey::Moisture: return project.strMoisture == row.code;
    case CodeKey::MoistureFinish: return project.strMoisture == row.code && project.strFinish == row.second;
  }
  return false;
}

// The first matching row wins. With no match the table's fallback text is used; without a fallback
// the value has no text and its cell is not written. For kRawFaceText, a code matching no row
// gives kSide.
std::optional<std::string> WordingText(const WordingTable& table, int member) {
  for (const Wording& row : table.rows)
    if (RowMatches(table.key, row, MemberRaw[member], MemberInfo[0])) return std::string(row.text);
  if (table.otherwise) return std::string(table.otherwise);
  return std::nullopt;
}

// area and reading are 1-based and are checked before any array is indexed; a reading outside
// 1..kReadingsPerArea gives no text. Area 2, reading 3 reads strReadings[kReadingsPerArea + 2].
std::optional<std::string> AreaText(AreaValue value, int member, int area, int reading) {
  if (area < 1 || area > kMaxAreas) return std::nullopt;
  const MemberRawRecord& raw = MemberRaw[member];
  const MemberResultRecord& result = MemberResult[member];
  const int a = area - 1;
  switch (value) {
    // The number is the 1-based area itself, not a value from the records.
    case AV::Number: return std::to_string(area);
    case AV::Reading:
      if (reading < 1 || reading > kReadingsPerArea) return std::nullopt;
      return raw.strReadings[kReadingsPerArea * a + reading - 1];
    case AV::Carbonation: return raw.strCarbonation[a];
    case AV::MeanRebound: return OneDecimalText(result.fMeanRebound[a]);
    // Corrections come from ShownCorrectionsOf for the 0-based area a, each formatted by the
    // function passed to Text.
    case AV::AngleCorrection: return ShownCorrectionsOf(member, a).angle.Text(OneDecimalText);
    case AV::SurfaceCorrection: return ShownCorrectionsOf(member, a).surface.Text(OneDecimalText);
    case AV::MeanPlusAngle: return ShownCorrectionsOf(member, a).angleCorrected.Text(OneDecimalText);
    case AV::CorrectedRebound: return ShownCorrectionsOf(member, a).corrected.Text(OneDecimalText);
    case AV::Strength: return OneDecimalShown(ShownAreaStrength(member, a));
    case AV::CoreAmount: return OneDecimalText(result.fCoreAmount);
  }
  return std::nullopt;
}

// ---- the wording and tick tables, each once ----

static constexpr char kSide[] = "侧面";
// The empty code also maps to kSide, so a member without a face code reads as a side face.
static constexpr Wording kFaceRows[] = {{"00", "", kSide}, {"01", "", "表面"}, {"02", "", "底面"}, {"", "", kSide}};
static constexpr Wording kFaceTickRows[] = {
    {"00", "", "☑侧面"}, {"01", "", "☑表面"}, {"02", "", "☑底面"}, {"", "", "☑侧面"}};
// The face of 新疆 is the side face for any code.
static constexpr WordingTable kRawFaceText{CodeKey::CastingFace, kFaceRows, kSide};

// Each row ticks exactly one box. kFaceBoxes leaves an unknown face code without text, while
// kFaceBoxesOrNone prints all three boxes empty.
static constexpr Wording kFaceBoxRows[] = {
    {"00", "", "☑侧面  □表面  □底面"}, {"01", "", "□侧面  ☑表面  □底面"}, {"02", "", "□侧面  □表面  ☑底面"}};
static constexpr WordingTable kFaceBoxes{CodeKey::CastingFace, kFaceBoxRows};
static constexpr WordingTable kFaceBoxesOrNone{CodeKey::CastingFace, kFaceBoxRows, "□侧面  □表面  □底面"};

static constexpr Wording kMoistureBoxRows[] = {{"干燥", "", "☑干燥  □潮湿"}, {"潮湿", "", "□干燥  ☑潮湿"}};
static constexpr WordingTable kMoistureBoxes{CodeKey::Moisture, kMoistureBoxRows, "□干燥  □潮湿"};

// Rows are keyed by direction code, then angle code, with the horizontal row using "00" for both.
// An angle not listed gives no text, because the table has no fallback.
static constexpr Wording kChaoHuAngleRows[] = {
    {"00", "5A", "向上90°"}, {"00", "4B", "向上75°"}, {"00", "3C", "向上60°"}, {"00", "2D", "向上45°"},
    {"00", "1E", "向上30°"}, {"00", "00", "水平0°"},  {"01", "5A", "向下90°"}, {"01", "4B", "向下75°"},
    {"01", "3C", "向下60°"}, {"01", "2D", "向下45°"}, {"01", "1E", "向下30°"},
};
static constexpr WordingTable kChaoHuAngle{CodeKey::Angle, kChaoHuAngleRows};

static constexpr Wording kAngleTickRows[] = {
    {"00", "5A", "□水平    ☑向上(90°)    □向下()"}, {"00", "4B", "□水平    ☑向上(75°)    □向下()"},
    {"00", "3C", "□水平    ☑向上(60°)    □向下()"}, {"00", "2D", "□水平    ☑向上(45°)    □向下()"},
    {"00", "1E", "□水平    ☑向上(30°)    □向下()"}, {"00", "00", "☑水平    □向上()    □向下()"},
    {"01", "5A", "□水平    □向上()    ☑向下(90°)"}, {"01", "4B", "□水平    □向上()    ☑向下(75°)"},
    {"01", "3C", "□水平    □向上()    ☑向下(60°)"}, {"01", "2D", "□水平    □向上()    ☑向下(45°)"},
    {"01", "1E", "□水平    □向上()    ☑向下(30°)"},
};
static constexpr WordingTable kAngleTicks{CodeKey::Angle, kAngleTickRows};

// The three angle cells of 界首: no box for 75° or 15°.
static constexpr char kUpNone[] = "向上\n□90°□60°□45°□30°";
static constexpr char kDownNone[] = "向下\n□-90°□-60°□-45°□-30°";
// The three 界首 tables are keyed alike, so one member's angle fills all three cells. A horizontal
// reading ticks the level cell and leaves every box in the up and down cells empty.
static constexpr Wording kJieShouLevelRows[] = {
    {"00", "00", "☑水平"}, {"00", "5A", "□水平"}, {"00", "3C", "□水平"}, {"00", "2D", "□水平"}, {"00", "1E", "□水平"},
    {"01", "5A", "□水平"}, {"01", "3C", "□水平"}, {"01", "2D", "□水平"}, {"01", "1E", "□水平"},
};
static constexpr Wording kJieShouUpRows[] = {
    {"00", "00", kUpNone},
    {"00", "5A", "向上\n☑90°□60°□45°□30°"},
    {"00", "3C", "向上\n□90°☑60°□45°□30°"},
    {"00", "2D", "向上\n□90°□60°☑45°□30°"},
    {"00", "1E", "向上\n□90°□60°□45°☑30°"},
    {"01", "5A", kUpNone}, {"01", "3C", kUpNone}, {"01", "2D", kUpNone}, {"01", "1E", kUpNone},
};
static constexpr Wording kJieShouDownRows[] = {
    {"00", "00", kDownNone}, {"00", "5A", kDownNone}, {"00", "3C", kDownNone}, {"00", "2D", kDownNone},
    {"00", "1E", kDownNone},
    {"01", "5A", "向下\n☑-90°□-60°□-45°□-30°"},
    {"01", "3C", "向下\n□-90°☑-60°□-45°□-30°"},
    {"01", "2D", "向下\n□-90°□-60°☑-45°□-30°"},
    {"01", "1E", "向下\n□-90°□-60°□-45°☑-30°"},
};
static constexpr WordingTable kJieShouLevel{CodeKey::Angle, kJieShouLevelRows};
static constexpr WordingTable kJieShouUp{CodeKey::Angle, kJieShouUpRows};
static constexpr WordingTable kJieShouDown{CodeKey::Angle, kJieShouDownRows};

static constexpr Wording kJieShouFaceRows[] = {
    {"00", "", "☑侧面、□表面、□底面、"}, {"01", "", "□侧面、☑表面、□底面、"}, {"02", "", "□侧面、□表面、☑底面、"}};
static constexpr WordingTable kJieShouFace{CodeKey::CastingFace, kJieShouFaceRows};
// Keyed on the project's moisture and finish together; a pair that is not listed leaves the cell
// blank.
static constexpr Wording kJieShouSurfaceRows[] = {
    {"干燥", "光洁", "☑风干、□潮湿、☑光洁、□粗糙"},
    {"干燥", "粗糙", "☑风干、□潮湿、□光洁、☑粗糙"},
    {"潮湿", "光洁", "□风干、☑潮湿、☑光洁、□粗糙"},
    {"潮湿", "粗糙", "□风干、☑潮湿、□光洁、☑粗糙"},
};
static constexpr WordingTable kJieShouSurface{CodeKey::MoistureFinish, kJieShouSurfaceRows};

// A "?" between the mould's items is a blank.
static constexpr Wording kMouldRows[] = {
    {"木模", "", "☑木 □钢 □铝"}, {"钢模", "", "□木 ☑钢 □铝"}, {"铝模", "", "□木 □钢 ☑铝"}};
static constexpr WordingTable kMouldBoxes{CodeKey::Mould, kMouldRows};

// Every blank as the forms print them.
static constexpr Wording kChaoHuPumpedRows[] = {{"00", "", "  泵送   ☑非泵送"}, {"01", "", "☑泵送    非泵送"}};
static constexpr Wording kHaoZhouPumpedRows[] = {{"00", "", "□是   ☑非"}, {"01", "", "☑是   □非"}};
static constexpr Wording kJieShouPumpedRows[] = {{"00", "", "泵送□ 非泵送☑"}, {"01", "", "泵送☑ 非泵送□"}};
static constexpr Wording kHeNanPumpedRows[] = {{"00", "", "泵送 ☑非泵送"}, {"01", "", "☑泵送 非泵送"}};
static constexpr Wording kChangChunPumpedRows[] = {{"00", "", "□泵送"}, {"01", "", "☑泵送"}};
static constexpr WordingTable kChaoHuPumped{CodeKey::Pumped, kChaoHuPumpedRows};
static constexpr WordingTable kHaoZhouPumped{CodeKey::Pumped, kHaoZhouPumpedRows};
static constexpr WordingTable kJieShouPumped{CodeKey::Pumped, kJieShouPumpedRows};
static constexpr WordingTable kHeNanPumped{CodeKey::Pumped, kHeNanPumpedRows};
static constexpr WordingTable kChangChunPumped{CodeKey::Pumped, kChangChunPumpedRows};

// ---- texts made of parts ----

static constexpr SheetValue kMeanPart[] = {Mem(V::Mean)};
static constexpr SheetValue kStdDevPart[] = {Mem(V::StdDev)};
static constexpr SheetValue kMinPart[] = {Mem(V::Min)};
static constexpr SheetValue kEstimatedPart[] = {Mem(V::Estimated)};
// Fills the four %s of a statistics line in order: mean, standard deviation, minimum, estimated
// strength.
static constexpr SheetValue kStatistics[] = {Mem(V::Mean), Mem(V::StdDev), Mem(V::Min), Mem(V::Estimated)};
static constexpr SheetValue kTemperaturePart[] = {Proj("环境温度")};
// Single-part composites: the part's text replaces the %s, so a temperature of 20 gives 20℃.
static constexpr SheetValue kCelsius = Composite("%s℃", kTemperaturePart);
static constexpr SheetValue kMfccu = Composite("mfccu = %s", kMeanPart);

// ---- "安徽巢湖建科记录表"
static constexpr SheetCell kChaoHuCells[] = {
    {Fixed(1, 2), Mem(V::Name)},
    {Fixed(1, 4), Proj("龄期")},
    {Fixed(1, 6), Proj("环境温度")},
    {Fixed(1, 8), Literal("JGJ/T 23-2011")},
    {Readings(2), Area(AV::Reading)},
    {InArea(18), Area(AV::MeanRebound)},
    {InArea(19), Area(AV::Carbonation)},
    {InArea(20), Area(AV::Carbonation)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Mem(V::CarbonationMean)},
    {InArea(23), Worded(kChaoHuAngle)},
    {InArea(24), Area(AV::AngleCorrection)},
    {InArea(25), Area(AV::Strength)},
    {Below(6, 5), Rec0(V::InstrumentNo)},
    {Below(6, 7), Worded(kChaoHuPumped)},
    {Below(7, 5), Rec0(V::CalibrationNo)},
    {Below(9, 9), Mem(V::Mean)},
    {Below(9, 10), Mem(V::StdDev)},
    {Below(9, 11), Mem(V::Min)},
    {Below(9, 12), Mem(V::Estimated)},
};
// Below rows are counted from max(n, 10): with 12 areas, Below(9, 9) is written to row 21, column
// 9.
static constexpr SheetTable kChaoHuTables[] = {{6, 10, 1, 25, 1, false, kChaoHuCells}};
// The paste group "¶P¶" puts one paragraph mark before and one after each pasted table.
static constexpr RecordSheetFormat kChaoHu{kAHChaoHuJianKeTemplate, SheetCopies::Table, "¶P¶", {}, {}, kChaoHuTables};

// ---- "安徽固镇记录表": the moisture boxes follow the project's surface moisture.
static constexpr SheetValue kGuZhenTickParts[] = {Worded(kFaceBoxesOrNone), Worded(kMoistureBoxes)};
// Below(3, 2) joins two wordings with two spaces: the face boxes, with their all-empty fallback,
// then the moisture boxes.
static constexpr SheetCell kGuZhenCells[] = {
    {Fixed(3, 1), Mem(V::Name)},
    {Readings(3), Area(AV::Reading)},
    {InArea(19), Area(AV::MeanRebound)},
    {InArea(20), Area(AV::Carbonation)},
    {Fixed(3, 21), Mem(V::CarbonationMean)},
    {Below(3, 2), Composite("%s  %s", kGuZhenTickParts)},
    {Below(3, 4), Composite("mf cc u: %s MPa\tsf cc u: %s MPa \n f cc u，min : %s MPa\tfcu，e : %s MPa", kStatistics)},
    {Below(4, 2), Worded(kAngleTicks)},
    {Below(5, 3), Rec0(V::InstrumentModel)},
    {Below(5, 5), Rec0(V::InstrumentNo)},
    {Below(5, 7), Rec0(V::CalibrationNo)},
};
static constexpr SheetTable kGuZhenTables[] = {{3, 5, 2, 20, 2, false, kGuZhenCells}};
static constexpr RecordSheetFormat kGuZhen{kAHGuZhenTemplate, SheetCopies::Table, "¶P¶", {}, {}, kGuZhenTables};

// ---- "安徽亳州记录表"
static constexpr SheetValue kMoistureFinish[] = {Rec0(V::Moisture), Rec0(V::Finish)};
// InArea(22) and InArea(23) both show the area strength, in two columns.
static constexpr SheetCell kHaoZhouCells[] = {
    {Fixed(1, 2), Proj("工程名称")},
    {Fixed(1, 4), Mem(V::Name)},
    {Fixed(2, 2), Rec0(V::InstrumentModel)},
    {Fixed(2, 4), Rec0(V::InstrumentNo)},
    {Fixed(2, 6), Rec0(V::CalibrationNo)},
    {Fixed(3, 2), Worded(kMouldBoxes)},
    {Fixed(3, 4), Worded(kHaoZhouPumped)},
    {Fixed(3, 6), Mem(V::DesignGrade)},
    {Fixed(4, 2), Composite("%s %s", kMoistureFinish)},
    {Fixed(4, 4), Worded(kFaceBoxes)},
    {Fixed(4, 6), Worded(kAngleTicks)},
    {Readings(2), Area(AV::Reading)},
    {InArea(18), Area(AV::MeanRebound)},
    {InArea(19), Area(AV::MeanPlusAngle)},
    {InArea(20), Area(AV::CorrectedRebound)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::Strength)},
    {InArea(23), Area(AV::Strength)},
    {Below(7, 2), Mem(V::Mean)},
    {Below(7, 4), Mem(V::Min)},
    {Below(7, 6), Mem(V::CastingDate)},
    {Below(8, 2), Mem(V::StdDev)},
    {Below(8, 4), Mem(V::Estimated)},
    {Below(8, 6), Mem(V::TestDate)},
};
static constexpr SheetTable kHaoZhouTables[] = {{7, 10, 1, 23, 1, false, kHaoZhouCells}};
// Paste group "P¶¶": each pasted table is followed by two paragraph marks.
static constexpr RecordSheetFormat kHaoZhou{kAHHaoZhouTemplate, SheetCopies::Table, "P¶¶", {}, {}, kHaoZhouTables};

// ---- "安徽界首记录表": its bookmarks show member 0, selected or not.
static constexpr SheetBookmark kJieShouBookmarks[] = {
    {"委托单位", Proj("委托单位")},      {"工程名称", Proj("工程名称")},
    {"设计强度", Rec0(V::DesignGrade)},  {"检测环境", kCelsius},
    {"检测原因", Proj("检测原因")},      {"检测部位", Rec0(V::MemberType)},
    {"施工日期", Rec0(V::CastingDate)},  {"委托日期", Proj("委托日期")},
    {"检测日期", Rec0(V::TestDate)},
};
static constexpr SheetValue kJieShouStateParts[] = {Worded(kJieShouFace), Worded(kJieShouSurface)};
// Four carbonation columns per area, all showing the same recorded carbonation.
static constexpr SheetCell kJieShouCells[] = {
    {Fixed(3, 1), Mem(V::Name)},
    {Readings(3), Area(AV::Reading)},
    {InArea(19), Area(AV::Carbonation)},
    {InArea(20), Area(AV::Carbonation)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::Carbonation)},
    {InArea(23), Area(AV::MeanRebound)},
    {InArea(24), Area(AV::Strength)},
    {Below(3, 2), Composite("%s %s", kJieShouStateParts)},
    {Below(3, 3), kMfccu},
    {Below(4, 2), Worded(kJieShouLevel)},
    {Below(4, 3), Worded(kJieShouUp)},
    {Below(4, 4), Worded(kJieShouDown)},
    {Below(4, 5), Composite("sfccu = %s", kStdDevPart)},
    {Below(5, 3), Rec0(V::InstrumentModel)},
    {Below(5, 5), Rec0(V::CalibrationNo)},
    {Below(5, 6), Mem(V::Estimated)},
    {Below(6, 3), Rec0(V::InstrumentNo)},
    {Below(6, 5), Worded(kJieShouPumped)},
    {Below(7, 3), Literal("80")},
    {Below(7, 6), Mem(V::Min)},
};
static constexpr SheetTable kJieShouTables[] = {{3, 10, 2, 24, 2, false, kJieShouCells}};
static constexpr RecordSheetFormat kJieShou{kAHJieShouTemplate, SheetCopies::Table, "P¶¶¶¶", {}, kJieShouBookmarks,
                                            kJieShouTables};

// ---- "河北格式"
static constexpr SheetValue kFinishMoisture[] = {Rec0(V::Finish), Rec0(V::Moisture)};
// The statistics line Below(7, 2) moves down one row for each area beyond ten, as every Below row
// does.
static constexpr SheetCell kHebeiCells[] = {
    {Fixed(4, 1), Mem(V::Name)},
    {Readings(3), Area(AV::Reading)},
    {InArea(19), Area(AV::MeanRebound)},
    {InArea(20), Area(AV::Carbonation)},
    {InArea(21), Area(AV::MeanPlusAngle)},
    {InArea(22), Area(AV::CorrectedRebound)},
    {InArea(23), Area(AV::Strength)},
    {Below(4, 2), Composite("%s %s", kFinishMoisture)},
    {Below(4, 4), Mem(V::DesignGrade)},
    {Below(4, 7), Rec0(V::InstrumentModel)},
    {Below(4, 9), Rec0(V::Layout)},
    {Below(5, 2), Mem(V::Angle)},
    {Below(5, 4), Report(PersonnelValue("证书编号"))},
    {Below(5, 7), Rec0(V::InstrumentNo)},
    {Below(6, 2), Mem(V::Pumped)},
    {Below(6, 7), Rec0(V::CalibrationNo)},
    {Below(7, 2), Composite("平均强度= %sMPa 标准差= %sMPa 最小强度 = %sMPa  推定强度 = %sMPa", kStatistics)},
    {Below(7, 5), kCelsius},
};
static constexpr SheetTable kHebeiTables[] = {{4, 10, 2, 23, 2, false, kHebeiCells}};
static constexpr RecordSheetFormat kHebei{kHebeiTemplate, SheetCopies::Table, "P¶¶¶¶", {}, {}, kHebeiTables};

// ---- "河南格式": page i of s on every sheet.
static constexpr SheetValue kPageParts[] = {Mem(V::Sequence1), SelectionCount()};
// The face wording without a tick comes first, then finish and moisture, each placed after a
// ticked box in the format.
static constexpr SheetValue kHeNanSurfaceParts[] = {Worded(kFaceText), Rec0(V::Finish), Rec0(V::Moisture)};
static constexpr SheetValue kModelPart[] = {Rec0(V::InstrumentModel)};
static constexpr SheetValue kInstrumentNoPart[] = {Rec0(V::InstrumentNo)};
static constexpr SheetCell kHeNanCells[] = {
    {Fixed(1, 2), Proj("工程名称")},
    {Fixed(1, 4), Proj("试验编号")},
    {Fixed(1, 5), Composite("第%s页 共%s页", kPageParts)},
    {Fixed(2, 2), Mem(V::Name)},
    {Fixed(2, 6), Worded(kHeNanPumped)},
    {Fixed(3, 6), kCelsius},
    {Readings(2), Area(AV::Reading)},
    {InArea(18), Area(AV::MeanRebound)},
    {InArea(19), Area(AV::MeanPlusAngle)},
    {InArea(20), Area(AV::CorrectedRebound)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::Strength)},
    {Below(6, 2), kMfccu},
    {Below(6, 3), Composite("sfccu = %s", kStdDevPart)},
    {Below(6, 4), Composite("fccu,min= %s", kMinPart)},
    {Below(6, 5), Composite("fcu,e= %s", kEstimatedPart)},
    {Below(7, 2), Composite("☑%s ☑%s ☑%s", kHeNanSurfaceParts)},
    {Below(7, 4), Composite("仪器型号：%s ", kModelPart)},
    {Below(8, 2), Mem(V::Angle)},
    {Below(8, 4), Composite("编号：%s", kInstrumentNoPart)},
};
static constexpr SheetTable kHeNanTables[] = {{6, 10, 1, 22, 1, false, kHeNanCells}};
static constexpr RecordSheetFormat kHeNan{kHeNanTemplate, SheetCopies::Table, "P¶¶¶¶", {}, {}, kHeNanTables};

// ---- "新疆检测中心记录表": its page bookmarks are written before the copies,
// so every sheet says page 1.
static constexpr SheetBookmark kXJBookmarks[] = {{"第几页", Literal("1")}, {"共几页", SelectionCount()}};
static constexpr SheetCell kXJCells[] = {
    {Fixed(1, 2), Proj("工程名称")},
    {Fixed(1, 4), Rec0(V::CastingDate)},
    {Fixed(2, 2), Mem(V::Name)},
    {Fixed(2, 4), Rec0(V::TestDate)},
    {Fixed(2, 6), Rec0(V::InstrumentNo)},
    {Fixed(3, 2), Mem(V::DesignGrade)},
    {Fixed(3, 4), Mem(V::Pumped)},
    {Fixed(3, 6), Proj("环境温度")},
    {Readings(2), Area(AV::Reading)},
    {InArea(18), Area(AV::MeanRebound)},
    {InArea(19), Area(AV::MeanPlusAngle)},
    {InArea(20), Area(AV::CorrectedRebound)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::Strength)},
    {Below(6, 2), Worded(kRawFaceText)},
    {Below(6, 4), Mem(V::Mean)},
    {Below(6, 6), Mem(V::Min)},
    {Below(7, 2), Mem(V::Angle)},
    {Below(7, 4), Mem(V::StdDev)},
    {Below(7, 6), Mem(V::Estimated)},
};
static constexpr SheetTable kXJTables[] = {{6, 10, 1, 22, 1, true, kXJCells}};
static constexpr RecordSheetFormat kXJ{kXJJianCeZhongXinTemplate, SheetCopies::Table, "P¶¶¶", kXJBookmarks, {},
                                       kXJTables};

// ---- "辽宁沈阳记录表" and its twin "吉林长春报告"
static constexpr SheetBookmark kShenYangBookmarks[] = {{"工程名称", Proj("工程名称")}};
static constexpr SheetValue kShenYangStateParts[] = {Worded(kFaceTickText), Rec0(V::Moisture), Rec0(V::Finish)};
// Shared by the 沈阳 and 长春 tables; each adds its own cells, which are written after these.
static constexpr SheetCell kShenYangTwinCells[] = {
    {Fixed(4, 1), Mem(V::Name)},
    {Readings(4), Area(AV::Reading)},
    {InArea(20), Area(AV::MeanRebound)},
    {InArea(21), Area(AV::Carbonation)},
    {InArea(22), Area(AV::AngleCorrection)},
    {InArea(23), Area(AV::MeanPlusAngle)},
    {InArea(24), Area(AV::SurfaceCorrection)},
    {InArea(25), Area(AV::CorrectedRebound)},
    {InArea(26), Area(AV::Strength)},
    {Below(4, 3), Composite("mfccu = %s MPa", kMeanPart)},
    {Below(4, 4), Composite("sfccu = %s MPa", kStdDevPart)},
    {Below(4, 5), Composite("fccu,min = %s MPa", kMinPart)},
    {Below(4, 6), Composite("fcu,e = %s MPa", kEstimatedPart)},
    {Below(5, 2), Composite("%s  ☑%s  ☑%s", kShenYangStateParts)},
    {Below(5, 5), Rec0(V::InstrumentModel)},
    {Below(6, 5), Rec0(V::InstrumentNo)},
};
static constexpr SheetCell kShenYangCells[] = {
    {InArea(28), Area(AV::Strength)},
    {Below(7, 2), Mem(V::Angle)},
};
static constexpr SheetTable kShenYangTables[] = {{4, 10, 2, 28, 3, false, kShenYangTwinCells, kShenYangCells}};
static constexpr RecordSheetFormat kShenYang{kShenYangTemplate, SheetCopies::Table, "P¶¶¶¶", {}, kShenYangBookmarks,
                                             kShenYangTables};

static constexpr SheetBookmark kChangChunBookmarks[] = {{"工程名称", Proj("工程名称")},
                                                        {"测试日期", Rec0(V::TestDate)}};
static constexpr SheetValue kChangChunAngleParts[] = {Mem(V::Angle), Worded(kChangChunPumped)};
// Below(7, 2) puts the angle and the pump box in one cell.
static constexpr SheetCell kChangChunCells[] = {
    {Below(5, 7), Mem(V::DesignGrade)},
    {Below(7, 2), Composite("☑%s  浇筑方式：%s", kChangChunAngleParts)},
};
static constexpr SheetTable kChangChunTables[] = {{4, 10, 3, 27, 3, false, kShenYangTwinCells, kChangChunCells}};
static constexpr RecordSheetFormat kChangChun{kChangChunTemplate, SheetCopies::Table, "P¶¶¶¶", {},
                                              kChangChunBookmarks, kChangChunTables};

// ---- the road

void WriteBookmarks(office::DocxDocument& document, std::span<const SheetBookmark> bookmarks, int selectionCount) {
  // A bookmark whose value has no text is not written.
  for (const SheetBookmark& bookmark : bookmarks)
    if (const auto text = SheetValueText(bookmark.value, {}, selectionCount))
      WriteBookmark(document, bookmark.name, *text);
}

// 'P' pastes the clipboard, and any other byte types one paragraph mark. "¶" can take more than
// one byte, so it is skipped whole, and any other byte singly: "P¶¶" pastes once and types two
// marks.
void PasteGroup(office::DocxDocument& document, const std::string& group) {
  static const std::string kMark = "¶";
  for (std::size_t i = 0; i < group.size();) {
    if (group[i] == 'P') {
      document.Paste();
      ++i;
    } else {
      document.TypeParagraph();
      i += group.compare(i, kMark.size(), kMark) == 0 ? kMark.size() : 1;
    }
  }
}

void MakeCopies(office::DocxDocument& document, const RecordSheetFormat& format, int selectionCount) {
  // With one member or none nothing is copied; a single member fills the template's own table.
  if (selectionCount <= 1) return;
  // A thousand copies of the same table differ only in their texts.
  document.KeepCopiedTablesAsText();
  switch (format.copies) {
    case SheetCopies::Table: {
      // Only the template's first table is copied. It is deleted before pasting, so the pasted
      // copies become tables 1, 2, … in member order.
      const office::TableId original = document.Table(1);
      document.SelectTable(original);
      document.Copy();
      document.DeleteTable(original);
      break;
    }
    // The whole body is copied and deleted, so everything in the template, not only its table,
    // repeats per member.
    case SheetCopies::Document:
      document.SelectAll();
      document.Copy();
      document.Delete();
      break;
  }
  // Each member gets one paste group, that is, one pasted copy per 'P'.
  for (int i = 0; i < selectionCount; ++i) PasteGroup(document, format.pasteGroup);
}

// Adds one split per area beyond the template's ten, each across every column from firstColumn to
// lastColumn on splitRow; 13 areas make three passes. Area numbers are written whenever rows were
// added, or always when the format asks for them.
void Grow(office::DocxDocument& document, office::TableId table, const SheetTable& sheet, int n) {
  if (sheet.fixedAreas) return;
  if (n > kTemplateAreas) {
    document.SelectTable(table);
    for (int pass = kTemplateAreas; pass < n; ++pass)
      for (int c = sheet.firstColumn; c <= sheet.lastColumn; ++c) document.SplitCell(table, sheet.splitRow, c);
  }
  if (n > kTemplateAreas || sheet.numbersAlways)
    for (int k = 1; k <= n; ++k)
      WriteCell(document, table, sheet.firstAreaRow + k - 1, sheet.numberColumn, std::to_string(k));
}

// With no text nothing is written, and the cell is left untouched.
void WriteSheetCell(office::DocxDocument& document, office::TableId table, int row, int column,
                    const SheetValue& value, const ValueRow& at, int selectionCount, int area, int reading = 0) {
  if (const auto text = SheetValueText(value, at, selectionCount, area, reading))
    WriteCell(document, table, row, column, *text);
}

void WriteCells(office::DocxDocument& document, office::TableId table, const SheetTable& sheet,
                std::span<const SheetCell> cells, const ValueRow& at, int selectionCount, int n) {
  // Rows below the areas count from the last area row, but never from fewer than the template's
  // ten: with 7 areas Below(4, 2) is row 14, with 12 areas row 16.
  const int a = std::max(n, kTemplateAreas);
  for (const SheetCell& cell : cells) {
    // A cell with a condition is written only when its wording table gives a text for this member.
    if (cell.when && !WordingText(*cell.when, at.member)) continue;
    const int column = cell.at.column;
    switch (cell.at.rows) {
      case SheetRows::Fixed:
        WriteSheetCell(document, table, cell.at.row, column, cell.value, at, selectionCount, 0);
        break;
      case SheetRows::Below:
        WriteSheetCell(document, table, a + cell.at.row, column, cell.value, at, selectionCount, 0);
        break;
      case SheetRows::InArea:
        for (int k = 1; k <= n; ++k)
          WriteSheetCell(document, table, sheet.firstAreaRow + k - 1, column, cell.value, at, selectionCount, k);
        break;
      // The cell's own value is not used: each area row gets its readings across kReadingsPerArea
      // columns, starting at the given column.
      case SheetRows::Readings:
        for (int k = 1; k <= n; ++k)
          for (int j = 1; j <= kReadingsPerArea; ++j)
            WriteSheetCell(document, table, sheet.firstAreaRow + k - 1, column + j - 1, Area(AV::Reading), at,
                           selectionCount, k, j);
        break;
      // Areas run across one row instead of down: area k is written at column step × k + column.
      case SheetRows::AreaColumn:
        for (int k = 1; k <= n; ++k)
          WriteSheetCell(document, table, cell.at.row, cell.at.step * k + column, cell.value, at, selectionCount, k);
        break;
      // Areas become columns k + column, with their readings running down from the given row.
      case SheetRows::ReadingsDown:
        for (int k = 1; k <= n; ++k)
          for (int j = 1; j <= kReadingsPerArea; ++j)
            WriteSheetCell(document, table, cell.at.row + j - 1, k + column, Area(AV::Reading), at, selectionCount, k,
                           j);
        break;
    }
  }
}

// Two-decimal versions of the member statistics; any other value has no text.
std::optional<std::string> StatisticTwoDecimals(Value statistic, int member) {
  const ShownStatistics shown = ShownStatisticsOf(member);
  switch (statistic) {
    case V::Mean: return TwoDecimalShown(shown.mean);
    case V::StdDev: return TwoDecimalShown(shown.stdDev);
    case V::Min: return TwoDecimalShown(shown.min);
    case V::Max: return TwoDecimalShown(ShownMaximum(member));
    case V::Estimated: return TwoDecimalShown(shown.estimated);
    default: return std::nullopt;
  }
}

}  // namespace

// Defined outside the unnamed namespace, unlike the other wording tables. Neither has a fallback,
// so a code matching none of their rows gives no text.
constexpr WordingTable kFaceText{CodeKey::CastingFace, kFaceRows};
constexpr WordingTable kFaceTickText{CodeKey::CastingFace, kFaceTickRows};

// area and reading are passed on to every part, so a composite in an area cell can mix area and
// member values.
std::optional<std::string> SheetValueText(const SheetValue& value, const ValueRow& row, int selectionCount,
                                          int area, int reading) {
  switch (value.kind) {
    case SheetValueKind::Report: return ValueText(value.report, row);
    case SheetValueKind::Area: return AreaText(value.area, row.member, area, reading);
    case SheetValueKind::SelectionCount: return std::to_string(selectionCount);
    case SheetValueKind::TwoDecimals: return StatisticTwoDecimals(value.report.value, row.member);
    case SheetValueKind::Wording: return WordingText(*value.wording, row.member);
    // Each part replaces the next "%s" in order. A part without text adds nothing. A format with
    // fewer marks than parts drops the extra parts, and marks beyond the parts stay in the text as
    // written.
    case SheetValueKind::Composite: {
      std::string text;
      const std::string format = value.format;
      std::size_t from = 0;
      for (int p = 0; p < value.partCount; ++p) {
        const std::size_t mark = format.find("%s", from);
        if (mark == std::string::npos) break;
        text += format.substr(from, mark - from);
        text += SheetValueText(value.parts[p], row, selectionCount, area, reading).value_or("");
        from = mark + 2;
      }
      return text + format.substr(from);
    }
  }
  return std::nullopt;
}

void RunRecordSheet(const ReportContext& context, const RecordSheetFormat& format) {
  // The selection count is also what SelectionCount values show.
  const int s = static_cast<int>(context.members.size());
  office::DocxDocument document = OpenWordTemplate(context, format.templateFile);
  // Order matters: text written here is already in the document when MakeCopies copies it.
  WriteBookmarks(document, format.bookmarksBefore, s);
  MakeCopies(document, format, s);
  WriteBookmarks(document, format.bookmarksAfter, s);
  const int perMember = static_cast<int>(format.tables.size());
  for (int i = 0; i < s; ++i) {
    const ValueRow at{context.members[i], i};
    const int n = MemberAreaCount(at.member);
    for (int t = 0; t < perMember; ++t) {
      const SheetTable& sheet = format.tables[t];
      // Tables are numbered from 1 in document order, perMember to a member: with two tables per
      // member, the third member's (i = 2) second table is table 6.
      const office::TableId table = document.Table(perMember * i + t + 1);
      // Growing comes before writing, so the area and Below rows can address the added rows.
      Grow(document, table, sheet, n);
      // A table with fixed area rows shows at most its ten areas; later areas are not written.
      const int shown = sheet.fixedAreas ? std::min(n, kTemplateAreas) : n;
      WriteCells(document, table, sheet, sheet.cells, at, s, shown);
      // A format's own cells go to the same table, after the shared ones.
      WriteCells(document, table, sheet, sheet.ownCells, at, s, shown);
    }
  }
  FinishWordReport(context, document);
}

// Each report entry point only picks its format.
void ReportAHChaoHuJianKeJL(const ReportContext& context) { RunRecordSheet(context, kChaoHu); }
void ReportAHGuZhenJL(const ReportContext& context) { RunRecordSheet(context, kGuZhen); }
void ReportAHHaoZhouJL(const ReportContext& context) { RunRecordSheet(context, kHaoZhou); }
void ReportAHJieShou(const ReportContext& context) { RunRecordSheet(context, kJieShou); }
void ReportHebei(const ReportContext& context) { RunRecordSheet(context, kHebei); }
void ReportHeNan(const ReportContext& context) { RunRecordSheet(context, kHeNan); }
void ReportXJJianCeZhongXin(const ReportContext& context) { RunRecordSheet(context, kXJ); }
void ReportShenYang(const ReportContext& context) { RunRecordSheet(context, kShenYang); }
void ReportChangChunBG(const ReportContext& context) { RunRecordSheet(context, kChangChun); }
