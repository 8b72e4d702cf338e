#include "calc/ShownStrengths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "MissingCorrectionMembers.h"
#include "datafiles/NumberText.h"
#include "tables/TableLoaders.h"

namespace {

using calctest::CalcTest;

// Member 0 with the strengths given, on `curve`; the statistics as the
// computation leaves them, stand-ins included.
struct Member {
  const char* curve;
  const char* pumped;
  std::vector<float> strengths;
  float min, mean, stdDev, estimated;
};

void Put(const Member& m) {
  MemberCount() = 1;
  MemberInfo[0].strCurve = m.curve;
  MemberRaw[0].strPumped = m.pumped;
  MemberRaw[0].nAreaCount = static_cast<int>(m.strengths.size());
  float max = m.strengths.empty() ? 0.0f : m.strengths[0];
  for (std::size_t k = 0; k < m.strengths.size(); ++k) {
    MemberResult[0].fStrength[k] = m.strengths[k];
    max = std::max(max, m.strengths[k]);
  }
  MemberResult[0].fMin = m.min;
  MemberResult[0].fMax = max;
  MemberResult[0].fMean = m.mean;
  MemberResult[0].fStdDev = m.stdDev;
  MemberResult[0].fEstimated = m.estimated;
}

class ShownStrengthsTest : public CalcTest {};

}  // namespace

TEST_F(ShownStrengthsTest, StatisticsShowTheCurvesMarksNeverAStandIn) {
  struct Case {
    const char* what;
    Member member;
    StatisticsTexts shown;
  };
  const std::vector<float> inRange = {30.2f, 31.5f, 29.8f, 33.0f, 35.1f, 28.4f, 30.0f, 32.2f, 31.1f, 34.6f};
  const std::vector<float> twoAbove = {48.1f, 52.3f, 100.0f, 55.0f, 100.0f, 50.2f, 49.9f, 51.7f, 53.3f, 54.4f};
  const std::vector<float> aboveThenBelow = {100.0f, 0.0f, 30.1f};
  const Case cases[] = {
      {"inside the range", {"国家统一新版", "00", inRange, 28.4f, 31.59f, 2.05f, 28.2f}, {"28.4", "31.6", "2.05", "28.2"}},
      // The least strength was measured: it shows, as minimum and as estimate.
      {"two areas above", {"国家统一新版", "00", twoAbove, 48.1f, 61.49f, 0.0f, 100.0f}, {"48.1", ">60", "--", "48.1"}},
      {"every area above", {"国家统一新版", "00", {100.0f, 100.0f, 100.0f}, 100.0f, 100.0f, 0.0f, 100.0f},
       {">60", ">60", "--", ">60"}},
      {"an area above, then one below", {"", "00", aboveThenBelow, 0.0f, 43.4f, 0.0f, 0.0f}, {"<10", ">60", "--", "<10"}},
      {"an area below", {"国家统一新版", "00", {12.5f, 0.0f, 14.2f}, 0.0f, 8.9f, 0.0f, 0.0f}, {"<10", "<10", "--", "<10"}},
      // Curves that never mark the mean below the range keep its number.
      {"甘肃 below", {"甘肃庆阳预拌混凝土曲线", "00", {0.0f, 25.3f, 27.0f}, 0.0f, 17.4f, 0.0f, 0.0f},
       {"<20", "17.4", "--", "<20"}},
      {"上海 above its own limit", {"上海结构混凝土曲线", "00", {45.0f, 75.3f, 50.2f}, 45.0f, 56.8f, 0.0f, 45.0f},
       {"45.0", ">70", "--", "45.0"}},
      {"上海 at its limit", {"上海结构混凝土曲线", "00", {45.0f, 70.0f, 50.2f}, 45.0f, 55.1f, 0.0f, 45.0f},
       {"45.0", "55.1", "--", "45.0"}},
      {"贵州 not pumped above", {"贵州曲线", "00", {40.2f, 100.0f, 44.0f}, 40.2f, 61.4f, 0.0f, 40.2f},
       {"40.2", ">50", "--", ">50"}},
      {"贵州 not pumped, every area above", {"贵州曲线", "00", {100.0f, 100.0f}, 100.0f, 100.0f, 0.0f, 100.0f},
       {">50", ">50", "--", ">50"}},
      {"贵州 pumped below keeps the mean", {"贵州曲线", "01", {0.0f, 30.0f}, 0.0f, 15.0f, 0.0f, 0.0f},
       {"<10", "15.0", "--", "<10"}},
      // 5.5J's curve ends at 79.9: above it a strength is only known to exceed it.
      {"5.5J above its range", {"国家高强度5.5J", "00", {85.0f, 70.1f, 72.0f, 75.2f, 71.3f, 70.0f, 74.4f, 73.3f, 72.8f, 71.9f},
        70.0f, 73.6f, 0.0f, 100.0f}, {"70.0", ">79.9", "--", "70.0"}},
      {"5.5J inside it", {"国家高强度5.5J", "00", {79.8f, 70.1f, 72.0f, 75.2f, 71.3f, 70.0f, 74.4f, 73.3f, 72.8f, 71.9f},
        70.0f, 73.1f, 2.86f, 68.4f}, {"70.0", "73.1", "2.86", "68.4"}},
      // The user's own curves are judged by the national limits, the bounds
      // their deviation is computed within.
      {"专业曲线 above its table", {"专业曲线", "00", {100.0f, 20.0f}, 20.0f, 60.0f, 0.0f, 20.0f},
       {"20.0", ">60", "--", "20.0"}},
      {"专业曲线 with an empty table", {"专业曲线", "00", {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
       {"<10", "<10", "--", "<10"}},
      {"方程模板 above 60", {"方程模板", "00", {59.6f, 63.2f, 77.0f}, 59.6f, 66.6f, 0.0f, 66.6f},
       {"59.6", ">60", "--", "59.6"}},
      {"方程模板 below 10", {"方程模板", "00", {12.5f, 9.4f, 15.3f}, 9.4f, 12.4f, 0.0f, 12.4f},
       {"<10", "<10", "--", "<10"}},
      {"方程模板 inside", {"方程模板", "00", inRange, 28.4f, 31.59f, 2.05f, 28.2f}, {"28.4", "31.6", "2.05", "28.2"}},
      // A minimum below the limits decides the estimate before an area above them.
      {"贵州 not pumped, above first and below later", {"贵州曲线", "00", {100.0f, 30.2f, 0.0f}, 0.0f, 43.4f, 0.0f, 0.0f},
       {"<10", "<10", "--", "<10"}},
      // No area got a strength: the mean of none is marked as well.
      {"甘肃 all zero", {"甘肃庆阳预拌混凝土曲线", "00", {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
       {"<20", "<20", "--", "<20"}},
      {"四川 all zero", {"四川高强度", "00", {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f}, {"<50", "<50", "--", "<50"}},
      {"上海 all zero", {"上海结构混凝土曲线", "00", {0.0f}, 0.0f, 0.0f, 0.0f, 0.0f}, {"<10", "<10", "--", "<10"}},
      {"贵州 pumped all zero", {"贵州曲线", "01", {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f}, {"<10", "<10", "--", "<10"}},
      {"a curve without statistics", {"宁夏泵送", "00", {100.0f}, 100.0f, 100.0f, 0.0f, 100.0f}, {}},
      {"no test area", {"国家统一新版", "00", {}, 0.0f, 0.0f, 0.0f, 0.0f}, {}},
  };
  for (const Case& c : cases) {
    Put(c.member);
    EXPECT_EQ(StatisticsTextsOf(0), c.shown) << c.what;
  }
}

TEST_F(ShownStrengthsTest, NoFigureShowsWhereTheComputationGaveNone) {
  struct Case {
    const char* what;
    Member member;
    std::vector<int> withoutStrength;  // areas the curve gave no strength (0 in the record)
    StatisticsTexts shown;
    const char* area;  // the first area without a strength, else area 0
    const char* maximum;
  };
  const std::vector<float> nine = {23.3f, 41.2f, 55.1f, 30.6f, 38.4f, 44.9f, 27.5f, 50.3f, 36.8f};
  const std::vector<float> beijing = {33.8f, 40.1f, 56.8f, 45.5f, 38.2f, 49.9f, 52.4f, 36.0f, 43.7f};
  const std::vector<float> ten = {30.2f, 31.5f, 29.8f, 33.0f, 35.1f, 28.4f, 30.0f, 32.2f, 31.1f, 34.6f};
  std::vector<float> tenWithANought = ten;
  tenWithANought[3] = 0.0f;
  const Case cases[] = {
      // Fewer than ten areas: the estimate is the minimum and no deviation is formed.
      {"nine national areas", {"国家统一新版", "00", nine, 23.3f, 38.68f, 0.0f, 23.3f}, {},
       {"23.3", "38.7", "--", "23.3"}, "23.3", "55.1"},
      {"北京曲线 pumped, nine areas", {"北京曲线", "01", beijing, 33.8f, 44.04f, 0.0f, 33.8f}, {},
       {"33.8", "44.0", "--", "33.8"}, "33.8", "56.8"},
      {"one national area", {"国家统一新版", "00", {31.0f}, 31.0f, 31.0f, 0.0f, 31.0f}, {},
       {"31.0", "31.0", "--", "31.0"}, "31.0", "31.0"},
      {"ten areas, all with strengths", {"国家统一新版", "00", ten, 28.4f, 31.59f, 2.05f, 28.2f}, {},
       {"28.4", "31.6", "2.05", "28.2"}, "30.2", "35.1"},
      // 5.5J's curve ends at 79.9; the estimate's stand-in never shows.
      {"5.5J, every area above", {"国家高强度5.5J", "00", std::vector<float>(10, 120.0f), 120.0f, 120.0f, 0.0f, 100.0f},
       {}, {">79.9", ">79.9", "--", ">79.9"}, ">79.9", ">79.9"},
      // An area without a strength leaves no statistic to show.
      {"an area without a strength", {"国家统一新版", "00", tenWithANought, 0.0f, 28.2f, 0.0f, 0.0f}, {3},
       {"--", "--", "--", "--"}, "--", "--"},
      {"every area without a strength", {"北京曲线", "00", std::vector<float>(10, 0.0f), 0.0f, 0.0f, 0.0f, 0.0f},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {"--", "--", "--", "--"}, "--", "--"},
      {"上海, every area without one", {"上海结构混凝土曲线", "00", {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 1},
       {"--", "--", "--", "--"}, "--", "--"},
      // Where the form shows nothing, nothing is shown anywhere.
      {"宁夏泵送", {"宁夏泵送", "01", ten, 28.4f, 31.59f, 2.05f, 28.2f}, {2}, {"", "", "", ""}, "", ""},
      {"no test areas", {"国家统一新版", "00", {}, 0.0f, 0.0f, 0.0f, 0.0f}, {}, {"", "", "", ""}, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllRecords();
    Put(c.member);
    for (const int k : c.withoutStrength) MemberResult[0].bNoStrength[k] = true;
    EXPECT_EQ(StatisticsTextsOf(0), c.shown);
    const ShownStatistics shown = ShownStatisticsOf(0);
    EXPECT_EQ(shown.shown, !c.shown.min.empty());
    EXPECT_EQ(TwoDecimalShown(shown.stdDev), c.shown.stdDev);
    if (c.area) {
      const int k = c.withoutStrength.empty() ? 0 : c.withoutStrength[0];
      EXPECT_EQ(OneDecimalShown(ShownAreaStrength(0, k)), c.area);
    }
    EXPECT_EQ(OneDecimalShown(ShownMaximum(0)), c.maximum);
  }
}

TEST_F(ShownStrengthsTest, AReportPrintsTheFormsValueInItsOwnDecimals) {
  Put({"国家统一新版", "00", {48.1f, 100.0f}, 48.1f, 74.05f, 0.0f, 48.1f});
  const ShownStatistics shown = ShownStatisticsOf(0);
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(TwoDecimalShown(shown.min), "48.10");
  EXPECT_EQ(TwoDecimalShown(shown.mean), ">60");
  EXPECT_EQ(TwoDecimalShown(shown.stdDev), "--");
  EXPECT_EQ(TwoDecimalShown(shown.estimated), "48.10");

  // A member the form shows nothing for prints nothing either.
  Put({"宁夏泵送", "00", {31.0f}, 31.0f, 31.0f, 0.0f, 31.0f});
  EXPECT_FALSE(ShownStatisticsOf(0).shown);
  EXPECT_EQ(OneDecimalShown(ShownStatisticsOf(0).estimated), "");
}

TEST_F(ShownStrengthsTest, AreaStrengthsAndTheMaximumCarryTheGridsMarks) {
  struct Case {
    const char* curve;
    const char* pumped;
    float strength;
    const char* shown;
  };
  const Case cases[] = {
      {"国家统一新版", "00", 100.0f, ">60"},
      {"国家统一新版", "00", 102.0001f, ">60"},  // a stand-in with the core amount added
      {"国家统一新版", "00", 0.0f, "<10"},
      {"国家统一新版", "00", 60.0f, "60.0"},
      {"", "00", 9.9f, "<10"},
      {"上海结构混凝土曲线", "00", 70.1f, ">70"},
      {"甘肃庆阳预拌混凝土曲线", "00", 19.9f, "<20"},
      {"国家高强度5.5J", "00", 80.0f, ">79.9"},
      {"国家高强度4.5J", "00", 20.5f, "<20.6"},
      {"贵州曲线", "00", 50.1f, ">50"},
      {"贵州曲线", "01", 50.1f, "50.1"},
      {"专业曲线", "00", 100.0f, ">60"},
      {"专业曲线", "00", 9.9f, "<10"},
      {"方程模板", "00", 60.1f, ">60"},
      {"宁夏泵送", "00", 100.0f, ""},  // the grid shows nothing, nor does any other view
  };
  for (const Case& c : cases) {
    Put({c.curve, c.pumped, {30.0f, c.strength}, 30.0f, 30.0f, 0.0f, 30.0f});
    EXPECT_EQ(OneDecimalShown(ShownAreaStrength(0, 1)), c.shown) << c.curve << " " << c.strength;
    const bool largest = c.strength > 30.0f;
    if (largest) {
      EXPECT_EQ(OneDecimalShown(ShownMaximum(0)), c.shown) << c.curve << " " << c.strength;
    }
  }
}

TEST_F(ShownStrengthsTest, TheEarlierViewKeepsItsOwnRulesForTheUsersCurves) {
  // No limits in its grid for "专业曲线", the template's national ones, and
  // both curves' statistics plain.
  const RangeLimits* custom = GridLimitsOf("专业曲线", "00", DisplayRules::Earlier);
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(RangeMarkOf(100.0f, *custom), nullptr);
  EXPECT_EQ(RangeMarkOf(0.0f, *custom), nullptr);
  const RangeLimits* equation = GridLimitsOf("方程模板", "00", DisplayRules::Earlier);
  ASSERT_NE(equation, nullptr);
  EXPECT_STREQ(RangeMarkOf(60.1f, *equation), ">60");
  for (const char* curve : {"专业曲线", "方程模板"}) {
    Put({curve, "00", {100.0f, 20.0f}, 20.0f, 60.0f, 0.0f, 20.0f});
    EXPECT_EQ(EarlierStatisticsTextsOf(0), (StatisticsTexts{"20.0", "60.0", "--", "20.0"})) << curve;
  }
  // Its limits judge a measured strength below them.
  Put({"国家统一新版", "00", {30.0f, 0.0f, 35.0f}, 0.0f, 21.7f, 0.0f, 0.0f});
  EXPECT_EQ(EarlierStatisticsTextsOf(0), (StatisticsTexts{"<10", "21.7", "--", "<10"}));
  // The 0 of an area without a strength is no strength to judge: "--", as
  // on the form.
  MemberResult[0].bNoStrength[1] = true;
  EXPECT_EQ(EarlierStatisticsTextsOf(0), (StatisticsTexts{"--", "--", "--", "--"}));
}

TEST_F(ShownStrengthsTest, TheEarlierViewShowsADeviationOnlyWhereItsComputationFormedOne) {
  // Its coefficient follows: a figure only beside a deviation and a mean it
  // shows as numbers.
  std::vector<float> ten(10);
  for (int k = 0; k < 10; ++k) ten[k] = 30.0f + static_cast<float>(k % 5);
  std::vector<float> nine(ten.begin(), ten.end() - 1);
  std::vector<float> aboveRange(ten);
  aboveRange[3] = 100.0f;
  std::vector<float> belowRange(10, 12.0f);
  belowRange[6] = 0.0f;
  struct Case {
    const char* what;
    Member member;
    StatisticsTexts shown;
    const char* cv;
  };
  const Case cases[] = {
      {"ten areas within the range", {"山东曲线", "00", ten, 30.0f, 32.0f, 1.49f, 29.6f}, {"30.0", "32.0", "1.49", "29.6"},
       "0.05"},
      {"nine areas", {"山东曲线", "00", nine, 30.0f, 33.1f, 0.0f, 30.0f}, {"30.0", "33.1", "--", "30.0"}, "--"},
      {"an area above the range", {"山东曲线", "00", aboveRange, 30.0f, 38.8f, 0.0f, 100.0f},
       {"30.0", "38.8", "--", ">60"}, "--"},
      {"the mean above the range", {"山东曲线", "00", std::vector<float>(10, 100.0f), 100.0f, 100.0f, 0.0f, 100.0f},
       {">60", ">60", "--", ">60"}, "--"},
      {"an area below the range", {"山东曲线", "00", belowRange, 0.0f, 10.9f, 0.0f, 0.0f}, {"<10", "10.9", "--", "<10"},
       "--"},
      {"nine areas on a curve without a coefficient", {"国家统一新版", "00", nine, 30.0f, 33.1f, 0.0f, 30.0f},
       {"30.0", "33.1", "--", "30.0"}, ""},
  };
  for (const Case& c : cases) {
    Put(c.member);
    EarlierMemberCV[0] = c.member.mean != 0.0f ? c.member.stdDev / c.member.mean : 0.0f;
    EXPECT_EQ(EarlierStatisticsTextsOf(0), c.shown) << c.what;
    EXPECT_EQ(CvDisplayOf(0, DisplayRules::Earlier).text, c.cv) << c.what;
    EXPECT_FALSE(CvDisplayOf(0, DisplayRules::Earlier).aboveLimit) << c.what;
  }
}

// A correction its table could not give is no zero, nor is any figure formed
// from it; a correction that was given keeps its value. The same in both
// computations.
TEST_F(ShownStrengthsTest, CorrectionsNotGivenShowNoFigure) {
  using calctest::kMissingCorrectionMembers;
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  using Computation = void (*)();
  const Computation computations[] = {[] { ComputeAllMembers(); }, [] { RecomputeAllMembers(); }};
  for (const Computation compute : computations) {
    ResetAllRecords();
    calctest::PutMissingCorrectionMembers();
    compute();
    for (int i = 0; i < calctest::kMissingCorrectionMemberCount; ++i) {
      const calctest::MissingCorrectionMember& m = kMissingCorrectionMembers[i];
      SCOPED_TRACE(m.what);
      for (int k = 0; k < 10; ++k) {
        const ShownCorrections shown = ShownCorrectionsOf(i, k);
        EXPECT_EQ(shown.angle.Text(OneDecimalText), m.angleCorrection) << k;
        EXPECT_EQ(shown.angleCorrected.Text(OneDecimalText), m.angleCorrected) << k;
        EXPECT_EQ(shown.surface.Text(OneDecimalText), m.surfaceCorrection) << k;
        EXPECT_EQ(shown.corrected.Text(OneDecimalText), m.correctedRebound) << k;
      }
    }
  }
}

// The numbers are the records' own, each for its own area, so every view
// formats the same value; the sum is the single-precision one.
TEST_F(ShownStrengthsTest, CorrectionsShownAreTheAreasOwn) {
  MemberCount() = 1;
  MemberRaw[0].nAreaCount = 3;
  for (int k = 0; k < 3; ++k) {
    MemberResult[0].fMeanRebound[k] = 35.15f + k;
    MemberResult[0].fAngleCorrection[k] = -2.35f - k;
    MemberResult[0].fSurfaceCorrection[k] = 0.45f + k;
    MemberResult[0].fCorrectedRebound[k] = 33.25f + k;
  }
  MemberResult[0].bNoStrength[2] = MemberResult[0].bSurfaceNotGiven[2] = true;
  for (int k = 0; k < 3; ++k) {
    const MemberResultRecord& r = MemberResult[0];
    const ShownCorrections shown = ShownCorrectionsOf(0, k);
    EXPECT_EQ(shown.angle, (ShownRebound{r.fAngleCorrection[k]})) << k;
    EXPECT_EQ(shown.angleCorrected, (ShownRebound{r.fMeanRebound[k] + r.fAngleCorrection[k]})) << k;
    if (k < 2) {
      EXPECT_EQ(shown.surface, (ShownRebound{r.fSurfaceCorrection[k]})) << k;
      EXPECT_EQ(shown.corrected, (ShownRebound{r.fCorrectedRebound[k]})) << k;
    }
  }
  EXPECT_STREQ(ShownCorrectionsOf(0, 2).surface.mark, kNoFigureMark);
  EXPECT_STREQ(ShownCorrectionsOf(0, 2).corrected.mark, kNoFigureMark);
  // The caller's format applies to the number alone.
  EXPECT_EQ(ShownCorrectionsOf(0, 1).angleCorrected.Text(TwoDecimalText), "32.80");
  EXPECT_EQ(ShownCorrectionsOf(0, 2).corrected.Text(TwoDecimalText), "--");
}

namespace {

// A member's coefficient of variation beside its statistics, in both views:
// a figure only where its deviation and mean are numbers, and no limit judged
// where it is none. Computed from readings on the shipped tables.
TEST_F(ShownStrengthsTest, CoefficientOfVariationIsAFigureOnlyBesideADeviationAndAMean) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  struct Case {
    const char* what;
    const char* curve;
    std::vector<int> readings;  // one per area, all sixteen of it
    const char* carbonation;
    const char* mean;    // as the form shows it
    const char* stdDev;  // as the form shows it
    const char* cv;
    bool above;
  };
  const Case cases[] = {
      {"山东, ten areas rising to above 60", "山东曲线", {40, 42, 44, 46, 48, 50, 52, 54, 56, 56}, "0.0", ">60", "--",
       "--", false},
      {"山东, nine areas", "山东曲线", {30, 32, 34, 36, 38, 40, 42, 44, 46}, "0.0", "38.7", "--", "--", false},
      {"山东, areas below 10", "山东曲线", std::vector<int>(10, 20), "6.0", "<10", "--", "--", false},
      {"青岛高强度, above 80", "青岛高强度曲线", std::vector<int>(10, 60), "0.0", ">80", "--", "--", false},
      // 11.48 / 38.9 against 0.15.
      {"山东, above its limit", "山东曲线", {30, 32, 34, 36, 38, 40, 42, 44, 46, 48}, "1.0", "38.9", "11.48", "0.30",
       true},
      {"山东, within", "山东曲线", {34, 34, 35, 35, 36, 36, 37, 37, 38, 38}, "1.0", "32.8", "2.76", "0.08", false},
      {"青岛, within", "青岛曲线", {34, 34, 35, 35, 36, 36, 37, 37, 38, 38}, "1.0", "35.4", "3.13", "0.09", false},
      {"山东高强度, within", "山东高强度曲线", {44, 44, 45, 45, 46, 46, 47, 47, 48, 48}, "1.0", "72.3", "1.82", "0.03",
       false},
      // A curve that keeps no coefficient.
      {"国家统一新版", "国家统一新版", {30, 32, 34, 36, 38, 40, 42, 44, 46, 48}, "1.0", "37.2", "11.40", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllRecords();
    calctest::SetMember(0, c.curve, static_cast<int>(c.readings.size()), 30, c.carbonation);
    for (std::size_t k = 0; k < c.readings.size(); ++k)
      for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 * k + j] = std::to_string(c.readings[k]);
    ComputeAllMembers();
    RecomputeAllMembers();
    const StatisticsTexts statistics = StatisticsTextsOf(0);
    EXPECT_EQ(statistics.mean, c.mean);
    EXPECT_EQ(statistics.stdDev, c.stdDev);
    for (const DisplayRules rules : {DisplayRules::Form, DisplayRules::Earlier}) {
      const CvDisplay cv = CvDisplayOf(0, rules);
      EXPECT_EQ(cv.text, c.cv) << (rules == DisplayRules::Form ? "form" : "earlier view");
      EXPECT_EQ(cv.aboveLimit, c.above) << (rules == DisplayRules::Form ? "form" : "earlier view");
    }
  }
}

// The one rule, whatever the coefficient: a stand-in's quotient above any
// limit is still no figure, and the limit goes by the mean given.
TEST_F(ShownStrengthsTest, CoefficientRuleJudgesOnlyAFigure) {
  const ShownValue number{30.0};
  const ShownValue noFigure{30.0, kNoFigureMark};
  struct Case {
    ShownStatistics shown;
    double cv;
    double mean;
    const char* text;
    bool above;
  };
  const Case cases[] = {
      {{true, number, number, number, number}, 0.201, 25.0, "0.20", true},
      {{true, number, number, number, number}, 0.201, 25.1, "0.20", true},
      {{true, number, number, number, number}, 0.149, 45.0, "0.15", false},
      {{true, number, number, number, number}, 0.121, 60.0, "0.12", true},
      {{true, number, number, number, number}, 0.101, 80.0, "0.10", true},
      {{true, number, number, number, number}, 0.9, 80.1, "0.90", false},  // no limit above 80
      {{true, number, number, noFigure, number}, 0.9, 30.0, "--", false},
      {{true, number, {30.0, ">60"}, number, number}, 0.9, 30.0, "--", false},
      {{true, number, {30.0, "<10"}, number, number}, 0.9, 30.0, "--", false},
      // Nothing shown of the member: nothing of its coefficient either.
      {{false, {0, ""}, {0, ""}, {0, ""}, {0, ""}}, 0.9, 30.0, "", false},
  };
  for (const Case& c : cases) {
    const CvDisplay cv = CvDisplayOf(c.shown, c.cv, c.mean);
    EXPECT_EQ(cv.text, c.text) << c.cv << " " << c.mean;
    EXPECT_EQ(cv.aboveLimit, c.above) << c.cv << " " << c.mean;
  }
}

}  // namespace
