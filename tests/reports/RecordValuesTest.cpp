/*
 * Table-driven checks of the helpers that turn a member's codes and figures into record-sheet
 * text: angle wording, strength with range marks, curve line, remark, test state, carbonation cell
 * text and carbonation average. Each case gives inputs and the expected result, where nullopt
 * means the helper yields no text at all.
 */
#include "reports/RecordValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Records.h"

namespace {

using Text = std::optional<std::string>;

// OtherDirection only matters for direction codes other than "00" and "01", and horizontal is
// written only for upward.
TEST(RecordValuesTest, AngleTextFromTheMembersCodes) {
  struct Case {
    const char* direction;
    const char* angle;
    OtherDirection other;
    Text expected;
  };
  const Case cases[] = {
      {"00", "4B", OtherDirection::Downward, "向上75"},
      {"01", "4B", OtherDirection::Downward, "向下75"},
      {"00", "00", OtherDirection::Downward, "水平0"},
      {"01", "00", OtherDirection::Downward, std::nullopt},  // horizontal is never downward
      // The instrument files write 15° as "0F"; it reads as "F" does.
      {"00", "0F", OtherDirection::Downward, "向上15"},
      {"01", "F", OtherDirection::Downward, "向下15"},
      {"00", "5A", OtherDirection::Downward, "向上90"},
      {"00", "3D", OtherDirection::Downward, std::nullopt},
      {"00", "", OtherDirection::Downward, std::nullopt},
      // A direction that is neither up nor down: downward on the sheet, nothing in the report.
      {"", "1E", OtherDirection::Downward, "向下30"},
      {"", "1E", OtherDirection::NoText, std::nullopt},
      {"02", "00", OtherDirection::NoText, std::nullopt},
      {"01", "2D", OtherDirection::NoText, "向下45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + "/" + c.angle);
    EXPECT_EQ(RecordAngleText(c.direction, c.angle, c.other), c.expected);
  }
}

// Both bounds are inclusive: 10.0 reads "<10" and 60.0 reads ">60". Anything between them is shown
// with one decimal.
TEST(RecordValuesTest, RangeMarkedStrength) {
  struct Case {
    float strength;
    StrengthNudge nudge;
    const char* expected;
  };
  const Case cases[] = {
      {10.0f, StrengthNudge::Added, "<10"},
      {10.01f, StrengthNudge::Added, "10.0"},
      {60.0f, StrengthNudge::Added, ">60"},
      {59.9f, StrengthNudge::Added, "59.9"},
      // 20.15f lies just below 20.15: the added 0.00001 rounds it as typed.
      {20.15f, StrengthNudge::Added, "20.2"},
      {20.15f, StrengthNudge::None, "20.1"},
      {-3.0f, StrengthNudge::None, "<10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(RangeMarkedStrength(c.strength, c.nudge), c.expected);
  }
  // The pump-corrected form marks only the upper end: 80.1 reads ">80", while 8.0 has no lower
  // mark.
  EXPECT_EQ(PumpCorrectedStrength(80.0f), "80.0");
  EXPECT_EQ(PumpCorrectedStrength(80.1f), ">80");
  EXPECT_EQ(PumpCorrectedStrength(8.0f), "8.0");
}

TEST(RecordValuesTest, CurveLineOnlyForTheNamedCurves) {
  EXPECT_EQ(CurveLine("北京曲线"), Text("测区强度换算表名:北京曲线"));
  EXPECT_EQ(CurveLine("安徽高强度"), Text("测区强度换算表名:安徽高强度"));
  // Only exact names match, so a trailing space yields no line.
  for (const char* other : {"国家高强度4.5J", "江苏泵送", "专业曲线", "", "北京曲线 "})
    EXPECT_EQ(CurveLine(other), std::nullopt) << other;
}

TEST(RecordValuesTest, RemarkFromThePumpedCode) {
  struct Case {
    const char* code;
    EmptyPumpedCode empty;
    Text expected;
  };
  // An empty code becomes non-pumped or no remark, depending on EmptyPumpedCode; the code 02 gives
  // no remark either way.
  const Case cases[] = {
      {"00", EmptyPumpedCode::NotPumped, "备注:非泵送混凝土"},
      {"01", EmptyPumpedCode::NotPumped, "备注:泵送混凝土"},
      {"02", EmptyPumpedCode::NotPumped, std::nullopt},
      {"", EmptyPumpedCode::NotPumped, "备注:非泵送混凝土"},
      {"", EmptyPumpedCode::NoRemark, std::nullopt},
      {"01", EmptyPumpedCode::NoRemark, "备注:泵送混凝土"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RemarkText(c.code, c.empty), c.expected);
  }
}

TEST(RecordValuesTest, TestStateText) {
  // Face codes 00, 01 and 02 become 侧面, 表面 and 底面, each followed by moisture and finish separated
  // by single spaces.
  EXPECT_EQ(TestStateText("00", "干燥", "光洁"), Text("侧面 干燥 光洁"));
  EXPECT_EQ(TestStateText("01", "潮湿", "粗糙"), Text("表面 潮湿 粗糙"));
  // Empty moisture and finish still leave their separating spaces.
  EXPECT_EQ(TestStateText("02", "", ""), Text("底面  "));
  EXPECT_EQ(TestStateText("03", "干燥", "光洁"), std::nullopt);
  EXPECT_EQ(TestStateText("", "干燥", "光洁"), std::nullopt);
}

TEST(RecordValuesTest, CarbonationCellText) {
  // Negative mode turns a negative depth into a dash and keeps an empty one empty. Empty mode does
  // the reverse.
  EXPECT_EQ(CarbonationCellText("-1.0", MissingCarbonation::Negative), "—");
  EXPECT_EQ(CarbonationCellText("1.50", MissingCarbonation::Negative), "1.50");
  EXPECT_EQ(CarbonationCellText("", MissingCarbonation::Negative), "");
  EXPECT_EQ(CarbonationCellText("", MissingCarbonation::Empty), "—");
  EXPECT_EQ(CarbonationCellText("-1.0", MissingCarbonation::Empty), "-1.0");
}

TEST(RecordValuesTest, CarbonationAverageOfTheMembersOwnAreas) {
  struct Case {
    const char* name;
    int areas;
    std::vector<std::string> texts;  // slots from 0; the others stay empty
    float expected;
  };
  const std::vector<std::string> tenOfTwo(10, "2.0");
  std::vector<std::string> sixteenThenTwoSpare(16, "1.0");
  sixteenThenTwoSpare.resize(18, "9.0");
  std::vector<std::string> tenThenNines = tenOfTwo;
  tenThenNines.resize(16, "9.0");
  // An empty area adds 0 to the sum but still counts: (3.0 + 0) / 2 = 1.5. Forty areas read only
  // sixteen slots, so the two 9.0 spares stay out and the mean is 1.0.
  const Case cases[] = {
      // Six empty slots beyond the ten areas do not pull the mean down to 1.25.
      {"ten areas, six empty slots", 10, tenOfTwo, 2.0f},
      {"slots beyond the areas", 10, tenThenNines, 2.0f},
      // A negative depth stays out of both the sum and the count.
      {"a negative depth", 3, {"1.0", "-1.0", "2.0"}, 1.5f},
      {"an empty area counts as 0", 2, {"3.0", ""}, 1.5f},
      {"only negative depths", 2, {"-1", "-2"}, 0.0f},
      {"no test areas", 0, {"5.0"}, 0.0f},
      {"a count beyond sixteen", 40, sixteenThenTwoSpare, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record per case leaves every slot not listed empty.
    MemberRawRecord raw;
    for (std::size_t k = 0; k < c.texts.size(); ++k) raw.strCarbonation[k] = c.texts[k];
    EXPECT_FLOAT_EQ(CarbonationAverage(raw, c.areas), c.expected);
  }
}

}  // namespace
