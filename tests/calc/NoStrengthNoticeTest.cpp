/*
 * Checks NoStrengthNotice, which collects members whose test areas got no converted strength and
 * builds one grouped message. Note files a member under a reason, with empty tables split by their
 * file, and the other Note calls add groups for correction tables, angle codes and face codes.
 * Text() lists groups in the order their first member was noted and names each member once per
 * group, in noting order, from MemberRaw names, falling back to the member's number and ending
 * with a count after twenty names. A flag vector given to the constructor marks members already
 * told of, which are left out. Show posts Text() once through the host, or nothing when the text
 * is empty; the language follows State().m_nLanguage.
 */
#include "calc/NoStrengthNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "CalcTestSupport.h"

namespace {

// An area result with no value, zero strength, the reason, and for EmptyTable the table whose file
// name the text quotes.
AreaStrength Without(NoStrengthReason reason, const ConversionTable* table = nullptr) {
  return {StrengthOutcome::NoValue, 0.0f, reason, table};
}

// The Chinese heading that opens every non-empty text, the counterpart of the English heading in
// EnglishTexts.
const char* const kHeading = "以下构件有测区没有换算强度（显示为“--”）：";

}  // namespace

class NoStrengthNoticeTest : public calctest::CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    // Members 0 to 29 are named B1 to B30, so member i shows as B(i+1) throughout.
    for (int i = 0; i < 30; ++i) MemberRaw[i].strName = "B" + std::to_string(i + 1);
  }
};

TEST_F(NoStrengthNoticeTest, MembersGroupedByReasonInTheOrderMet) {
  NoStrengthNotice notice;
  // Three notes for one member under one reason still name it once: "B1、B3".
  for (int k = 0; k < 3; ++k) notice.Note(0, Without(NoStrengthReason::EmptyTable, &HenanConversion));
  notice.Note(1, Without(NoStrengthReason::NoFormula));
  notice.Note(2, Without(NoStrengthReason::EmptyTable, &HenanConversion));
  // A different empty table is a separate group under its own file name, even though the reason is
  // the same.
  notice.Note(3, Without(NoStrengthReason::EmptyTable, &GuizhouNonPumpedConversion));
  notice.Note(4, Without(NoStrengthReason::CarbonationNotListed));
  // Member 4 is named in both the carbonation group and the beyond-table group, once in each.
  notice.Note(4, Without(NoStrengthReason::BeyondTable));
  notice.Note(4, Without(NoStrengthReason::CarbonationNotListed));
  notice.Note(5, Without(NoStrengthReason::SettingNotListed));
  // The custom empty-table group is created here, after the setting group, so it comes last in the
  // text.
  notice.Note(6, Without(NoStrengthReason::EmptyTable, &CustomConversion));
  notice.Note(6, Without(NoStrengthReason::CarbonationNotListed));
  EXPECT_EQ(notice.Text(), std::string(kHeading) +
                               "\n\n规程曲线的换算表文件HEN_hntqdhsb.txt中没有数据，"
                               "请检测单位将本地区的换算表放入程序目录下的该文件：\nB1、B3"
                               "\n\n规程曲线没有适用于该构件泵送状态的换算公式：\nB2"
                               "\n\n规程曲线的换算表文件GZ_FB_qdhszb.TXT中没有数据，"
                               "请检测单位将本地区的换算表放入程序目录下的该文件：\nB4"
                               "\n\n测区碳化深度不是规程曲线所列的值：\nB5、B7"
                               "\n\n测区读数超出规程曲线或其换算表的范围：\nB5"
                               "\n\n规程曲线没有适用于所选浇筑面、浇筑位置或方程模板的换算公式：\nB6"
                               "\n\n专业曲线的“测区混凝土强度换算表”为空，"
                               "请在“编辑曲线”中填写后点击“保存至专用曲线”：\nB7");
  // The message is exactly Text(), with the Chinese caption and an OK button.
  notice.Show();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, notice.Text());
  EXPECT_EQ(host.messages()[0].caption, "提示");
  EXPECT_EQ(host.messages()[0].type, platform::MB_OK);
}

// Correction-table groups are keyed by file name, and one member noted against two files appears
// in both groups.
TEST_F(NoStrengthNoticeTest, CorrectionTablesNamedByTheirFiles) {
  NoStrengthNotice notice;
  notice.NoteCorrectionNotInTable(0, "SD_JDZxzb.txt");
  notice.NoteCorrectionNotInTable(0, "SD_JDZxzb.txt");
  notice.Note(1, Without(NoStrengthReason::EmptyTable, &HenanConversion));
  notice.NoteCorrectionNotInTable(2, "GZ_JDZxzb.txt");
  notice.NoteCorrectionNotInTable(2, "GZ_CSMxzb.txt");
  // A temporary string's buffer, not the literal, still joins the SD_JDZxzb.txt group: names
  // compare by text, and the text must outlive the temporary.
  notice.NoteCorrectionNotInTable(3, std::string("SD_JDZxzb.txt").c_str());
  EXPECT_EQ(notice.Text(), std::string(kHeading) +
                               "\n\n规程曲线的修正表文件SD_JDZxzb.txt中没有测区所需的修正值，"
                               "请检测单位将本地区的修正表放入程序目录下的该文件：\nB1、B4"
                               "\n\n规程曲线的换算表文件HEN_hntqdhsb.txt中没有数据，"
                               "请检测单位将本地区的换算表放入程序目录下的该文件：\nB2"
                               "\n\n规程曲线的修正表文件GZ_JDZxzb.txt中没有测区所需的修正值，"
                               "请检测单位将本地区的修正表放入程序目录下的该文件：\nB3"
                               "\n\n规程曲线的修正表文件GZ_CSMxzb.txt中没有测区所需的修正值，"
                               "请检测单位将本地区的修正表放入程序目录下的该文件：\nB3");
}

// The custom correction tables are named as the curve editor names them, one
// group per table and per lack, apart from the empty conversion tables.
TEST_F(NoStrengthNoticeTest, CustomCorrectionTablesNamedAsTheCurveEditorNamesThem) {
  NoStrengthNotice notice;
  // The flag tells a row or column lacking (false) from a table that is empty (true); each table
  // and each of the two cases forms its own group.
  notice.NoteCorrectionNotInCustomTable(0, CurveSetting::Angle, false);
  notice.NoteCorrectionNotInCustomTable(0, CurveSetting::Angle, false);
  notice.NoteCorrectionNotInCustomTable(1, CurveSetting::Angle, true);
  notice.Note(1, Without(NoStrengthReason::EmptyTable, &CustomConversion));
  notice.NoteCorrectionNotInCustomTable(2, CurveSetting::Surface, false);
  // Member 3 joins the group member 0 opened, giving "B1、B4", while its empty face table opens a
  // new group at the end.
  notice.NoteCorrectionNotInCustomTable(3, CurveSetting::Angle, false);
  notice.NoteCorrectionNotInCustomTable(3, CurveSetting::Surface, true);
  // Heading of the group for a custom table that lacks the row or column an area needs.
  const auto lacking = [](const char* table) {
    return std::string("专业曲线的“") + table +
           "”中没有测区所需的修正值（测区平均回弹值的行，或构件测试角度、测试面的列），"
           "请在“编辑曲线”中填写后点击“保存至专用曲线”，或改用表中所列的角度、测试面：";
  };
  EXPECT_EQ(notice.Text(),
            std::string(kHeading) + "\n\n" + lacking("角度修正表") + "\nB1、B4" +
                "\n\n专业曲线的“角度修正表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：\nB2"
                "\n\n专业曲线的“测区混凝土强度换算表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：\nB2"
                "\n\n" + lacking("测试面修正表") + "\nB3" +
                "\n\n专业曲线的“测试面修正表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：\nB4");
}

TEST_F(NoStrengthNoticeTest, EnglishTexts) {
  // Language 1 switches every text and the name separator to English, ", " instead of "、".
  State().m_nLanguage = 1;
  NoStrengthNotice notice;
  notice.Note(0, Without(NoStrengthReason::EmptyTable, &ZhejiangPebbleConversion));
  notice.Note(1, Without(NoStrengthReason::EmptyTable, &ZhejiangPebbleConversion));
  notice.Note(2, Without(NoStrengthReason::NoFormula));
  notice.Note(3, Without(NoStrengthReason::SettingNotListed));
  notice.Note(4, Without(NoStrengthReason::CarbonationNotListed));
  notice.Note(5, Without(NoStrengthReason::BeyondTable));
  EXPECT_EQ(notice.Text(),
            "These members have test areas without a converted strength (shown as \"--\"):"
            "\n\nThe curve's conversion table file ZJLS_qdhszb.txt holds no values; a laboratory "
            "puts its regional table into this file in the program's folder:\nB1, B2"
            "\n\nThe curve has no formula for the member's pumped state:\nB3"
            "\n\nThe curve has no formula for the chosen casting face, casting side or equation "
            "template:\nB4"
            "\n\nThe carbonation depth of a test area is not one the curve lists:\nB5"
            "\n\nThe reading of a test area lies beyond the curve or its conversion table:\nB6");
  notice.Show();
  ASSERT_EQ(host.messages().size(), 1u);
  // The caption stays Chinese in English mode.
  EXPECT_EQ(host.messages()[0].caption, "提示");
}

TEST_F(NoStrengthNoticeTest, LongListsEndWithACountAndNamelessMembersGetTheirNumber) {
  // A member with no name is shown by its one-based number: "第3个构件" or "member 3".
  MemberRaw[2].strName.clear();
  struct Case {
    int language;
    const char* names;
  };
  const Case cases[] = {
      {0, "B1、B2、第3个构件、B4、B5、B6、B7、B8、B9、B10、B11、B12、B13、B14、B15、B16、B17、B18、"
          "B19、B20等，另有5个构件"},
      {1, "B1, B2, member 3, B4, B5, B6, B7, B8, B9, B10, B11, B12, B13, B14, B15, B16, B17, B18, "
          "B19, B20 and 5 more"},
  };
  for (const Case& c : cases) {
    State().m_nLanguage = c.language;
    NoStrengthNotice notice;
    // Twenty-five members in one group: the first twenty are named and the rest counted.
    for (int i = 0; i < 25; ++i) notice.Note(i, Without(NoStrengthReason::NoFormula));
    const std::string text = notice.Text();
    // With a single group the member list is the text's last line.
    const std::string lastLine = text.substr(text.rfind('\n') + 1);
    EXPECT_EQ(lastLine, c.names) << c.language;
  }
}

TEST_F(NoStrengthNoticeTest, NothingNotedNothingShown) {
  NoStrengthNotice notice;
  EXPECT_EQ(notice.Text(), "");
  notice.Show();
  // An empty notice posts no message.
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(NoStrengthNoticeTest, MembersAlreadyToldAreLeftOut) {
  // True marks a member already told of: members 0 and 2 are left out, and member 2's group
  // vanishes with it.
  NoStrengthNotice notice({true, false, true});
  EXPECT_FALSE(notice.Tells(0));
  EXPECT_TRUE(notice.Tells(1));
  // Members past the end of the vector count as not yet told.
  EXPECT_TRUE(notice.Tells(3));  // beyond those told of
  notice.Note(0, Without(NoStrengthReason::EmptyTable, &HenanConversion));
  notice.Note(1, Without(NoStrengthReason::EmptyTable, &HenanConversion));
  notice.Note(2, Without(NoStrengthReason::NoFormula));
  notice.Note(3, Without(NoStrengthReason::EmptyTable, &HenanConversion));
  EXPECT_EQ(notice.Text(), std::string(kHeading) +
                               "\n\n规程曲线的换算表文件HEN_hntqdhsb.txt中没有数据，"
                               "请检测单位将本地区的换算表放入程序目录下的该文件：\nB2、B4");
  // Only members told of already: nothing to say.
  NoStrengthNotice quiet({true});
  // Every noted member was already told, so the text is empty and Show stays silent.
  quiet.Note(0, Without(NoStrengthReason::NoFormula));
  quiet.Show();
  EXPECT_TRUE(host.messages().empty());
}

// Members whose angle codes no table reads share one line, each named with
// its own codes, apart from the correction table files; the list ends with a
// count, as every list does, however many codes a damaged file brings.
TEST_F(NoStrengthNoticeTest, AngleCodesNamedWithEachMember) {
  MemberRaw[0].strAngleDirection = "02";
  MemberRaw[0].strAngle = "3C";
  MemberRaw[1].strAngleDirection = "01";
  MemberRaw[1].strAngle = "3D";
  // Member 2 is already told of, so its angle note is dropped.
  NoStrengthNotice notice({false, false, true});
  notice.NoteAngleCodesNotRead(0);
  notice.NoteCorrectionNotInTable(1, "GZ_CSMxzb.txt");
  notice.NoteAngleCodesNotRead(1);
  notice.NoteAngleCodesNotRead(2);  // told of already
  // The angle group comes first because member 0 was noted before member 1's correction file; each
  // name carries its own direction and angle codes.
  EXPECT_EQ(notice.Text(), std::string(kHeading) +
                               "\n\n构件的测试角度代码（括号内为方向代码、角度代码）在角度修正表中"
                               "没有对应的修正值，请在“测试角度”中重新选择该构件的角度：\n"
                               "B1（02，3C）、B2（01，3D）"
                               "\n\n规程曲线的修正表文件GZ_CSMxzb.txt中没有测区所需的修正值，"
                               "请检测单位将本地区的修正表放入程序目录下的该文件：\nB2");

  State().m_nLanguage = 1;
  NoStrengthNotice many;
  for (int i = 0; i < 25; ++i) {
    // Distinct direction codes 10 to 34, so each entry shows its own member's codes.
    MemberRaw[i].strAngleDirection = std::to_string(10 + i);
    MemberRaw[i].strAngle = "5A";
    many.NoteAngleCodesNotRead(i);
  }
  const std::string text = many.Text();
  // Skips the heading and the blank line; the list stops after twenty entries and counts the other
  // five.
  EXPECT_EQ(text.substr(text.find("\n\n") + 2),
            "The member's test angle codes (in brackets: direction code, angle code) have no value "
            "in the angle correction table; choose the member's angle again in \"测试角度\":\n"
            "B1 (10, 5A), B2 (11, 5A), B3 (12, 5A), B4 (13, 5A), B5 (14, 5A), B6 (15, 5A), "
            "B7 (16, 5A), B8 (17, 5A), B9 (18, 5A), B10 (19, 5A), B11 (20, 5A), B12 (21, 5A), "
            "B13 (22, 5A), B14 (23, 5A), B15 (24, 5A), B16 (25, 5A), B17 (26, 5A), B18 (27, 5A), "
            "B19 (28, 5A), B20 (29, 5A) and 5 more");
}

// Members whose casting-face code no table reads share one line, each named
// with its own code as read, empty or long; a member whose angle codes no
// table reads either is named on both lines. The list ends with a count.
TEST_F(NoStrengthNoticeTest, FaceCodeNamedWithEachMember) {
  MemberRaw[0].strCastingFace = "03";
  MemberRaw[1].strCastingFace = "1";
  MemberRaw[1].strAngleDirection = "02";
  MemberRaw[1].strAngle = "3C";
  // Empty and short codes are shown as stored: "B3（）" and "B2（1）".
  MemberRaw[2].strCastingFace = "";
  MemberRaw[3].strCastingFace = "07";
  NoStrengthNotice notice({false, false, false, true});
  notice.NoteFaceCodeNotRead(0);
  notice.NoteFaceCodeNotRead(0);  // every area of a member: named once
  notice.NoteAngleCodesNotRead(1);
  // Member 1 is named on the face line and on the angle line.
  notice.NoteFaceCodeNotRead(1);
  notice.NoteFaceCodeNotRead(2);
  notice.NoteFaceCodeNotRead(3);  // told of already
  EXPECT_EQ(notice.Text(), std::string(kHeading) +
                               "\n\n构件的浇筑面代码（括号内）在浇筑面修正表中没有对应的修正值，"
                               "请在“测试角度”的第一个选择框中重新选择该构件的浇筑面（侧面、表面、底面）：\n"
                               "B1（03）、B2（1）、B3（）"
                               "\n\n构件的测试角度代码（括号内为方向代码、角度代码）在角度修正表中"
                               "没有对应的修正值，请在“测试角度”中重新选择该构件的角度：\n"
                               "B2（02，3C）");

  State().m_nLanguage = 1;
  NoStrengthNotice many;
  for (int i = 0; i < 22; ++i) {
    // Face codes 3 to 24 for twenty-two members: twenty named, then "and 2 more".
    MemberRaw[i].strCastingFace = std::to_string(3 + i);
    many.NoteFaceCodeNotRead(i);
  }
  const std::string text = many.Text();
  EXPECT_EQ(text.substr(text.find("\n\n") + 2),
            "The member's casting face code (in brackets) has no value in the casting face "
            "correction table; choose the member's casting face again (侧面, 表面, 底面) in the "
            "first box of \"测试角度\":\n"
            "B1 (3), B2 (4), B3 (5), B4 (6), B5 (7), B6 (8), B7 (9), B8 (10), B9 (11), B10 (12), "
            "B11 (13), B12 (14), B13 (15), B14 (16), B15 (17), B16 (18), B17 (19), B18 (20), "
            "B19 (21), B20 (22) and 2 more");
}
