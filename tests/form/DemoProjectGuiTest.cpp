// The demo project a newcomer sees at the first start: opened through the
// form, computed on the shipped tables and shown member by member.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <QTableWidget>

#include <set>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "calc/Curves.h"
#include "datafiles/NumberText.h"
#include "dialogs/PclView.h"
#include "form/Ctest_FDSX.h"
#include "grid/GridCtrl.h"
#include "platform/ProgramDirectory.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "res/PclTemplate.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

// Each test gets a fresh ShownForm: the member `shown` is built with the fixture, so the form is
// initialised before SetUp loads the tables, and TearDown clears the tables before `shown` is
// destroyed and resets the records and state.
class DemoProjectTest : public ::testing::Test {
 protected:
  // The tables are cleared and then read from the program directory, so every test computes on the
  // same starting tables whatever ran before it.
  void SetUp() override {
    ResetStandardTables();
    LoadShippedTables();
  }
  void TearDown() override { ResetStandardTables(); }

  // An id that names no QLineEdit gives "<missing>", so a wrong id fails the comparison with a
  // readable value instead of dereferencing null.
  std::string Text(int id) {
    auto* edit = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), id);
    return edit ? edit->text().toStdString() : "<missing>";
  }
  // The order is minimum, mean, deviation and estimate, the same as ComputedStatistics, so the two
  // vectors compare field by field.
  std::vector<std::string> Statistics() {
    return {Text(IDC_STRENGTH_MIN), Text(IDC_STRENGTH_MEAN), Text(IDC_STRENGTH_STDDEV),
            Text(IDC_STRENGTH_ESTIMATED)};
  }
  // Expected texts come from the stored results with the form's precision: one decimal for each
  // figure except the deviation, which has two.
  static std::vector<std::string> ComputedStatistics(int i) {
    const MemberResultRecord& r = MemberResult[i];
    return {OneDecimalText(r.fMin), OneDecimalText(r.fMean), TwoDecimalText(r.fStdDev),
            OneDecimalText(r.fEstimated)};
  }
  // Area k's readings start at index 16 * k, so column 1 of grid row k + 1 should hold reading 16
  // * k; for area 2 that is strReadings[32]. Column 18 holds that area's mean rebound.
  void ExpectShown(int i) {
    EXPECT_EQ(Text(IDC_MEMBER_NAME), MemberRaw[i].strName);
    EXPECT_EQ(Statistics(), ComputedStatistics(i));
    CGridCtrl& areas = *shown.form->m_pAreaGrid;
    // This is an ASSERT so the loop never reads grid rows that do not exist.
    ASSERT_EQ(areas.GetRowCount(), MemberRaw[i].nAreaCount + 1);
    for (int k = 0; k < MemberRaw[i].nAreaCount; ++k) {
      EXPECT_EQ(areas.GetItemText(k + 1, 1), MemberRaw[i].strReadings[16 * k]);
      EXPECT_EQ(areas.GetItemText(k + 1, 18), OneDecimalText(MemberResult[i].fMeanRebound[k]));
    }
  }

  // The host records every message box the form raises, and the tests read those messages back.
  ShownForm shown;
};

TEST_F(DemoProjectTest, OpensComputedAndShowsTheMemberClicked) {
  const std::string path = std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC";
  shown.form->LoadDataFile(path);

  // gtest evaluates the streamed text only when the expectation fails, and then at least one
  // message exists, so `messages()[0]` is in range.
  EXPECT_TRUE(shown.host.messages().empty()) << shown.host.messages()[0].text;
  ASSERT_EQ(MemberCount(), 8);
  EXPECT_EQ(State().m_strRecPath, path);
  // Row 0 of the member grid is its header, so eight members give nine rows.
  EXPECT_EQ(shown.form->m_pMemberGrid->GetRowCount(), MemberCount() + 1);
  // Every member of the demo has a strength worth showing.
  for (int i = 0; i < MemberCount(); ++i) EXPECT_GT(MemberResult[i].fMean, 10.0f) << MemberRaw[i].strName;

  ExpectShown(0);
  // The demo's texts are the project's own, "#" and all, and its choices
  // are ones the form's lists hold.
  EXPECT_EQ(ProjectInfo[0], "滨江花园三期3#住宅楼");
  EXPECT_EQ(MemberInfo[0].strCoordinates, "3#楼");
  // `findText` must succeed as well as `currentText` matching, so each value has to be one of the
  // list's items and not only the box's edit text.
  for (const auto& [id, text] : {std::pair{IDC_MEMBER_TYPE, "现浇柱"}, std::pair{IDC_MOULD, "钢模"},
                                 std::pair{IDC_LAYOUT, "从左至右"}}) {
    auto* combo = platform::GetDlgItemAs<QComboBox>(shown.form.get(), id);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText().toStdString(), text) << id;
    EXPECT_GE(combo->findText(QString::fromUtf8(text)), 0) << id;
  }

  // Row 4 is member index 3 because row 0 is the header; column 1 is the name column that
  // ExpectShown also reads.
  GridNotify click;
  click.code = NM_CLICK;
  click.iRow = 4;
  click.iColumn = 1;
  shown.form->OnMemberGridClick(click);
  EXPECT_EQ(State().m_nCurMember, 3);
  ExpectShown(3);

  // The screenshot goes to the temporary folder for viewing only; nothing is checked against it.
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-demo-1280x720.png")));
}

TEST_F(DemoProjectTest, TheDemoIsOneBatchAndItsSiblingShowsSixCurves) {
  const std::string samples = std::string(VELMORA_SOURCE_DIR) + "/samples/";
  shown.form->LoadDataFile(samples + "demo.REC");
  ASSERT_EQ(MemberCount(), 8);
  // The batch dialog must open without a message and must list all eight members of the demo.
  shown.form->OnBatchProcess();
  EXPECT_TRUE(shown.host.messages().empty()) << shown.host.messages()[0].text;
  ASSERT_EQ(shown.form->m_bBatchDialogOpen, 1);
  PclView& batch = *shown.form->m_pBatchDialog;
  EXPECT_EQ(batch.m_listMembers->rowCount(), 8);
  // One member has areas above 60: no deviation, and the least strength,
  // never the mean, as the batch's estimate.
  batch.SelectAll();
  batch.Calculate();
  EXPECT_TRUE(shown.host.messages().empty()) << shown.host.messages()[0].text;
  // The 88 areas of all eight members give a least strength of 14.5. Because an area lies above
  // 60, the mean reads ">60", the deviation reads "--", and the estimate repeats the minimum.
  const std::pair<int, const char*> figures[] = {
      {res::kPclAreaCount, "88"}, {res::kPclMinimum, "14.5"}, {res::kPclMean, ">60"},
      {res::kPclStdDev, "--"},    {res::kPclEstimate, "14.5"},
  };
  for (const auto& [id, text] : figures)
    EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(&batch, id)->text().toStdString(), text) << id;
  batch.grab().save(QDir::temp().filePath(QStringLiteral("velmora-demo-batch.png")));
  batch.OnCloseButton();
  // Events from closing the dialog run before the sibling file is loaded over the form.
  QApplication::processEvents();

  shown.form->LoadDataFile(samples + "demo-curves.REC");
  ASSERT_EQ(MemberCount(), 8);
  auto* curve = platform::GetDlgItemAs<QComboBox>(shown.form.get(), IDC_CURVE);
  std::set<std::string> shownCurves;
  // Grid rows 1 to 8 are members 0 to 7. Every click is checked by ExpectShown, and the curve box
  // text is collected, so the set counts the distinct curves shown.
  for (int row = 1; row <= MemberCount(); ++row) {
    GridNotify click;
    click.code = NM_CLICK;
    click.iRow = row;
    click.iColumn = 1;
    shown.form->OnMemberGridClick(click);
    ExpectShown(row - 1);
    shownCurves.insert(curve->currentText().toStdString());
  }
  EXPECT_EQ(shownCurves.size(), 6u);
  EXPECT_TRUE(shownCurves.count("国家高强度4.5J"));
  // The host is cleared so the single message below is the batch refusal for members on different
  // curves.
  shown.host.clear();
  shown.form->OnBatchProcess();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "批构件中存在不同的规程曲线！");
}

// The demo's roof beam put on "山东曲线", as a user would choose it: areas
// above the curve's range give no deviation, so no coefficient either, and
// nothing to warn of.
TEST_F(DemoProjectTest, RoofBeamOnTheShandongCurveShowsNoCoefficientBesideNoDeviation) {
  shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
  // -1 means no member named "WKL-8" was found; if several match, the last one wins.
  int beam = -1;
  for (int i = 0; i < MemberCount(); ++i)
    if (MemberRaw[i].strName.find("WKL-8") != std::string::npos) beam = i;
  ASSERT_GE(beam, 0);
  GridNotify click;
  click.code = NM_CLICK;
  click.iRow = beam + 1;
  click.iColumn = 1;
  shown.form->OnMemberGridClick(click);
  // Earlier messages are dropped, so the count of one below covers only the curve choice.
  shown.host.clear();
  shown.host.pushAnswer(platform::IDNO);  // this member only
  // The enum value is used as the combo item index; CurveControlsOf places "山东曲线" at item 0.
  emit shown.form->m_comboCurve->activated(static_cast<int>(Curve::Shandong));
  ASSERT_EQ(MemberInfo[beam].strCurve, "山东曲线");
  // Minimum and estimate are both 51.4 and the mean is above the curve's range, so the deviation
  // and the coefficient both read "--".
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"51.4", ">60", "--", "51.4"}));
  EXPECT_EQ(Text(IDC_CV), "--");
  // The one question the curve box asks; no box about the coefficient.
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "是否应用到所有构件？");
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-demo-wkl8-shandong.png")));
}

}  // namespace
