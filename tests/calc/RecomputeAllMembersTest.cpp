/*
 * Checks RecomputeAllMembers against ComputeAllMembers on the shared member arrays CalcTest sets
 * up: members are filled with SetMember and raw fields, one or both computations run, and
 * MemberResult fields are compared. For several curves RecomputeAllMembers follows rules that give
 * different results, which the tests call the earlier chain. It writes EarlierMemberCV and leaves
 * MemberCV alone, and it reports members without strength in one notice message. Results stay as
 * the last computation left them, so the order of the calls in a test decides what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CalcTestSupport.h"
#include "calc/Rounding.h"
#include "calc/StrengthComputation.h"
#include "calc/StrengthCurves.h"

using calctest::SetMember;

class RecomputeAllMembersTest : public calctest::CalcTest {};

TEST_F(RecomputeAllMembersTest, CarbonationMeanInQuarterStepsForTheCurrentMember) {
  for (int i = 0; i < 2; ++i) {
    SetMember(i, "国家统一新版", 4, 35, "1.0");
    // Areas read 1.0, 1.0, 1.5, 1.5: (1.0 + 1.0 + 1.5 + 1.5) / 4 = 1.25, which the recomputation
    // keeps for the current member, while the full computation gives 1.5.
    MemberRaw[i].strCarbonation[2] = MemberRaw[i].strCarbonation[3] = "1.5";
  }
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fCarbonationMean, 1.5f);
  State().m_nCurMember = 1;
  RecomputeAllMembers();
  EXPECT_EQ(MemberResult[1].fCarbonationMean, 1.25f);
  EXPECT_EQ(MemberResult[0].fCarbonationMean, 1.5f);  // as the last full computation left it
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[1].fCarbonationMean, 1.5f);
}

TEST_F(RecomputeAllMembersTest, AnhuiHighAndHebeiGetTheNationalCorrections) {
  for (int row = 0; row < 30; ++row) {
    // Rows keyed 20 to 49 cover the mean rebound 35, with −1.0 in angle column 2 and 0.5 on the
    // top face.
    NationalAngleCorrection[row].nKey = 20 + row;
    NationalAngleCorrection[row].fCorrection[2] = -1.0f;
    NationalSurfaceCorrection[row].nKey = 20 + row;
    NationalSurfaceCorrection[row].fTop = 0.5f;
  }
  SetMember(0, "安徽高强度", 1, 35);
  SetMember(1, "河北曲线", 1, 35);
  for (int i = 0; i < 2; ++i) {
    MemberRaw[i].strAngle = "3C";
    MemberRaw[i].strCastingFace = "01";
    MemberRaw[i].strPumped = "01";
  }
  CastingSideChoice = 1;
  ComputeAllMembers();
  // The full computation gives these two curves no angle correction; only the recomputation
  // applies the national tables.
  EXPECT_EQ(MemberResult[0].fAngleCorrection[0], 0.0f);
  EXPECT_EQ(MemberResult[1].fAngleCorrection[0], 0.0f);
  RecomputeAllMembers();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(MemberResult[i].fAngleCorrection[0], -1.0f);
    EXPECT_EQ(MemberResult[i].fSurfaceCorrection[0], 0.5f);
  }
}

TEST_F(RecomputeAllMembersTest, GuizhouAddsAThousandthAfterEachCorrection) {
  for (int row = 0; row < 30; ++row) {
    GuizhouAngleCorrection[row].nKey = 20 + row;
    GuizhouAngleCorrection[row].fCorrection[2] = -1.04f;
  }
  for (int row = 0; row < kGuizhouSurfaceRows; ++row) {
    GuizhouSurfaceCorrection[row].nKey = 30 + row;
    GuizhouSurfaceCorrection[row].fTop = 0.36f;
  }
  SetMember(0, "贵州曲线", 1, 35);
  MemberRaw[0].strAngle = "3C";
  MemberRaw[0].strCastingFace = "01";
  RecomputeAllMembers();
  const float Rm = PlusEpsilon(35.0f);
  // 35 + OneDecimal(−1.04) = 34.0, plus 0.001 after the angle step.
  const float afterAngle = PlusEpsilon(Rm + OneDecimal(-1.04f), 0.001);
  // Then OneDecimal(0.36) = 0.4 and another 0.001: 34.001 + 0.4 + 0.001, summed in double.
  EXPECT_EQ(MemberResult[0].fCorrectedRebound[0],
            static_cast<float>(static_cast<double>(OneDecimal(0.36f)) + 0.001 + afterAngle));
}

TEST_F(RecomputeAllMembersTest, CurvesThatDifferFromTheCurrentComputation) {
  calctest::SetConversionRow(HenanConversion, 0, 25.0, {20.0f});
  SetMember(0, "国家高强度5.5J", 1, 52);   // formula above 79.9
  SetMember(1, "四川高强度", 1, 45, "3.0");
  MemberRaw[1].strPumped = "01";
  SetMember(2, "四川高强度", 1, 45, "1.0");  // not pumped: nothing in the earlier chain
  SetMember(3, "河南商品混凝土曲线", 1, 25);  // 25.0: below 25.6, inside 25.0
  SetMember(4, "江苏泵送", 1, 35, "1.0");
  MemberRaw[4].strPumped = "01";
  SetMember(5, "福建泵送", 1, 35, "1.0");
  MemberRaw[5].strPumped = "01";
  SetMember(6, "水运工程2.207J", 1, 35, "2.0");

  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fStrength[0], 120.0f);
  EXPECT_EQ(MemberResult[3].fStrength[0], 0.0f);
  EXPECT_GT(MemberResult[2].fStrength[0], 0.0f);
  // Clears the messages so only those the recomputation posts are counted.
  host.clear();

  RecomputeAllMembers();
  // The earlier chain has nothing for member 3: marked, and told once.
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "以下构件有测区没有换算强度（显示为“--”）：\n\n"
            "规程曲线没有适用于该构件泵送状态的换算公式：\nM3");
  EXPECT_TRUE(MemberResult[2].bNoStrength[0]);
  EXPECT_FALSE(MemberLacksStrength(0) || MemberLacksStrength(1) || MemberLacksStrength(3));
  const float R52 = 52.0f;
  EXPECT_EQ(MemberResult[0].fStrength[0],
            static_cast<float>(2.51246 * std::pow(static_cast<double>(R52), 0.889) + 0.0001));
  const float t = static_cast<float>(1.0 - std::pow(1.3241, -3.0));
  EXPECT_EQ(MemberResult[1].fStrength[0],
            static_cast<float>(0.244 * std::pow(45.0, 1.5652) * std::pow(10.0, -0.02354 * t) +
                               0.0001));
  EXPECT_EQ(MemberResult[2].fStrength[0], 0.0f);
  // Henan: the earlier table bound finds the row; the earlier range rule is not needed.
  EXPECT_EQ(MemberResult[3].fStrength[0], PlusEpsilon(20.0f));
  EXPECT_EQ(MemberResult[4].fStrength[0],
            PowerLaw(0.40768, 1.26881, -0.01273, 35.0f, 1.0f, kEpsilon));
  EXPECT_EQ(MemberResult[5].fStrength[0],
            PowerLaw(0.024408, 2.03222, -0.010737, 35.0f, 1.0f, kEpsilon));
  const float f0 = static_cast<float>(0.02497 * std::pow(35.0, 2.016) + 0.0001);
  // The water-transport strength is 0.86 times the base power formula.
  EXPECT_EQ(MemberResult[6].fStrength[0], static_cast<float>(0.86 * static_cast<double>(f0)));
}

TEST_F(RecomputeAllMembersTest, RailwayAndHenanRangeRules) {
  calctest::SetConversionRow(NationalConversion, 0, 42.0, {42.0f});
  // A conversion table exists but lacks the rows for readings 29 and 55, so the range rules decide
  // those members.
  calctest::SetConversionRow(HenanConversion, 0, 40.0, {40.0f});  // a table, without these rows
  SetMember(0, "铁路工程曲线", 1, 42, "0.0");
  MemberRaw[0].strPumped = "01";
  SetMember(1, "铁路工程曲线", 1, 22, "0.0");  // no row, below 23.8
  MemberRaw[1].strPumped = "01";
  SetMember(2, "河南商品混凝土曲线", 1, 29, "0.0");  // no row, below 29.8
  SetMember(3, "河南商品混凝土曲线", 1, 55, "0.0");  // no row, above 54.4
  ComputeAllMembers();
  // 42 + (4.5 − 0.3 × 2.0) = 45.9 from the full computation; the recomputation adds the epsilon.
  EXPECT_EQ(MemberResult[0].fStrength[0], 42.0f + (4.5f - 0.3f * 2.0f));
  RecomputeAllMembers();
  EXPECT_EQ(MemberResult[0].fStrength[0], PlusEpsilon(42.0f + (4.5f - 0.3f * 2.0f)));
  EXPECT_EQ(MemberResult[1].fStrength[0], 0.0f);
  EXPECT_EQ(MemberResult[2].fStrength[0], 0.0f);
  // Above the upper bound the strength becomes the marker 100.0; below the lower bound it is 0.
  EXPECT_EQ(MemberResult[3].fStrength[0], 100.0f);
}

TEST_F(RecomputeAllMembersTest, EstimateAndCoefficientRules) {
  SetMember(0, "四川高强度", 10, 30, "1.0");  // strengths around 30
  SetMember(1, "山东曲线", 10, 40, "1.0");
  MemberCV[1] = 0.25f;
  State().m_bModified = false;
  ComputeAllMembers();
  // The full computation gives a positive estimate and writes MemberCV.
  EXPECT_GT(MemberResult[0].fEstimated, 0.0f);
  const float cv = MemberCV[1];
  EXPECT_NE(cv, 0.25f);
  MemberCV[1] = 0.25f;
  State().m_bModified = false;
  RecomputeAllMembers();
  // After the recomputation the estimate is 0, though the strengths are the same.
  EXPECT_EQ(MemberResult[0].fEstimated, 0.0f);  // minimum below 50
  EXPECT_EQ(MemberCV[1], 0.25f);                // not written
  // The recomputation marks the document as modified and its data as changed.
  EXPECT_TRUE(State().m_bModified);
  EXPECT_TRUE(State().m_bDataChanged);
}

TEST_F(RecomputeAllMembersTest, EarlierCoefficientOfVariationForShandongAndQingdaoOnly) {
  SetMember(0, "山东曲线", 10, 40, "1.0");
  // Five areas read 30 against the others' 40, so the member has a non-zero deviation.
  for (int k = 0; k < 5; ++k) calctest::SetAreaReadings(0, k, {30, 30, 30, 30, 30, 30, 30, 30,
                                                                30, 30, 30, 30, 30, 30, 30, 30});
  SetMember(1, "国家统一新版", 10, 40, "1.0");
  EarlierMemberCV[1] = 0.5f;
  MemberCV[0] = 0.25f;
  RecomputeAllMembers();
  const MemberResultRecord& r = MemberResult[0];
  ASSERT_GT(r.fStdDev, 0.0f);
  // The earlier coefficient is the deviation over the mean, written only for the Shandong and
  // Qingdao curves.
  EXPECT_EQ(EarlierMemberCV[0], r.fStdDev / r.fMean);
  EXPECT_EQ(EarlierMemberCV[1], 0.5f);  // other curves keep theirs
  EXPECT_EQ(MemberCV[0], 0.25f);        // the current view's value stays
}
