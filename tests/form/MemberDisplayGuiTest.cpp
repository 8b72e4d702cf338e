// What the form shows for a member, decided from the records: control items,
// curve-dependent states, statistics marks, the coefficient-of-variation check
// and the grid rows. Expected texts are written out by hand.
#include "form/MemberDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../calc/CalcTestSupport.h"
#include "../calc/MissingCorrectionMembers.h"
#include "app/Records.h"
#include "calc/StrengthComputation.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

using calctest::CalcTest;

// ---- Parameter controls ----

TEST(MemberDisplayTest, SurfaceItemsByCode) {
  struct Case {
    const char* code;
    int item;
  };
  const Case cases[] = {{"00", 0}, {"01", 1}, {"02", 2}, {"03", -1}, {"", -1}, {"0", -1}};
  for (const Case& c : cases) EXPECT_EQ(SurfaceItem(c.code), c.item) << c.code;
}

TEST(MemberDisplayTest, AngleItemsByDirectionAndCode) {
  struct Case {
    const char* direction;
    const char* angle;
    const char* text;  // nullptr: no item
  };
  const Case cases[] = {
      {"00", "00", "0"},   {"00", "5A", "90"},  {"00", "4B", "75"},  {"00", "3C", "60"},
      {"00", "2D", "45"},  {"00", "1E", "30"},  {"00", "F", "15"},   {"01", "5A", "-90"},
      {"01", "4B", "-75"}, {"01", "3C", "-60"}, {"01", "2D", "-45"}, {"01", "1E", "-30"},
      {"01", "F", "-15"},
      // The instrument files write 15° with a leading zero.
      {"00", "0F", "15"},  {"01", "0F", "-15"},
      // Downward horizontal, unknown codes.
      {"01", "00", nullptr}, {"02", "5A", nullptr}, {"00", "5B", nullptr}, {"", "", nullptr},
  };
  for (const Case& c : cases) {
    const char* text = AngleItemText(c.direction, c.angle);
    if (c.text)
      EXPECT_STREQ(text, c.text) << c.direction << "/" << c.angle;
    else
      EXPECT_EQ(text, nullptr) << c.direction << "/" << c.angle;
  }
}

TEST(MemberDisplayTest, PumpedTickAndGradeItem) {
  EXPECT_EQ(PumpedTick("00"), false);
  EXPECT_EQ(PumpedTick("01"), true);
  EXPECT_EQ(PumpedTick("02"), std::nullopt);
  EXPECT_EQ(PumpedTick(""), std::nullopt);
  EXPECT_EQ(DesignGradeItemText(""), "C--");
  EXPECT_EQ(DesignGradeItemText("C--"), "C--");
  EXPECT_EQ(DesignGradeItemText("C45"), "C45");
}

class CurveControlsTest : public CalcTest {};

TEST_F(CurveControlsTest, EachCurveSetsItemPumpedBoxAndDisabledBoxes) {
  struct Case {
    const char* curve;
    int item;
    bool pumpedEnabled;
    const char* fixedPumped;
    bool surfaceEnabled;
    bool angleEnabled;
  };
  const Case cases[] = {
      {"山东曲线", 0, true, nullptr, true, true},
      {"北京曲线", 1, false, nullptr, true, true},
      {"辽宁曲线", 2, false, "01", true, true},
      // The national curve converts pumped concrete too: the box stays usable
      // whatever the member shown before.
      {"国家统一新版", 3, true, nullptr, true, true},
      {"安徽低强度", 4, false, nullptr, false, true},
      {"方程模板", 6, true, nullptr, true, true},
      {"国家高强度5.5J", 10, false, nullptr, false, true},
      {"福建卵石", 16, false, "00", true, true},
      {"福建泵送", 18, false, "01", true, true},
      {"宁夏泵送", 21, false, "01", true, true},
      {"贵州曲线", 22, true, nullptr, true, true},
      {"四川高强度", 24, false, "00", false, false},
      {"陕西泵送曲线", 28, false, "01", true, true},
      {" ", 29, true, nullptr, true, true},
      {"", 29, true, nullptr, true, true},
      {"宁夏曲线", 29, true, nullptr, true, true},
      {"不存在的曲线", 29, true, nullptr, true, true},
  };
  for (const Case& c : cases) {
    const CurveControls controls = CurveControlsOf(c.curve, "00");
    SCOPED_TRACE(c.curve);
    EXPECT_EQ(controls.curveItem, c.item);
    EXPECT_EQ(controls.pumpedEnabled, c.pumpedEnabled);
    if (c.fixedPumped)
      EXPECT_STREQ(controls.fixedPumped, c.fixedPumped);
    else
      EXPECT_EQ(controls.fixedPumped, nullptr);
    EXPECT_EQ(controls.surfaceEnabled, c.surfaceEnabled);
    EXPECT_EQ(controls.angleEnabled, c.angleEnabled);
    EXPECT_FALSE(controls.hebeiCastBottom);
  }
}

TEST_F(CurveControlsTest, HebeiPumpedCastAtTheBottomLocksBothBoxes) {
  struct Case {
    const char* pumped;
    int castingSide;
    bool locked;
  };
  const Case cases[] = {{"01", 1, true}, {"01", 0, false}, {"00", 1, false}, {"01", 2, false}};
  for (const Case& c : cases) {
    CastingSideChoice = c.castingSide;
    const CurveControls controls = CurveControlsOf("河北曲线", c.pumped);
    SCOPED_TRACE(std::string(c.pumped) + " side " + std::to_string(c.castingSide));
    EXPECT_EQ(controls.curveItem, 19);
    EXPECT_EQ(controls.hebeiCastBottom, c.locked);
    EXPECT_EQ(controls.surfaceEnabled, !c.locked);
    EXPECT_EQ(controls.angleEnabled, !c.locked);
    EXPECT_TRUE(controls.pumpedEnabled);
  }
}

// ---- Statistics ----

class StatisticsTextsTest : public CalcTest {
 protected:
  // Member 0 with the given curve, pumped code and test-area strengths, and
  // the member statistics 12.34 / 23.44 / 3.456 / 18.76.
  void SetMember(const char* curve, const char* pumped, const std::vector<float>& strengths) {
    MemberCount() = 1;
    MemberInfo[0].strCurve = curve;
    MemberRaw[0].strPumped = pumped;
    MemberRaw[0].nAreaCount = static_cast<int>(strengths.size());
    for (std::size_t k = 0; k < strengths.size(); ++k) MemberResult[0].fStrength[k] = strengths[k];
    MemberResult[0].fMin = 12.34f;
    MemberResult[0].fMean = 23.44f;
    MemberResult[0].fStdDev = 3.456f;
    MemberResult[0].fEstimated = 18.76f;
  }
};

TEST_F(StatisticsTextsTest, NormalTextsMarksOrNothingByCurveAndFirstAreaOutside) {
  struct Case {
    const char* curve;
    const char* pumped;
    std::vector<float> strengths;
    StatisticsTexts expected;
  };
  // Fewer than ten areas form no deviation.
  const StatisticsTexts normal{"12.3", "23.4", "--", "18.8"};
  const Case cases[] = {
      {"国家统一新版", "00", std::vector<float>(10, 30), {"12.3", "23.4", "3.46", "18.8"}},
      {"国家统一新版", "00", {20, 30, 40}, normal},
      {"", "00", {20, 9.9f}, {"<10", "<10", "--", "<10"}},
      {"国家统一新版", "00", {60.1f, 5}, {"12.3", ">60", "--", "12.3"}},
      // Exactly on a limit is inside.
      {"山东曲线", "01", {10, 60}, normal},
      {"北京曲线", "00", {14.9f}, {"<15", "<15", "--", "<15"}},
      {"安徽高强度", "00", {59.9f}, {"<60", "<60", "--", "<60"}},
      // A minimum of 12.34 lies below these curves' ranges: marked as well.
      {"浙江碎石", "00", {80.1f}, {"<15", ">80", "--", "<15"}},
      {"河南商品混凝土曲线", "00", {14}, {"<15", "<15", "--", "<15"}},
      // These curves do not mark the mean below their range: it shows its number.
      {"甘肃庆阳预拌混凝土曲线", "00", {19}, {"<20", "23.4", "--", "<20"}},
      {"四川高强度", "00", {49}, {"<50", "23.4", "--", "<50"}},
      {"四川高强度", "00", {100.5f}, {"<50", ">100", "--", "<50"}},
      {"上海结构混凝土曲线", "00", {9}, {"<10", "23.4", "--", "<10"}},
      {"上海结构混凝土曲线", "00", {70.5f}, {"12.3", ">70", "--", "12.3"}},
      {"贵州曲线", "01", {9}, {"<10", "23.4", "--", "<10"}},
      {"贵州曲线", "01", {55}, normal},
      {"贵州曲线", "00", {9}, {"<10", "<10", "--", "<10"}},
      {"贵州曲线", "00", {50.5f}, {"12.3", ">50", "--", ">50"}},
      {"国家高强度4.5J", "00", {19.9f}, {"<20", "<20", "--", "<20"}},
      {"国家高强度4.5J", "00", {110.1f}, {"<20", ">110", "--", "<20"}},
      // 60.2 is compared in double precision: 60.2f lies just above it.
      {"国家高强度5.5J", "00", {60.2f}, normal},
      {"国家高强度5.5J", "00", {60.19f}, {"<60.2", "<60.2", "--", "<60.2"}},
      {"山东高强度曲线", "00", {80.5f}, {"<60", ">80", "--", "<60"}},
      {"青岛高强度曲线", "00", {59}, {"<60", "<60", "--", "<60"}},
      // The first area outside decides; a minimum inside the limits is a
      // measured strength and shows its number.
      {"国家统一新版", "00", {30, 70, 5}, {"12.3", ">60", "--", "12.3"}},
      {"国家统一新版", "00", {30, 5, 70}, {"<10", "<10", "--", "<10"}},
      // The user's own curves by the national limits.
      {"专业曲线", "00", {30, 100}, {"12.3", ">60", "--", "12.3"}},
      {"方程模板", "00", {500}, {"12.3", ">60", "--", "12.3"}},
      {"方程模板", "00", {30, 9}, {"<10", "<10", "--", "<10"}},
      {"方程模板", "00", {30, 60}, normal},
      // No statistics, or no test area: empty, never an old text.
      {"宁夏泵送", "01", {30}, {}},
      {" ", "00", {30}, {}},
      {"其他曲线", "00", {30}, {}},
      {"国家统一新版", "00", {}, {}},
      {"专业曲线", "00", {}, {}},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    SetMember(c.curve, c.pumped, c.strengths);
    const StatisticsTexts texts = StatisticsTextsOf(0);
    SCOPED_TRACE(std::string(c.curve) + " " + c.pumped);
    EXPECT_EQ(texts.min, c.expected.min);
    EXPECT_EQ(texts.mean, c.expected.mean);
    EXPECT_EQ(texts.stdDev, c.expected.stdDev);
    EXPECT_EQ(texts.estimated, c.expected.estimated);
  }
}

TEST_F(StatisticsTextsTest, CoefficientOfVariationLimitByMeanStrength) {
  struct Case {
    const char* curve;
    float mean;
    float cv;
    const char* text;
    bool above;
    bool lacking = false;  // an area without a strength
    DisplayRules rules = DisplayRules::Form;
  };
  const Case cases[] = {
      {"山东曲线", 25, 0.21f, "0.21", true},
      {"山东曲线", 25, 0.19f, "0.19", false},
      {"山东曲线", 30, 0.14f, "0.14", false},
      {"山东曲线", 30, 0.16f, "0.16", true},
      {"山东高强度曲线", 50, 0.13f, "0.13", true},
      {"青岛曲线", 60, 0.11f, "0.11", false},
      {"青岛高强度曲线", 70, 0.11f, "0.11", true},
      {"青岛高强度曲线", 85, 0.5f, "0.50", false},
      {"国家统一新版", 25, 0.5f, "", false},
      {"", 25, 0.5f, "", false},
      // The earlier view shows its own computation's coefficient.
      {"山东曲线", 25, 0.21f, "0.21", true, false, DisplayRules::Earlier},
      // Figures that are "--" give none to divide, nor a warning.
      {"山东曲线", 25, 0.21f, "--", false, true},
      {"青岛高强度曲线", 70, 0.11f, "--", false, true, DisplayRules::Earlier},
      {"国家统一新版", 25, 0.5f, "", false, true},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    // Ten areas within the curves' ranges: a deviation and a mean to divide.
    SetMember(c.curve, "00", std::vector<float>(10, 60));
    MemberResult[0].fMean = c.mean;
    MemberResult[0].bNoStrength[0] = c.lacking;
    (c.rules == DisplayRules::Earlier ? EarlierMemberCV : MemberCV)[0] = c.cv;
    const CvDisplay cv = CvDisplayOf(0, c.rules);
    SCOPED_TRACE(std::string(c.curve) + " " + std::to_string(c.mean) + (c.lacking ? " lacking" : ""));
    EXPECT_EQ(cv.text, c.text);
    EXPECT_EQ(cv.aboveLimit, c.above);
  }
}

TEST_F(StatisticsTextsTest, MembersComputedWithoutStrengthsShowNoCoefficientInEitherView) {
  // Shandong curves with a pumped code their curve has no formula for.
  calctest::SetMember(0, "山东曲线", 10, 35);
  MemberRaw[0].strPumped = "02";
  calctest::SetMember(1, "山东高强度曲线", 10, 45);
  MemberRaw[1].strPumped = "01";
  calctest::SetMember(2, "山东曲线", 10, 35);
  const StatisticsTexts dashes{"--", "--", "--", "--"};
  ComputeAllMembers();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(StatisticsTextsOf(i), dashes) << i;
    EXPECT_EQ(CvDisplayOf(i).text, "--") << i;
  }
  EXPECT_EQ(CvDisplayOf(2).text, "0.00");  // ten equal strengths
  RecomputeAllMembers();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CvDisplayOf(i, DisplayRules::Earlier).text, "--") << i;
  EXPECT_EQ(CvDisplayOf(2, DisplayRules::Earlier).text, "0.00");
}

TEST_F(StatisticsTextsTest, WaterTransportAreaOfTenOrLessAtAListedDepthLiesBelowTheCurve) {
  // Area 0 of 9.4 MPa before its depth factor, the others 32.4.
  calctest::SetMember(0, "水运工程2.207J", 10, 35, "1.0");
  for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[j] = "19";
  for (const char* depth : {"0.5", "1.0", "6.0"}) {
    MemberRaw[0].strCarbonation[0] = depth;
    ComputeAllMembers();
    SCOPED_TRACE(depth);
    EXPECT_EQ(AreaRowTexts(0, 0)[21], "<10");
    const StatisticsTexts texts = StatisticsTextsOf(0);
    EXPECT_EQ(texts.min, "<10");
    EXPECT_EQ(texts.estimated, "<10");
  }
  EXPECT_TRUE(host.messages().empty());
}

// ---- Grids ----

class GridRowsTest : public CalcTest {};

TEST_F(GridRowsTest, MemberRowShowsNumberNameAreasGradeAndAge) {
  calctest::SetMember(0, "国家统一新版", 3, 35);
  calctest::SetMember(1, "国家统一新版", 12, 35);
  MemberRaw[1].strName = "梁-2";
  MemberInfo[1].strDesignGrade = "C30";
  ProjectInfo[kProjectInfoCount - 1] = "28天";
  const auto row = MemberRowTexts(1);
  const std::array<std::string, 5> expected = {"2", "梁-2", "12", "C30", "28天"};
  EXPECT_EQ(row, expected);
}

TEST_F(GridRowsTest, AreaRowShowsReadingsCorrectionsAndStrengths) {
  calctest::SetMember(0, "国家统一新版", 2, 35, "1.5");
  MemberRaw[0].strReadings[16 + 3] = "41";
  MemberResult[0].fMeanRebound[1] = 35.25f;
  MemberResult[0].fAngleCorrection[1] = -2.34f;
  MemberResult[0].fSurfaceCorrection[1] = 1.06f;
  MemberResult[0].fStrengthBeforeCore[1] = 31.26f;
  MemberResult[0].fStrength[1] = 33.34f;
  CoreColumnTexts[1] = "1.07";
  const auto row = AreaRowTexts(0, 1);
  EXPECT_EQ(row[0], "测区2");
  EXPECT_EQ(row[1], "35");
  EXPECT_EQ(row[4], "41");
  EXPECT_EQ(row[16], "35");
  EXPECT_EQ(row[17], "1.5");
  EXPECT_EQ(row[18], "35.2");  // an exact tie prints to the even digit
  EXPECT_EQ(row[19], "-2.3");
  EXPECT_EQ(row[20], "1.1");
  EXPECT_EQ(row[21], "31.3");
  EXPECT_EQ(row[22], "0.0");
  // No core correction: the corrected column repeats the converted strength.
  EXPECT_EQ(row[23], "31.3");
  EXPECT_EQ(row[24], "1.07");
  EXPECT_EQ(AreaRowTexts(0, 0)[24], "");
}

// Both views' area tables: a correction not given reads "--", not a zero
// correction; the mean rebound stays.
TEST_F(GridRowsTest, CorrectionColumnsShowNoFigureWhereNoneWasGiven) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  calctest::PutMissingCorrectionMembers();
  for (int i = 0; i < calctest::kMissingCorrectionMemberCount; ++i) {
    const calctest::MissingCorrectionMember& m = calctest::kMissingCorrectionMembers[i];
    for (const DisplayRules rules : {DisplayRules::Form, DisplayRules::Earlier}) {
      SCOPED_TRACE(std::string(m.what) + (rules == DisplayRules::Form ? " (form)" : " (earlier view)"));
      const auto row = AreaRowTexts(i, 9, rules);
      EXPECT_EQ(row[18], "40.0");
      EXPECT_EQ(row[19], m.angleCorrection);
      EXPECT_EQ(row[20], m.surfaceCorrection);
    }
  }
}

TEST_F(GridRowsTest, StrengthColumnsByCurveCoreCorrectionAndLimits) {
  struct Case {
    const char* curve;
    const char* pumped;
    float beforeCore;
    float strength;
    float coreAmount;
    const char* converted;  // column 21
    const char* corrected;  // column 23
  };
  const Case cases[] = {
      {"四川高强度", "00", 61.04f, 63.04f, 2.0f, "61.0", "63.0"},
      {"四川高强度", "00", 61.04f, 63.04f, 0.0f, "61.0", "61.0"},
      {"四川高强度", "00", 48, 49.9f, 2.0f, "<50", "<50"},
      // The converted column shows the strength after core correction.
      {"专业曲线", "00", 20, 22.2f, 0.0f, "22.2", "20.0"},
      {"专业曲线", "00", 0, 150.26f, 0.0f, ">60", ">60"},
      {"专业曲线", "00", 0, 0, 0.0f, "<10", "<10"},
      {"贵州曲线", "01", 20, 22.2f, 0.0f, "22.2", "20.0"},
      {"贵州曲线", "00", 20, 50.1f, 0.0f, ">50", ">50"},
      {"贵州曲线", "01", 20, 50.1f, 0.0f, "50.1", "20.0"},
      {"安徽高强度", "00", 60.2f, 60.2f, 0.0f, "60.2", "60.2"},
      {"安徽高强度", "00", 60.1f, 60.1f, 0.0f, "<60.2", "<60.2"},
      // The grid's own limits for the national high-strength curves.
      {"国家高强度4.5J", "00", 20.5f, 20.5f, 0.0f, "<20.6", "<20.6"},
      {"国家高强度4.5J", "00", 108.9f, 108.9f, 0.0f, ">108.8", ">108.8"},
      {"国家高强度5.5J", "00", 80, 80, 0.0f, ">79.9", ">79.9"},
      {"方程模板", "00", 9, 9, 0.0f, "<10", "<10"},
      {"北京曲线", "00", 14, 14, 0.0f, "<15", "<15"},
      // No limits and no marks: the columns stay empty.
      {"宁夏泵送", "01", 30, 30, 0.0f, "", ""},
      {" ", "00", 30, 30, 0.0f, "", ""},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    calctest::SetMember(0, c.curve, 1, 35);
    MemberRaw[0].strPumped = c.pumped;
    MemberResult[0].fStrengthBeforeCore[0] = c.beforeCore;
    MemberResult[0].fStrength[0] = c.strength;
    MemberResult[0].fCoreAmount = c.coreAmount;
    const auto row = AreaRowTexts(0, 0);
    SCOPED_TRACE(std::string(c.curve) + " " + c.pumped);
    EXPECT_EQ(row[21], c.converted);
    EXPECT_EQ(row[23], c.corrected);
  }
}

TEST_F(GridRowsTest, AnAreaWithoutAStrengthShowsDashesInBothViews) {
  calctest::SetMember(0, "国家统一新版", 3, 35);
  for (int k = 0; k < 3; ++k) MemberResult[0].fStrength[k] = MemberResult[0].fStrengthBeforeCore[k] = 31.0f;
  MemberResult[0].bNoStrength[1] = true;
  MemberResult[0].fStrength[1] = MemberResult[0].fStrengthBeforeCore[1] = 0.0f;
  struct Case {
    int area;
    DisplayRules rules;
    const char* strength;  // columns 21 and 23
  };
  const Case cases[] = {
      {1, DisplayRules::Form, "--"},
      {0, DisplayRules::Form, "31.0"},
      // The earlier view judges only the areas with a strength by its own limits.
      {1, DisplayRules::Earlier, "--"},
      {0, DisplayRules::Earlier, "31.0"},
  };
  for (const Case& c : cases) {
    const auto row = AreaRowTexts(0, c.area, c.rules);
    SCOPED_TRACE(std::to_string(c.area) + (c.rules == DisplayRules::Form ? " form" : " earlier"));
    EXPECT_EQ(row[21], c.strength);
    EXPECT_EQ(row[23], c.strength);
  }
}

}  // namespace
