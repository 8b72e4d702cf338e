/*
 * Tests three things: the rebound mean of sixteen reading texts, the half and quarter steps of a
 * carbonation mean, and the carbonation mean stored for a member. The helpers build string arrays
 * from integer lists so that MeanRebound reads them as it would read member texts. The MeanRebound
 * and step tests are plain TEST cases and touch no records. Only the member test uses the
 * calctest::CalcTest fixture, because it writes MemberRaw and MemberResult.
 */
#include "calc/TestAreaMeans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CalcTestSupport.h"

class TestAreaMeansTest : public calctest::CalcTest {};

namespace {

// The vector is taken by value so each call gets its own copy. MeanRebound gets only a pointer,
// and every caller here passes exactly sixteen texts.
float MeanOf(std::vector<std::string> readings) { return MeanRebound(readings.data()); }

std::vector<std::string> Texts(std::initializer_list<int> values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

}  // namespace

// Worked case "10 to 25": dropping 10, 11, 12 and 23, 24, 25 leaves 13 to 22, which sum to 175 and
// give a mean of 17.5. Every positive expectation carries an added 0.0001. The all-zero case and
// the negative middle ten (ten −5s) both expect exactly 0. In the non-number case, twelve 40s and
// four 0s lose three of each, leaving 360/10 = 36.
TEST(MeanReboundTest, DropsThreeHighestAndThreeLowest) {
  struct Case {
    const char* what;
    std::vector<std::string> readings;
    float mean;
  };
  const Case cases[] = {
      {"sixteen equal", std::vector<std::string>(16, "35"), static_cast<float>(35.0f + 0.0001)},
      {"10 to 25", Texts({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
       static_cast<float>(17.5f + 0.0001)},
      {"extremes dropped",
       Texts({99, 1, 98, 2, 97, 3, 35, 36, 35, 36, 35, 36, 35, 36, 35, 36}),
       static_cast<float>(35.5f + 0.0001)},
      {"all zero", std::vector<std::string>(16, "00"), 0.0f},
      {"text that is no number counts 0",
       {"ab", "ab", "ab", "ab", "40", "40", "40", "40", "40", "40", "40", "40", "40", "40", "40",
        "40"},
       static_cast<float>(36.0f + 0.0001)},
      {"readings too large for exact float sums",
       Texts({5000000, 5000000, 5000000, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}),
       static_cast<float>(30.0f + 0.0001)},
      {"middle ten negative", Texts({-5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, 0, 0, 0}),
       0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(MeanOf(c.readings), c.mean) << c.what;
  // A middle-ten sum of 355 prints as 35.5.
  EXPECT_EQ(calctest::OneDecimalText(
                MeanOf(Texts({30, 30, 30, 35, 35, 35, 35, 35, 36, 36, 36, 36, 36, 40, 40, 40}))),
            "35.5");
}

// The texts are sorted, then only the last six (from index 10) run through all 720 orders, and
// finally the reversed order is checked. Lexicographic string order matches numeric order here
// because every text has two digits.
TEST(MeanReboundTest, OrderOfReadingsDoesNotMatter) {
  auto readings = Texts({41, 33, 38, 29, 45, 36, 36, 40, 31, 35, 37, 44, 30, 39, 34, 42});
  float first = MeanOf(readings);
  std::sort(readings.begin(), readings.end());
  do {
    ASSERT_EQ(MeanOf(readings), first);
  } while (std::next_permutation(readings.begin() + 10, readings.end()));
  std::reverse(readings.begin(), readings.end());
  EXPECT_EQ(MeanOf(readings), first);
}

// Half step rounds to the nearest 0.5 and quarter step to the nearest 0.25, with ties going up;
// results are held to 0 to 10. For example, 6.2 gives 6.0 (below 6.25) and 6.25 (above 6.125); 25
// gives 10 and −1 gives 0.
TEST(CarbonationStepTest, CarbonationMeanInHalfAndQuarterSteps) {
  struct Case {
    float mean;
    float half;
    float quarter;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},   {0.124f, 0.0f, 0.0f},  {0.125f, 0.0f, 0.25f}, {0.2499f, 0.0f, 0.25f},
      {0.25f, 0.5f, 0.25f}, {0.74f, 0.5f, 0.75f},  {0.75f, 1.0f, 0.75f},  {1.25f, 1.5f, 1.25f},
      {6.2f, 6.0f, 6.25f},  {9.74f, 9.5f, 9.75f},  {9.75f, 10.0f, 9.75f}, {9.8f, 10.0f, 9.75f},
      {9.9f, 10.0f, 10.0f}, {25.0f, 10.0f, 10.0f}, {-1.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarbonationHalfStep(c.mean), c.half) << c.mean;
    EXPECT_EQ(CarbonationQuarterStep(c.mean), c.quarter) << c.mean;
  }
}

// The stored value is the half step of the texts' mean: {"0.0","0.5"} averages 0.25 and is stored
// as 0.5, and {9.5,10.0,9.9} averages 9.8 and is stored as 10.
TEST_F(TestAreaMeansTest, CarbonationMeanOfTheMemberTexts) {
  struct Case {
    std::vector<std::string> texts;
    float stored;
  };
  const Case cases[] = {
      {{"1.0", "1.5", "2.0"}, 1.5f},
      {{"0.0", "0.5"}, 0.5f},
      {{"00", "00", "00"}, 0.0f},  // as ClearAllMembers leaves them
      {{"9.5", "10.0", "9.9"}, 10.0f},
      {{"1.0", "1.0", "1.5", "1.5"}, 1.5f},
      {{}, 0.0f},  // no test areas: 0, not 0/0
  };
  for (const Case& c : cases) {
    // nAreaCount decides how many carbonation texts are read. Setting it to 0 covers the empty
    // case without dividing by zero.
    MemberRaw[0].nAreaCount = static_cast<int>(c.texts.size());
    for (size_t k = 0; k < c.texts.size(); ++k) MemberRaw[0].strCarbonation[k] = c.texts[k];
    // The stale 7.0 shows that the routine overwrites the result even when it stores 0.
    MemberResult[0].fCarbonationMean = 7.0f;
    ComputeCarbonationMean(0);
    EXPECT_EQ(MemberResult[0].fCarbonationMean, c.stored) << c.texts.size();
  }
}
