#include "calc/BatchStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "app/AppState.h"
#include "app/Messages.h"
#include "calc/Curves.h"
#include "calc/MemberStatistics.h"
#include "calc/Rounding.h"
#include "calc/ShownStrengths.h"
#include "calc/StrengthCurves.h"
#include "calc/Variant.h"
#include "datafiles/DataFileFlows.h"
#include "platform/ProgramDirectory.h"
#include "tables/TableLoaders.h"

// Failures read as the four texts.
static void PrintTo(const StatisticsTexts& texts, std::ostream* os) {
  *os << '{' << texts.min << ", " << texts.mean << ", " << texts.stdDev << ", " << texts.estimated << '}';
}

namespace {

class BatchStatisticsTest : public calctest::CalcTest {
 protected:
  // Member i with these test-area strengths and the statistics a computation
  // leaves for them.
  static void SetStrengths(int i, const std::vector<float>& strengths) {
    MemberRaw[i].nAreaCount = static_cast<int>(strengths.size());
    MemberResultRecord& r = MemberResult[i];
    float sum = 0;
    for (size_t k = 0; k < strengths.size(); ++k) {
      r.fStrength[k] = strengths[k];
      sum += strengths[k];
    }
    if (!strengths.empty()) {
      r.fMin = *std::min_element(strengths.begin(), strengths.end());
      r.fMax = *std::max_element(strengths.begin(), strengths.end());
      r.fMean = sum / static_cast<float>(strengths.size());
    }
    MemberCount() = std::max(MemberCount(), i + 1);
  }
  // Two members of five areas: five at a, five at b.
  static void SetTwoMembers(const char* curve, float a, float b) {
    MemberInfo[0].strCurve = MemberInfo[1].strCurve = curve;
    SetStrengths(0, std::vector<float>(5, a));
    SetStrengths(1, std::vector<float>(5, b));
  }
  // As the form's edits read them: minimum, mean, deviation, estimate.
  static StatisticsTexts BatchTexts(const BatchResult& r) {
    return {r.minimum.value_or("?"), r.mean.value_or("?"), r.stdDev.value_or("?"), r.estimate.value_or("?")};
  }
  static bool Reported(const BatchResult& result, const BilingualMessage& message) {
    return std::find(result.reports.begin(), result.reports.end(), &message) != result.reports.end();
  }
};

TEST_F(BatchStatisticsTest, TenTestAreasMakeABatchAndNineDoNot) {
  SetTwoMembers("国家统一新版", 20.0f, 30.0f);
  EXPECT_EQ(CalculateBatch({}).refusal, &msg::kBatchSelectMembers);
  // A row whose member no longer exists is not part of the batch.
  EXPECT_EQ(CalculateBatch({7}).refusal, &msg::kBatchSelectMembers);
  BatchResult ten = CalculateBatch({0, 1, 7});
  EXPECT_EQ(ten.refusal, nullptr);
  EXPECT_EQ(ten.areaCount, "10");
  SetStrengths(1, std::vector<float>(4, 30.0f));
  BatchResult nine = CalculateBatch({0, 1});
  EXPECT_EQ(nine.refusal, &msg::kBatchAreasTooFew);
  EXPECT_FALSE(nine.areaCount.has_value());
  // A damaged area count is taken as at most sixteen.
  MemberRaw[1].nAreaCount = 1000;
  EXPECT_EQ(CalculateBatch({0, 1}).areaCount, "21");
}

TEST_F(BatchStatisticsTest, TheMeanAndDeviationOfEveryTestAreaOfTheBatch) {
  // Five areas at 20.0, four at 30.0 and one at 30.4: the areas' mean is
  // 25.04, their squares 6524.16; m = 25.04 gives s² = 254.144 / 9.
  struct Case {
    const char* curve;
    StatisticsTexts shown;
  } cases[] = {
      {"国家统一新版", {"20.0", "25.0", "5.31", "16.3"}},
      // About the unrounded mean.
      {"水运工程2.207J", {"20.0", "25.0", "5.31", "16.3"}},
      // The user's own curves within the member computation's bounds 10 … 60.
      {"方程模板", {"20.0", "25.0", "5.31", "16.3"}},
      {"专业曲线", {"20.0", "25.0", "5.31", "16.3"}},
      // Curves the form shows nothing of: neither does the batch.
      {"宁夏泵送", {"", "", "", ""}},
      {" ", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SetTwoMembers(c.curve, 20.0f, 30.0f);
    MemberResult[1].fStrength[4] = 30.4f;
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.areaCount, "10");
    EXPECT_EQ(BatchTexts(r), c.shown) << c.curve;
    EXPECT_FALSE(r.cv.has_value());  // only the Shandong and Qingdao curves
    EXPECT_TRUE(r.reports.empty()) << c.curve;
  }
}

// Members as the computation leaves them: statistics from their strengths.
class BatchOfComputedMembersTest : public BatchStatisticsTest {
 protected:
  // Member i with these strengths and the statistics the member computation
  // gives them.
  static void SetComputed(int i, const char* curve, const std::vector<float>& strengths, const char* pumped = "") {
    MemberInfo[i].strCurve = curve;
    MemberRaw[i].strName = "M" + std::to_string(i + 1);
    MemberRaw[i].strPumped = pumped;
    SetStrengths(i, strengths);
    const int n = static_cast<int>(strengths.size());
    MemberResultRecord& r = MemberResult[i];
    ComputeMinMaxMean(r, n);
    ComputeStandardDeviation(r, n, CurveOf(curve));
    ComputeEstimate(r, n, CurveOf(curve), ChainOf(pumped) == Chain::NotPumped, Variant::Current);
    MemberCV[i] = HasCoefficientOfVariation(CurveOf(curve)) ? CoefficientOfVariation(r) : 0;
  }
  // n strengths around `centre`: centre + (k mod 5 − 2)·step, to one decimal.
  static std::vector<float> Around(float centre, int n, float step) {
    std::vector<float> strengths;
    for (int k = 0; k < n; ++k)
      strengths.push_back(OneDecimal(centre + static_cast<float>(k % 5 - 2) * step + 0.0001f));
    return strengths;
  }
};

TEST_F(BatchOfComputedMembersTest, MembersOfDifferentAreaCountsWeighEachArea) {
  // Ten areas near 40 and sixteen near 30, in both orders: the mean of the
  // member means and a deviation about it once gave 标准差 0.00 and an
  // estimate at the mean (35.0) for the first order.
  struct Case {
    float first, second;
    int firstAreas, secondAreas;
    StatisticsTexts shown;  // minimum, mean, deviation, estimate
  } cases[] = {
      {40.0f, 30.0f, 10, 16, {"28.0", "33.8", "5.23", "25.2"}},
      {40.0f, 30.0f, 16, 10, {"28.0", "36.1", "5.09", "27.7"}},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    SetComputed(0, "国家统一新版", Around(c.first, c.firstAreas, 1.0f));
    SetComputed(1, "国家统一新版", Around(c.second, c.secondAreas, 1.0f));
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.areaCount, std::to_string(c.firstAreas + c.secondAreas));
    EXPECT_EQ(BatchTexts(r), c.shown) << c.firstAreas << " " << c.secondAreas;
    EXPECT_TRUE(r.reports.empty());
  }
}

TEST_F(BatchOfComputedMembersTest, ABatchOfOneMemberShowsThatMembersFigures) {
  // Members of ten to sixteen areas with spread strengths, on curves whose
  // members show their figures plainly; the mean and the deviation of every
  // one are those of the form.
  struct Case {
    const char* curve;
    float centre, step;
  } cases[] = {
      {"国家统一新版", 35.0f, 2.37f}, {"国家统一新版", 22.4f, 0.31f}, {"北京曲线", 41.3f, 3.9f},
      {"山东曲线", 28.8f, 1.73f},     {"水运工程2.207J", 31.1f, 2.6f}, {"浙江碎石", 57.5f, 4.4f},
      {"安徽高强度", 74.0f, 3.0f},   {"上海结构混凝土曲线", 48.2f, 1.11f},
  };
  for (const Case& c : cases) {
    for (int n = 10; n <= 16; ++n) {
      ResetAllRecords();
      std::vector<float> strengths = Around(c.centre, n, c.step);
      // Unequal areas, so that no two members are alike.
      for (int k = 0; k < n; k += 3) strengths[k] = OneDecimal(strengths[k] + 0.3f * static_cast<float>(k));
      SetComputed(0, c.curve, strengths);
      SCOPED_TRACE(std::string(c.curve) + " n=" + std::to_string(n));
      const BatchResult r = CalculateBatch({0});
      EXPECT_EQ(BatchTexts(r), StatisticsTextsOf(0));
    }
  }
}

TEST_F(BatchOfComputedMembersTest, ShandongIntervalAndVerdictsFromTheBatchsOwnFigures) {
  // Sixteen areas near 40 and ten near 28: the areas' mean 35.3, their
  // deviation 6.17; the mean of the member means, 34.0, and the deviation
  // about it are gone, and with them the interval and verdicts they gave.
  LimitFactorTable[0] = {26, 1.17887f, 2.36246f};
  GrubbsTable[0] = {26, 2.841f, 3.157f};
  SetComputed(0, "山东曲线", Around(40.0f, 16, 1.5f));
  SetComputed(1, "山东曲线", Around(28.0f, 10, 1.0f));
  const BatchResult r = CalculateBatch({0, 1});
  EXPECT_EQ(BatchTexts(r), (StatisticsTexts{"26.0", "35.3", "6.17", "25.2"}));
  EXPECT_EQ(r.cv, "0.17");
  EXPECT_EQ(r.upperLimit, "28.0");
  EXPECT_EQ(r.lowerLimit, "20.7");
  EXPECT_EQ(r.upperFactor, "1.179");
  EXPECT_EQ(r.lowerFactor, "2.362");
  // cv 0.175 > 0.15; Gn = (43.0 − 35.3) / 6.17 and G1 = (35.3 − 26.0) / 6.17
  // are both below 2.841.
  EXPECT_EQ(r.reports, (std::vector<const BilingualMessage*>{&msg::kBatchCvAboveCeiling, &msg::kBatchMaxNoOutlier,
                                                              &msg::kBatchMinNoOutlier}));
  EXPECT_TRUE(r.abnormalMembers.empty());
}

TEST_F(BatchOfComputedMembersTest, EveryCurveAloneShowsTheFormsTexts) {
  // The limits each curve's statistics are shown by: a member inside them,
  // across the lower, across the upper and on both sides (the first area
  // outside deciding), each of ten to sixteen areas, ticked alone.
  struct Limits {
    const char* curve;
    const char* pumped;
    float lower, upper;
  } curves[] = {
      {"山东曲线", "00", 10, 60},       {"北京曲线", "00", 15, 60},         {"辽宁曲线", "01", 10, 60},
      {"国家统一新版", "01", 10, 60},   {"", "00", 10, 60},                 {"安徽低强度", "00", 10, 60},
      {"安徽高强度", "00", 60, 90},     {"方程模板", "00", 10, 60},         {"专业曲线", "01", 10, 60},
      {"江苏泵送", "01", 10, 60},       {"国家高强度4.5J", "00", 20, 110},  {"国家高强度5.5J", "00", 60.2f, 79.9f},
      {"山东高强度曲线", "01", 60, 80}, {"青岛曲线", "00", 10, 60},         {"青岛高强度曲线", "00", 60, 80},
      {"浙江卵石", "00", 10, 60},       {"浙江碎石", "00", 15, 80},         {"福建卵石", "00", 10, 60},
      {"福建碎石", "00", 10, 60},       {"福建泵送", "01", 10, 60},         {"河北曲线", "01", 10, 60},
      {"甘肃庆阳预拌混凝土曲线", "00", 20, 60}, {"宁夏泵送", "01", 10, 60}, {"贵州曲线", "00", 10, 50},
      {"贵州曲线", "01", 10, 60},       {"河南商品混凝土曲线", "00", 15, 80}, {"四川高强度", "00", 50, 100},
      {"上海结构混凝土曲线", "00", 10, 70}, {"水运工程2.207J", "00", 10, 60}, {"铁路工程曲线", "01", 10, 60},
      {"陕西泵送曲线", "01", 10, 60},   {" ", "00", 10, 60},
  };
  enum Spread { Inside, AcrossLower, AcrossUpper, BothSides };
  int seed = 0;
  for (const Limits& c : curves) {
    for (Spread spread : {Inside, AcrossLower, AcrossUpper, BothSides}) {
      ResetAllRecords();
      const int n = 10 + seed % 7;
      const float width = c.upper - c.lower;
      // Unrounded strengths spread over the limits' middle nine tenths.
      std::vector<float> strengths;
      for (int k = 0; k < n; ++k)
        strengths.push_back(c.lower + width * (0.05f + 0.9f * static_cast<float>((k * 37 + seed * 11) % 23) / 22.0f) +
                            0.0001f);
      if (spread == AcrossLower) strengths[2] = c.lower - 0.7f;
      if (spread == AcrossUpper) strengths[3] = c.upper + 0.6f;
      if (spread == BothSides) {
        strengths[1] = c.upper + 2.3f;
        strengths[4] = c.lower - 1.1f;
      }
      ++seed;
      SetComputed(0, c.curve, strengths, c.pumped);
      SCOPED_TRACE(std::string(c.curve) + " " + c.pumped + " spread " + std::to_string(spread) + " n=" +
                   std::to_string(n));
      const StatisticsTexts form = StatisticsTextsOf(0);
      const BatchResult r = CalculateBatch({0});
      EXPECT_EQ(r.areaCount, std::to_string(n));
      EXPECT_EQ(BatchTexts(r), form);
      if (HasCoefficientOfVariation(CurveOf(c.curve))) {
        const CvDisplay cv = CvDisplayOf(0);
        EXPECT_EQ(r.cv.value_or("?"), cv.text);
        EXPECT_EQ(std::count(r.reports.begin(), r.reports.end(), &msg::kBatchCvAboveCeiling), cv.aboveLimit ? 1 : 0);
      }
      // Each member is what its name says on the form.
      if (form.min.empty()) continue;  // a curve the form shows nothing of
      const bool marked = spread == Inside        ? form.stdDev != "--"
                          : spread == AcrossLower ? form.min[0] == '<'
                          : spread == AcrossUpper ? form.mean[0] == '>'
                                                  : form.stdDev == "--";
      EXPECT_TRUE(marked) << form.min << " " << form.mean << " " << form.stdDev;
    }
  }
}

TEST_F(BatchOfComputedMembersTest, OneMemberIsJudgedByItsOwnMeanSeveralByTheMeanShown) {
  // A batch of one member gives the form's verdict, at a band edge and where
  // its quotient by the mean to one decimal would lie across the limit; a
  // batch of several keeps judging band and quotient by its shown mean.
  struct Case {
    const char* what;
    std::vector<std::vector<float>> members;
    const char* mean;
    const char* cv;
    bool above;
  } cases[] = {
      {"mean 25.04, cv 4.08 / 25.04 = 0.163 above 0.15 (not 0.20 by 25.0)",
       {{20.3f, 20.5f, 21.3f, 21.6f, 23.7f, 26.9f, 27.6f, 28.0f, 28.5f, 32.0f}}, "25.0", "0.16", true},
      {"mean 30.04, cv 4.505 / 30.04 = 0.14997 (by 30.0 it would be 0.15017)",
       {{23.1f, 25.5f, 26.0f, 27.2f, 28.6f, 32.6f, 33.2f, 33.6f, 34.1f, 36.5f}}, "30.0", "0.15", false},
      {"two members, mean 25.04 judged as 25.0: 0.17 within 0.20",
       {{21.0f, 21.0f, 21.0f, 21.0f, 21.0f}, {29.1f, 29.1f, 29.1f, 29.1f, 29.0f}}, "25.0", "0.17", false},
      {"two members, mean 45.04 judged as 45.0: 0.13 within 0.15",
       {{39.5f, 39.5f, 39.5f, 39.5f, 39.5f}, {50.6f, 50.6f, 50.6f, 50.6f, 50.5f}}, "45.0", "0.13", false},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    SCOPED_TRACE(c.what);
    std::vector<int> ticked;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      SetComputed(static_cast<int>(i), "山东曲线", c.members[i]);
      ticked.push_back(static_cast<int>(i));
    }
    if (c.members.size() == 1) {
      EXPECT_EQ(CvDisplayOf(0).text, c.cv);
      EXPECT_EQ(CvDisplayOf(0).aboveLimit, c.above);
    }
    const BatchResult r = CalculateBatch(ticked);
    EXPECT_EQ(r.mean, c.mean);
    EXPECT_EQ(r.cv, c.cv);
    EXPECT_EQ(Reported(r, msg::kBatchCvAboveCeiling), c.above);
  }
}

TEST_F(BatchOfComputedMembersTest, GuizhouGoesByTheFirstTickedMembersPumpedCode) {
  // Areas 20.0 … 29.0: mean 24.5, deviation 3.0277. Pumped ("01") the
  // estimate takes the deviation to one decimal, 24.5 − 1.645·3.0; not
  // pumped to two, 24.5 − 1.645·3.03.
  std::vector<float> twenty;
  for (int k = 0; k < 10; ++k) twenty.push_back(20.0f + static_cast<float>(k));
  SetComputed(0, "贵州曲线", twenty, "01");
  SetComputed(1, "贵州曲线", twenty, "00");
  EXPECT_EQ(StatisticsTextsOf(0), (StatisticsTexts{"20.0", "24.5", "3.03", "19.6"}));
  EXPECT_EQ(StatisticsTextsOf(1), (StatisticsTexts{"20.0", "24.5", "3.03", "19.5"}));
  EXPECT_EQ(BatchTexts(CalculateBatch({0})), StatisticsTextsOf(0));
  EXPECT_EQ(BatchTexts(CalculateBatch({1})), StatisticsTextsOf(1));
  // Twenty areas, deviation 2.947: 24.5 − 1.645·2.9 and 24.5 − 1.645·2.95.
  EXPECT_EQ(CalculateBatch({0, 1}).estimate, "19.7");
  EXPECT_EQ(CalculateBatch({1, 0}).estimate, "19.6");
}

TEST_F(BatchOfComputedMembersTest, AMemberWithoutTestAreasAddsNothing) {
  // Its minimum and maximum are 0 and its slots hold an earlier member's
  // strengths: none of it is an area of the batch.
  SetComputed(0, "国家统一新版", {});
  for (int k = 0; k < 4; ++k) MemberResult[0].fStrength[k] = 5.0f;
  SetComputed(1, "国家统一新版", std::vector<float>(10, 41.0f));
  ASSERT_EQ(StatisticsTextsOf(1), (StatisticsTexts{"41.0", "41.0", "0.00", "41.0"}));
  for (const std::vector<int>& ticked : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
    const BatchResult r = CalculateBatch(ticked);
    EXPECT_EQ(r.areaCount, "10");
    EXPECT_EQ(BatchTexts(r), StatisticsTextsOf(1)) << ticked[0];
  }
}

namespace {

// "%.1f" or "%.2f" of x read back in double.
double ReadBack(const char* format, double x) {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return std::strtod(text, nullptr);
}

// The batch's four texts computed from its areas in double precision by the
// member formulas: each strength to one decimal, the mean of (f + 0.00001),
// m the mean to two decimals, s² = (Σ f² − N·m·m) / (N − 1), the estimate
// m1 − 1.645·s2.
StatisticsTexts DoublePrecisionReference(const std::vector<float>& strengths) {
  double sum = 0, squares = 0;
  for (float strength : strengths) {
    const double f = ReadBack("%.1f", strength);
    sum += f + 0.00001;
    squares += f * f;
  }
  const double n = static_cast<double>(strengths.size());
  const double mean = sum / n;
  const double m = ReadBack("%.2f", mean);
  const double deviation = std::sqrt((squares - n * m * m) / (n - 1));
  const double estimate = ReadBack("%.1f", mean) - 1.645 * ReadBack("%.2f", deviation);
  const auto text = [](const char* format, double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, x);
    return std::string(buffer);
  };
  const float least = *std::min_element(strengths.begin(), strengths.end());
  return {text("%.1f", least), text("%.1f", mean), text("%.2f", deviation), text("%.1f", estimate)};
}

}  // namespace

TEST_F(BatchOfComputedMembersTest, ATightMemberAloneKeepsTheFormsLastDigit) {
  // Sixteen areas at 87.7 and 87.6: a member's deviation is formed in single
  // precision, which here falls short of the areas' 0.05 in double; alone in
  // a batch the member still shows what the form shows.
  std::vector<float> tight;
  for (int k = 0; k < kMaxAreas; ++k) tight.push_back(k % 2 ? 87.6f : 87.7f);
  SetComputed(0, "安徽高强度", tight);
  EXPECT_EQ(DoublePrecisionReference(tight), (StatisticsTexts{"87.6", "87.7", "0.05", "87.6"}));
  EXPECT_EQ(StatisticsTextsOf(0), (StatisticsTexts{"87.6", "87.7", "0.03", "87.7"}));
  EXPECT_EQ(BatchTexts(CalculateBatch({0})), StatisticsTextsOf(0));
}

TEST_F(BatchOfComputedMembersTest, NineHundredNinetyNineMembersOfSixteenAreas) {
  // 15,984 areas, to the last digit of the same formulas in double: tight
  // areas at 87.7 and 87.6, whose deviation a single-precision formula
  // showed as 0.04 and whose mean as 87.6, and strengths spread over 15 … 55.
  struct Case {
    const char* curve;
    float (*strength)(int i, int k);
    StatisticsTexts shown;
  } cases[] = {
      {"安徽高强度", [](int, int k) { return k % 2 ? 87.6f : 87.7f; }, {"87.6", "87.7", "0.05", "87.6"}},
      {"国家统一新版",
       [](int i, int k) { return OneDecimal(15.0f + static_cast<float>((i * 37 + k * 101) % 401) / 10.0f); },
       {"15.0", "35.0", "11.59", "15.9"}},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    std::vector<float> all;
    std::vector<int> members;
    for (int i = 0; i < kMaxMembers; ++i) {
      std::vector<float> strengths;
      for (int k = 0; k < kMaxAreas; ++k) strengths.push_back(c.strength(i, k));
      all.insert(all.end(), strengths.begin(), strengths.end());
      SetComputed(i, c.curve, strengths);
      members.push_back(i);
    }
    const BatchResult r = CalculateBatch(members);
    ASSERT_EQ(r.refusal, nullptr);
    EXPECT_EQ(r.areaCount, "15984");
    EXPECT_EQ(DoublePrecisionReference(all), c.shown) << c.curve;
    EXPECT_EQ(BatchTexts(r), c.shown) << c.curve;
  }
}

TEST_F(BatchStatisticsTest, OutsideItsLimitsABatchShowsTheFormsMarksAndIsNotJudged) {
  GrubbsTable[7] = {10, 2.290f, 2.482f};
  LimitFactorTable[5] = {10, 1.01730f, 2.91096f};
  // Two members of five areas at a and b, marked by the limits the form
  // shows the curve's statistics by, the first area outside deciding; the
  // deviation would be about 1.054 · (b − a) / 2, far above every ceiling.
  struct Case {
    const char* curve;
    float a, b;
    const char *minimum, *mean, *estimate;
  } cases[] = {
      {"国家统一新版", 9.9f, 30.0f, "<10", "<10", "<10"},
      // Above only: the least strength is measured and stands as the estimate.
      {"国家统一新版", 30.0f, 60.1f, "30.0", ">60", "30.0"},
      {"国家统一新版", 62.0f, 65.0f, ">60", ">60", ">60"},
      {"北京曲线", 30.0f, 60.1f, "30.0", ">60", "30.0"},
      {"浙江碎石", 45.0f, 80.1f, "45.0", ">80", "45.0"},
      {"河南商品混凝土曲线", 5.0f, 70.0f, "<15", "<15", "<15"},
      {"国家高强度4.5J", 19.9f, 60.0f, "<20", "<20", "<20"},
      {"国家高强度4.5J", 60.0f, 110.1f, "60.0", ">110", "60.0"},
      {"国家高强度5.5J", 59.9f, 70.0f, "<60.2", "<60.2", "<60.2"},
      {"国家高强度5.5J", 70.0f, 79.95f, "70.0", ">79.9", "70.0"},
      // The mean keeps its figure below the limit, as on the form.
      {"四川高强度", 49.9f, 70.0f, "<50", "60.0", "<50"},
      {"甘肃庆阳预拌混凝土曲线", 19.9f, 40.0f, "<20", "30.0", "<20"},
      {"上海结构混凝土曲线", 40.0f, 70.1f, "40.0", ">70", "40.0"},
      {"安徽高强度", 40.0f, 90.1f, "<60", "<60", "<60"},
      {"安徽高强度", 70.0f, 90.1f, "70.0", ">90", "70.0"},
      {"北京曲线", 14.9f, 30.0f, "<15", "<15", "<15"},
      // Areas on both sides: the first outside decides.
      {"国家统一新版", 65.7f, 6.2f, "<10", ">60", "<10"},
      {"国家统一新版", 6.2f, 65.7f, "<10", "<10", "<10"},
      {"方程模板", 40.0f, 77.0f, "40.0", ">60", "40.0"},
      {"方程模板", 9.4f, 30.0f, "<10", "<10", "<10"},
      {"专业曲线", 40.0f, 100.0f, "40.0", ">60", "40.0"},
      // The Shandong and Qingdao curves: an area of 5.0 lies far below the
      // estimate the mean would give, and the extremes far from the mean.
      {"山东曲线", 5.0f, 30.0f, "<10", "<10", "<10"},
      {"青岛曲线", 30.0f, 61.0f, "30.0", ">60", "30.0"},
      {"山东高强度曲线", 59.0f, 70.0f, "<60", "<60", "<60"},
      {"青岛高强度曲线", 65.0f, 81.0f, "65.0", ">80", "65.0"},
  };
  for (const Case& c : cases) {
    SetTwoMembers(c.curve, c.a, c.b);
    const BatchResult r = CalculateBatch({0, 1});
    SCOPED_TRACE(std::string(c.curve) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_EQ(r.areaCount, "10");
    EXPECT_EQ(r.minimum, c.minimum);
    EXPECT_EQ(r.mean, c.mean);
    EXPECT_EQ(r.stdDev, "--");
    EXPECT_EQ(r.estimate, c.estimate);
    // No ceiling, no member marked and no verdict on a deviation or an
    // estimate it has not got.
    EXPECT_TRUE(r.reports.empty());
    EXPECT_TRUE(r.abnormalMembers.empty());
    if (HasCoefficientOfVariation(CurveOf(c.curve))) {
      // Never the texts of an earlier batch: the interval's factors as ever.
      EXPECT_EQ(r.cv, "--");
      EXPECT_EQ(r.upperLimit, "--");
      EXPECT_EQ(r.lowerLimit, "--");
      EXPECT_EQ(r.upperFactor, "1.017");
      EXPECT_EQ(r.lowerFactor, "2.911");
    } else {
      EXPECT_FALSE(r.cv.has_value());
      EXPECT_FALSE(r.upperLimit.has_value());
    }
  }
}

TEST_F(BatchStatisticsTest, DeviationCeilingsByTheMeansBand) {
  struct Case {
    const char* curve;
    float a, b;  // mean (a + b) / 2, sd about 1.054 · (b − a) / 2
    bool reported;
  } cases[] = {
      {"北京曲线", 19.6f, 30.2f, true},    // mean 24.9, sd 5.59 > 4.5
      {"北京曲线", 19.8f, 30.2f, false},   // mean 25.0, sd 5.48 ≤ 5.5
      {"北京曲线", 19.7f, 30.3f, true},    // mean 25.0, sd 5.59 > 5.5
      {"北京曲线", 44.7f, 55.3f, true},    // mean 50.0 still in the 5.5 band
      {"北京曲线", 44.8f, 55.4f, false},   // mean 50.1: 6.5
      {"河北曲线", 48.7f, 59.3f, true},    // mean 54: 5.5
      {"北京曲线", 48.7f, 59.3f, false},   // mean 54: 6.5
      {"安徽高强度", 73.8f, 86.2f, true},  // mean 80, sd 6.54 > 6.5
      {"四川高强度", 53.9f, 66.1f, true},  // mean 60, sd 6.43 > 6.0
      {"四川高强度", 54.4f, 65.6f, false}, // sd 5.90
      {"国家统一新版", 10.0f, 40.0f, false},  // no ceiling
      // Batches above 60 have a deviation now, judged in the 60 … 80 band.
      {"浙江碎石", 63.5f, 76.5f, true},   // mean 70, sd 6.85 > 6.5
      {"浙江碎石", 64.5f, 75.5f, false},  // sd 5.80
      {"河南商品混凝土曲线", 64.5f, 75.5f, true},  // 5.80 > 5.5
      {"方程模板", 10.0f, 40.0f, false},  // no ceiling
  };
  for (const Case& c : cases) {
    SetTwoMembers(c.curve, c.a, c.b);
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.reports.size(), c.reported ? 1u : 0u) << c.curve << " " << c.a;
    EXPECT_EQ(Reported(r, msg::kBatchSdAboveCeiling), c.reported) << c.curve << " " << c.a;
  }
}

TEST_F(BatchStatisticsTest, CoefficientOfVariationCeiling) {
  struct Case {
    float a, b;
    const char* cv;
    bool reported;
  } cases[] = {
      {20.2f, 29.8f, "0.20", true},   // mean 25.0: 0.2024 > 0.20
      {20.3f, 29.7f, "0.20", false},  // 0.1982
      {20.3f, 29.9f, "0.20", true},   // mean 25.1: 0.2016 > 0.15
  };
  for (const Case& c : cases) {
    SetTwoMembers("山东曲线", c.a, c.b);
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.cv, c.cv) << c.a;
    EXPECT_EQ(Reported(r, msg::kBatchCvAboveCeiling), c.reported) << c.a;
  }
}

TEST_F(BatchStatisticsTest, LimitsFromTheFactorsOfTheBatchSizeOnly) {
  LimitFactorTable[0] = {5, 9.0f, 9.0f};
  LimitFactorTable[5] = {10, 1.01730f, 2.91096f};
  SetTwoMembers("青岛曲线", 20.3f, 29.7f);  // mean 25.0, sd 4.9542
  BatchResult r = CalculateBatch({0, 1});
  EXPECT_EQ(r.upperLimit, "20.0");
  EXPECT_EQ(r.lowerLimit, "10.6");
  EXPECT_EQ(r.upperFactor, "1.017");
  EXPECT_EQ(r.lowerFactor, "2.911");
  // Eleven areas have no row: the formula's factors for eleven (1.04127 and
  // 2.81499), never another size's values.
  SetStrengths(1, std::vector<float>(6, 29.7f));
  r = CalculateBatch({0, 1});
  EXPECT_EQ(r.areaCount, "11");
  EXPECT_EQ(r.upperFactor, "1.041");
  EXPECT_EQ(r.lowerFactor, "2.815");
}

TEST_F(BatchStatisticsTest, GrubbsVerdictsOnBothEnds) {
  GrubbsTable[7] = {10, 2.290f, 2.482f};
  // Nine areas at 24, 25 and 26 and a tenth at x, the batch's extreme.
  const auto setBatch = [](float x) {
    MemberInfo[0].strCurve = MemberInfo[1].strCurve = "山东曲线";
    SetStrengths(0, {24.0f, 25.0f, 26.0f, 24.0f, 25.0f});
    SetStrengths(1, {26.0f, 24.0f, 25.0f, 26.0f, x});
  };
  struct Case {
    float x;
    const BilingualMessage* top;
    const BilingualMessage* bottom;
  } cases[] = {
      {25.0f, &msg::kBatchMaxNoOutlier, &msg::kBatchMinNoOutlier},  // Gn = G1
      {29.0f, &msg::kBatchMaxStraggler, &msg::kBatchMinNoOutlier},  // Gn 2.39
      {31.0f, &msg::kBatchMaxOutlier, &msg::kBatchMinNoOutlier},    // Gn 2.61
      {21.0f, &msg::kBatchMaxNoOutlier, &msg::kBatchMinStraggler},  // G1 2.39
      {19.0f, &msg::kBatchMaxNoOutlier, &msg::kBatchMinOutlier},    // G1 2.61
  };
  for (const Case& c : cases) {
    setBatch(c.x);
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.reports, (std::vector<const BilingualMessage*>{c.top, c.bottom})) << c.x;
  }
  // A row of the table is used as it stands, even where the formula differs;
  // without one the formula's 2.290 / 2.482 judge Gn 2.61.
  setBatch(31.0f);
  GrubbsTable[7] = {10, 2.7f, 2.8f};
  EXPECT_EQ(CalculateBatch({0, 1}).reports[0], &msg::kBatchMaxNoOutlier);
  GrubbsTable[7] = {};
  EXPECT_EQ(CalculateBatch({0, 1}).reports[0], &msg::kBatchMaxOutlier);
}

// Batches around the ends of the shipped tables (Grubbs to 102 areas, limit
// factors to 304) and far beyond them.
class BatchBeyondTheTablesTest : public BatchStatisticsTest {
 protected:
  void SetUp() override {
    BatchStatisticsTest::SetUp();
    State().m_strAppDir = platform::ProgramDirectory();
    LoadAllStandardTables();
  }
  // `areas` test areas on 山东曲线 in members of sixteen: pairs at 33 and 37,
  // a member of odd size ending at 35, so that every member mean is 35.0. The
  // first four areas become one high value and three at `low` with the same
  // sum: the batch mean stays 35.0 and the high end is the suspect one.
  static std::vector<int> SetBatch(int areas, float low) {
    std::vector<int> members;
    for (int i = 0; areas > 0; ++i) {
      const int n = std::min(areas, 16);
      std::vector<float> strengths;
      for (int k = 0; k < n; ++k) strengths.push_back(k == n - 1 && n % 2 ? 35.0f : k % 2 ? 37.0f : 33.0f);
      if (i == 0) {
        strengths[0] = static_cast<float>(140.0 - 3.0 * static_cast<double>(low));
        strengths[1] = strengths[2] = strengths[3] = low;
      }
      MemberInfo[i].strCurve = "山东曲线";
      SetStrengths(i, strengths);
      members.push_back(i);
      areas -= n;
    }
    return members;
  }
};

TEST_F(BatchBeyondTheTablesTest, EveryBatchSizeGetsBothVerdictsAndBothLimits) {
  // The high value puts Gn between the straggler and the outlier value of the
  // batch size (102: 3.391 / 3.761 from the table; 103: 3.394 / 3.764,
  // 304: 3.727 / 4.097, 305: 3.728 / 4.098, 2000: 4.206 / 4.553 computed).
  // Factors of 102 to 304 come from the table, of 305 and 2000 computed
  // (1.50795 / 1.79829 and 1.58965 / 1.70256).
  struct Case {
    int areas;
    float low;  // Gn about 3.60, 3.62, 3.93, 3.94, 4.33
    const char *upperFactor, *lowerFactor, *upperLimit, *lowerLimit, *stdDev;
  } cases[] = {
      {102, 32.4f, "1.416", "1.923", "31.9", "30.8", "2.16"},
      {103, 32.4f, "1.417", "1.922", "31.9", "30.9", "2.15"},
      {304, 32.3f, "1.508", "1.799", "31.9", "31.3", "2.06"},
      {305, 32.3f, "1.508", "1.798", "31.9", "31.3", "2.06"},
      {2000, 32.1f, "1.590", "1.703", "31.8", "31.6", "2.01"},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    const BatchResult r = CalculateBatch(SetBatch(c.areas, c.low));
    EXPECT_EQ(r.areaCount, std::to_string(c.areas));
    EXPECT_EQ(r.mean, "35.0") << c.areas;
    EXPECT_EQ(r.stdDev, c.stdDev) << c.areas;
    EXPECT_EQ(r.upperFactor, c.upperFactor) << c.areas;
    EXPECT_EQ(r.lowerFactor, c.lowerFactor) << c.areas;
    EXPECT_EQ(r.upperLimit, c.upperLimit) << c.areas;
    EXPECT_EQ(r.lowerLimit, c.lowerLimit) << c.areas;
    EXPECT_EQ(r.reports, (std::vector<const BilingualMessage*>{&msg::kBatchMaxStraggler, &msg::kBatchMinNoOutlier}))
        << c.areas;
  }
}

TEST_F(BatchStatisticsTest, NationalHighRangeReachesTheShownLimits) {
  struct Case {
    float min, max;
    bool deviation;
  } cases[] = {
      {20.6f, 108.8f, true}, {20.0f, 110.0f, true}, {19.9f, 100.0f, false}, {20.0f, 110.1f, false},
  };
  for (const Case& c : cases) {
    SetTwoMembers("国家高强度4.5J", 30.0f, 100.0f);
    MemberResult[0].fStrength[0] = c.min;
    MemberResult[1].fStrength[4] = c.max;
    EXPECT_EQ(CalculateBatch({0, 1}).stdDev != "--", c.deviation) << c.min << " " << c.max;
  }
}

TEST_F(BatchStatisticsTest, TheMinimumOfABatchAboveAHundred) {
  SetTwoMembers("国家高强度4.5J", 101.0f, 105.0f);
  const BatchResult r = CalculateBatch({0, 1});
  EXPECT_EQ(r.minimum, "101.0");
  EXPECT_NE(r.stdDev, "0.00");  // 101 to 105 lies within 20.6 … 108.8
}

TEST_F(BatchStatisticsTest, MembersWithAnAreaFarBelowTheEstimate) {
  for (const char* curve : {"山东曲线", "国家统一新版"}) {
    MemberInfo[0].strCurve = curve;
    std::vector<float> low(16, 25.0f);
    low[15] = 15.0f;  // the estimate is about 22.1
    SetStrengths(0, low);
    SetStrengths(1, std::vector<float>(16, 25.0f));
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.abnormalMembers, std::string(curve) == "山东曲线" ? std::vector<int>{0} : std::vector<int>{})
        << curve;
  }
}

// The demo project as it opens: every member computed from its readings.
class BatchOfTheDemoTest : public BatchStatisticsTest {
 protected:
  void SetUp() override {
    BatchStatisticsTest::SetUp();
    State().m_strAppDir = platform::ProgramDirectory();
    LoadAllStandardTables();
    ASSERT_TRUE(LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC").computed);
  }
  static int MemberNamed(const std::string& name) {
    for (int i = 0; i < MemberCount(); ++i)
      if (MemberRaw[i].strName == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }
};

TEST_F(BatchOfTheDemoTest, EveryMemberAloneIsItsOwnBatch) {
  ASSERT_EQ(MemberCount(), 8);
  for (int i = 0; i < MemberCount(); ++i)
    EXPECT_EQ(BatchTexts(CalculateBatch({i})), StatisticsTextsOf(i)) << MemberRaw[i].strName;
  struct Case {
    const char* name;
    StatisticsTexts shown;
  } cases[] = {
      {"三层墙Q-5", StatisticsTextsOf(MemberNamed("三层墙Q-5"))},
      {"二层梁KL-3", StatisticsTextsOf(MemberNamed("二层梁KL-3"))},
      {"三层梁KL-6", StatisticsTextsOf(MemberNamed("三层梁KL-6"))},
  };
  // The deviations and estimates the form and every report show.
  EXPECT_EQ(cases[0].shown.stdDev, "5.01");
  EXPECT_EQ(cases[0].shown.estimated, "39.6");
  EXPECT_EQ(cases[1].shown.stdDev, "4.31");
  EXPECT_EQ(cases[1].shown.estimated, "40.1");
  EXPECT_EQ(cases[2].shown.stdDev, "2.51");
  EXPECT_EQ(cases[2].shown.estimated, "34.1");
  for (const Case& c : cases) EXPECT_EQ(BatchTexts(CalculateBatch({MemberNamed(c.name)})), c.shown) << c.name;
}

TEST_F(BatchOfTheDemoTest, TwoMembersOfTenAndTwelveAreasAreTheirTwentyTwoAreas) {
  const int column = MemberNamed("一层柱KZ-2");
  const int beam = MemberNamed("三层梁KL-6");
  EXPECT_EQ(MemberAreaCount(column), 10);
  EXPECT_EQ(MemberAreaCount(beam), 12);
  const BatchResult r = CalculateBatch({column, beam});
  // Σ f² = 30 018.25 about m = 36.82 (the mean 36.8227 to two decimals), as
  // a member's deviation is formed; the mean of the two member means, 36.7,
  // gave 4.29 and 29.6.
  EXPECT_EQ(r.areaCount, "22");
  EXPECT_EQ(r.mean, "36.8");
  EXPECT_EQ(r.stdDev, "3.03");
  EXPECT_EQ(r.estimate, "31.8");
}

TEST_F(BatchStatisticsTest, AMemberWithAnAreaWithoutStrengthIsNamedAndNothingComputed) {
  SetTwoMembers("国家统一新版", 20.0f, 30.0f);
  MemberRaw[0].strName = "一层柱KZ-1";
  MemberRaw[1].strName = "二层梁KL-2";
  MemberResult[1].bNoStrength[3] = true;
  for (int language : {0, 1}) {
    State().m_nLanguage = language;
    const BatchResult r = CalculateBatch({0, 1});
    EXPECT_EQ(r.refusal, &msg::kBatchMembersWithoutStrength);
    EXPECT_EQ(r.membersWithoutStrength, std::vector<int>{1});
    EXPECT_FALSE(r.areaCount.has_value());
    EXPECT_FALSE(r.stdDev.has_value());
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(RefusalText(r), language == 0 ? "以下构件有测区没有换算强度，不能批处理：\n二层梁KL-2"
                                            : "These components have test areas without a converted strength "
                                              "and cannot be batch processed:\n二层梁KL-2");
  }
  // A flag beyond the member's areas is no area of it.
  MemberResult[1].bNoStrength[3] = false;
  MemberResult[1].bNoStrength[5] = true;
  EXPECT_EQ(CalculateBatch({0, 1}).refusal, nullptr);
  // Long lists end with how many more, as the computation's message does.
  State().m_nLanguage = 0;
  std::vector<int> members;
  for (int i = 0; i < 25; ++i) {
    MemberInfo[i].strCurve = "国家统一新版";
    SetStrengths(i, std::vector<float>(10, 30.0f));
    MemberRaw[i].strName = "B" + std::to_string(i + 1);
    MemberResult[i].bNoStrength[0] = true;
    members.push_back(i);
  }
  const std::string text = RefusalText(CalculateBatch(members));
  EXPECT_NE(text.find("：\nB1、B2、"), std::string::npos) << text;
  EXPECT_NE(text.find("、B20等，另有5个构件"), std::string::npos) << text;
  EXPECT_EQ(text.find("B21"), std::string::npos);
}

}  // namespace
