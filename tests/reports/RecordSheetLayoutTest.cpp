/*
 * Checks LayOutRecordSheet, which turns one member's global records into positioned texts and
 * lines for a page. The page holds a raw-readings table that grows by 25 per test area, and below
 * it a calculation table with one column per area. Tests look texts up by their exact coordinates
 * and lines by their exact endpoints, so any shift of one unit fails. The fixture resets every
 * record before and after each test because the layout reads the records directly.
 */
#include "reports/RecordSheetLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../calc/MissingCorrectionMembers.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "platform/ProgramDirectory.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"
#include "RecordSheetTestSupport.h"

namespace {

// The first text placed exactly at this point, or nullopt when none is.
std::optional<std::string> TextAt(const RecordSheet& sheet, int x, int y) {
  for (const SheetText& text : sheet.texts)
    if (text.x == x && text.y == y) return text.text;
  return std::nullopt;
}

std::optional<SheetFont> FontAt(const RecordSheet& sheet, int x, int y) {
  for (const SheetText& text : sheet.texts)
    if (text.x == x && text.y == y) return text.font;
  return std::nullopt;
}

// A line matches only when the same endpoints are given in the same order.
bool HasLine(const RecordSheet& sheet, SheetLine line) {
  return std::find(sheet.lines.begin(), sheet.lines.end(), line) != sheet.lines.end();
}

int CountTexts(const RecordSheet& sheet, const std::string& wanted) {
  return static_cast<int>(
      std::count_if(sheet.texts.begin(), sheet.texts.end(), [&](const SheetText& t) { return t.text == wanted; }));
}

class RecordSheetLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllRecords(); }
  void TearDown() override { ResetAllRecords(); }
};

TEST_F(RecordSheetLayoutTest, TablesFollowTheNumberOfTestAreas) {
  struct Case {
    const char* name;
    int areas;
    std::optional<int> nameY;
    int rawBottom;    // T
    int calcTop;      // U
    int calcBottom;   // U + 350
    int lastLine;     // the second signature line
    int columnWidth;  // 0: no area columns
  };
  // For n areas the raw table ends at 215 + 25n and the calculation table starts 60 below. That
  // table is 350 tall, the last signature line is 46 below it, and each area column is 525 / n
  // wide, truncated. Ten areas give 465, 525, 875, 921 and 52; a count of 40 is drawn as sixteen.
  const Case cases[] = {
      {"ten areas", 10, 195, 465, 525, 875, 921, 52},
      {"sixteen areas", 16, 195, 615, 675, 1025, 1071, 32},
      {"eight areas", 8, 170, 415, 475, 825, 871, 65},
      {"one area", 1, 170, 240, 300, 650, 696, 525},
      // No area rows or columns; the lower rows' lines stand with their texts.
      {"no areas", 0, std::nullopt, 215, 275, 625, 671, 0},
      // A damaged count is read as sixteen.
      {"a count of forty", 40, 195, 615, 675, 1025, 1071, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllRecords();
    FillRecordMember(0, c.areas, "KZ-1");
    const RecordSheet sheet = LayOutRecordSheet(0, 1, 1);
    // The expectations use the count the layout draws, not the count that was stored.
    const int n = ClampedAreaCount(c.areas);

    if (c.nameY) {
      EXPECT_EQ(TextAt(sheet, 55, *c.nameY), "KZ-1");
    } else {
      EXPECT_EQ(CountTexts(sheet, "KZ-1"), 0);
    }
    EXPECT_TRUE(HasLine(sheet, {50, c.rawBottom, 725, c.rawBottom}));
    EXPECT_TRUE(HasLine(sheet, {50, 65, 50, c.rawBottom}));
    // The rows below the area rows start at 165 + 25n; with ten areas their first text is at 420.
    EXPECT_TRUE(HasLine(sheet, {320, 165 + 25 * n, 320, c.rawBottom}));
    EXPECT_TRUE(HasLine(sheet, {50, 190 + 25 * n, 320, 190 + 25 * n}));
    EXPECT_EQ(TextAt(sheet, 55, 170 + 25 * n), "测试状态");
    EXPECT_EQ(TextAt(sheet, 55, 195 + 25 * n), "测试角度");
    EXPECT_EQ(TextAt(sheet, 230, c.rawBottom + 25), "回弹法混凝土强度计算表");
    EXPECT_TRUE(HasLine(sheet, {50, c.calcTop, 725, c.calcTop}));
    EXPECT_TRUE(HasLine(sheet, {50, c.calcTop, 200, c.calcTop + 50}));
    EXPECT_TRUE(HasLine(sheet, {50, c.calcBottom, 725, c.calcBottom}));
    EXPECT_TRUE(HasLine(sheet, {725, c.calcTop, 725, c.calcBottom}));
    EXPECT_EQ(TextAt(sheet, 100, c.lastLine), "计算");
    // The lowest text must be the second signature line, so nothing is drawn below it.
    int lowest = 0;
    for (const SheetText& t : sheet.texts) lowest = std::max(lowest, t.y);
    EXPECT_EQ(lowest, c.lastLine);
    EXPECT_EQ(TextAt(sheet, 55, c.calcTop + 305), "推定结果(Mpa)n=" + std::to_string(n));

    // One row per area in the first table, one column per area in the second.
    int areaRows = 0;
    int columnLines = 0;
    // Area rows are counted as small texts at x 140. Column lines are vertical lines over the top
    // 300 of the calculation table, and n columns have n − 1 lines between them.
    for (const SheetText& t : sheet.texts) areaRows += t.x == 140 && t.font == SheetFont::Small;
    for (const SheetLine& l : sheet.lines)
      columnLines += l.x1 == l.x2 && l.y1 == c.calcTop && l.y2 == c.calcTop + 300;
    EXPECT_EQ(areaRows, n);
    EXPECT_EQ(columnLines, std::max(n - 1, 0));
    for (int k = 1; k <= n; ++k) {
      // Column k's number is at 210 + (k − 1)w and its values at 205 + (k − 1)w. With w 52, column
      // 3's number is at 314 and its values at 309.
      EXPECT_EQ(TextAt(sheet, 210 + (k - 1) * c.columnWidth, c.calcTop + 10), std::to_string(k)) << k;
      EXPECT_EQ(TextAt(sheet, 205 + (k - 1) * c.columnWidth, c.calcTop + 55), "35.2") << k;
      if (k < n) {
        const int x = 200 + k * c.columnWidth;
        EXPECT_TRUE(HasLine(sheet, {x, c.calcTop, x, c.calcTop + 300})) << k;
      }
    }
  }
}

TEST_F(RecordSheetLayoutTest, ValuesOfTheMemberAndOfTheProject) {
  MemberCount() = 5;
  for (int m = 0; m < 5; ++m) FillRecordMember(m, 10, "M" + std::to_string(m));
  MemberInfo[0].strCastingDate = "2026-01-05";
  MemberInfo[0].strTestDate = "2026-03-01";
  MemberInfo[0].strMoisture = "干燥";
  MemberInfo[0].strFinish = "光洁";
  MemberInfo[0].strInstrumentModel = "HT225";
  MemberInfo[0].strCalibrationNo = "JD-7";
  MemberInfo[0].strInstrumentNo = "No.9";
  ProjectInfo[0] = "教学楼";
  ProjectInfo[3] = "建工一局";
  PersonnelInfo[7] = "ZS-01";

  const int m = 3;
  MemberInfo[m].strTestDate = "2026-04-04";  // every sheet shows member 0's dates
  MemberInfo[m].strDesignGrade = "C30";
  MemberInfo[m].strCurve = "北京曲线";
  // Tested upward at 75° and pumped, never saved: the saved copies are empty.
  MemberRaw[m].strAngleDirection = "00";
  MemberRaw[m].strAngle = "4B";
  MemberRaw[m].strPumped = "01";
  MemberRaw[m].strCarbonation[1] = "-0.5";
  MemberRaw[m].strReadings[0] = "041";
  MemberResult[m].fMeanRebound[0] = 35.25f;
  MemberResult[m].fAngleCorrection[0] = -1.3f;
  MemberResult[m].fSurfaceCorrection[0] = 0.6f;
  MemberResult[m].fCorrectedRebound[0] = 34.55f;
  const float strengths[] = {10.0f, 60.0f, 20.15f, 80.0f, 80.1f};
  for (int k = 0; k < 5; ++k) MemberResult[m].fStrength[k] = strengths[k];
  MemberResult[m].fMean = 31.25f;
  MemberResult[m].fStdDev = 2.345f;
  MemberResult[m].fEstimated = 27.5f;

  // Page 2 of 4. Ten areas put the calculation table at 525 and make each column 52 wide.
  const RecordSheet sheet = LayOutRecordSheet(m, 2, 4);
  const int U = 525;
  const int w = 52;
  struct Expected {
    int x, y;
    const char* text;
  };
  // The angle-corrected row is derived: 35.25 plus −1.3 is 33.95, shown as 34.0. The corrected
  // rebound prints the stored 34.55 as 34.5. The converted row shows 10.0 as <10 and shows both
  // 60.0 and 80.0 as >60. The pump-corrected row shows 80.0 itself and 80.1 as >80.
  const Expected expected[] = {
      {600, 43, "共4页，第2页"},
      {130, 70, "建工一局"},
      {540, 70, "C30"},
      {130, 95, "教学楼"},
      {540, 95, "2026-01-05"},
      {55, 195, "M3"},
      {173, 170, "041"},
      {201, 170, "35"},
      {615, 170, "35.2"},
      {651, 170, "2.0"},
      {651, 195, "—"},
      {130, 423, "侧面 干燥 光洁"},
      {410, 420, "HT225"},
      {635, 420, "JD-7"},
      {130, 448, "向上75"},
      {410, 445, "No.9"},
      {635, 445, "ZS-01"},
      {205, U + 55, "35.2"},
      {205, U + 80, "-1.3"},
      {205, U + 105, "34.0"},
      {205, U + 130, "0.6"},
      {205, U + 155, "34.5"},
      // The mean of the nine areas left after the negative depth.
      {210, U + 180, "2.0"},
      {210 + 9 * w, U + 180, "2.0"},
      {205, U + 205, "<10"},
      {205 + w, U + 205, ">60"},
      {205 + 2 * w, U + 205, "20.2"},
      {205 + 3 * w, U + 205, ">60"},
      {205 + 2 * w, U + 255, "20.1"},
      {205 + 3 * w, U + 255, "80.0"},
      {205 + 4 * w, U + 255, ">80"},
      // Its first area lies below the curve's 15: the statistics show the form's marks.
      {220, U + 305, "平均值=<15     标准差=--     推定值=<15"},
      {55, U + 330, "测区强度换算表名:北京曲线"},
      {410, U + 330, "备注:泵送混凝土"},
      {515, U + 370, "2026-03-01"},
      {515, U + 396, "2026-03-01"},
  };
  for (const Expected& e : expected) EXPECT_EQ(TextAt(sheet, e.x, e.y), e.text) << e.x << "," << e.y;
  // The title, the readings, the carbonation mean and the column numbers each use their own font.
  EXPECT_EQ(FontAt(sheet, 230, 25), SheetFont::Title);
  EXPECT_EQ(FontAt(sheet, 173, 170), SheetFont::Small);
  EXPECT_EQ(FontAt(sheet, 651, 170), SheetFont::Text);
  EXPECT_EQ(FontAt(sheet, 210, U + 180), SheetFont::Small);
  EXPECT_EQ(FontAt(sheet, 210, U + 10), SheetFont::Text);
  // Member 3's own test date is never shown; both signature dates come from member 0.
  EXPECT_EQ(CountTexts(sheet, "2026-04-04"), 0);
  // Nothing in the pumped-correction and core rows.
  EXPECT_EQ(TextAt(sheet, 205, U + 230), std::nullopt);
  EXPECT_EQ(TextAt(sheet, 205, U + 280), std::nullopt);
}

TEST_F(RecordSheetLayoutTest, TheCalculationTableShowsNoFigureTheComputationNeverGave) {
  struct Case {
    const char* what;
    const char* curve;
    std::vector<float> strengths;  // one per test area
    int withoutStrength;           // the area its curve gave no strength, or -1
    float min, mean, estimated;
    const char* statistics;
    // The converted and the pump-corrected rows of the first area and of area 2.
    const char* first[2];
    const char* second[2];
  };
  const std::vector<float> ten(10, 30.0f);
  std::vector<float> oneAbove(10, 70.0f);
  oneAbove[1] = 85.0f;
  // An area without a strength turns the minimum, mean and estimate into "--" and its own cells
  // into "--". One area leaves no second column, and no areas leave neither column. The curve
  // without statistics draws empty texts. Nine areas give no standard deviation.
  const Case cases[] = {
      {"ten areas with strengths", "国家统一新版", ten, -1, 30.0f, 31.4f, 27.3f,
       "平均值=31.4     标准差=2.50     推定值=27.3", {"30.0", "30.0"}, {"30.0", "30.0"}},
      {"nine areas", "国家统一新版", std::vector<float>(9, 30.0f), -1, 30.0f, 31.4f, 30.0f,
       "平均值=31.4     标准差=--     推定值=30.0", {"30.0", "30.0"}, {"30.0", "30.0"}},
      {"one area", "国家统一新版", {30.0f}, -1, 30.0f, 30.0f, 30.0f, "平均值=30.0     标准差=--     推定值=30.0",
       {"30.0", "30.0"}, {nullptr, nullptr}},
      {"area 2 without a strength", "国家统一新版", ten, 1, 0.0f, 27.0f, 0.0f,
       "平均值=--     标准差=--     推定值=--", {"30.0", "30.0"}, {"--", "--"}},
      // The rows keep their own marks for the stand-ins above the curve.
      {"5.5J every area above", "国家高强度5.5J", std::vector<float>(10, 100.0f), -1, 100.0f, 100.0f, 100.0f,
       "平均值=>79.9     标准差=--     推定值=>79.9", {">60", ">80"}, {">60", ">80"}},
      {"5.5J one area above", "国家高强度5.5J", oneAbove, -1, 70.0f, 71.5f, 100.0f,
       "平均值=>79.9     标准差=--     推定值=70.0", {">60", "70.0"}, {">60", ">80"}},
      {"宁夏泵送", "宁夏泵送", ten, 1, 30.0f, 30.0f, 30.0f, "平均值=     标准差=     推定值=", {"", ""}, {"", ""}},
      {"no test areas", "国家统一新版", {}, -1, 30.0f, 30.0f, 30.0f, "平均值=     标准差=     推定值=",
       {nullptr, nullptr}, {nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllRecords();
    const int n = static_cast<int>(c.strengths.size());
    FillRecordMember(0, n, "KZ-1");
    MemberInfo[0].strCurve = c.curve;
    MemberResultRecord& result = MemberResult[0];
    for (int k = 0; k < n; ++k) result.fStrength[k] = c.strengths[k];
    if (c.withoutStrength >= 0) {
      result.bNoStrength[c.withoutStrength] = true;
      result.fStrength[c.withoutStrength] = 0.0f;
    }
    result.fMin = c.min;
    result.fMean = c.mean;
    result.fStdDev = 2.5f;
    result.fEstimated = c.estimated;

    const RecordSheet sheet = LayOutRecordSheet(0, 1, 1);
    // The same top as 275 + 25n, so ten areas give 525.
    const int U = CalculationTableTop(n);
    EXPECT_EQ(TextAt(sheet, 220, U + 305), c.statistics);
    // With no areas w is 0, so the second-column lookups use the first column's x, where nothing
    // is expected either.
    const int w = n > 0 ? 525 / n : 0;
    const auto expected = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    EXPECT_EQ(TextAt(sheet, 205, U + 205), expected(c.first[0]));
    EXPECT_EQ(TextAt(sheet, 205, U + 255), expected(c.first[1]));
    EXPECT_EQ(TextAt(sheet, 205 + w, U + 205), expected(c.second[0]));
    EXPECT_EQ(TextAt(sheet, 205 + w, U + 255), expected(c.second[1]));
    // Never the 0 of an area without a strength.
    for (const SheetText& t : sheet.texts)
      if (t.y == U + 205 || t.y == U + 255) EXPECT_NE(t.text, "0.0") << t.x;
  }
}

// Where a correction could not be given, its row and the rows formed from it
// print "--" in every area, not a zero correction; the mean rebound stays.
TEST_F(RecordSheetLayoutTest, CorrectionRowsShowNoFigureWhereNoneWasGiven) {
  // Correction rows need the program directory and every standard table loaded. Each member put in
  // place carries the texts its rows must show.
  ResetAppState();
  State().m_strAppDir = platform::ProgramDirectory();
  ResetStandardTables();
  LoadAllStandardTables();
  calctest::PutMissingCorrectionMembers();
  const int U = CalculationTableTop(10);
  const int w = 525 / 10;
  for (int m = 0; m < calctest::kMissingCorrectionMemberCount; ++m) {
    const calctest::MissingCorrectionMember& member = calctest::kMissingCorrectionMembers[m];
    SCOPED_TRACE(member.what);
    const RecordSheet sheet = LayOutRecordSheet(m, 1, 1);
    for (int k = 0; k < 10; ++k) {
      const int x = 205 + k * w;
      // Every area of these members has the mean rebound 40.0, which stays even where no
      // correction was given.
      EXPECT_EQ(TextAt(sheet, x, U + 55), "40.0") << k;
      EXPECT_EQ(TextAt(sheet, x, U + 80), member.angleCorrection) << k;
      EXPECT_EQ(TextAt(sheet, x, U + 105), member.angleCorrected) << k;
      EXPECT_EQ(TextAt(sheet, x, U + 130), member.surfaceCorrection) << k;
      EXPECT_EQ(TextAt(sheet, x, U + 155), member.correctedRebound) << k;
    }
  }
  // Resets the tables and the app state so later tests start from the defaults.
  ResetStandardTables();
  ResetAppState();
}

TEST_F(RecordSheetLayoutTest, TextsWithoutWordingAreNotDrawn) {
  // Three areas put the state row at 248 and the angle row at 273 (173 and 198 plus 75), and the
  // calculation table at 350.
  FillRecordMember(0, 3, "B1");
  MemberRaw[0].strCastingFace = "07";
  MemberRaw[0].strAngle = "3D";
  MemberRaw[0].strPumped = "02";
  MemberInfo[0].strCurve = "国家高强度4.5J";
  const RecordSheet sheet = LayOutRecordSheet(0, 1, 1);
  const int U = 350;
  // Codes with no wording leave the state, angle, curve-name and remark texts undrawn rather than
  // drawn empty.
  EXPECT_EQ(TextAt(sheet, 130, 248), std::nullopt);  // test state
  EXPECT_EQ(TextAt(sheet, 130, 273), std::nullopt);  // angle
  EXPECT_EQ(TextAt(sheet, 55, U + 330), std::nullopt);
  EXPECT_EQ(TextAt(sheet, 410, U + 330), std::nullopt);
  // An empty pumped code reads as not pumped on the sheet.
  MemberRaw[0].strPumped.clear();
  EXPECT_EQ(TextAt(LayOutRecordSheet(0, 1, 1), 410, U + 330), "备注:非泵送混凝土");
}

}  // namespace
