/*
 * Drives the batch-processing dialog PclView. It lists every member with a tick box, and Calculate
 * pools the test areas of the ticked members into one batch. The results go into read-only edits:
 * area count, minimum, mean, deviation, estimate, variation, interval limits and factors. A member
 * with an outlying area is marked 异常 and its row is painted red. The fixture writes two members
 * straight into the global record arrays, and the RecordingHost collects every message box the
 * dialog raises, so both the figures and the prompts can be checked. The final test opens the
 * dialog through the main form on the demo project and compares its figures with the form's own.
 */
#include "dialogs/PclView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "form/Ctest_FDSX.h"
#include "grid/GridTypes.h"
#include "platform/Host.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "res/PclTemplate.h"
#include "tables/StandardTables.h"

namespace {

class PclViewGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // State, records and tables are cleared before the members are built, so no earlier test's
    // members or loaded tables leak into the batch.
    ResetAppState();
    ResetAllRecords();
    ResetStandardTables();
    // Two Shandong members of sixteen areas at 25; member 0 has one area at
    // 15, more than 5.0 below the batch estimate of about 21.9.
    for (int i = 0; i < 2; ++i) {
      MemberRaw[i].strName = "M" + std::to_string(i + 1);
      MemberRaw[i].nAreaCount = 16;
      MemberInfo[i].strCurve = "山东曲线";
      MemberResultRecord& r = MemberResult[i];
      for (int k = 0; k < 16; ++k) r.fStrength[k] = 25.0f;
      r.fMin = r.fMax = r.fMean = 25.0f;
    }
    // The area and fMin are both lowered, so the member's summary agrees with its areas, and its
    // mean becomes (15 × 25 + 15) / 16 = 24.375.
    MemberResult[0].fStrength[15] = MemberResult[0].fMin = 15.0f;
    MemberResult[0].fMean = 24.375f;
    // Only indices below this count are treated as members by the dialog.
    MemberCount() = 2;
  }
  void TearDown() override {
    // The same resets run afterwards, so later tests in the binary also begin with empty records.
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
  }
  // Lets pending paints run, then grabs the viewport and samples a pixel three pixels inside the
  // cell's right edge on its middle row, which reads the row's painted colour.
  static QColor CellColour(PclView& dialog, int row, int column) {
    QApplication::processEvents();
    QTableWidget* list = dialog.m_listMembers;
    const QImage image = list->viewport()->grab().toImage();
    const QRect cell = list->visualItemRect(list->item(row, column));
    return image.pixelColor(cell.right() - 3, cell.center().y());
  }
  // Reads the line edit with the given control id as a std::string, for direct comparison with the
  // expected texts.
  static std::string Edit(PclView& dialog, int id) {
    return platform::GetDlgItemAs<QLineEdit>(&dialog, id)->text().toStdString();
  }
  // The scoped host installs the recording host for the fixture's lifetime, so the tests can read
  // every message text and caption the dialog shows.
  platform::RecordingHost host;
  platform::ScopedHost scoped{host};
};

// With language 1 the caption, the button and the heading are English. The list has one unticked
// row per member, fixed widths of 120 and 40, and the given base colour.
TEST_F(PclViewGuiTest, ListsTheMembersInTheLanguage) {
  State().m_nLanguage = 1;
  PclView dialog(nullptr);
  dialog.show();
  EXPECT_EQ(platform::GetDlgItemAs<QPushButton>(&dialog, res::kPclCalculate)->text(),
            QStringLiteral("calculation"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Batch processing"));
  QTableWidget* list = dialog.m_listMembers;
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("Control name"));
  EXPECT_EQ(list->columnWidth(0), 120);
  EXPECT_EQ(list->columnWidth(1), 40);
  EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("M2"));
  EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(198, 223, 223));
}

TEST_F(PclViewGuiTest, MarksShowRedAndAreClearedByTheNextCalculation) {
  PclView dialog(nullptr);
  dialog.show();
  platform::GetDlgItemAs<QPushButton>(&dialog, res::kPclCalculate)->click();
  ASSERT_EQ(host.texts(), std::vector<std::string>{"请选择构件！"});
  EXPECT_EQ(host.messages()[0].caption, "提示");

  platform::GetDlgItemAs<QPushButton>(&dialog, res::kPclSelectAll)->click();
  host.clear();
  dialog.Calculate();
  EXPECT_EQ(Edit(dialog, res::kPclAreaCount), "32");
  EXPECT_EQ(Edit(dialog, res::kPclMinimum), "15.0");
  EXPECT_EQ(Edit(dialog, res::kPclMean), "24.7");
  EXPECT_EQ(dialog.m_listMembers->item(0, 1)->text(), QStringLiteral("异常"));
  EXPECT_EQ(dialog.m_listMembers->item(1, 1)->text(), QString());
  for (int column : {0, 1}) {
    EXPECT_EQ(CellColour(dialog, 0, column), QColor(255, 0, 0)) << column;
    EXPECT_EQ(CellColour(dialog, 1, column), QColor(131, 175, 155)) << column;
  }
  // No table loaded: 32 areas get the formulas' factors (1.26075, 2.19682),
  // the interval and both Grubbs verdicts.
  EXPECT_EQ(Edit(dialog, res::kPclUpperFactor), "1.261");
  EXPECT_EQ(Edit(dialog, res::kPclLowerFactor), "2.197");
  // About the 32 areas' mean 24.7 and deviation 1.73 (m = 24.69).
  EXPECT_EQ(Edit(dialog, res::kPclStdDev), "1.73");
  EXPECT_EQ(Edit(dialog, res::kPclUpperLimit), "22.5");
  EXPECT_EQ(Edit(dialog, res::kPclLowerLimit), "20.9");
  // Both Grubbs verdicts are reported as message boxes, in this order.
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"fun,n没有离群值！", "fun,1为统计离群值！"}));

  // Member 0 left out: its mark goes.
  dialog.m_listMembers->item(0, 0)->setCheckState(Qt::Unchecked);
  dialog.Calculate();
  EXPECT_EQ(Edit(dialog, res::kPclAreaCount), "16");
  EXPECT_EQ(dialog.m_listMembers->item(0, 1)->text(), QString());
  EXPECT_EQ(CellColour(dialog, 0, 1), QColor(131, 175, 155));
}

// The first calculation fills the figures and the mark. Once an area falls below the curve's
// range, the next calculation must overwrite every figure with a marker text such as <10 or --,
// drop the old mark, and report no outlier.
TEST_F(PclViewGuiTest, ABatchOutsideItsRangeLeavesNoTextOfTheCalculationBefore) {
  PclView dialog(nullptr);
  dialog.SelectAll();
  dialog.Calculate();
  ASSERT_EQ(Edit(dialog, res::kPclCv), "0.07");
  ASSERT_EQ(dialog.m_listMembers->item(0, 1)->text(), QStringLiteral("异常"));

  // Member 0's low area falls below the curve's range.
  MemberResult[0].fStrength[15] = MemberResult[0].fMin = 5.0f;
  host.clear();
  dialog.Calculate();
  const std::pair<int, const char*> shown[] = {
      {res::kPclAreaCount, "32"}, {res::kPclMinimum, "<10"},    {res::kPclMean, "<10"},
      {res::kPclStdDev, "--"},    {res::kPclEstimate, "<10"},   {res::kPclCv, "--"},
      {res::kPclUpperLimit, "--"}, {res::kPclLowerLimit, "--"}, {res::kPclUpperFactor, "1.261"},
      {res::kPclLowerFactor, "2.197"},
  };
  for (const auto& [id, text] : shown) EXPECT_EQ(Edit(dialog, id), text) << id;
  EXPECT_EQ(dialog.m_listMembers->item(0, 1)->text(), QString());
  EXPECT_TRUE(host.texts().empty());
}

// The dialog's rows outlive the deletion of a member, and Calculate pools only rows below
// MemberCount, so the result is member 0's 16 areas.
TEST_F(PclViewGuiTest, RowsOfMembersThatNoLongerExistAreIgnored) {
  PclView dialog(nullptr);
  dialog.SelectAll();
  MemberCount() = 1;  // member 1 deleted while the dialog is open
  dialog.Calculate();
  EXPECT_EQ(Edit(dialog, res::kPclAreaCount), "16");
}

// Each case makes Calculate refuse a batch after a successful one. The refusals are an area
// without a converted strength, nothing ticked, and a lone member of 9 areas. Each refusal must
// show exactly one 提示 message, empty all ten edits, and clear the mark and the red.
TEST_F(PclViewGuiTest, ARefusedBatchClearsTheFiguresOfTheBatchBefore) {
  const int edits[] = {res::kPclAreaCount,  res::kPclMinimum,    res::kPclStdDev,      res::kPclMean,
                       res::kPclEstimate,   res::kPclCv,         res::kPclUpperLimit,  res::kPclLowerLimit,
                       res::kPclUpperFactor, res::kPclLowerFactor};
  struct Case {
    void (*refuse)(PclView&);
    const char* message;
  } cases[] = {
      {[](PclView&) { MemberResult[1].bNoStrength[0] = true; }, "以下构件有测区没有换算强度，不能批处理：\nM2"},
      {[](PclView& dialog) {
         for (int r = 0; r < 2; ++r) dialog.m_listMembers->item(r, 0)->setCheckState(Qt::Unchecked);
       },
       "请选择构件！"},
      {[](PclView& dialog) {
         dialog.m_listMembers->item(0, 0)->setCheckState(Qt::Unchecked);
         // Only member 1 stays ticked, with 9 areas, which Calculate turns down as too few.
         MemberRaw[1].nAreaCount = 9;
       },
       "测区数量太少！"},
  };
  for (const Case& c : cases) {
    // SetUp is called again, so each case starts from the fixture's two members and is free of the
    // change the previous case made.
    SetUp();
    PclView dialog(nullptr);
    dialog.SelectAll();
    dialog.Calculate();
    ASSERT_EQ(Edit(dialog, res::kPclMean), "24.7");
    ASSERT_EQ(Edit(dialog, res::kPclCv), "0.07");
    ASSERT_EQ(dialog.m_listMembers->item(0, 1)->text(), QStringLiteral("异常"));
    c.refuse(dialog);
    host.clear();
    dialog.Calculate();
    ASSERT_EQ(host.messages().size(), 1u) << c.message;
    EXPECT_EQ(host.messages()[0].text, c.message);
    EXPECT_EQ(host.messages()[0].caption, "提示");
    for (int id : edits) EXPECT_EQ(Edit(dialog, id), "") << c.message << " " << id;
    EXPECT_EQ(dialog.m_listMembers->item(0, 1)->text(), QString()) << c.message;
    EXPECT_EQ(CellColour(dialog, 0, 1), QColor(131, 175, 155)) << c.message;
  }
}

// The demo project opened through the form: each member ticked alone in the
// batch dialog shows the form's four texts for it; all together they are one
// batch of 88 areas.
TEST(PclViewDemoGuiTest, EachMemberAloneShowsWhatTheFormShows) {
  // The shipped tables are loaded for the demo project and reset again at the end. The inner scope
  // destroys the form before that reset.
  ResetStandardTables();
  LoadShippedTables();
  {
    ShownForm shown;
    shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
    ASSERT_EQ(MemberCount(), 8);
    // Opening batch processing creates the dialog the form keeps in m_pBatchDialog. No message box
    // is expected here.
    shown.form->OnBatchProcess();
    ASSERT_TRUE(shown.host.messages().empty()) << shown.host.messages()[0].text;
    PclView& batch = *shown.form->m_pBatchDialog;
    batch.show();
    const auto texts = [](QWidget* window, std::vector<int> ids) {
      std::vector<std::string> shownTexts;
      for (int id : ids) shownTexts.push_back(platform::GetDlgItemAs<QLineEdit>(window, id)->text().toStdString());
      return shownTexts;
    };
    // Side by side, as a user sees them.
    const auto grab = [&](const QString& name) {
      QApplication::processEvents();
      const QImage form = shown.Grab();
      const QImage dialog = batch.grab().toImage();
      QImage both(form.width() + dialog.width(), std::max(form.height(), dialog.height()), QImage::Format_RGB32);
      both.fill(Qt::white);
      QPainter painter(&both);
      painter.drawImage(0, 0, form);
      painter.drawImage(form.width(), 0, dialog);
      painter.end();
      both.save(QDir::temp().filePath(name));
    };
    // Clicking grid row i + 1 makes member i current on the form, because row 0 is the heading.
    // Only that member is then ticked in the batch, so the four batch texts must equal the form's
    // texts for it.
    for (int i = 0; i < MemberCount(); ++i) {
      GridNotify click;
      click.code = NM_CLICK;
      click.iRow = i + 1;
      click.iColumn = 1;
      shown.form->OnMemberGridClick(click);
      for (int r = 0; r < batch.m_listMembers->rowCount(); ++r)
        batch.m_listMembers->item(r, 0)->setCheckState(r == i ? Qt::Checked : Qt::Unchecked);
      batch.Calculate();
      EXPECT_EQ(texts(&batch, {res::kPclMinimum, res::kPclMean, res::kPclStdDev, res::kPclEstimate}),
                texts(shown.form.get(),
                      {IDC_STRENGTH_MIN, IDC_STRENGTH_MEAN, IDC_STRENGTH_STDDEV, IDC_STRENGTH_ESTIMATED}))
          << MemberRaw[i].strName;
      // The side-by-side picture is saved to the temporary folder for viewing and is not compared.
      grab(QStringLiteral("velmora-batch-alone-%1.png").arg(i + 1));
    }
    batch.SelectAll();
    batch.Calculate();
    // All eight members together form 88 areas, with a mean shown as >60 and no deviation.
    EXPECT_EQ(texts(&batch, {res::kPclAreaCount, res::kPclMinimum, res::kPclMean, res::kPclStdDev, res::kPclEstimate}),
              (std::vector<std::string>{"88", "14.5", ">60", "--", "14.5"}));
    grab(QStringLiteral("velmora-batch-all.png"));
    // Closing through the dialog's button, followed by an event pass, lets the close complete
    // while the form still exists.
    batch.OnCloseButton();
    QApplication::processEvents();
  }
  ResetStandardTables();
}

}  // namespace
