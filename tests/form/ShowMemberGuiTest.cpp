// The main form showing the current member: the values the computation left
// in the records, the marks and warnings of the member's curve, the member and
// test-area grids, and nothing of the member shown before.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>

#include <string>
#include <vector>

#include "../calc/CalcTestSupport.h"
#include "../calc/MissingCorrectionMembers.h"
#include "FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "form/Ctest_FDSX.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/Format.h"
#include "platform/ProgramDirectory.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

using platform::Sprintf;

std::string One(float v) { return Sprintf("%.1f", static_cast<double>(v)); }
std::string Two(float v) { return Sprintf("%.2f", static_cast<double>(v)); }

class ShowMemberTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStandardTables(); }
  void TearDown() override { ResetStandardTables(); }

  Ctest_FDSX& form() { return *shown.form; }
  std::string Text(int id) {
    auto* edit = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), id);
    return edit ? edit->text().toStdString() : "<missing>";
  }
  QComboBox* Combo(int id) { return platform::GetDlgItemAs<QComboBox>(shown.form.get(), id); }
  std::string ComboText(int id) { return Combo(id)->currentText().toStdString(); }
  QCheckBox* Pumped() { return platform::GetDlgItemAs<QCheckBox>(shown.form.get(), IDC_PUMPED); }
  QDateEdit* Date(int id) { return platform::GetDlgItemAs<QDateEdit>(shown.form.get(), id); }
  CGridCtrl& MemberGrid() { return *form().m_pMemberGrid; }
  CGridCtrl& AreaGrid() { return *form().m_pAreaGrid; }

  void Show(int member) {
    State().m_nCurMember = member;
    form().ShowMember();
  }

  std::vector<std::string> Statistics() {
    return {Text(IDC_STRENGTH_MIN), Text(IDC_STRENGTH_MEAN), Text(IDC_STRENGTH_STDDEV),
            Text(IDC_STRENGTH_ESTIMATED)};
  }

  // Member i with per-area result strengths and statistics, without running
  // the computation.
  static void SetResults(int i, const char* curve, const char* pumped, const std::vector<float>& strengths,
                         float mean) {
    calctest::SetMember(i, curve, static_cast<int>(strengths.size()), 35);
    MemberRaw[i].strPumped = pumped;
    for (std::size_t k = 0; k < strengths.size(); ++k) {
      MemberResult[i].fStrength[k] = strengths[k];
      MemberResult[i].fStrengthBeforeCore[k] = strengths[k];
    }
    MemberResult[i].fMin = 11.11f;
    MemberResult[i].fMean = mean;
    MemberResult[i].fStdDev = 2.222f;
    MemberResult[i].fEstimated = 9.87f;
  }

  ShownForm shown;
};

void CheckAreaRows(CGridCtrl& grid, int i) {
  const int n = MemberRaw[i].nAreaCount;
  ASSERT_EQ(grid.GetRowCount(), n + 1);
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE("member " + std::to_string(i) + " area " + std::to_string(k));
    EXPECT_EQ(grid.GetItemText(k + 1, 0), Sprintf("测区%d", k + 1));
    EXPECT_EQ(grid.GetItemText(k + 1, 1), MemberRaw[i].strReadings[16 * k]);
    EXPECT_EQ(grid.GetItemText(k + 1, 16), MemberRaw[i].strReadings[16 * k + 15]);
    EXPECT_EQ(grid.GetItemText(k + 1, 17), MemberRaw[i].strCarbonation[k]);
    EXPECT_EQ(grid.GetItemText(k + 1, 18), One(MemberResult[i].fMeanRebound[k]));
    EXPECT_EQ(grid.GetItemText(k + 1, 19), One(MemberResult[i].fAngleCorrection[k]));
    EXPECT_EQ(grid.GetItemText(k + 1, 20), One(MemberResult[i].fSurfaceCorrection[k]));
    EXPECT_EQ(grid.GetItemText(k + 1, 21), One(MemberResult[i].fStrengthBeforeCore[k]));
    EXPECT_EQ(grid.GetItemText(k + 1, 22), "0.0");
    EXPECT_EQ(grid.GetItemText(k + 1, 23), One(MemberResult[i].fStrengthBeforeCore[k]));
  }
}

TEST_F(ShowMemberTest, ShowsWhatTheComputationLeftForMemberZeroAndAnotherMember) {
  LoadShippedTables();
  calctest::SetMember(0, "国家统一新版", 3, 36, "1.0");
  calctest::SetAreaReadings(0, 1, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45});
  calctest::SetMember(1, "国家统一新版", 2, 40, "0.5");
  calctest::SetMember(2, "国家统一新版", 4, 33, "2.0");
  calctest::SetAreaReadings(2, 3, {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43});
  MemberRaw[2].strAngle = "5A";  // upward 90°: an angle correction
  MemberRaw[2].strName = "梁3";
  MemberInfo[2].strDesignGrade = "C30";
  ProjectInfo[kProjectInfoCount - 1] = "28";

  form().ComputeAllMembers();

  ASSERT_GT(MemberResult[0].fMean, 10.0f);  // the tables were there
  EXPECT_EQ(Text(IDC_MEMBER_NAME), "M1");
  // Three areas form no deviation.
  EXPECT_EQ(Statistics(), (std::vector<std::string>{One(MemberResult[0].fMin), One(MemberResult[0].fMean), "--",
                                                      One(MemberResult[0].fEstimated)}));
  EXPECT_EQ(Text(IDC_CARBONATION_MEAN), Two(MemberResult[0].fCarbonationMean));
  CheckAreaRows(AreaGrid(), 0);

  ASSERT_EQ(MemberGrid().GetRowCount(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MemberGrid().GetItemText(i + 1, 0), std::to_string(i + 1));
    EXPECT_EQ(MemberGrid().GetItemText(i + 1, 1), MemberRaw[i].strName);
    EXPECT_EQ(MemberGrid().GetItemText(i + 1, 2), std::to_string(MemberRaw[i].nAreaCount));
    EXPECT_EQ(MemberGrid().GetItemText(i + 1, 4), "28");
  }
  EXPECT_EQ(MemberGrid().GetItemText(3, 3), "C30");

  // A click keeps the member rows and shows member 2.
  KeepMemberGrid = 1;
  Show(2);
  EXPECT_EQ(Text(IDC_MEMBER_NAME), "梁3");
  EXPECT_EQ(ComboText(IDC_ANGLE), "90");
  EXPECT_EQ(ComboText(IDC_DESIGN_GRADE), "C30");
  EXPECT_NE(MemberResult[2].fAngleCorrection[0], 0.0f);
  EXPECT_EQ(Statistics(), (std::vector<std::string>{One(MemberResult[2].fMin), One(MemberResult[2].fMean), "--",
                                                      One(MemberResult[2].fEstimated)}));
  EXPECT_EQ(Text(IDC_CARBONATION_MEAN), Two(MemberResult[2].fCarbonationMean));
  CheckAreaRows(AreaGrid(), 2);
  EXPECT_EQ(MemberGrid().GetRowCount(), 4);
}

TEST_F(ShowMemberTest, StatisticsShowTheMarksOfTheMembersCurve) {
  struct Case {
    const char* curve;
    const char* pumped;
    std::vector<float> strengths;
    std::vector<std::string> shown;  // minimum, mean, standard deviation, estimate
  };
  const Case cases[] = {
      {"北京曲线", "00", {20, 14}, {"<15", "<15", "--", "<15"}},
      {"国家统一新版", "00", {61, 20}, {"11.1", ">60", "--", "11.1"}},
      {"贵州曲线", "00", {51}, {"11.1", ">50", "--", ">50"}},
      // The mean these curves leave unmarked is the member's own, not the last one shown.
      {"甘肃庆阳预拌混凝土曲线", "00", {19, 30}, {"<20", "44.4", "--", "<20"}},
      {"四川高强度", "00", {40}, {"<50", "44.4", "--", "<50"}},
      {"上海结构混凝土曲线", "00", {9}, {"<10", "44.4", "--", "<10"}},
      {"贵州曲线", "01", {9}, {"<10", "44.4", "--", "<10"}},
      // No statistics for this curve: the edits are emptied.
      {"宁夏泵送", "01", {30}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    ResetAllRecords();
    SetResults(0, "国家统一新版", "00", {30, 40}, 33.33f);
    SetResults(1, c.curve, c.pumped, c.strengths, 44.44f);
    Show(0);
    ASSERT_EQ(Text(IDC_STRENGTH_MEAN), "33.3");
    Show(1);
    EXPECT_EQ(Statistics(), c.shown);
  }
}

TEST_F(ShowMemberTest, AnEquationTemplateMemberAboveSixtyShowsTheNationalMarks) {
  // Template 1 with C = 0, B = 2, A = 0: twice the mean rebound.
  EquationTemplate = {1, 0.0f, 2.0f, 0.0f, 0.0f};
  const int rebounds[] = {29, 32, 38, 31, 33, 35, 36, 28, 34, 27};
  calctest::SetMember(0, "方程模板", 10, 35);
  for (int k = 0; k < 10; ++k)
    for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 * k + j] = std::to_string(rebounds[k]);

  form().ComputeAllMembers();

  ASSERT_EQ(One(MemberResult[0].fStrength[2]), "76.0");
  // Never a deviation of 0.00 beside an estimate equal to the mean (64.6).
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"54.0", ">60", "--", "54.0"}));
  EXPECT_EQ(AreaGrid().GetItemText(1, 21), "58.0");
  EXPECT_EQ(AreaGrid().GetItemText(2, 21), ">60");
  EXPECT_EQ(AreaGrid().GetItemText(2, 23), ">60");
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-equation-template-above-60.png")));
}

TEST_F(ShowMemberTest, AFigureTheComputationNeverGaveShowsAsDashesOrNothing) {
  LoadShippedTables();
  // "=" names the record's own number shown: "=min" is "%.1f" of fMin.
  struct Case {
    const char* what;
    const char* curve;
    std::vector<int> readings;  // one reading per area, all sixteen alike
    int withoutStrength;        // the area its curve gave no strength, or -1
    std::vector<std::string> shown;  // minimum, mean, standard deviation, estimate
    const char* flaggedCell;         // columns 21 and 23 of the area without a strength
  };
  const std::vector<int> nine = {30, 31, 32, 33, 34, 35, 36, 37, 38};
  const std::vector<int> ten = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
  std::vector<int> oneAbove(10, 45);
  oneAbove[4] = 50;  // 2.51246·50^0.889 lies above 79.9
  const Case cases[] = {
      {"nine national areas", "国家统一新版", nine, -1, {"=min", "=mean", "--", "=est"}, nullptr},
      {"one national area", "国家统一新版", {36}, -1, {"=min", "=mean", "--", "=est"}, nullptr},
      {"ten national areas", "国家统一新版", ten, -1, {"=min", "=mean", "=dev", "=est"}, nullptr},
      {"5.5J every area above", "国家高强度5.5J", std::vector<int>(10, 50), -1, {">79.9", ">79.9", "--", ">79.9"},
       nullptr},
      {"5.5J one area above", "国家高强度5.5J", oneAbove, -1, {"=min", ">79.9", "--", "=min"}, nullptr},
      {"宁夏泵送", "宁夏泵送", ten, 3, {"", "", "", ""}, ""},
      {"an area without a strength", "国家统一新版", ten, 3, {"--", "--", "--", "--"}, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllRecords();
    calctest::SetMember(0, c.curve, static_cast<int>(c.readings.size()), 36);
    for (std::size_t k = 0; k < c.readings.size(); ++k)
      for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 * k + j] = std::to_string(c.readings[k]);
    State().m_nCurMember = 0;
    form().ComputeAllMembers();
    MemberResultRecord& result = MemberResult[0];
    if (c.withoutStrength >= 0) {
      result.bNoStrength[c.withoutStrength] = true;
      result.fStrength[c.withoutStrength] = result.fStrengthBeforeCore[c.withoutStrength] = 0.0f;
      Show(0);
    }
    const auto own = [&](const std::string& text) {
      if (text == "=min") return One(result.fMin);
      if (text == "=mean") return One(result.fMean);
      if (text == "=dev") return Two(result.fStdDev);
      if (text == "=est") return One(result.fEstimated);
      return text;
    };
    std::vector<std::string> expected;
    for (const std::string& text : c.shown) expected.push_back(own(text));
    EXPECT_EQ(Statistics(), expected);
    if (c.flaggedCell) {
      const int row = c.withoutStrength + 1;
      EXPECT_EQ(AreaGrid().GetItemText(row, 21), c.flaggedCell);
      EXPECT_EQ(AreaGrid().GetItemText(row, 23), c.flaggedCell);
      // The area before it keeps its strength, or nothing where the form shows none.
      const std::string before = *c.flaggedCell ? One(result.fStrengthBeforeCore[row - 2]) : "";
      EXPECT_EQ(AreaGrid().GetItemText(row - 1, 21), before);
    }
  }
  // How the form looks with an area without a strength.
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-area-without-strength.png")));
}

// The area grid of a member whose correction could not be given: "--" in
// its correction column, the value of the one that was given.
TEST_F(ShowMemberTest, ACorrectionNotGivenShowsAsDashes) {
  LoadShippedTables();
  calctest::PutMissingCorrectionMembers();
  for (int i = 0; i < calctest::kMissingCorrectionMemberCount; ++i) {
    const calctest::MissingCorrectionMember& m = calctest::kMissingCorrectionMembers[i];
    SCOPED_TRACE(m.what);
    Show(i);
    ASSERT_EQ(AreaGrid().GetRowCount(), 11);
    for (int row = 1; row <= 10; ++row) {
      EXPECT_EQ(AreaGrid().GetItemText(row, 18), "40.0") << row;
      EXPECT_EQ(AreaGrid().GetItemText(row, 19), m.angleCorrection) << row;
      EXPECT_EQ(AreaGrid().GetItemText(row, 20), m.surfaceCorrection) << row;
    }
  }
  // How the form looks with a slab tested from below on the Shandong tables.
  Show(0);
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-correction-not-given.png")));
}

TEST_F(ShowMemberTest, CoefficientOfVariationAboveItsLimitIsToldOnceForTheMemberInView) {
  struct Case {
    int language;
    float mean;
    float cv;
    const char* text;  // nullptr: no message
  };
  const Case cases[] = {
      {0, 25, 0.21f, "构件变异系数超出上限！"},
      {1, 25, 0.21f, "The coefficient of variation of components exceeds the upper limit！"},
      {0, 30, 0.14f, nullptr},
      {0, 85, 0.90f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mean));
    ResetAllRecords();
    State().m_nLanguage = c.language;
    shown.host.clear();
    // Ten areas within the curve's range: a deviation and a mean to divide.
    SetResults(0, "山东曲线", "00", std::vector<float>(10, 30), c.mean);
    MemberCV[0] = c.cv;
    shown.host.clear();
    Show(0);
    // Shown again, as after every computation: nothing new to tell.
    Show(0);
    EXPECT_EQ(Text(IDC_CV), Two(c.cv));
    if (!c.text) {
      EXPECT_TRUE(shown.host.messages().empty());
      continue;
    }
    ASSERT_EQ(shown.host.messages().size(), 1u);
    EXPECT_EQ(shown.host.messages()[0].text, c.text);
    EXPECT_EQ(shown.host.messages()[0].caption, "提示");
    EXPECT_EQ(shown.host.messages()[0].type, platform::MB_OK);
  }
  // Another curve empties the coefficient.
  SetResults(1, "国家统一新版", "00", std::vector<float>(10, 30), 25);
  MemberCV[1] = 0.5f;
  Show(1);
  EXPECT_EQ(Text(IDC_CV), "");
}

TEST_F(ShowMemberTest, EmptyOrUnknownValuesLeaveNothingOfThePreviousMember) {
  SetResults(0, "国家统一新版", "00", {30, 40}, 35);
  MemberRaw[0].strName = "柱1";
  MemberRaw[0].strCastingFace = "01";
  MemberRaw[0].strAngleDirection = "01";
  MemberRaw[0].strAngle = "3C";
  MemberRaw[0].strPumped = "01";
  MemberInfo[0].strPosition = "三层";
  MemberInfo[0].strMemberType = "现浇柱";
  MemberInfo[0].strCastingDate = "2021/3/5";
  MemberInfo[0].strTestDate = "2021/4/2";
  MemberInfo[0].strDesignGrade = "C35";
  MemberInfo[0].strInstrumentModel = "HT225";
  MemberInfo[0].strInstrumentNo = "17";
  MemberInfo[0].strCalibrationNo = "J-9";
  MemberInfo[0].strConcreteNo = "H1";
  MemberInfo[0].strCoordinates = "1,2";
  MemberInfo[0].strMould = "木模";
  MemberInfo[0].strLayout = "对称布局";
  MemberInfo[0].strMoisture = "潮湿";
  MemberInfo[0].strFinish = "粗糙";
  Show(0);
  ASSERT_EQ(ComboText(IDC_SURFACE), "表面");
  ASSERT_EQ(ComboText(IDC_ANGLE), "-60");
  ASSERT_TRUE(Pumped()->isChecked());
  ASSERT_EQ(Date(IDC_CASTING_DATE)->date(), QDate(2021, 3, 5));
  ASSERT_EQ(Date(IDC_TEST_DATE)->date(), QDate(2021, 4, 2));
  ASSERT_EQ(ComboText(IDC_MEMBER_TYPE), "现浇柱");
  ASSERT_EQ(ComboText(IDC_MOULD), "木模");
  ASSERT_EQ(Text(IDC_INSTRUMENT_MODEL), "HT225");

  // Member 1 has codes outside the lists, no dates, no areas; the project's
  // fields were emptied meanwhile.
  calctest::SetMember(1, "国家统一新版", 0, 35);
  MemberRaw[1].strName = "";
  MemberRaw[1].strCastingFace = "07";
  MemberRaw[1].strAngleDirection = "00";
  MemberRaw[1].strAngle = "63";
  MemberRaw[1].strPumped = "09";
  MemberInfo[1].strCastingDate = "";
  MemberInfo[1].strTestDate = "not a date";
  MemberInfo[1].strDesignGrade = "C95";
  MemberInfo[1].strMemberType = "拱";
  for (auto field : {&MemberInfoRecord::strInstrumentModel, &MemberInfoRecord::strInstrumentNo,
                     &MemberInfoRecord::strCalibrationNo, &MemberInfoRecord::strConcreteNo,
                     &MemberInfoRecord::strCoordinates, &MemberInfoRecord::strMould,
                     &MemberInfoRecord::strLayout, &MemberInfoRecord::strMoisture,
                     &MemberInfoRecord::strFinish})
    MemberInfo[0].*field = "";
  Show(1);

  for (int id : {IDC_MEMBER_NAME, IDC_POSITION, IDC_INSTRUMENT_MODEL, IDC_INSTRUMENT_NO,
                 IDC_CALIBRATION_NO, IDC_CONCRETE_NO, IDC_COORDINATES, IDC_STRENGTH_MIN,
                 IDC_STRENGTH_MEAN, IDC_STRENGTH_STDDEV, IDC_STRENGTH_ESTIMATED})
    EXPECT_EQ(Text(id), "") << id;
  for (int id : {IDC_SURFACE, IDC_ANGLE, IDC_DESIGN_GRADE, IDC_MEMBER_TYPE, IDC_MOULD, IDC_LAYOUT,
                 IDC_MOISTURE, IDC_FINISH}) {
    EXPECT_EQ(Combo(id)->currentIndex(), -1) << id;
    EXPECT_EQ(ComboText(id), "") << id;
  }
  EXPECT_FALSE(Pumped()->isChecked());
  EXPECT_EQ(Date(IDC_CASTING_DATE)->text().trimmed(), "");
  EXPECT_EQ(Date(IDC_TEST_DATE)->text().trimmed(), "");
  // The nameless member shows its own (empty) test-area table.
  EXPECT_EQ(AreaGrid().GetRowCount(), 1);
  // Showing stores nothing into the member.
  EXPECT_EQ(MemberInfo[1].strPosition, "");
  EXPECT_EQ(MemberInfo[1].strDesignGrade, "C95");
  EXPECT_EQ(MemberRaw[1].strCastingFace, "07");
  EXPECT_EQ(MemberRaw[1].strPumped, "09");
}

TEST_F(ShowMemberTest, CurveDecidesThePumpedBoxAndWhichBoxesCanBeUsed) {
  struct Case {
    const char* curve;
    const char* pumped;
    const char* pumpedAfter;  // the member's code once shown
    bool ticked;
    bool pumpedEnabled;
    bool surfaceEnabled;
    bool angleEnabled;
    const char* curveShown;
  };
  // In this order: each row is shown right after the one above it.
  const Case cases[] = {
      {"四川高强度", "01", "00", false, false, false, false, "四川高强度"},
      {"国家统一新版", "01", "01", true, true, true, true, "国家统一新版"},
      {"福建卵石", "01", "00", false, false, true, true, "福建卵石"},
      {"辽宁曲线", "00", "01", true, false, true, true, "辽宁曲线"},
      {"安徽低强度", "00", "00", false, false, false, true, "安徽低强度"},
      {"", "00", "00", false, true, true, true, " "},
      {"北京曲线", "01", "01", true, false, true, true, "北京曲线"},
      {"山东曲线", "00", "00", false, true, true, true, "山东曲线"},
  };
  int member = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    SetResults(member, c.curve, c.pumped, {30}, 30);
    Show(member);
    EXPECT_EQ(MemberRaw[member].strPumped, c.pumpedAfter);
    EXPECT_EQ(Pumped()->isChecked(), c.ticked);
    EXPECT_EQ(Pumped()->isEnabled(), c.pumpedEnabled);
    EXPECT_EQ(Combo(IDC_SURFACE)->isEnabled(), c.surfaceEnabled);
    EXPECT_EQ(Combo(IDC_ANGLE)->isEnabled(), c.angleEnabled);
    EXPECT_EQ(ComboText(IDC_CURVE), c.curveShown);
    ++member;
  }
}

// The text a line edit shows now: the characters whose whole glyph lies
// inside its visible area, read after the edit has painted itself (which is
// when it scrolls to its cursor).
QString VisibleText(QLineEdit* edit) {
  edit->grab();
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QFontMetrics metrics(edit->font());
  // Where the edit draws character 0: its cursor's place when the cursor is
  // there, measured back from it otherwise.
  const int cursorX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  const int startX = cursorX - metrics.horizontalAdvance(edit->text().left(edit->cursorPosition()));
  QString shown;
  for (int n = 0; n < edit->text().size(); ++n) {
    const int left = startX + metrics.horizontalAdvance(edit->text().left(n));
    const int right = startX + metrics.horizontalAdvance(edit->text().left(n + 1));
    if (left >= area.left() - 1 && right <= area.right() + 2) shown += edit->text().at(n);
  }
  return shown;
}

TEST_F(ShowMemberTest, EveryCurveNameShowsFromItsFirstCharacter) {
  QComboBox* box = Combo(IDC_CURVE);
  ASSERT_NE(box->lineEdit(), nullptr);
  const QFontMetrics metrics(box->lineEdit()->font());
  int cut = 0;
  for (const char* curve : CurveNames) {
    SCOPED_TRACE(curve);
    SetResults(0, curve, "00", {30}, 30);
    // The box shows another name first, as when the user walks the members.
    Show(0);
    const QString name = QString::fromUtf8(curve);
    ASSERT_EQ(box->currentText(), name);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    const QString shown = VisibleText(box->lineEdit());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(name.startsWith(shown)) << shown.toStdString();
    // A name the box cannot show whole is its tooltip.
    const bool whole = shown == name;
    if (!whole) ++cut;
    EXPECT_EQ(box->toolTip(), whole ? QString() : name);
  }
  // The long names of the list are wider than the box.
  EXPECT_GE(cut, 3);

  // Picked by the user with no member to take it, a long name reads from its
  // start as well.
  MemberCount() = 0;
  const int gansu = box->findText(QStringLiteral("甘肃庆阳预拌混凝土曲线"));
  ASSERT_GE(gansu, 0);
  box->setCurrentIndex(gansu);
  emit box->activated(gansu);
  EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(box->toolTip(), box->itemText(gansu));
}

TEST_F(ShowMemberTest, LongMemberNameShowsFromItsFirstCharacterInTheEditAndTheList) {
  const std::string name = "一层柱KZ-1(A-3至A-7轴交汇处)加固后复测";
  SetResults(0, "国家统一新版", "00", {30}, 30);
  SetResults(1, "国家统一新版", "00", {30}, 30);
  MemberRaw[0].strName = name;
  MemberCount() = 2;
  KeepMemberGrid = 0;
  // Shown after another member, and again after the user typed at its end.
  Show(1);
  Show(0);
  auto* edit = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), IDC_MEMBER_NAME);
  EXPECT_EQ(edit->text().toStdString(), name);
  EXPECT_EQ(edit->cursorPosition(), 0);
  const QString visible = VisibleText(edit);
  ASSERT_FALSE(visible.isEmpty());
  EXPECT_TRUE(QString::fromStdString(name).startsWith(visible)) << visible.toStdString();
  EXPECT_LT(visible.size(), QString::fromStdString(name).size());
  edit->end(false);
  Show(0);
  EXPECT_EQ(edit->cursorPosition(), 0);

  // The member list shows the name shortened, with the whole name as tip.
  EXPECT_EQ(MemberGrid().GetItemText(1, 1), name);
  EXPECT_EQ(MemberGrid().GetCellToolTip(1, 1), name);
  EXPECT_EQ(MemberGrid().GetCellToolTip(2, 1), "");
}

TEST_F(ShowMemberTest, GuizhouMemberShowsItsFifteenAndSeventyFiveAngles) {
  SetResults(0, "国家统一新版", "00", {30}, 30);
  MemberRaw[0].strAngle = "5A";
  SetResults(1, "贵州曲线", "00", {30}, 30);
  MemberRaw[1].strAngle = "4B";
  SetResults(2, "贵州曲线", "00", {30}, 30);
  MemberRaw[2].strAngleDirection = "01";
  MemberRaw[2].strAngle = "0F";

  Show(0);
  EXPECT_EQ(Combo(IDC_ANGLE)->count(), 9);
  EXPECT_EQ(ComboText(IDC_ANGLE), "90");
  // Selected at the first showing, not only at the next one.
  Show(1);
  EXPECT_EQ(Combo(IDC_ANGLE)->count(), 13);
  EXPECT_EQ(ComboText(IDC_ANGLE), "75");
  EXPECT_EQ(Combo(IDC_ANGLE)->itemText(12).toStdString(), "-75");
  Show(2);
  EXPECT_EQ(ComboText(IDC_ANGLE), "-15");
  Show(0);
  EXPECT_EQ(Combo(IDC_ANGLE)->count(), 9);
  EXPECT_EQ(ComboText(IDC_ANGLE), "90");
}

TEST_F(ShowMemberTest, HebeiPumpedCastAtTheBottomShowsSideAndHorizontalLocked) {
  // What the computation asks of the form, applied on its own.
  ComputeEffects bottom;
  bottom.hebeiCastBottom = true;
  form().ApplyComputeEffects(bottom);
  EXPECT_EQ(ComboText(IDC_SURFACE), "侧面");
  EXPECT_EQ(ComboText(IDC_ANGLE), "0");
  EXPECT_FALSE(Combo(IDC_SURFACE)->isEnabled());
  EXPECT_FALSE(Combo(IDC_ANGLE)->isEnabled());
  ComputeEffects side;
  side.hebeiCastSide = true;
  form().ApplyComputeEffects(side);
  EXPECT_TRUE(Combo(IDC_SURFACE)->isEnabled());
  EXPECT_TRUE(Combo(IDC_ANGLE)->isEnabled());

  // Showing such a member keeps that state; the next member gets its own.
  CastingSideChoice = 1;
  SetResults(0, "河北曲线", "01", {30}, 30);
  MemberRaw[0].strCastingFace = "02";
  MemberRaw[0].strAngle = "5A";
  SetResults(1, "国家统一新版", "00", {30}, 30);
  MemberRaw[1].strCastingFace = "02";
  MemberRaw[1].strAngle = "5A";
  Show(0);
  EXPECT_EQ(ComboText(IDC_SURFACE), "侧面");
  EXPECT_EQ(ComboText(IDC_ANGLE), "0");
  EXPECT_FALSE(Combo(IDC_SURFACE)->isEnabled());
  EXPECT_FALSE(Combo(IDC_ANGLE)->isEnabled());
  EXPECT_EQ(MemberRaw[0].strCastingFace, "02");
  Show(1);
  EXPECT_EQ(ComboText(IDC_SURFACE), "底面");
  EXPECT_EQ(ComboText(IDC_ANGLE), "90");
  EXPECT_TRUE(Combo(IDC_SURFACE)->isEnabled());
  EXPECT_TRUE(Combo(IDC_ANGLE)->isEnabled());
}

bool Ticked(CGridCtrl& grid, int row) {
  auto* check = dynamic_cast<CGridCellCheck*>(grid.GetCell(row, 0));
  return check && check->GetCheck();
}

TEST_F(ShowMemberTest, MemberGridRebuildsWithRestoredTicksOrKeepsItsRows) {
  for (int i = 0; i < 4; ++i) SetResults(i, "国家统一新版", "00", {30}, 30);
  MemberSelection.nCount = 3;
  MemberSelection.nIndex[0] = 0;
  MemberSelection.nIndex[1] = 2;
  MemberSelection.nIndex[2] = 7;  // beyond the members: ignored
  RestoreMemberChecks = 1;
  KeepMemberGrid = 0;
  Show(0);
  ASSERT_EQ(MemberGrid().GetRowCount(), 5);
  for (int row = 0; row <= 4; ++row)
    EXPECT_NE(dynamic_cast<CGridCellCheck*>(MemberGrid().GetCell(row, 0)), nullptr) << row;
  EXPECT_TRUE(Ticked(MemberGrid(), 1));
  EXPECT_FALSE(Ticked(MemberGrid(), 2));
  EXPECT_TRUE(Ticked(MemberGrid(), 3));
  EXPECT_FALSE(Ticked(MemberGrid(), 4));
  EXPECT_EQ(RestoreMemberChecks, 0);
  EXPECT_EQ(KeepMemberGrid, 0);

  // Kept rows keep their ticks and get the new texts.
  KeepMemberGrid = 1;
  MemberRaw[1].strName = "改名";
  Show(1);
  EXPECT_EQ(MemberGrid().GetItemText(2, 1), "改名");
  EXPECT_TRUE(Ticked(MemberGrid(), 1));
  EXPECT_TRUE(Ticked(MemberGrid(), 3));

  // A rebuild without the restore flag drops the ticks.
  KeepMemberGrid = 0;
  MemberCount() = 3;
  Show(1);
  EXPECT_EQ(MemberGrid().GetRowCount(), 4);
  EXPECT_FALSE(Ticked(MemberGrid(), 1));
  EXPECT_FALSE(Ticked(MemberGrid(), 3));
}

TEST_F(ShowMemberTest, ClearFormEmptiesResultsGridsAndPicture) {
  SetResults(0, "山东曲线", "00", {30, 31, 32}, 25);
  MemberCV[0] = 0.1f;
  MemberInfo[0].strDesignGrade = "C40";
  Show(0);
  ASSERT_EQ(Text(IDC_CV), "--");  // three areas form no deviation
  ASSERT_EQ(AreaGrid().GetRowCount(), 4);
  PictureIndex = 3;

  form().ClearForm();

  for (int id : {IDC_MEMBER_NAME, IDC_STRENGTH_MIN, IDC_STRENGTH_MEAN, IDC_STRENGTH_STDDEV,
                 IDC_STRENGTH_ESTIMATED, IDC_CARBONATION_MEAN, IDC_CV})
    EXPECT_EQ(Text(id), "") << id;
  EXPECT_EQ(ComboText(IDC_DESIGN_GRADE), "C--");
  EXPECT_EQ(MemberGrid().GetRowCount(), 1);
  ASSERT_EQ(AreaGrid().GetRowCount(), 11);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(AreaGrid().GetItemText(row, 0), Sprintf("测区%d", row));
    EXPECT_EQ(AreaGrid().GetItemText(row, 18), "");
  }
  EXPECT_EQ(PictureIndex, 0);
  EXPECT_EQ(PictureCount, 1);
  EXPECT_EQ(PictureFiles[0], State().m_strAppDir + "image/背景图片.jpg");
}

TEST_F(ShowMemberTest, NothingToShowWithoutMembers) {
  form().ShowMember();
  EXPECT_EQ(MemberGrid().GetRowCount(), 1);
  EXPECT_EQ(AreaGrid().GetRowCount(), 11);
  // The computation over no members still shows the (empty) form.
  form().ComputeAllMembers();
  EXPECT_EQ(MemberGrid().GetRowCount(), 1);
  EXPECT_TRUE(State().m_bModified);
}

}  // namespace
