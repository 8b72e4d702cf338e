/*
 * Checks the per-member statistics: the core correction added to one area's strength, the minimum,
 * maximum, mean and standard deviation, the estimated strength under each curve's rules, and the
 * coefficient of variation. The helper Statistics runs ComputeMinMaxMean, ComputeStandardDeviation
 * and ComputeEstimate in that order on one MemberResultRecord, so each step reads fields the
 * earlier ones wrote. Tests that need preset fields call the three steps directly. Expected floats
 * are compared exactly, so any change to rounding, epsilons or float/double precision in these
 * functions shows up here.
 */
#include "calc/MemberStatistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "CalcTestSupport.h"
#include "calc/Rounding.h"

using calctest::FourDecimalText;
using calctest::OneDecimalText;
using calctest::TwoDecimalText;

namespace {

// Builds a record whose first strengths.size() areas hold the given strengths, with every other
// field at its default; the vector must not be longer than the record's strength array.
MemberResultRecord WithStrengths(const std::vector<float>& strengths) {
  MemberResultRecord r;
  for (size_t k = 0; k < strengths.size(); ++k) r.fStrength[k] = strengths[k];
  return r;
}

// Minimum, maximum, mean, deviation and estimate of a member, as the driver runs them.
MemberResultRecord Statistics(const std::vector<float>& strengths, Curve curve,
                              bool notPumped = true, Variant variant = Variant::Current) {
  MemberResultRecord r = WithStrengths(strengths);
  // The same area count goes to every step; an empty vector gives 0, the case NoTestAreas checks.
  const int n = static_cast<int>(strengths.size());
  ComputeMinMaxMean(r, n);
  ComputeStandardDeviation(r, n, curve);
  ComputeEstimate(r, n, curve, notPumped, variant);
  return r;
}

// Sum 245, mean 24.5, sum of squares 6085: the hand-worked numbers below rest on these ten values.
std::vector<float> Twenty() {  // 20.0, 21.0, …, 29.0
  std::vector<float> v;
  for (int k = 0; k < 10; ++k) v.push_back(20.0f + k);
  return v;
}

}  // namespace

// ApplyCoreCorrection keeps the incoming strength in fStrengthBeforeCore and writes it plus
// fCoreAmount into the area. At four decimals an extra 0.0001 shows whenever the amount is
// non-zero, negative too (30 − 1.5 gives 28.5001), and none when it is zero.
TEST(MemberStatisticsTest, CoreAmountGoesOnTopOfTheStrength) {
  struct Case {
    float f;
    float amount;
    const char* strength;
  };
  const Case cases[] = {
      {30.0f, 2.0f, "32.0001"}, {100.0f, 2.0f, "102.0001"}, {0.0f, 2.0f, "2.0001"},
      {30.0f, 0.0f, "30.0000"}, {30.0f, -1.5f, "28.5001"},
  };
  for (const Case& c : cases) {
    MemberResultRecord r;
    r.fCoreAmount = c.amount;
    r.fCoreFactor = 0.9f;  // stored for the dialog, never used here
    ApplyCoreCorrection(r, 3, c.f);
    EXPECT_EQ(r.fStrengthBeforeCore[3], c.f);
    EXPECT_EQ(FourDecimalText(r.fStrength[3]), c.strength) << c.f << " + " << c.amount;
  }
}

TEST(MemberStatisticsTest, TenEqualStrengths) {
  // Equal strengths: the mean carries the 0.00001 epsilon, the deviation is exactly 0, and the
  // estimate falls back to the mean.
  MemberResultRecord r = Statistics(std::vector<float>(10, 30.0f), Curve::National);
  EXPECT_EQ(r.fMean, PlusEpsilon(30.0f, 0.00001));
  EXPECT_EQ(r.fStdDev, 0.0f);
  EXPECT_EQ(OneDecimalText(r.fEstimated), "30.0");
}

TEST(MemberStatisticsTest, MeanDeviationAndEstimateWorkedByHand) {
  // S = 6085, m = 24.50, var = (6085 − 10·24.5²)/9, sd = 3.02765…; estimate
  // 24.5 − 1.645·3.03.
  MemberResultRecord r = Statistics(Twenty(), Curve::National);
  EXPECT_EQ(r.fMin, 20.0f);
  EXPECT_EQ(r.fMax, 29.0f);
  // 24.5 with the added epsilon, as a float.
  EXPECT_EQ(r.fMean, 24.5000114f);
  EXPECT_EQ(r.fStdDev, 3.02765036f);
  // 24.5 − 1.645 × 3.03 = 24.5 − 4.98435 = 19.51565: the mean at one decimal minus 1.645 times the
  // deviation at two decimals.
  EXPECT_EQ(r.fEstimated, 19.5156498f);
  EXPECT_EQ(OneDecimalText(r.fEstimated), "19.5");
  // "贵州曲线" with a pumped code other than "00": the deviation to one decimal.
  EXPECT_EQ(Statistics(Twenty(), Curve::Guizhou, false).fEstimated, 19.5650005f);
  EXPECT_EQ(Statistics(Twenty(), Curve::Guizhou, true).fEstimated, 19.5156498f);
  // The earlier variant keeps the two-decimal deviation for a pumped Guizhou member.
  EXPECT_EQ(Statistics(Twenty(), Curve::Guizhou, false, Variant::Earlier).fEstimated, 19.5156498f);
}

TEST(MemberStatisticsTest, WaterTransportDeviationAboutTheUnroundedMean) {
  // The two curves differ only in the fourth significant figure of the deviation, so these exact
  // values pin down which mean each curve's deviation is taken about.
  std::vector<float> v = {55.1f, 55.3f, 55.2f, 55.9f, 56.4f, 57.0f, 55.5f, 55.8f, 56.1f, 56.7f};
  EXPECT_EQ(Statistics(v, Curve::National).fStdDev, 0.649686098f);
  EXPECT_EQ(Statistics(v, Curve::WaterTransport).fStdDev, 0.649786711f);
}

// Each case names a strength set and the rule it hits: fewer than ten areas gives the minimum, a
// minimum or maximum out of bounds gives 0 or a marker, otherwise the formula checked in the loop.
TEST(MemberStatisticsTest, EstimateRulesPerCurve) {
  std::vector<float> nine(9, 30.0f);
  // Nine areas with one at 12: the estimate is that minimum, whatever the curve.
  nine[4] = 12.0f;
  std::vector<float> lowMin = Twenty();
  lowMin[3] = 9.8f;
  std::vector<float> highMax = Twenty();
  // One area at 100.0 above the national bound: the estimate becomes the marker 100.0.
  highMax[5] = 100.0f;
  std::vector<float> beijing = Twenty();
  // Minimum 12: too low for the Beijing curve, though the national curve still gives a formula
  // estimate.
  beijing[0] = 12.0f;
  beijing[9] = 40.0f;
  std::vector<float> guizhou = Twenty();
  guizhou[9] = 55.0f;
  std::vector<float> sichuan = Twenty();
  for (float& f : sichuan) f += 10.0f;  // minimum 30
  struct Case {
    const char* what;
    std::vector<float> strengths;
    Curve curve;
    bool notPumped;
    Variant variant;
    float estimate;
    bool withDeviation;
  };
  const Case cases[] = {
      {"nine areas: the minimum", nine, Curve::National, true, Variant::Current, 12.0f, false},
      {"nine areas, 5.5J", nine, Curve::NationalHigh55, true, Variant::Current, 12.0f, false},
      {"nine areas, custom", nine, Curve::Custom, true, Variant::Current, 12.0f, false},
      {"national, min 9.8", lowMin, Curve::National, true, Variant::Current, 0.0f, false},
      {"national, max 100.0", highMax, Curve::National, true, Variant::Current, 100.0f, false},
      {"beijing, min 12", beijing, Curve::Beijing, true, Variant::Current, 0.0f, false},
      {"guizhou not pumped, max 55", guizhou, Curve::Guizhou, true, Variant::Current, 20.0f, false},
      {"guizhou pumped, max 55", guizhou, Curve::Guizhou, false, Variant::Current, 0.0f, true},
      {"sichuan, min 30", sichuan, Curve::SichuanHigh, true, Variant::Current, 0.0f, true},
      {"sichuan earlier, min 30", sichuan, Curve::SichuanHigh, true, Variant::Earlier, 0.0f, false},
      {"4.5J, min 30", sichuan, Curve::NationalHigh45, true, Variant::Current, 0.0f, true},
      {"4.5J earlier, min 30", sichuan, Curve::NationalHigh45, true, Variant::Earlier, 0.0f, false},
      {"shandong high: no range test", lowMin, Curve::ShandongHigh, true, Variant::Current, 0.0f,
       true},
  };
  for (const Case& c : cases) {
    MemberResultRecord r = Statistics(c.strengths, c.curve, c.notPumped, c.variant);
    if (c.withDeviation) {
      // Recomputes the rule in double from the mean at one decimal and the deviation at two
      // decimals, then narrows to float, so the comparison can be exact.
      float expected = static_cast<float>(static_cast<double>(OneDecimal(r.fMean)) -
                                          1.645 * static_cast<double>(TwoDecimals(r.fStdDev)));
      // Pumped Guizhou members take the deviation at one decimal instead, as in the hand-worked
      // test.
      if (c.curve == Curve::Guizhou && !c.notPumped)
        expected = static_cast<float>(static_cast<double>(OneDecimal(r.fMean)) -
                                      1.645 * static_cast<double>(OneDecimal(r.fStdDev)));
      EXPECT_EQ(r.fEstimated, expected) << c.what;
    } else {
      EXPECT_EQ(r.fEstimated, c.estimate) << c.what;
    }
  }
  // The same strengths that give "北京曲线" 0 give the national curve mean − 1.645·sd.
  EXPECT_GT(Statistics(beijing, Curve::National).fEstimated, 0.0f);
}

// Zhejiang gravel and Henan allow areas up to 80.0 and NationalHigh45 from 20.0 to 110.0; past a
// bound the deviation is 0.00 and the estimate becomes the marker 100.0, 0.0 or the mean itself.
TEST(MemberStatisticsTest, DeviationReachesAsFarAsTheShownStatistics) {
  // Members the form shows with numbers, whose strengths lie outside the
  // narrower bounds these curves once had: a real deviation and the estimate
  // mean − 1.645·sd, never the mean itself.
  const std::vector<float> zhejiang = {46.4f, 46.9f, 47.0f, 48.9f, 68.9f, 49.3f, 51.0f, 50.1f, 49.6f, 50.9f};
  const std::vector<float> lowHigh = {20.1f, 40.5f, 38.2f, 36.7f, 39.9f, 37.4f, 35.8f, 38.8f, 36.1f, 35.5f};
  const std::vector<float> topHigh = {109.5f, 98.2f, 101.3f, 99.8f, 103.4f, 100.6f, 97.5f, 102.2f, 104.1f, 96.9f};
  // Takes the vector by value and returns a copy with area k replaced, so each case leaves the
  // base sets untouched.
  auto with = [](std::vector<float> v, int k, float f) {
    v[k] = f;
    return v;
  };
  struct Case {
    const char* what;
    std::vector<float> strengths;
    Curve curve;
    Variant variant;
    const char* stdDev;
    const char* estimate;
  };
  const Case cases[] = {
      {"浙江碎石 above 60", zhejiang, Curve::ZhejiangGravel, Variant::Current, "6.54", "40.1"},
      {"浙江碎石 at 80", with(zhejiang, 4, 80.0f), Curve::ZhejiangGravel, Variant::Current, "9.97", "35.6"},
      {"浙江碎石 above 80", with(zhejiang, 4, 80.1f), Curve::ZhejiangGravel, Variant::Current, "0.00", "100.0"},
      {"河南 above 60", zhejiang, Curve::Henan, Variant::Current, "6.54", "40.1"},
      {"4.5J below 20.6", lowHigh, Curve::NationalHigh45, Variant::Current, "5.81", "26.3"},
      {"4.5J at 20", with(lowHigh, 0, 20.0f), Curve::NationalHigh45, Variant::Current, "5.84", "26.3"},
      {"4.5J below 20", with(lowHigh, 0, 19.9f), Curve::NationalHigh45, Variant::Current, "0.00", "0.0"},
      {"4.5J above 108.8", topHigh, Curve::NationalHigh45, Variant::Current, "3.75", "95.2"},
      {"4.5J above 108.8, earlier", topHigh, Curve::NationalHigh45, Variant::Earlier, "3.75", "95.2"},
      {"4.5J at 110", with(topHigh, 0, 110.0f), Curve::NationalHigh45, Variant::Current, "3.87", "95.0"},
      {"4.5J above 110", with(topHigh, 0, 110.1f), Curve::NationalHigh45, Variant::Current, "0.00", "101.4"},
      // Every other group keeps its bounds.
      {"浙江卵石 above 60", zhejiang, Curve::ZhejiangPebble, Variant::Current, "0.00", "100.0"},
      {"国家统一新版 above 60", zhejiang, Curve::National, Variant::Current, "0.00", "100.0"},
  };
  for (const Case& c : cases) {
    const MemberResultRecord r = Statistics(c.strengths, c.curve, true, c.variant);
    EXPECT_EQ(TwoDecimalText(r.fStdDev), c.stdDev) << c.what;
    EXPECT_EQ(OneDecimalText(r.fEstimated), c.estimate) << c.what;
  }
  // A member with an area below 15 keeps its real deviation in the record;
  // its estimate is 0 as before.
  const MemberResultRecord low = Statistics(with(zhejiang, 0, 14.2f), Curve::ZhejiangGravel);
  // The deviation stays well above zero while the estimate is still forced to 0.
  EXPECT_GT(low.fStdDev, 5.0f);
  EXPECT_EQ(low.fEstimated, 0.0f);
}

TEST(MemberStatisticsTest, BoundsCompareInDoublePrecision) {
  // 79.9 as float is 79.90000153…, above 79.9: no deviation for "国家高强度5.5J".
  std::vector<float> v(10, 70.0f);
  v[0] = 79.9f;
  // The bound is not met exactly at the float 79.9, so the check cannot be loosened to float
  // precision without changing this result.
  EXPECT_EQ(Statistics(v, Curve::NationalHigh55).fStdDev, 0.0f);
  v[0] = 79.8f;
  EXPECT_GT(Statistics(v, Curve::NationalHigh55).fStdDev, 0.0f);
  // 79.9 as float is above 79.9: "国家高强度5.5J" gives the marker 100.0.
  std::vector<float> w(10, 70.0f);
  w[2] = 79.9f;
  EXPECT_EQ(Statistics(w, Curve::NationalHigh55).fEstimated, 100.0f);
  // All areas above the bound give the same marker.
  EXPECT_EQ(Statistics(std::vector<float>(10, 120.0f), Curve::NationalHigh55).fEstimated, 100.0f);
}

TEST(MemberStatisticsTest, CurvesWithoutRulesLeaveTheirFields) {
  for (Curve curve : {Curve::NingxiaPumped, Curve::Blank, Curve::Other}) {
    MemberResultRecord r = WithStrengths(Twenty());
    // Preset values catch any write: for these curves both steps leave the fields as they were.
    r.fStdDev = 7.0f;
    r.fEstimated = 8.0f;
    ComputeMinMaxMean(r, 10);
    ComputeStandardDeviation(r, 10, curve);
    ComputeEstimate(r, 10, curve, true, Variant::Current);
    EXPECT_EQ(r.fStdDev, 7.0f);
    EXPECT_EQ(r.fEstimated, 8.0f);
  }
  // The custom curve and the template take the plain rule.
  for (Curve curve : {Curve::Custom, Curve::EquationTemplate})
    EXPECT_EQ(Statistics(Twenty(), curve).fEstimated, 19.5156498f);
}

TEST(MemberStatisticsTest, NoTestAreas) {
  MemberResultRecord r = Statistics({}, Curve::National);
  EXPECT_EQ(r.fMin, 0.0f);
  EXPECT_EQ(r.fMax, 0.0f);
  EXPECT_EQ(r.fMean, 0.0f);  // not 0/0
  EXPECT_EQ(r.fStdDev, 0.0f);
  EXPECT_EQ(r.fEstimated, 0.0f);
  // With no areas the coefficient is 0 rather than a division by a zero mean.
  EXPECT_EQ(CoefficientOfVariation(r), 0.0f);
}

TEST(MemberStatisticsTest, CoefficientOfVariation) {
  MemberResultRecord r = Statistics(Twenty(), Curve::Shandong);
  // About 3.02765 / 24.5, the deviation over the mean of Twenty().
  EXPECT_EQ(CoefficientOfVariation(r), 0.123577505f);
  for (Curve curve : {Curve::Shandong, Curve::ShandongHigh, Curve::Qingdao, Curve::QingdaoHigh})
    EXPECT_TRUE(HasCoefficientOfVariation(curve));
  // Only the Shandong and Qingdao curves report a coefficient; the national curve does not.
  EXPECT_FALSE(HasCoefficientOfVariation(Curve::National));
}
