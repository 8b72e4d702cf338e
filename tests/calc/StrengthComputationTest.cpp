#include "calc/StrengthComputation.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "CalcTestSupport.h"
#include "app/MemberEditing.h"
#include "calc/Rounding.h"
#include "calc/KeyIndex.h"
#include "calc/ShownStrengths.h"
#include "calc/Variant.h"
#include "tables/TableLoaders.h"

using calctest::SetMember;

class StrengthComputationTest : public calctest::CalcTest {
 protected:
  // Every angle table: the same correction for keys 20..49 at up 60° ("3C"),
  // telling the tables apart; every surface table likewise on the top face.
  void FillCorrectionTables() {
    for (int row = 0; row < 30; ++row) {
      const int key = 20 + row;
      auto angle = [&](AngleCorrectionTable& table, float value) {
        table[row].nKey = key;
        table[row].fCorrection[2] = value;
      };
      angle(NationalAngleCorrection, -1.0f);
      angle(ShandongAngleCorrection, -2.0f);
      angle(FujianAngleCorrection, -3.0f);
      angle(GuizhouAngleCorrection, -4.04f);
      angle(CustomAngleCorrection, -5.0f);
      auto surface = [&](auto& table, float value) {
        if (row >= static_cast<int>(table.size())) return;
        table[row].nKey = key;
        table[row].fTop = value;
      };
      surface(NationalSurfaceCorrection, 0.5f);
      surface(ShandongPumpedSurfaceCorrection, 0.25f);
      surface(CustomSurfaceCorrection, 0.75f);
    }
    for (int row = 0; row < kGuizhouSurfaceRows; ++row) {
      GuizhouSurfaceCorrection[row].nKey = 25 + row;
      GuizhouSurfaceCorrection[row].fTop = 0.36f;
    }
  }

  const float Rm = PlusEpsilon(35.0f);
};

TEST_F(StrengthComputationTest, NoMembersStillSetsTheFlagsAndShowsTheMember) {
  State().m_bModified = false;
  State().m_bDataChanged = false;
  ComputeEffects effects = ComputeAllMembers();
  EXPECT_TRUE(State().m_bModified);
  EXPECT_TRUE(State().m_bDataChanged);
  EXPECT_TRUE(effects.showMember);
  EXPECT_FALSE(effects.hebeiCastBottom);
  EXPECT_FALSE(effects.hebeiCastSide);
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(StrengthComputationTest, CorrectionRoutinesByCurveAndPumpedCode) {
  FillCorrectionTables();
  struct Case {
    const char* curve;
    const char* pumped;
    float angle;
    float surface;
    float corrected;
  };
  const float g = Rm + OneDecimal(-4.04f);
  const Case cases[] = {
      {"国家统一新版", "00", -1.0f, 0.5f, Rm + -1.0f + 0.5f},
      {"", "01", -1.0f, 0.5f, Rm + -1.0f + 0.5f},
      {"安徽低强度", "00", -1.0f, 0.5f, Rm + -1.0f + 0.5f},
      {"陕西泵送曲线", "01", -1.0f, 0.5f, Rm + -1.0f + 0.5f},
      {"山东曲线", "00", -2.0f, 0.5f, Rm + -2.0f + 0.5f},
      {"青岛高强度曲线", "01", -2.0f, 0.25f, Rm + -2.0f + 0.25f},
      {"山东高强度曲线", "02", -2.0f, 0.0f, Rm + -2.0f},
      {"福建泵送", "01", -3.0f, 0.5f, Rm + -3.0f + 0.5f},
      {"贵州曲线", "00", -4.04f, 0.36f, g + OneDecimal(0.36f)},
      {"专业曲线", "00", -5.0f, 0.75f, Rm + -5.0f + 0.75f},
      {"河北曲线", "00", -1.0f, 0.5f, Rm + -1.0f + 0.5f},
      {"河北曲线", "02", 0.0f, 0.0f, Rm},
      {"北京曲线", "01", 0.0f, 0.0f, Rm},
      {"安徽高强度", "01", 0.0f, 0.0f, Rm},
      {"四川高强度", "00", 0.0f, 0.0f, Rm},
      {"宁夏曲线", "00", 0.0f, 0.0f, Rm},
      {"方程模板", "00", 0.0f, 0.0f, Rm},
      {"江苏泵送", "01", 0.0f, 0.0f, Rm},
      {"宁夏泵送", "01", 0.0f, 0.0f, Rm},
  };
  for (const Case& c : cases) {
    SetMember(0, c.curve, 2, 35);
    MemberRaw[0].strPumped = c.pumped;
    MemberRaw[0].strAngle = "3C";
    MemberRaw[0].strCastingFace = "01";
    // Values of an earlier computation must not survive a branch that writes nothing.
    for (int k = 0; k < 18; ++k) MemberResult[0].fAngleCorrection[k] = 9.0f;
    ComputeAllMembers();
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(MemberResult[0].fMeanRebound[k], Rm);
      EXPECT_EQ(MemberResult[0].fAngleCorrection[k], c.angle) << c.curve << " " << c.pumped;
      EXPECT_EQ(MemberResult[0].fSurfaceCorrection[k], c.surface) << c.curve << " " << c.pumped;
      EXPECT_EQ(MemberResult[0].fCorrectedRebound[k], c.corrected) << c.curve << " " << c.pumped;
    }
    EXPECT_EQ(MemberResult[0].fAngleCorrection[2], 0.0f) << c.curve;
  }
}

TEST_F(StrengthComputationTest, HorizontalAndSideFacesGetNoCorrection) {
  FillCorrectionTables();
  SetMember(0, "国家统一新版", 1, 35);
  MemberRaw[0].strCastingFace = "01";  // angle "00": horizontal
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fAngleCorrection[0], 0.0f);
  EXPECT_EQ(MemberResult[0].fCorrectedRebound[0], Rm + 0.5f);
  MemberRaw[0].strAngle = "3C";
  MemberRaw[0].strCastingFace = "00";
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fSurfaceCorrection[0], 0.0f);
  EXPECT_EQ(MemberResult[0].fCorrectedRebound[0], Rm + -1.0f);
}

// "专业曲线" whose custom angle or casting-face table cannot give a test area
// its correction: the area has no strength, and one notice names the member
// and the table, in either computation. Corrections the tables do give, and
// those no table is needed for, stay as they were.
TEST_F(StrengthComputationTest, CustomCorrectionTablesThatCannotGiveTheCorrection) {
  // Conversion rows 20.0 to 49.9 whose strength is their key; correction rows
  // for keys 20 to 49: up 60° −4.0, top face +1.0, bottom face −2.0.
  const auto fillTables = [] {
    for (int row = 0; row < kTableRows; ++row) {
      calctest::SetConversionRow(CustomConversion, row, 20.0 + row / 10.0, {});
      for (float& f : CustomConversion[row].fStrength)
        f = static_cast<float>(20.0 + row / 10.0);
    }
    for (int row = 0; row < 30; ++row) {
      CustomAngleCorrection[row].nKey = 20 + row;
      CustomAngleCorrection[row].fCorrection[2] = -4.0f;
      CustomSurfaceCorrection[row].nKey = 20 + row;
      CustomSurfaceCorrection[row].fTop = 1.0f;
      CustomSurfaceCorrection[row].fBottom = -2.0f;
    }
  };
  const auto emptyAngleTable = [] { CustomAngleCorrection = {}; };
  const auto emptySurfaceTable = [] { CustomSurfaceCorrection = {}; };
  const auto withoutKey40 = [] {
    CustomAngleCorrection[20].nKey = 70;
    CustomSurfaceCorrection[20].nKey = 70;
  };
  const auto asFilled = [] {};

  const std::string heading = "以下构件有测区没有换算强度（显示为“--”）：\n\n";
  const std::string emptyAngle =
      "专业曲线的“角度修正表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：";
  const std::string emptySurface =
      "专业曲线的“测试面修正表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：";
  const std::string faceCode =
      "构件的浇筑面代码（括号内）在浇筑面修正表中没有对应的修正值，"
      "请在“测试角度”的第一个选择框中重新选择该构件的浇筑面（侧面、表面、底面）：";
  const auto lacking = [](const char* table) {
    return std::string("专业曲线的“") + table +
           "”中没有测区所需的修正值（测区平均回弹值的行，或构件测试角度、测试面的列），"
           "请在“编辑曲线”中填写后点击“保存至专用曲线”，或改用表中所列的角度、测试面：";
  };

  struct Case {
    const char* what;
    void (*tables)();
    const char* angle;  // upward
    const char* face;
    std::string line;  // of the notice; empty: the member computes
    bool angleNotGiven;
    bool surfaceNotGiven;
    const char* angleCorrection;
    const char* surfaceCorrection;
    const char* strength;
    const char* named = "M1";  // as the notice names the member
  };
  const Case cases[] = {
      {"15 degrees, rows present", asFilled, "F", "00", lacking("角度修正表"), true, false,
       "0.0", "0.0", nullptr},
      {"15 degrees as the instrument writes it", asFilled, "0F", "00", lacking("角度修正表"),
       true, false, "0.0", "0.0", nullptr},
      {"an angle code outside the list", asFilled, "6F", "00", lacking("角度修正表"), true, false,
       "0.0", "0.0", nullptr},
      {"60 degrees, empty angle table", emptyAngleTable, "3C", "00", emptyAngle, true, false,
       "0.0", "0.0", nullptr},
      {"60 degrees, no row for the key", withoutKey40, "3C", "00", lacking("角度修正表"), true,
       false, "0.0", "0.0", nullptr},
      {"bottom face, empty surface table", emptySurfaceTable, "00", "02", emptySurface, false,
       true, "0.0", "0.0", nullptr},
      {"bottom face, no row for the key", withoutKey40, "00", "02", lacking("测试面修正表"), false,
       true, "0.0", "0.0", nullptr},
      // A face code no table reads, whatever the table holds.
      {"face code 03", asFilled, "00", "03", faceCode, false, true, "0.0", "0.0", nullptr,
       "M1（03）"},
      {"face code 03, empty surface table", emptySurfaceTable, "00", "03", faceCode, false, true,
       "0.0", "0.0", nullptr, "M1（03）"},
      // The surface table keys by the mean alone: its correction is given.
      {"60 degrees on the bottom face, empty angle table", emptyAngleTable, "3C", "02",
       emptyAngle, true, false, "0.0", "-2.0", nullptr},
      {"60 degrees with its row", asFilled, "3C", "00", "", false, false, "-4.0", "0.0", "36.0"},
      {"bottom face with its row", asFilled, "00", "02", "", false, false, "0.0", "-2.0", "38.0"},
      {"top face at 60 degrees", asFilled, "3C", "01", "", false, false, "-4.0", "1.0", "37.0"},
      {"75 degrees, empty angle table", emptyAngleTable, "4B", "00", "", false, false, "0.0",
       "0.0", "40.0"},
      {"level, side face, empty tables",
       [] { CustomAngleCorrection = {}; CustomSurfaceCorrection = {}; }, "00", "00", "", false,
       false, "0.0", "0.0", "40.0"},
  };
  for (const Case& c : cases) {
    for (bool current : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (current ? ", current" : ", earlier"));
      ResetAllRecords();
      ResetStandardTables();
      fillTables();
      c.tables();
      SetMember(0, "专业曲线", 3, 40);
      MemberRaw[0].strAngle = c.angle;
      MemberRaw[0].strCastingFace = c.face;
      SetMember(1, "上海结构混凝土曲线", 3, 40);
      host.clear();
      current ? static_cast<void>(ComputeAllMembers()) : RecomputeAllMembers();

      const MemberResultRecord& r = MemberResult[0];
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(r.bNoStrength[k], !c.line.empty()) << k;
        EXPECT_EQ(r.bAngleNotGiven[k], c.angleNotGiven) << k;
        EXPECT_EQ(r.bSurfaceNotGiven[k], c.surfaceNotGiven) << k;
        EXPECT_EQ(calctest::OneDecimalText(r.fAngleCorrection[k]), c.angleCorrection) << k;
        EXPECT_EQ(calctest::OneDecimalText(r.fSurfaceCorrection[k]), c.surfaceCorrection) << k;
        EXPECT_EQ(calctest::OneDecimalText(r.fStrength[k]), c.strength ? c.strength : "0.0") << k;
      }
      EXPECT_EQ(MemberLacksStrength(0), !c.line.empty());
      EXPECT_FALSE(MemberLacksStrength(1));
      if (c.line.empty()) {
        EXPECT_TRUE(host.messages().empty());
        continue;
      }
      // One notice for all the areas, and no other box.
      ASSERT_EQ(host.messages().size(), 1u);
      EXPECT_EQ(host.messages()[0].text, heading + c.line + "\n" + c.named);
      EXPECT_EQ(host.messages()[0].caption, "提示");

      // Readings typed into the other member, one computation each: nothing.
      host.clear();
      for (int j = 0; j < 3; ++j) {
        MemberRaw[1].strReadings[j] = "4" + std::to_string(j);
        current ? static_cast<void>(ComputeAllMembers()) : RecomputeAllMembers();
      }
      EXPECT_TRUE(host.messages().empty());
      EXPECT_TRUE(MemberLacksStrength(0));
    }
  }
}

// The same notices in English, grouped by table: members lacking the same
// table's values are named on one line.
TEST_F(StrengthComputationTest, CustomCorrectionNoticeInEnglish) {
  calctest::SetConversionRow(CustomConversion, 0, 40.0, {40.0f});
  for (int row = 0; row < 30; ++row) {
    CustomAngleCorrection[row].nKey = 20 + row;
    CustomAngleCorrection[row].fCorrection[2] = -4.0f;
  }
  SetMember(0, "专业曲线", 2, 40);
  MemberRaw[0].strAngle = "F";
  SetMember(1, "专业曲线", 2, 40);
  MemberRaw[1].strAngle = "3C";
  MemberRaw[1].strCastingFace = "01";  // the custom surface table is empty
  SetMember(2, "专业曲线", 2, 40);
  MemberRaw[2].strAngleDirection = "01";
  MemberRaw[2].strAngle = "0F";
  State().m_nLanguage = 1;
  ComputeAllMembers();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "These members have test areas without a converted strength (shown as \"--\"):\n\n"
            "The professional curve's \"Angle correction table\" holds no value for the test area "
            "(no row for its mean rebound, or no column for the member's angle or test face); "
            "fill it in \"Edit curve\" and click \"保存至专用曲线\", or use an angle or test face "
            "the table lists:\nM1, M3\n\n"
            "The professional curve's \"Test surfaceCorrection table\" is empty; fill it in "
            "\"Edit curve\" and click \"保存至专用曲线\":\nM2");
  EXPECT_EQ(host.messages()[0].caption, "提示");
}

// The earlier computation's Guizhou angle table with one row per key from 20
// to 49 lacks the row five keys above its top five keys. Areas of one mean
// get one correction whatever area came before; one with tenths and no row
// above has no strength.
TEST_F(StrengthComputationTest, EarlierGuizhouAngleNeverTakesAValueFromAnotherArea) {
  for (int row = 0; row < kGuizhouAngleRows; ++row) {
    GuizhouAngleCorrection[row].nKey = 20 + row;
    GuizhouAngleCorrection[row].fCorrection[2] = static_cast<float>(-(20 + row) / 10.0);  // up 60°
  }
  SetMember(0, "贵州曲线", 6, 40);
  MemberRaw[0].strPumped = "01";
  MemberRaw[0].strAngle = "3C";
  const auto mean = [](int k, int low, int high) {
    // Three readings below and three above are left out: the mean of the ten.
    const int below = low - 5, above = high + 5;
    calctest::SetAreaReadings(0, k, {below, below, below, low, low, low, low, low, high, high,
                                     high, high, high, above, above, above});
  };
  mean(0, 47, 48);  // 47.5
  mean(1, 30, 30);  // 30.0: rows 30 and 35
  mean(2, 47, 48);  // 47.5 again
  mean(3, 44, 45);  // 44.5: rows 44 and 49
  mean(4, 49, 49);  // 49.0: no tenths, no row above needed
  mean(5, 49, 50);  // 49.5: no row above 49
  RecomputeAllMembers();

  const MemberResultRecord& r = MemberResult[0];
  ASSERT_EQ(calctest::OneDecimalText(r.fMeanRebound[0]), "47.5");
  // Row 49, two keys above row 47: −4.7 − (−4.7 − −4.9)/20 · 5.
  EXPECT_EQ(calctest::TwoDecimalText(r.fAngleCorrection[0]), "-4.75");
  EXPECT_EQ(r.fAngleCorrection[2], r.fAngleCorrection[0]);
  EXPECT_EQ(r.fStrength[2], r.fStrength[0]);
  EXPECT_EQ(calctest::TwoDecimalText(r.fAngleCorrection[1]), "-3.00");
  EXPECT_EQ(calctest::TwoDecimalText(r.fAngleCorrection[3]), "-4.45");  // the full span
  EXPECT_EQ(calctest::TwoDecimalText(r.fAngleCorrection[4]), "-4.90");
  for (int k = 0; k < 5; ++k) {
    EXPECT_FALSE(r.bNoStrength[k]) << k;
    EXPECT_GT(r.fStrength[k], 0.0f) << k;
  }
  EXPECT_TRUE(r.bNoStrength[5]);
  EXPECT_TRUE(r.bAngleNotGiven[5]);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "以下构件有测区没有换算强度（显示为“--”）：\n\n"
            "规程曲线的修正表文件GZ_JDZxzb.txt中没有测区所需的修正值，"
            "请检测单位将本地区的修正表放入程序目录下的该文件：\nM1");
}

TEST_F(StrengthComputationTest, GuizhouReadsFifteenDegreesFromInstrumentCodes) {
  for (int row = 0; row < 30; ++row) {
    GuizhouAngleCorrection[row].nKey = 20 + row;
    GuizhouAngleCorrection[row].fCorrection[5] = -0.7f;  // up 15°
  }
  SetMember(0, "贵州曲线", 1, 35);
  MemberRaw[0].strAngle = "0F";
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fAngleCorrection[0], -0.7f);
  EXPECT_EQ(MemberResult[0].fCorrectedRebound[0], Rm + OneDecimal(-0.7f));
}

TEST_F(StrengthComputationTest, HebeiPumpedFollowsTheCastingSide) {
  FillCorrectionTables();
  SetMember(0, "河北曲线", 1, 35);
  MemberRaw[0].strPumped = "01";
  MemberRaw[0].strAngle = "3C";
  MemberRaw[0].strCastingFace = "01";
  CastingSideChoice = 1;
  ComputeEffects effects = ComputeAllMembers();
  EXPECT_TRUE(effects.hebeiCastBottom);
  EXPECT_FALSE(effects.hebeiCastSide);
  EXPECT_EQ(MemberResult[0].fAngleCorrection[0], 0.0f);
  EXPECT_EQ(MemberResult[0].fSurfaceCorrection[0], 0.0f);
  EXPECT_EQ(MemberRaw[0].strAngle, "3C");  // the member's codes stay
  CastingSideChoice = 0;
  effects = ComputeAllMembers();
  EXPECT_TRUE(effects.hebeiCastSide);
  EXPECT_FALSE(effects.hebeiCastBottom);
  EXPECT_EQ(MemberResult[0].fAngleCorrection[0], -1.0f);
  CastingSideChoice = 2;
  effects = ComputeAllMembers();
  EXPECT_FALSE(effects.hebeiCastSide || effects.hebeiCastBottom);
  // A member without readings changes no box.
  CastingSideChoice = 1;
  SetMember(0, "河北曲线", 1, 0);
  MemberRaw[0].strPumped = "01";
  effects = ComputeAllMembers();
  EXPECT_FALSE(effects.hebeiCastBottom);
}

TEST_F(StrengthComputationTest, AreasWithoutReadingsGetNothing) {
  FillCorrectionTables();
  SetMember(0, "国家统一新版", 2, 35);
  MemberRaw[0].strAngle = "3C";
  for (int j = 16; j < 32; ++j) MemberRaw[0].strReadings[j] = "00";
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fMeanRebound[1], 0.0f);
  EXPECT_EQ(MemberResult[0].fCorrectedRebound[1], 0.0f);
  EXPECT_EQ(MemberResult[0].fAngleCorrection[1], 0.0f);
  EXPECT_EQ(MemberResult[0].fAngleCorrection[0], -1.0f);
}

TEST_F(StrengthComputationTest, SichuanAboveTwoToldOnceAndTheComputationFinishes) {
  SetMember(0, "四川高强度", 3, 45, "1.0");
  MemberRaw[0].strCarbonation[1] = "2.5";
  SetMember(1, "四川高强度", 2, 45, "3.0");
  SetMember(2, "上海结构混凝土曲线", 1, 40, "1.0");
  for (int i = 0; i < 3; ++i) MemberResult[i].fStrength[0] = 77.0f;
  State().m_bModified = false;
  ComputeEffects effects = ComputeAllMembers();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "碳化值>2");
  EXPECT_EQ(host.messages()[0].caption, "提示");
  // That test area has no strength; the others and the later members are computed.
  EXPECT_GT(MemberResult[0].fStrength[0], 50.0f);
  EXPECT_EQ(MemberResult[0].fStrength[1], 0.0f);
  EXPECT_GT(MemberResult[0].fStrength[2], 50.0f);
  EXPECT_EQ(MemberResult[1].fStrength[0], 0.0f);
  EXPECT_GT(MemberResult[2].fStrength[0], 10.0f);
  // Those areas have no strength; the message of the depth is the only one.
  EXPECT_FALSE(MemberResult[0].bNoStrength[0]);
  EXPECT_TRUE(MemberResult[0].bNoStrength[1]);
  EXPECT_TRUE(MemberResult[1].bNoStrength[0] && MemberResult[1].bNoStrength[1]);
  EXPECT_FALSE(MemberLacksStrength(2));
  EXPECT_EQ(MemberResult[0].fMin, 0.0f);
  EXPECT_EQ(MemberResult[0].fEstimated, 0.0f);
  EXPECT_TRUE(State().m_bModified);
  EXPECT_TRUE(effects.showMember);
  // Computed again, the same members are not told of again.
  host.clear();
  ComputeAllMembers();
  EXPECT_TRUE(host.messages().empty());
  // Another member above two millimetres is, in Chinese whatever the language.
  State().m_nLanguage = 1;
  MemberInfo[2].strCurve = "四川高强度";
  MemberRaw[2].strCarbonation[0] = "2.5";
  ComputeAllMembers();
  EXPECT_EQ(host.texts(), std::vector<std::string>{"碳化值>2"});
}

TEST_F(StrengthComputationTest, ResultsOfAnEarlierCurveDoNotSurvive) {
  SetMember(0, "上海结构混凝土曲线", 10, 40, "1.0");
  MemberRaw[0].strCastingFace = "01";
  ComputeAllMembers();
  EXPECT_GT(MemberResult[0].fStrength[3], 0.0f);
  EXPECT_GT(MemberResult[0].fEstimated, 0.0f);
  for (const char* curve : {"宁夏泵送", " ", "北京曲线", "no such curve"}) {
    MemberInfo[0].strCurve = curve;
    ComputeAllMembers();
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(MemberResult[0].fStrength[k], 0.0f) << curve;
      EXPECT_EQ(MemberResult[0].fStrengthBeforeCore[k], 0.0f) << curve;
    }
    EXPECT_EQ(MemberResult[0].fStdDev, 0.0f) << curve;
    EXPECT_EQ(MemberResult[0].fEstimated, 0.0f) << curve;
  }
  // Fewer test areas than before: the slots beyond are empty.
  MemberInfo[0].strCurve = "上海结构混凝土曲线";
  ComputeAllMembers();
  MemberRaw[0].nAreaCount = 4;
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fMeanRebound[4], 0.0f);
  EXPECT_EQ(MemberResult[0].fStrength[9], 0.0f);
}

TEST_F(StrengthComputationTest, CoreAmountIsNeverAddedTwiceNorOntoNoStrength) {
  calctest::SetConversionRow(NationalConversion, 0, 35.0, {30.0f});
  SetMember(0, "国家统一新版", 2, 35, "0.0");
  SetMember(1, "国家统一新版", 1, 40, "0.0");  // no row for 40.0: no value
  MemberResult[0].fCoreAmount = 2.0f;
  MemberResult[1].fCoreAmount = 2.0f;
  for (int run = 0; run < 3; ++run) {
    ComputeAllMembers();
    EXPECT_EQ(calctest::FourDecimalText(MemberResult[0].fStrengthBeforeCore[0]), "30.0001");
    EXPECT_EQ(calctest::FourDecimalText(MemberResult[0].fStrength[0]), "32.0002");
    // The core amount alone is no strength of the area.
    EXPECT_EQ(MemberResult[1].fStrengthBeforeCore[0], 0.0f);
    EXPECT_EQ(MemberResult[1].fStrength[0], 0.0f);
    EXPECT_TRUE(MemberResult[1].bNoStrength[0]);
    EXPECT_FALSE(MemberLacksStrength(0));
  }
}

TEST_F(StrengthComputationTest, MemberWithoutTestAreas) {
  SetMember(0, "山东曲线", 0, 35);
  MemberResult[0].fCarbonationMean = 4.0f;
  MemberResult[0].fMean = 30.0f;
  MemberCV[0] = 0.5f;
  ComputeAllMembers();
  EXPECT_EQ(MemberResult[0].fCarbonationMean, 0.0f);
  EXPECT_EQ(MemberResult[0].fMean, 0.0f);
  EXPECT_EQ(MemberResult[0].fEstimated, 0.0f);
  EXPECT_EQ(MemberCV[0], 0.0f);
}

TEST_F(StrengthComputationTest, CustomPumpedWithoutTableToldOnceForAllMembers) {
  for (int i = 0; i < 3; ++i) {
    SetMember(i, "专业曲线", 10, 35);
    MemberRaw[i].strPumped = "01";
    MemberResult[i].fCoreAmount = 2.0f;
  }
  SetMember(3, "上海结构混凝土曲线", 10, 35);
  ComputeAllMembers();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "以下构件有测区没有换算强度（显示为“--”）：\n\n"
            "专业曲线的“泵送混凝土强度换算表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：\n"
            "M1、M2、M3");
  EXPECT_EQ(host.messages()[0].caption, "提示");
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(MemberResult[i].fStrength[k], 0.0f) << i << " " << k;
      EXPECT_TRUE(MemberResult[i].bNoStrength[k]) << i << " " << k;
    }
  }
  EXPECT_FALSE(MemberLacksStrength(3));

  // Once the editor has filled the table the areas have strengths again.
  host.clear();
  calctest::SetConversionRow(CustomPumpedConversion, 0, 35.0, {30.0f});
  ComputeAllMembers();
  EXPECT_TRUE(host.messages().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(MemberLacksStrength(i)) << i;
    EXPECT_EQ(calctest::FourDecimalText(MemberResult[i].fStrength[9]), "32.0002") << i;
  }

  // Emptied again, the members are told of again.
  CustomPumpedConversion[0] = {};
  State().m_nLanguage = 1;
  ComputeAllMembers();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "These members have test areas without a converted strength (shown as \"--\"):\n\n"
            "The professional curve's \"Pumping concrete strength conversion table\" is empty; "
            "fill it in \"Edit curve\" and click \"保存至专用曲线\":\n"
            "M1, M2, M3");
  EXPECT_EQ(host.messages()[0].caption, "提示");
}

TEST_F(StrengthComputationTest, NoticeNamesOnlyMembersNewlyWithoutStrength) {
  // The tables are empty here: "河南商品混凝土曲线" has no strengths, the
  // Shanghai power law has.
  SetMember(0, "河南商品混凝土曲线", 10, 35);
  for (int i = 1; i < 4; ++i) SetMember(i, "上海结构混凝土曲线", 10, 35);
  const auto named = [&] {
    std::vector<std::string> lines;
    for (const std::string& text : host.texts()) lines.push_back(text.substr(text.rfind('\n') + 1));
    host.clear();
    return lines;
  };
  using Names = std::vector<std::string>;
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{"M1"});

  // Readings typed into another member: one computation per reading, no word.
  for (int j = 0; j < 4; ++j) {
    MemberRaw[1].strReadings[j] = "4" + std::to_string(j);
    ComputeAllMembers();
  }
  RecomputeAllMembers();
  EXPECT_EQ(named(), Names{});

  // A third member newly without strengths is named alone.
  MemberInfo[2].strCurve = "河南商品混凝土曲线";
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{"M3"});

  // The marks move with their members: deleting one before them tells nothing.
  ASSERT_EQ(DeleteMembers({1}), MemberDeletion::Deleted);
  host.clear();
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{});
  ASSERT_EQ(MemberRaw[1].strName, "M3");

  // A member told of that had its strengths back is told of again when it loses them.
  MemberInfo[0].strCurve = "上海结构混凝土曲线";
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{});
  MemberInfo[0].strCurve = "河南商品混凝土曲线";
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{"M1"});

  // A file replaces the members: everything is told of again, once.
  ClearAllMembers();
  SetMember(0, "上海结构混凝土曲线", 10, 35);
  SetMember(1, "河南商品混凝土曲线", 10, 35);
  SetMember(2, "河南商品混凝土曲线", 10, 35);
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{"M2、M3"});
  ComputeAllMembers();
  EXPECT_EQ(named(), Names{});
}

TEST_F(StrengthComputationTest, AnEquationTemplateWithoutParametersGivesNoStrength) {
  SetMember(0, "方程模板", 10, 35);
  SetMember(1, "方程模板", 10, 35);
  MemberRaw[1].strPumped = "01";
  SetMember(2, "上海结构混凝土曲线", 10, 35);
  auto compute = [](Variant variant) {
    if (variant == Variant::Current)
      ComputeAllMembers();
    else
      RecomputeAllMembers();
  };
  // Whichever form is chosen: its parameters all 0 are no template, not 0.0001 MPa.
  for (int form : {0, 1, 2, 3}) {
    for (Variant variant : {Variant::Current, Variant::Earlier}) {
      // The members have strengths first: losing them is news to the user.
      EquationTemplate = {1, 0.0f, 1.0f, 0.0f, 0.0f};
      compute(variant);
      ASSERT_FALSE(MemberLacksStrength(0));
      host.clear();
      EquationTemplate = {form, 0.0f, 0.0f, 0.0f, 0.0f};
      compute(variant);
      for (int i : {0, 1}) {
        for (int k = 0; k < 10; ++k) {
          EXPECT_TRUE(MemberResult[i].bNoStrength[k]) << form << " " << i << " " << k;
          EXPECT_EQ(MemberResult[i].fStrength[k], 0.0f) << form << " " << i << " " << k;
          EXPECT_EQ(OneDecimalShown(ShownAreaStrength(i, k)), "--") << form << " " << i << " " << k;
        }
        EXPECT_EQ(StatisticsTextsOf(i).estimated, "--") << form << " " << i;
      }
      EXPECT_FALSE(MemberLacksStrength(2));
      ASSERT_EQ(host.messages().size(), 1u) << form;
      EXPECT_EQ(host.messages()[0].text,
                "以下构件有测区没有换算强度（显示为“--”）：\n\n"
                "方程模板的参数均为0（未设置），请在“编辑曲线”中设置方程模板：\nM1、M2")
          << form;
    }
  }
  // One parameter makes a template: C·Rm² + B·Rm + A with B = 1 is the mean.
  host.clear();
  EquationTemplate = {1, 0.0f, 1.0f, 0.0f, 0.0f};
  ComputeAllMembers();
  EXPECT_TRUE(host.messages().empty());
  EXPECT_FALSE(MemberLacksStrength(0));
  EXPECT_EQ(calctest::FourDecimalText(MemberResult[0].fStrength[0]), "35.0002");
  EXPECT_EQ(calctest::FourDecimalText(MemberResult[1].fStrength[0]), "35.0001");
}

TEST_F(StrengthComputationTest, AreasWithoutStrengthOnTheShippedTables) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  ASSERT_TRUE(host.messages().empty());
  struct Case {
    const char* what;
    const char* curve;
    const char* pumped;
    int reading;
    const char* carbonation;
    const char* strength;  // every area, "%.1f"
    bool marked;
    const char* reason;  // the line of the one message; nullptr: no message
  };
  const Case cases[] = {
      // Row 49.0 is blank up to 0.5 mm and holds values from 1.0 mm on: above 60.
      {"railway pumped above the table", "铁路工程曲线", "01", 49, "0.0", "100.0", false, nullptr},
      {"railway not pumped above the table", "铁路工程曲线", "00", 49, "0.0", "100.0", false, nullptr},
      // Row 25.0 is blank at 6.0 mm after its values: below 10, as ever.
      {"national below the table", "国家统一新版", "00", 25, "6.0", "0.0", false, nullptr},
      {"water transport at 1.2 mm", "水运工程2.207J", "00", 35, "1.2", "0.0", true,
       "测区碳化深度不是规程曲线所列的值："},
      // 0.02497·19^2.016 is 9.4: below the curve at a listed depth, as below 1.0 mm.
      {"water transport at 9.4", "水运工程2.207J", "00", 19, "2.0", "0.0", false, nullptr},
      // 0.02497·45^2.016 is 53.7, beyond the factors of 50 MPa.
      {"water transport above 50", "水运工程2.207J", "00", 45, "2.0", "0.0", true,
       "测区读数超出规程曲线或其换算表的范围："},
      {"henan's table is empty", "河南商品混凝土曲线", "00", 35, "1.0", "0.0", true,
       "规程曲线的换算表文件HEN_hntqdhsb.txt中没有数据，"
       "请检测单位将本地区的换算表放入程序目录下的该文件："},
      {"guizhou's table is empty", "贵州曲线", "00", 35, "1.0", "0.0", true,
       "规程曲线的换算表文件GZ_FB_qdhszb.TXT中没有数据，"
       "请检测单位将本地区的换算表放入程序目录下的该文件："},
      {"zhejiang pebble's table is empty", "浙江卵石", "01", 35, "1.0", "0.0", true,
       "规程曲线的换算表文件ZJLS_qdhszb.txt中没有数据，"
       "请检测单位将本地区的换算表放入程序目录下的该文件："},
      {"beijing not pumped", "北京曲线", "00", 35, "1.0", "0.0", true,
       "规程曲线没有适用于该构件泵送状态的换算公式："},
      {"national pumped code 02", "国家统一新版", "02", 35, "1.0", "0.0", true,
       "规程曲线没有适用于该构件泵送状态的换算公式："},
      // Curves the form shows nothing of lack nothing.
      {"ningxia pumped", "宁夏泵送", "01", 35, "1.0", "0.0", false, nullptr},
      {"the blank name", " ", "00", 35, "1.0", "0.0", false, nullptr},
      {"no curve", "no such curve", "02", 35, "1.0", "0.0", false, nullptr},
  };
  for (const Case& c : cases) {
    host.clear();
    ClearAllMembers();  // each case a project of its own
    SetMember(0, c.curve, 3, c.reading, c.carbonation);
    MemberRaw[0].strPumped = c.pumped;
    ComputeAllMembers();
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(calctest::OneDecimalText(MemberResult[0].fStrength[k]), c.strength) << c.what;
      EXPECT_EQ(MemberResult[0].bNoStrength[k], c.marked) << c.what;
    }
    EXPECT_EQ(MemberLacksStrength(0), c.marked) << c.what;
    if (!c.reason) {
      EXPECT_TRUE(host.messages().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(host.messages().size(), 1u) << c.what;
    EXPECT_EQ(host.messages()[0].text,
              std::string("以下构件有测区没有换算强度（显示为“--”）：\n\n") + c.reason + "\nM1")
        << c.what;
  }
}

// The regional angle and casting-face tables ship with their header only. A
// member that needs one of them has no strength, and the one message names it
// with the file a laboratory puts its table into.
TEST_F(StrengthComputationTest, RegionalCorrectionTablesWithoutTheRowGiveNoStrength) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  ASSERT_TRUE(host.messages().empty());
  struct Case {
    const char* curve;
    const char* pumped;
    const char* direction;
    const char* angle;
    const char* face;
  };
  const Case cases[] = {
      // M1: a slab tested from below, on its bottom face. The national face
      // table has the row, but its key needs the angle correction: not kept.
      {"山东曲线", "00", "00", "5A", "02"},
      {"山东曲线", "01", "00", "00", "01"},  // M2: pumped, top face
      {"福建碎石", "00", "01", "2D", "00"},  // M3: downward 45°
      {"贵州曲线", "01", "00", "3C", "02"},  // M4: upward 60° on the bottom face
  };
  for (int i = 0; i < 4; ++i) {
    SetMember(i, cases[i].curve, 10, 40, "1.0");
    MemberRaw[i].strPumped = cases[i].pumped;
    MemberRaw[i].strAngleDirection = cases[i].direction;
    MemberRaw[i].strAngle = cases[i].angle;
    MemberRaw[i].strCastingFace = cases[i].face;
    MemberResult[i].fCoreAmount = 2.0f;
  }
  ComputeAllMembers();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(MemberLacksStrength(i)) << i;
    for (int k = 0; k < 10; ++k) {
      EXPECT_TRUE(MemberResult[i].bNoStrength[k]) << i << " " << k;
      EXPECT_EQ(MemberResult[i].fStrength[k], 0.0f) << i << " " << k;
      // Nothing taken from a row that is not there.
      EXPECT_EQ(MemberResult[i].fAngleCorrection[k], 0.0f) << i << " " << k;
      EXPECT_EQ(MemberResult[i].fSurfaceCorrection[k], 0.0f) << i << " " << k;
      EXPECT_EQ(MemberResult[i].fCorrectedRebound[k], MemberResult[i].fMeanRebound[k]) << i;
    }
  }
  auto line = [](const char* file) {
    return std::string("规程曲线的修正表文件") + file +
           "中没有测区所需的修正值，请检测单位将本地区的修正表放入程序目录下的该文件：";
  };
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "以下构件有测区没有换算强度（显示为“--”）：\n\n" +
                                         line("SD_JDZxzb.txt") + "\nM1\n\n" +
                                         line("SD_BS_CEMxzb.txt") + "\nM2\n\n" +
                                         line("FJ_JDZxzb.txt") + "\nM3\n\n" +
                                         line("GZ_JDZxzb.txt") + "\nM4\n\n" +
                                         line("GZ_CSMxzb.txt") + "\nM4");
  EXPECT_EQ(host.messages()[0].caption, "提示");

  // Told once: the same members stay without a strength.
  host.clear();
  ComputeAllMembers();
  EXPECT_TRUE(host.messages().empty());

  // As if the project were opened again: the user is told afresh.
  auto forgetMarks = [] {
    for (int i = 0; i < 4; ++i)
      std::fill(std::begin(MemberResult[i].bNoStrength), std::end(MemberResult[i].bNoStrength), false);
  };
  forgetMarks();
  State().m_nLanguage = 1;
  ComputeAllMembers();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text.find(
                "These members have test areas without a converted strength (shown as \"--\"):\n\n"
                "The curve's correction table file SD_JDZxzb.txt holds no value for the test area; "
                "a laboratory puts its regional table into this file in the program's folder:\nM1\n\n"),
            0u);

  // The curve editor's computation tells the same.
  host.clear();
  forgetMarks();
  State().m_nLanguage = 0;
  RecomputeAllMembers();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_NE(host.messages()[0].text.find(line("GZ_CSMxzb.txt") + "\nM4"), std::string::npos);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(MemberLacksStrength(i)) << i;
}

// Members that need no regional correction table compute as they always did.
TEST_F(StrengthComputationTest, LevelSideFaceAndNationalCorrectionsOnTheShippedTables) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  struct Case {
    const char* what;
    const char* curve;
    const char* pumped;
    const char* direction;
    const char* angle;
    const char* face;
    const char* corrected;
    const char* strength;
  };
  const Case cases[] = {
      {"shandong level", "山东曲线", "00", "00", "00", "00", "40.0", "40.6"},
      {"shandong pumped on a side face", "山东曲线", "01", "00", "00", "00", "40.0", "42.8"},
      {"fujian level", "福建碎石", "00", "00", "00", "00", "40.0", "36.9"},
      {"guizhou pumped level, side face", "贵州曲线", "01", "00", "00", "00", "40.0", "49.8"},
      // The national table gives −4.0 upward 90° at 40.
      {"national upward 90", "国家统一新版", "00", "00", "5A", "00", "36.0", "31.0"},
      // Not pumped, the Shandong curve reads the national table: top face +0.5 at 40.
      {"shandong not pumped, top face", "山东曲线", "00", "00", "00", "01", "40.5", "41.6"},
  };
  for (const Case& c : cases) {
    host.clear();
    SetMember(0, c.curve, 10, 40, "1.0");
    MemberRaw[0].strPumped = c.pumped;
    MemberRaw[0].strAngleDirection = c.direction;
    MemberRaw[0].strAngle = c.angle;
    MemberRaw[0].strCastingFace = c.face;
    ComputeAllMembers();
    EXPECT_TRUE(host.messages().empty()) << c.what;
    EXPECT_FALSE(MemberLacksStrength(0)) << c.what;
    EXPECT_EQ(calctest::OneDecimalText(MemberResult[0].fCorrectedRebound[9]), c.corrected) << c.what;
    EXPECT_EQ(calctest::OneDecimalText(MemberResult[0].fStrength[9]), c.strength) << c.what;
  }
}

// A laboratory's Shandong angle table: the rows it holds correct, a key it
// lacks gives no strength to that area alone.
TEST_F(StrengthComputationTest, RegionalAngleTableCorrectsByTheRowsItHolds) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/tables/";
  ReadSD_JDZxzb();  // rows 39, 40 and 41
  ASSERT_TRUE(host.messages().empty());
  SetMember(0, "山东曲线", 10, 40, "1.0");
  SetMember(1, "山东曲线", 10, 40, "1.0");
  SetMember(2, "山东曲线", 10, 40, "1.0");
  for (int i = 0; i < 3; ++i) MemberRaw[i].strAngle = "5A";
  MemberRaw[1].strAngleDirection = "01";
  calctest::SetAreaReadings(2, 9, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45});
  ComputeAllMembers();

  struct Expected {
    int member;
    int area;
    const char* angle;
    const char* corrected;
    const char* strength;
  };
  const Expected expected[] = {
      {0, 0, "-4.2", "35.8", "32.3"},  // upward 90° of row 40
      {1, 0, "3.1", "43.1", "47.3"},   // downward 90°
      {2, 8, "-4.2", "35.8", "32.3"},
  };
  for (const Expected& e : expected) {
    const MemberResultRecord& r = MemberResult[e.member];
    EXPECT_FALSE(r.bNoStrength[e.area]) << e.member;
    EXPECT_EQ(calctest::OneDecimalText(r.fAngleCorrection[e.area]), e.angle) << e.member;
    EXPECT_EQ(calctest::OneDecimalText(r.fCorrectedRebound[e.area]), e.corrected) << e.member;
    EXPECT_EQ(calctest::OneDecimalText(r.fStrength[e.area]), e.strength) << e.member;
  }
  EXPECT_FALSE(MemberLacksStrength(0));
  EXPECT_FALSE(MemberLacksStrength(1));
  // Rebound 45 has no row: that area, and so the member, has no strength.
  EXPECT_TRUE(MemberResult[2].bNoStrength[9]);
  EXPECT_TRUE(MemberLacksStrength(2));
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "以下构件有测区没有换算强度（显示为“--”）：\n\n"
            "规程曲线的修正表文件SD_JDZxzb.txt中没有测区所需的修正值，"
            "请检测单位将本地区的修正表放入程序目录下的该文件：\nM3");
}

namespace {

// Member i's four statistics are shown, each as "--".
void ExpectStatisticsShowNoFigure(int i) {
  const ShownStatistics statistics = ShownStatisticsOf(i);
  EXPECT_TRUE(statistics.shown);
  for (const ShownValue& value : {statistics.min, statistics.mean, statistics.stdDev, statistics.estimated})
    EXPECT_STREQ(value.mark, kNoFigureMark);
}

// Every regional and the custom angle table with rows for keys 20 to 56 in
// all twelve columns, and custom conversion rows 20.0 to 49.9 whose strength
// is their key: tables that can give every correction the codes ask for.
void FillAngleTablesAndCustomConversion() {
  for (AngleCorrectionTable* table : {&ShandongAngleCorrection, &FujianAngleCorrection,
                                      &GuizhouAngleCorrection, &CustomAngleCorrection})
    for (int row = 0; row <= 36; ++row) {
      (*table)[row].nKey = 20 + row;
      for (int c = 0; c < 12; ++c) (*table)[row].fCorrection[c] = -1.5f;
    }
  for (int row = 0; row < kTableRows; ++row) {
    calctest::SetConversionRow(CustomConversion, row, 20.0 + row / 10.0, {});
    for (float& f : CustomConversion[row].fStrength) f = static_cast<float>(20.0 + row / 10.0);
  }
}

}  // namespace

// A member tested at an angle whose codes no angle table reads (a direction
// neither upward nor downward; 贵州曲线 downward at an angle outside its list)
// gets no angle correction, however full its table: its areas have no
// strength, every view shows "--" for them, and one notice names it with its
// codes, in either computation. A level member needs no direction, and curves
// that read no angle table compute as they always did.
TEST_F(StrengthComputationTest, AngleCodesNoTableReadsGiveNoStrength) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  FillAngleTablesAndCustomConversion();
  ASSERT_TRUE(host.messages().empty());
  struct Case {
    const char* curve;
    const char* pumped;
    const char* direction;
    const char* angle;
    int twin;  // -1: no strength; otherwise the member it computes as
  };
  const Case cases[] = {
      {"国家统一新版", "00", "02", "3C", -1},  // M1
      {"山东曲线", "00", "02", "3C", -1},      // M2
      {"贵州曲线", "01", "02", "3C", -1},      // M3
      {"专业曲线", "00", "02", "3C", -1},      // M4
      {"贵州曲线", "01", "01", "3D", -1},      // M5: downward, outside its list
      {"国家统一新版", "00", "02", "4B", -1},  // M6: 75° is 0 only with a direction
      {"福建碎石", "00", "", "1E", -1},        // M7
      {"国家统一新版", "00", "02", "00", 10},  // M8: level
      {"北京曲线", "01", "02", "3C", 11},      // M9: reads no angle table
      // M10: upward, a column of zeros (the earlier computation adds its
      // thousandth after it: no level twin there).
      {"贵州曲线", "01", "00", "3D", 12},
      {"国家统一新版", "00", "00", "00", -2},  // M11
      {"北京曲线", "01", "00", "00", -2},      // M12
      {"贵州曲线", "01", "00", "00", -2},      // M13
  };
  const int count = static_cast<int>(std::size(cases));
  const auto put = [&] {
    ResetAllRecords();
    for (int i = 0; i < count; ++i) {
      SetMember(i, cases[i].curve, 10, 40, "1.0");
      MemberRaw[i].strPumped = cases[i].pumped;
      MemberRaw[i].strAngleDirection = cases[i].direction;
      MemberRaw[i].strAngle = cases[i].angle;
    }
  };
  const std::string chinese =
      "以下构件有测区没有换算强度（显示为“--”）：\n\n"
      "构件的测试角度代码（括号内为方向代码、角度代码）在角度修正表中没有对应的修正值，"
      "请在“测试角度”中重新选择该构件的角度：\n"
      "M1（02，3C）、M2（02，3C）、M3（02，3C）、M4（02，3C）、M5（01，3D）、M6（02，4B）、M7（，1E）";
  using Computation = void (*)();
  const Computation computations[] = {[] { ComputeAllMembers(); }, [] { RecomputeAllMembers(); }};
  for (const Computation compute : computations) {
    SCOPED_TRACE(compute == computations[0] ? "current" : "earlier");
    host.clear();
    State().m_nLanguage = 0;
    put();
    compute();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, chinese);
    EXPECT_EQ(host.messages()[0].caption, "提示");

    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(MemberRaw[i].strName);
      const MemberResultRecord& r = MemberResult[i];
      if (cases[i].twin == -1) {
        EXPECT_TRUE(MemberLacksStrength(i));
        for (int k = 0; k < 10; ++k) {
          EXPECT_TRUE(r.bNoStrength[k] && r.bAngleNotGiven[k]) << k;
          EXPECT_FALSE(r.bSurfaceNotGiven[k]) << k;  // a side face needs no table
          const ShownCorrections shown = ShownCorrectionsOf(i, k);
          EXPECT_STREQ(shown.angle.mark, kNoFigureMark) << k;
          EXPECT_STREQ(shown.angleCorrected.mark, kNoFigureMark) << k;
          EXPECT_EQ(shown.surface, ShownRebound{0.0f}) << k;
          EXPECT_STREQ(shown.corrected.mark, kNoFigureMark) << k;
          EXPECT_STREQ(ShownAreaStrength(i, k).mark, kNoFigureMark) << k;
        }
        ExpectStatisticsShowNoFigure(i);
      } else {
        EXPECT_FALSE(MemberLacksStrength(i));
        for (int k = 0; k < 10; ++k) EXPECT_EQ(r.fAngleCorrection[k], 0.0f) << k;
        const int twin = cases[i].twin < 0 ? i : cases[i].twin;
        if (i == 9 && compute == computations[1]) continue;
        for (int k = 0; k < 10; ++k) {
          EXPECT_EQ(r.fCorrectedRebound[k], MemberResult[twin].fCorrectedRebound[k]) << k;
          EXPECT_EQ(r.fStrength[k], MemberResult[twin].fStrength[k]) << k;
        }
        EXPECT_EQ(r.fMean, MemberResult[twin].fMean);
        EXPECT_GT(r.fMean, 0.0f);
      }
    }

    // Told once: a further reading typed into another member says nothing.
    host.clear();
    MemberRaw[10].strReadings[0] = "41";
    compute();
    EXPECT_TRUE(host.messages().empty());

    // Opened again in English: the same members, named afresh.
    put();
    State().m_nLanguage = 1;
    compute();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text,
              "These members have test areas without a converted strength (shown as \"--\"):\n\n"
              "The member's test angle codes (in brackets: direction code, angle code) have no "
              "value in the angle correction table; choose the member's angle again in "
              "\"测试角度\":\nM1 (02, 3C), M2 (02, 3C), M3 (02, 3C), M4 (02, 3C), M5 (01, 3D), "
              "M6 (02, 4B), M7 (, 1E)");
  }
  State().m_nLanguage = 0;
}

namespace {

// The 山东 pumped, 贵州 and custom casting-face tables with rows for every key
// they read, top and bottom values apart: tables that can give every
// correction a face they read asks for.
void FillFaceTables() {
  for (int row = 0; row <= 36; ++row) {
    ShandongPumpedSurfaceCorrection[row] = {20 + row, 0.25f, -0.75f, 0.0f};
    if (row <= 30) CustomSurfaceCorrection[row] = {20 + row, 0.5f, -1.5f, 0.0f};
  }
  for (int row = 0; row < kGuizhouSurfaceRows && 20 + 5 * row <= 50; ++row)
    GuizhouSurfaceCorrection[row] = {20 + 5 * row, 0.3f, -0.6f, 0.0f};
}

}  // namespace

// A member whose casting-face code is none of "00", "01", "02" (of any length)
// gets no face correction from any table that reads faces, however full: its
// areas have no strength, every view shows "--" for the face correction and
// what is formed from it, and one notice names it with its code, in either
// computation, beside its angle codes when no table reads those either.
// Faces the tables read compute; curves whose face picks the formula keep
// their own line, and curves that read no face table compute as a side face.
TEST_F(StrengthComputationTest, FaceCodesNoTableReadsGiveNoStrength) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();
  FillAngleTablesAndCustomConversion();
  FillFaceTables();
  ASSERT_TRUE(host.messages().empty());
  enum Outcome {
    FaceCode,         // no strength: named with its face code
    FaceCodeEarlier,  // so in the earlier computation; as its twin in the current one
    FaceAndAngle,     // named in both lines
    Computes,         // with the surface correction given, in both computations
    Formula,          // no strength: its face picks no formula
  };
  struct Case {
    const char* curve;
    const char* pumped;
    const char* face;
    Outcome outcome;
    const char* surface = "0.0";  // Computes: the correction
    int twin = -1;                // Computes, FaceCodeEarlier: the member it computes as
  };
  const Case cases[] = {
      {"国家统一新版", "00", "03", FaceCode},                // M1
      {"国家统一新版", "00", "1", FaceCode},                 // M2
      {"山东曲线", "00", "03", FaceCode},                    // M3: the national table
      {"山东曲线", "01", "03", FaceCode},                    // M4: its pumped table
      {"福建碎石", "00", "03", FaceCode},                    // M5
      {"贵州曲线", "01", "03", FaceCode},                    // M6
      {"专业曲线", "00", "03", FaceCode},                    // M7
      {"国家统一新版", "00", "", FaceCode},                  // M8
      {"河北曲线", "00", "1", FaceCode},                     // M9: not pumped, the national table
      {"安徽高强度", "01", "03", FaceCodeEarlier, "0.0", 17},  // M10
      {"国家统一新版", "00", "03", FaceAndAngle},            // M11: direction "02" at 60°
      {"北京曲线", "01", "03", Formula},                     // M12
      {"浙江碎石", "01", "03", Computes, "0.0", 18},         // M13: reads no face table
      {"国家统一新版", "00", "00", Computes, "0.0"},         // M14
      {"国家统一新版", "00", "01", Computes, "0.5"},         // M15
      {"山东曲线", "01", "02", Computes, "-0.8"},            // M16: −0.75
      {"贵州曲线", "01", "01", Computes, "0.3"},             // M17
      {"安徽高强度", "01", "00", Computes, "0.0"},           // M18
      {"浙江碎石", "01", "00", Computes, "0.0"},             // M19
      {"专业曲线", "00", "02", Computes, "-1.5"},            // M20
  };
  const int count = static_cast<int>(std::size(cases));
  const auto put = [&] {
    ResetAllRecords();
    for (int i = 0; i < count; ++i) {
      SetMember(i, cases[i].curve, 10, 40, "1.0");
      MemberRaw[i].strPumped = cases[i].pumped;
      MemberRaw[i].strCastingFace = cases[i].face;
      if (cases[i].outcome == FaceAndAngle) {
        MemberRaw[i].strAngleDirection = "02";
        MemberRaw[i].strAngle = "3C";
      }
    }
  };
  const std::string heading = "以下构件有测区没有换算强度（显示为“--”）：\n\n";
  const std::string faceLine =
      "构件的浇筑面代码（括号内）在浇筑面修正表中没有对应的修正值，"
      "请在“测试角度”的第一个选择框中重新选择该构件的浇筑面（侧面、表面、底面）：\n";
  const std::string angleLine =
      "构件的测试角度代码（括号内为方向代码、角度代码）在角度修正表中没有对应的修正值，"
      "请在“测试角度”中重新选择该构件的角度：\nM11（02，3C）";
  const std::string formulaLine =
      "规程曲线没有适用于所选浇筑面、浇筑位置或方程模板的换算公式：\nM12";
  const std::string names = "M1（03）、M2（1）、M3（03）、M4（03）、M5（03）、M6（03）、M7（03）、"
                            "M8（）、M9（1）";
  using Computation = void (*)();
  const Computation computations[] = {[] { ComputeAllMembers(); }, [] { RecomputeAllMembers(); }};
  for (const Computation compute : computations) {
    const bool earlier = compute == computations[1];
    SCOPED_TRACE(earlier ? "earlier" : "current");
    host.clear();
    State().m_nLanguage = 0;
    put();
    compute();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, heading + faceLine + names + (earlier ? "、M10（03）" : "") +
                                           "、M11（03）\n\n" + angleLine + "\n\n" + formulaLine);
    EXPECT_EQ(host.messages()[0].caption, "提示");

    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(MemberRaw[i].strName);
      const Case& c = cases[i];
      const MemberResultRecord& r = MemberResult[i];
      const bool faceCode =
          c.outcome == FaceCode || c.outcome == FaceAndAngle || (c.outcome == FaceCodeEarlier && earlier);
      if (faceCode) {
        EXPECT_TRUE(MemberLacksStrength(i));
        for (int k = 0; k < 10; ++k) {
          EXPECT_TRUE(r.bNoStrength[k] && r.bSurfaceNotGiven[k]) << k;
          EXPECT_EQ(r.bAngleNotGiven[k], c.outcome == FaceAndAngle) << k;
          EXPECT_EQ(r.fSurfaceCorrection[k], 0.0f) << k;
          const ShownCorrections shown = ShownCorrectionsOf(i, k);
          if (c.outcome != FaceAndAngle) {
            // A level member's angle correction is given.
            EXPECT_EQ(shown.angle, ShownRebound{0.0f}) << k;
            EXPECT_EQ(shown.angleCorrected, ShownRebound{r.fMeanRebound[k]}) << k;
          }
          EXPECT_STREQ(shown.surface.mark, kNoFigureMark) << k;
          EXPECT_STREQ(shown.corrected.mark, kNoFigureMark) << k;
          EXPECT_STREQ(ShownAreaStrength(i, k).mark, kNoFigureMark) << k;
        }
        ExpectStatisticsShowNoFigure(i);
      } else if (c.outcome == Formula) {
        // Its face reads no table: the correction 0 is given, the formula is not.
        EXPECT_TRUE(MemberLacksStrength(i));
        for (int k = 0; k < 10; ++k) {
          EXPECT_FALSE(r.bSurfaceNotGiven[k]) << k;
          EXPECT_EQ(ShownCorrectionsOf(i, k).surface, ShownRebound{0.0f}) << k;
          EXPECT_STREQ(ShownCorrectionsOf(i, k).corrected.mark, nullptr) << k;
          EXPECT_STREQ(ShownAreaStrength(i, k).mark, kNoFigureMark) << k;
        }
      } else {
        EXPECT_FALSE(MemberLacksStrength(i));
        for (int k = 0; k < 10; ++k) {
          EXPECT_EQ(calctest::OneDecimalText(r.fSurfaceCorrection[k]), c.surface) << k;
          EXPECT_EQ(ShownCorrectionsOf(i, k).surface.mark, nullptr) << k;
        }
        EXPECT_GT(r.fMean, 0.0f);
        if (c.twin >= 0) {
          for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(r.fCorrectedRebound[k], MemberResult[c.twin].fCorrectedRebound[k]) << k;
            EXPECT_EQ(r.fStrength[k], MemberResult[c.twin].fStrength[k]) << k;
          }
          EXPECT_EQ(StatisticsTextsOf(i), StatisticsTextsOf(c.twin));
        }
      }
    }

    // Told once: a further reading typed into another member says nothing.
    host.clear();
    MemberRaw[13].strReadings[0] = "41";
    compute();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(MemberLacksStrength(0));

    // Opened again in English: the same members, named afresh.
    put();
    State().m_nLanguage = 1;
    compute();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text.substr(0, host.messages()[0].text.find("\n\nThe member's test angle")),
              "These members have test areas without a converted strength (shown as \"--\"):\n\n"
              "The member's casting face code (in brackets) has no value in the casting face "
              "correction table; choose the member's casting face again (侧面, 表面, 底面) in the "
              "first box of \"测试角度\":\nM1 (03), M2 (1), M3 (03), M4 (03), M5 (03), M6 (03), "
              "M7 (03), M8 (), M9 (1), " +
                  std::string(earlier ? "M10 (03), " : "") + "M11 (03)");
  }
  State().m_nLanguage = 0;
}

// On the Shandong and Fujian tables, as on the national one, an angle without
// a column (75°, 15° as the form and as the instrument writes it, a code
// outside the list) gives 0 without a row: the member computes as a level one
// and is named by no notice, though the file holds no row at all. 90°, 60°,
// 45° and 30° still need their row.
TEST_F(StrengthComputationTest, ShandongAndFujianNeedNoRowForAnAngleWithoutAColumn) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  LoadAllStandardTables();  // SD_JDZxzb.txt and FJ_JDZxzb.txt hold no row
  ASSERT_TRUE(host.messages().empty());
  struct Case {
    const char* curve;
    const char* pumped;
    const char* direction;
    const char* angle;
    bool computes;
  };
  const Case cases[] = {
      {"山东曲线", "00", "00", "4B", true},       {"山东曲线", "01", "01", "4B", true},
      {"山东曲线", "00", "00", "F", true},        {"山东曲线", "00", "01", "0F", true},
      {"山东曲线", "00", "01", "3D", true},       {"青岛高强度曲线", "00", "00", "0F", true},
      {"福建碎石", "00", "00", "4B", true},       {"福建卵石", "00", "01", "F", true},
      {"福建泵送", "01", "00", "0F", true},       {"福建碎石", "00", "00", "3D", true},
      {"山东曲线", "00", "00", "5A", false},      {"福建碎石", "00", "01", "1E", false},
  };
  using Computation = void (*)();
  const Computation computations[] = {[] { ComputeAllMembers(); }, [] { RecomputeAllMembers(); }};
  for (const Computation compute : computations) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.curve) + " " + c.direction + " " + c.angle +
                   (compute == computations[0] ? ", current" : ", earlier"));
      host.clear();
      ResetAllRecords();
      SetMember(0, c.curve, 10, 40, "1.0");
      MemberRaw[0].strAngleDirection = c.direction;
      MemberRaw[0].strAngle = c.angle;
      SetMember(1, c.curve, 10, 40, "1.0");  // level
      MemberRaw[0].strPumped = MemberRaw[1].strPumped = c.pumped;
      compute();
      EXPECT_EQ(MemberLacksStrength(0), !c.computes);
      EXPECT_FALSE(MemberLacksStrength(1));
      if (!c.computes) {
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.messages()[0].text.find("_JDZxzb.txt"), std::string::npos);
        continue;
      }
      EXPECT_TRUE(host.messages().empty());
      for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(MemberResult[0].fAngleCorrection[k], 0.0f) << k;
        EXPECT_EQ(MemberResult[0].fCorrectedRebound[k], MemberResult[1].fCorrectedRebound[k]) << k;
        EXPECT_EQ(MemberResult[0].fStrength[k], MemberResult[1].fStrength[k]) << k;
        EXPECT_EQ(ShownCorrectionsOf(0, k), ShownCorrectionsOf(1, k)) << k;
      }
      EXPECT_EQ(StatisticsTextsOf(0), StatisticsTextsOf(1));
      EXPECT_NE(StatisticsTextsOf(0).mean, "--");
    }
  }
}

TEST_F(StrengthComputationTest, MembersWithoutAreasLackNothing) {
  SetMember(0, "河南商品混凝土曲线", 0, 35);
  SetMember(1, "北京曲线", 0, 35);
  ComputeAllMembers();
  EXPECT_FALSE(MemberLacksStrength(0));
  EXPECT_FALSE(MemberLacksStrength(1));
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(StrengthComputationTest, CoefficientOfVariationForShandongAndQingdao) {
  SetMember(0, "山东曲线", 10, 40, "1.0");
  SetMember(1, "国家统一新版", 10, 40, "1.0");
  for (int k = 0; k < 10; ++k) {
    char text[4];
    std::snprintf(text, sizeof text, "%d", 36 + k);
    for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 * k + j] = text;
  }
  MemberCV[1] = 0.7f;
  ComputeAllMembers();
  EXPECT_GT(MemberResult[0].fStdDev, 0.0f);
  EXPECT_EQ(MemberCV[0], MemberResult[0].fStdDev / MemberResult[0].fMean);
  EXPECT_EQ(MemberCV[1], 0.0f);
}

TEST_F(StrengthComputationTest, ClearAllMembersEmptiesTheLoadedMembers) {
  for (int i = 0; i < 3; ++i) {
    SetMember(i, "国家统一新版", 10, 35, "1.5");
    MemberInfo[i].strPosition = "P";
    MemberInfo[i].fStrength[3] = 5.0f;
    MemberResult[i].fStrength[17] = 3.0f;
    MemberResult[i].fStrengthBeforeCore[2] = 6.0f;
    MemberResult[i].fCoreAmount = 2.0f;
  }
  MemberRaw[0].strReadings[16 * 10] = "44";  // beyond the member's ten areas
  MemberRaw[3].strName = "beyond the count";
  MemberInfo[0].strCoordinates = "X1";
  MemberInfo[0].strInstrumentModel = "HT225";
  MemberCV[1] = 0.3f;
  ClearAllMembers();
  EXPECT_EQ(MemberCount(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(MemberRaw[i].strName.empty());
    EXPECT_EQ(MemberRaw[i].nAreaCount, 0);
    EXPECT_EQ(MemberRaw[i].strAngle, "00");
    EXPECT_EQ(MemberRaw[i].strPumped, "00");
    EXPECT_EQ(MemberRaw[i].strCarbonation[9], "00");
    EXPECT_EQ(MemberRaw[i].strReadings[159], "00");
    EXPECT_TRUE(MemberInfo[i].strCurve.empty());
    EXPECT_TRUE(MemberInfo[i].strPosition.empty());
    EXPECT_EQ(MemberInfo[i].strCarbonation[15], "00");
    EXPECT_EQ(MemberInfo[i].strReadings[159], "00");
    EXPECT_EQ(MemberInfo[i].fStrength[3], 0.0f);
    EXPECT_EQ(MemberResult[i].fStrength[17], 0.0f);
    EXPECT_EQ(MemberResult[i].fCoreAmount, 0.0f);
    EXPECT_EQ(MemberResult[i].fStrengthBeforeCore[2], 6.0f);
  }
  EXPECT_EQ(MemberRaw[0].strReadings[16 * 10], "44");
  EXPECT_EQ(MemberRaw[3].strName, "beyond the count");
  EXPECT_EQ(MemberInfo[0].strCoordinates, "X1");
  EXPECT_TRUE(MemberInfo[0].strInstrumentModel.empty());
  EXPECT_EQ(MemberCV[1], 0.3f);
}

TEST_F(StrengthComputationTest, NationalCurveOnTheShippedTables) {
  State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
  ReadAngleModify();
  ReadCastModify();
  ReadIntensityModify();
  ASSERT_TRUE(host.messages().empty());
  // Tested upward at 60° on the top face: each area's mean, angle and surface
  // corrections read from the tables, then the conversion table by the
  // corrected mean and the area's carbonation.
  struct Area {
    int reading;
    const char* carbonation;
    const char* angle;
    const char* surface;
    const char* corrected;
    const char* strength;
  };
  const Area areas[] = {
      {36, "1.0", "-3.7", "1.3", "33.6", "27.0"},  // row 33.6
      {40, "0.8", "-3.5", "0.9", "37.4", "33.5"},  // 0.8 mm read in the 1.0 mm column
      {44, "2.5", "-3.3", "0.4", "41.1", "35.8"},  // between rows 41.0 and 41.2
      {38, "1.0", "-3.6", "1.1", "35.5", "30.2"},
      {42, "3.0", "-3.4", "0.6", "39.2", "31.2"},
      {33, "0.0", "-3.9", "1.6", "30.7", "24.5"},
      {47, "1.5", "-3.2", "0.1", "43.9", "44.4"},
      {39, "2.0", "-3.6", "1.0", "36.4", "29.2"},
      {41, "1.0", "-3.5", "0.8", "38.3", "35.1"},
      {45, "0.5", "-3.3", "0.3", "42.0", "44.1"},
  };
  SetMember(0, "国家统一新版", 10, 0);
  MemberRaw[0].strAngle = "3C";
  MemberRaw[0].strCastingFace = "01";
  for (int k = 0; k < 10; ++k) {
    MemberRaw[0].strCarbonation[k] = areas[k].carbonation;
    for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 * k + j] = std::to_string(areas[k].reading);
  }
  ComputeAllMembers();
  const MemberResultRecord& r = MemberResult[0];
  using calctest::OneDecimalText;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(OneDecimalText(r.fMeanRebound[k]), std::to_string(areas[k].reading) + ".0");
    EXPECT_EQ(OneDecimalText(r.fAngleCorrection[k]), areas[k].angle) << k;
    EXPECT_EQ(OneDecimalText(r.fSurfaceCorrection[k]), areas[k].surface) << k;
    EXPECT_EQ(OneDecimalText(r.fCorrectedRebound[k]), areas[k].corrected) << k;
    EXPECT_EQ(OneDecimalText(r.fStrength[k]), areas[k].strength) << k;
  }
  EXPECT_EQ(OneDecimalText(r.fMin), "24.5");
  EXPECT_EQ(OneDecimalText(r.fMax), "44.4");
  EXPECT_EQ(OneDecimalText(r.fMean), "33.5");
  char sd[16];
  std::snprintf(sd, sizeof sd, "%.2f", static_cast<double>(r.fStdDev));
  EXPECT_STREQ(sd, "6.64");
  EXPECT_EQ(OneDecimalText(r.fEstimated), "22.6");
  std::snprintf(sd, sizeof sd, "%.2f", static_cast<double>(r.fCarbonationMean));
  EXPECT_STREQ(sd, "1.50");  // 13.3 / 10 = 1.33 to the half millimetre
}
