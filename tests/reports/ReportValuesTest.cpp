/*
 * Checks how ValueText turns a ReportValue, for a row of members, into the text a report cell
 * gets, or into no value (kNotWritten) where the report writes nothing. An empty string is
 * different from no value: it is written as an empty cell. The fixture resets the global record
 * arrays MemberRaw, MemberInfo, MemberResult and ProjectInfo around each test, so each test sets
 * only the fields it needs. Cases cover percentages of the design grade, member texts and
 * positions, the pumped code, project texts, strengths outside a curve's limits, and members whose
 * computation gave no figure.
 */
#include "reports/ReportValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Records.h"

namespace {

// Fresh records for each test, left clean behind it.
class ReportValuesTest : public ::testing::Test {
 protected:
  // The records are globals shared by every test, so they are reset on both sides to keep one
  // test's values out of the next.
  void SetUp() override { ResetAllRecords(); }
  void TearDown() override { ResetAllRecords(); }
};

// An empty optional: the expected result where ValueText gives no text at all.
const std::optional<std::string> kNotWritten;

// The text of a value of a member, as a report writes it.
struct MemberCase {
  int member;
  ReportValue value;
  std::optional<std::string> text;
};

// Each case reads its value at row {member, 0}. A failure prints the member and the numeric Value
// so the case can be found.
template <std::size_t N>
void ExpectTexts(const MemberCase (&cases)[N]) {
  for (const MemberCase& c : cases)
    EXPECT_EQ(ValueText(c.value, {c.member, 0}), c.text) << c.member << ": " << static_cast<int>(c.value.value);
}

}  // namespace

// The grade number is taken from the last two bytes, or the whole text if it is two bytes or
// shorter. For C30 that gives 30, and 33.4 / 30 = 1.1133 prints as 111.3%. For LC35 it gives 35,
// and 25 / 35 prints as 71.4%. Where those bytes do not start with a digit ("P8", "C0", "--", half
// of a multi-byte character) or the grade is empty, no text is expected.
TEST_F(ReportValuesTest, PercentageOfTheDesignGrade) {
  struct Case {
    float estimated;
    const char* grade;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {33.4f, "C30", "111.3%"},
      {25.0f, "C30", "83.3%"},
      {25.0f, "30", "83.3%"},      // two bytes or fewer: the whole text
      {25.0f, "LC35", "71.4%"},     // the last two bytes
      {40.0f, "C40P8", kNotWritten},  // "P8" starts with no digit
      {25.0f, "C--", kNotWritten},
      {25.0f, "", kNotWritten},
      {25.0f, "C3级", kNotWritten},  // a Chinese character is two bytes in the project file
      {25.0f, "C0", kNotWritten},
  };
  for (const Case& c : cases) EXPECT_EQ(GradePercentText(c.estimated, c.grade), c.text) << c.grade;
}

TEST_F(ReportValuesTest, MemberTextsStatisticsAndPositions) {
  MemberRaw[3].strName = "梁3";
  MemberRaw[3].strAreaCount = "07";
  MemberRaw[3].nAreaCount = 7;
  MemberInfo[3].strDesignGrade = "C30";
  MemberInfo[0].strTestDate = "2026-05-01";
  MemberInfo[3].strTestDate = "2026-05-03";
  MemberResult[3].fMean = 33.45f;  // held just above 33.45
  MemberResult[3].fStdDev = 1.5f;
  MemberResult[3].fEstimated = 33.4f;
  for (int k = 0; k < 6; ++k) MemberResult[3].fStrength[k] = 30.0f + k;
  MemberResult[3].fStrength[6] = 31.3f;
  MemberResult[3].fStrength[7] = 99.0f;  // left by an earlier computation
  // Member 3 in the row whose second number is 4: Sequence0 gives that number as is ("4") and
  // Sequence1 gives it plus one ("5").
  const ValueRow row{3, 4};

  struct Case {
    ReportValue value;
    std::optional<std::string> text;
  };
  // Mean 33.45f rounds to one decimal as 33.5. GradePercent is 33.4 / 30 = 111.3%.
  // FirstRecordValue reads member 0's date even though the row is member 3. Area strengths count
  // from one, so area 7 is fStrength[6]; area 8 is beyond the member's seven areas, so the
  // leftover 99.0 is not written, and area 0 gives nothing.
  const Case cases[] = {
      {MemberValue(Value::Name), "梁3"},
      {MemberValue(Value::AreaCountText), "07"},
      {MemberValue(Value::AreaCountNumber), "7"},
      {MemberValue(Value::Mean), "33.5"},
      {MemberValue(Value::StdDev), "--"},  // seven areas form no deviation
      {MemberValue(Value::GradePercent), "111.3%"},
      {MemberValue(Value::Sequence0), "4"},
      {MemberValue(Value::Sequence1), "5"},
      {MemberValue(Value::TestDate), "2026-05-03"},
      {FirstRecordValue(Value::TestDate), "2026-05-01"},
      {AreaStrengthValue(7), "31.3"},
      {AreaStrengthValue(8), kNotWritten},
      {AreaStrengthValue(0), kNotWritten},
      {LiteralValue("□泵送"), "□泵送"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueText(c.value, row), c.text) << static_cast<int>(c.value.value) << "/" << c.value.area;
}

// The pumped code is read from member 0 even for a row of member 5. "01" and "00" give the two
// wordings, and any other code, empty included, gives no text.
TEST_F(ReportValuesTest, PumpedWordingOrNothing) {
  struct Case {
    const char* code;
    std::optional<std::string> text;
  };
  const Case cases[] = {{"01", "泵送"}, {"00", "非泵送"}, {"02", kNotWritten}, {"", kNotWritten}};
  for (const Case& c : cases) {
    MemberRaw[0].strPumped = c.code;
    EXPECT_EQ(ValueText(FirstRecordValue(Value::Pumped), {5, 0}), c.text) << c.code;
  }
}

// ProjectValue looks a project field up by its name. The three combinations join temperature
// (ProjectInfo[17]) and humidity ([18]) in different layouts, and the "%" in the project name
// comes back unchanged. ValueText is called with its default row here.
TEST_F(ReportValuesTest, ProjectTextsAndTheirCombinations) {
  ProjectInfo[17] = "25";  // 环境温度
  ProjectInfo[18] = "60";  // 环境湿度
  ProjectInfo[0] = "100%工程";
  struct Case {
    ReportValue value;
    const char* text;
  };
  const Case cases[] = {
      {ProjectValue("工程名称"), "100%工程"},
      {ProjectValue("环境温度"), "25"},
      {MemberValue(Value::TemperatureHumidityWords), "25℃，湿度60"},
      {MemberValue(Value::TemperatureHumidityPercent), "25℃，60%"},
      {MemberValue(Value::TemperatureHumiditySpaced), "25℃ 60%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueText(c.value), c.text) << c.text;
}

// On the national curve, strengths inside its 10 to 60 limits print as numbers, above them as
// ">60" and below as "<10". Member 2's mean 82.7 and max 100 show ">60", and with three areas
// there is no deviation. Its percentage uses the shown estimate: 48.1 / 60 = 80.2%. Member 4's
// estimate shows "<10", so no percentage is written.
TEST_F(ReportValuesTest, StrengthsOutsideTheCurvesRangePrintTheFormsMarks) {
  // Two areas above the national table: their stand-ins and the statistics
  // made from them never reach a report.
  MemberRaw[2].nAreaCount = 3;
  MemberInfo[2].strDesignGrade = "C60";
  MemberInfo[2].strCurve = "国家统一新版";
  const float strengths[] = {48.1f, 100.0f, 100.0f};
  for (int k = 0; k < 3; ++k) MemberResult[2].fStrength[k] = strengths[k];
  MemberResult[2].fMin = 48.1f;
  MemberResult[2].fMax = 100.0f;
  MemberResult[2].fMean = 82.7f;
  MemberResult[2].fEstimated = 48.1f;
  // Member 4 lies wholly below the table.
  MemberRaw[4].nAreaCount = 1;
  MemberInfo[4].strDesignGrade = "C30";
  MemberInfo[4].strCurve = "国家统一新版";

  const MemberCase cases[] = {
      {2, MemberValue(Value::Min), "48.1"},
      {2, MemberValue(Value::Mean), ">60"},
      {2, MemberValue(Value::StdDev), "--"},
      {2, MemberValue(Value::Estimated), "48.1"},
      {2, MemberValue(Value::Max), ">60"},
      {2, MemberValue(Value::GradePercent), "80.2%"},  // of the estimate shown
      {2, AreaStrengthValue(1), "48.1"},
      {2, AreaStrengthValue(2), ">60"},
      {4, MemberValue(Value::Min), "<10"},
      {4, MemberValue(Value::Estimated), "<10"},
      {4, MemberValue(Value::GradePercent), kNotWritten},  // of a mark: nothing
      {4, AreaStrengthValue(1), "<10"},
  };
  ExpectTexts(cases);
}

// Cases traced: member 1 has one area flagged in bNoStrength, so every statistic is "--" and no
// percentage is written; area 3 (index 2) shows "--" while area 2 shows 30.0. Member 2's curve
// leaves every statistic as an empty string, not as no text. Member 3 has no areas, so its
// statistics are empty and area 1 is not written. Member 4 has nine areas, so there is no
// deviation, but its estimate gives 27 / 30 = 90.0%.
TEST_F(ReportValuesTest, NoFigureWhereTheComputationGaveNoneAndNothingWhereTheFormShowsNothing) {
  // Member 1: ten national areas, the third without a strength from its curve.
  // Member 2: 宁夏泵送, whose statistics the form leaves empty. Member 3: no
  // test areas. Member 4: nine areas.
  for (int m = 1; m <= 4; ++m) {
    MemberRaw[m].nAreaCount = 10;
    MemberInfo[m].strCurve = "国家统一新版";
    MemberInfo[m].strDesignGrade = "C30";
    for (int k = 0; k < 10; ++k) MemberResult[m].fStrength[k] = 30.0f;
    MemberResult[m].fMin = MemberResult[m].fMax = MemberResult[m].fMean = 30.0f;
    MemberResult[m].fStdDev = 1.5f;
    MemberResult[m].fEstimated = 27.0f;
  }
  MemberResult[1].bNoStrength[2] = true;
  // The zeroed strength, minimum and estimate sit beside the bNoStrength flag, and the expected
  // "--" comes from the flag rather than from the zeros.
  MemberResult[1].fStrength[2] = MemberResult[1].fMin = MemberResult[1].fEstimated = 0.0f;
  MemberInfo[2].strCurve = "宁夏泵送";
  MemberRaw[3].nAreaCount = 0;
  MemberRaw[4].nAreaCount = 9;

  const MemberCase cases[] = {
      {1, MemberValue(Value::Min), "--"},
      {1, MemberValue(Value::Mean), "--"},
      {1, MemberValue(Value::StdDev), "--"},
      {1, MemberValue(Value::Estimated), "--"},
      {1, MemberValue(Value::Max), "--"},
      {1, MemberValue(Value::GradePercent), kNotWritten},
      {1, AreaStrengthValue(3), "--"},
      {1, AreaStrengthValue(2), "30.0"},
      {2, MemberValue(Value::Min), ""},
      {2, MemberValue(Value::Mean), ""},
      {2, MemberValue(Value::StdDev), ""},
      {2, MemberValue(Value::Estimated), ""},
      {2, MemberValue(Value::Max), ""},
      {2, MemberValue(Value::GradePercent), kNotWritten},
      {2, AreaStrengthValue(1), ""},
      {3, MemberValue(Value::Mean), ""},
      {3, MemberValue(Value::Estimated), ""},
      {3, MemberValue(Value::Max), ""},
      {3, MemberValue(Value::GradePercent), kNotWritten},
      {3, AreaStrengthValue(1), kNotWritten},
      {4, MemberValue(Value::StdDev), "--"},
      {4, MemberValue(Value::Estimated), "27.0"},
      {4, MemberValue(Value::GradePercent), "90.0%"},
  };
  ExpectTexts(cases);
}
