// The form's tool-dialog buttons "工程信息", "人员信息", "芯样修正" and
// "系统设置", and the colours of the result fields.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

#include "FormTestSupport.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/XtszView.h"
#include "dialogs/XyxzView.h"
#include "grid/GridCtrl.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "res/ToolDialogTemplates.h"
#include "tables/StandardTables.h"

namespace {

void Press(ShownForm& shown, int button) {
  QTest::mouseClick(platform::GetDlgItemAs<QPushButton>(shown.form.get(), button), Qt::LeftButton);
}

void LetClosedDialogsGo() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

struct ToolButton {
  int button;
  std::function<QDialog*(Ctest_FDSX&)> dialog;
  unsigned char Ctest_FDSX::*flag;
};

const ToolButton kToolButtons[] = {
    {IDC_NAV_PROJECT, [](Ctest_FDSX& f) -> QDialog* { return f.m_pProjectDialog; }, &Ctest_FDSX::m_bProjectDialogOpen},
    {IDC_NAV_PERSONNEL, [](Ctest_FDSX& f) -> QDialog* { return f.m_pPersonnelDialog; },
     &Ctest_FDSX::m_bPersonnelDialogOpen},
    {IDC_NAV_CORE, [](Ctest_FDSX& f) -> QDialog* { return f.m_pCoreDialog; }, &Ctest_FDSX::m_bCoreDialogOpen},
    {IDC_NAV_SETTINGS, [](Ctest_FDSX& f) -> QDialog* { return f.m_pSettingsDialog; },
     &Ctest_FDSX::m_bSettingsDialogOpen},
};

// The four ways a dialog goes: its OK and Cancel buttons, Escape, the close box.
void CloseDialog(QDialog* dialog, int way) {
  switch (way) {
    case 0: QTest::mouseClick(platform::GetDlgItemAs<QPushButton>(dialog, res::kIdOk), Qt::LeftButton); break;
    case 1: QTest::mouseClick(platform::GetDlgItemAs<QPushButton>(dialog, res::kIdCancel), Qt::LeftButton); break;
    case 2: QTest::keyClick(dialog, Qt::Key_Escape); break;
    default: dialog->close(); break;
  }
}

class ToolDialogButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStandardTables();
    LoadShippedTables();
  }
  void TearDown() override { ResetStandardTables(); }

  void AddMembers(int count) { ShowNewMembers(shown, count); }

  ShownForm shown;
};

TEST_F(ToolDialogButtonsTest, EachButtonOpensOneDialogAtATimeAndAFreshOneAfterClosing) {
  Ctest_FDSX& form = *shown.form;
  for (const ToolButton& tool : kToolButtons) {
    for (int way = 0; way < 4; ++way) {
      Press(shown, tool.button);
      QPointer<QDialog> first = tool.dialog(form);
      ASSERT_NE(first, nullptr) << tool.button;
      EXPECT_TRUE(first->isVisible());
      EXPECT_EQ(first->parentWidget(), &form) << "closes with the main window";
      EXPECT_EQ(form.*tool.flag, 1);
      Press(shown, tool.button);
      EXPECT_EQ(tool.dialog(form), first) << tool.button << ": one at a time";

      CloseDialog(first, way);
      EXPECT_EQ(form.*tool.flag, 0) << tool.button << " way " << way;
      LetClosedDialogsGo();
      EXPECT_TRUE(first.isNull()) << tool.button << " way " << way;
      EXPECT_EQ(tool.dialog(form), nullptr);

      Press(shown, tool.button);
      ASSERT_NE(tool.dialog(form), nullptr) << tool.button << ": the button works again";
      CloseDialog(tool.dialog(form), 1);
      LetClosedDialogsGo();
    }
  }
}

TEST_F(ToolDialogButtonsTest, OpenDialogsGoWithTheForm) {
  std::vector<QPointer<QDialog>> open;
  for (const ToolButton& tool : kToolButtons) {
    Press(shown, tool.button);
    open.emplace_back(tool.dialog(*shown.form));
    ASSERT_FALSE(open.back().isNull()) << tool.button;
  }
  shown.form.reset();
  for (const QPointer<QDialog>& dialog : open) EXPECT_TRUE(dialog.isNull());
}

TEST_F(ToolDialogButtonsTest, TheTriggerIsEvaluatedOnlyWhenTheSettingsDialogOpens) {
  Press(shown, IDC_NAV_SETTINGS);
  XtszView* first = shown.form->m_pSettingsDialog;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(platform::GetDlgItem(first, res::kXtszPasswordEdit)->isVisible());
  shown.form->m_editPosition->setText(QStringLiteral("QMZ"));
  Press(shown, IDC_NAV_SETTINGS);
  EXPECT_EQ(State().m_bHiddenMode, 0) << "pressed while open: nothing happens";
  first->close();
  LetClosedDialogsGo();

  Press(shown, IDC_NAV_SETTINGS);
  EXPECT_EQ(State().m_bHiddenMode, 1);
  XtszView* settings = shown.form->m_pSettingsDialog;
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(platform::GetDlgItem(settings, res::kXtszPasswordEdit)->isVisible());
  platform::GetDlgItemAs<QLineEdit>(settings, res::kXtszPasswordEdit)->setText(QStringLiteral("PLN804"));
  CloseDialog(settings, 0);
  EXPECT_EQ(State().m_bOperatorUnlocked, 1);
  EXPECT_EQ(State().m_nLanguage, 0) << "no language chosen";
}

TEST_F(ToolDialogButtonsTest, AfterOkInEnglishALaterMessageIsEnglish) {
  Press(shown, IDC_NAV_SETTINGS);
  XtszView* settings = shown.form->m_pSettingsDialog;
  platform::GetDlgItemAs<QComboBox>(settings, res::kXtszLanguageCombo)->setCurrentIndex(1);
  CloseDialog(settings, 0);
  EXPECT_EQ(shown.form->window()->windowTitle().toStdString(), "Tarnwick-V1.1");
  Press(shown, IDC_NAV_REPORT);
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "Please add component！");
}

TEST_F(ToolDialogButtonsTest, TheCoreDialogStoresIntoItsOwnMember) {
  AddMembers(3);
  MemberResult[0].fCoreAmount = 1.5f;
  Press(shown, IDC_NAV_CORE);
  XyxzView* core = shown.form->m_pCoreDialog;
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(core, res::kXyxzAmountEdit)->text().toStdString(), "1.50");
  EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(core, res::kXyxzFactorEdit)->text().toStdString(), "0.00");

  // Another member is clicked while the dialog stays open.
  CRect cell;
  ASSERT_TRUE(shown.form->m_pMemberGrid->GetCellRect(3, 1, cell));
  QTest::mouseClick(shown.form->m_pMemberGrid->ClientArea(), Qt::LeftButton, {}, cell.ToQRect().center());
  ASSERT_EQ(State().m_nCurMember, 2);

  platform::GetDlgItemAs<QLineEdit>(core, res::kXyxzAmountEdit)->setText(QStringLiteral("2.5"));
  CloseDialog(core, 0);
  EXPECT_EQ(MemberResult[0].fCoreAmount, 2.5f);
  EXPECT_EQ(MemberResult[2].fCoreAmount, 0.0f) << "the other member keeps its own correction";
  EXPECT_TRUE(State().m_bModified) << "recomputed";
}

TEST_F(ToolDialogButtonsTest, ResultAndUnitFieldsKeepTheirColoursAfterShowMember) {
  AddMembers(2);
  MemberRaw[0].nAreaCount = 1;
  MemberResult[0].fStrength[0] = 31.2f;
  MemberResult[0].fMin = MemberResult[0].fMean = MemberResult[0].fEstimated = 31.2f;
  shown.form->ShowMember();
  const QImage image = shown.Grab();
  const struct {
    int id;
    QColor colour;
  } fields[] = {
      {IDC_STRENGTH_MIN, QColor(198, 223, 223)},    {IDC_STRENGTH_MEAN, QColor(198, 223, 223)},
      {IDC_STRENGTH_STDDEV, QColor(198, 223, 223)}, {IDC_STRENGTH_ESTIMATED, QColor(198, 223, 223)},
      {IDC_CARBONATION_MEAN, QColor(198, 223, 223)}, {IDC_UNIT_MIN, QColor(204, 204, 204)},
      {IDC_UNIT_MEAN, QColor(204, 204, 204)},       {IDC_UNIT_STDDEV, QColor(204, 204, 204)},
      {IDC_UNIT_ESTIMATED, QColor(204, 204, 204)},  {IDC_UNIT_CARBONATION, QColor(204, 204, 204)},
  };
  for (const auto& field : fields) {
    const QRect rect = platform::GetDlgItem(shown.form.get(), field.id)->geometry();
    ASSERT_FALSE(platform::ControlText(platform::GetDlgItem(shown.form.get(), field.id)).empty()) << field.id;
    // Right of the text, inside the frame.
    EXPECT_EQ(image.pixelColor(rect.right() - 4, rect.center().y()), field.colour) << field.id;
  }
}

}  // namespace
