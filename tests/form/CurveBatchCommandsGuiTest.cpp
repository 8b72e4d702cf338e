// The form's "曲线编辑" and "批量处理" buttons and what the curve editor's OK
// leaves on the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "calc/StrengthComputation.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "dialogs/PclView.h"
#include "platform/qt/DialogTemplate.h"
#include "res/CurveEditorTemplates.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"

namespace {

void SetMember(int i, const char* curve, int areas) {
  MemberRaw[i].strName = "M" + std::to_string(i + 1);
  MemberRaw[i].nAreaCount = areas;
  MemberRaw[i].strPumped = MemberRaw[i].strAngle = MemberRaw[i].strAngleDirection = "00";
  MemberRaw[i].strCastingFace = "00";
  for (int k = 0; k < areas; ++k) {
    MemberRaw[i].strCarbonation[k] = "1.0";
    for (int j = 0; j < 16; ++j) MemberRaw[i].strReadings[16 * k + j] = "35";
  }
  MemberInfo[i].strCurve = curve;
  MemberCount() = std::max(MemberCount(), i + 1);
}

// The table editors among the form's children (the dialogs have no meta
// object of their own, so findChildren cannot tell them apart).
std::vector<Bjqx_TxView*> TableEditors(const Ctest_FDSX& form) {
  std::vector<Bjqx_TxView*> editors;
  for (QDialog* dialog : form.findChildren<QDialog*>())
    if (auto* editor = dynamic_cast<Bjqx_TxView*>(dialog); editor && editor->isVisible()) editors.push_back(editor);
  return editors;
}

}  // namespace

TEST(CurveBatchCommandsGuiTest, BatchButtonRefusesAndThenOpensOnce) {
  ShownForm shown;
  struct Case {
    int members, areas;
    const char* secondCurve;
    const char* message;  // nullptr: the dialog opens
  } cases[] = {
      {0, 0, "", "构件数量太少！"},
      {1, 9, "", "测区数量太少！"},
      {2, 5, "国家统一新版 ", "批构件中存在不同的规程曲线！"},
      {2, 5, "国家统一新版", nullptr},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    for (int i = 0; i < c.members; ++i) SetMember(i, i == 1 ? c.secondCurve : "国家统一新版", c.areas);
    shown.host.clear();
    shown.form->OnBatchProcess();
    if (c.message) {
      ASSERT_EQ(shown.host.messages().size(), 1u) << c.message;
      EXPECT_EQ(shown.host.messages()[0].text, c.message);
      EXPECT_EQ(shown.host.messages()[0].caption, "批量处理");
      EXPECT_EQ(shown.form->m_bBatchDialogOpen, 0);
    } else {
      EXPECT_TRUE(shown.host.messages().empty());
      ASSERT_EQ(shown.form->m_bBatchDialogOpen, 1);
      PclView* dialog = shown.form->m_pBatchDialog;
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(dialog->m_listMembers->rowCount(), 2);
      shown.form->OnBatchProcess();  // once at a time
      EXPECT_EQ(shown.form->m_pBatchDialog, dialog);
      dialog->OnCloseButton();
      QApplication::processEvents();
      EXPECT_EQ(shown.form->m_bBatchDialogOpen, 0);
    }
  }
}

TEST(CurveBatchCommandsGuiTest, TheFormShowsTheNewValuesAfterTheEditorsOk) {
  ShownForm shown;
  LoadShippedTables();
  SetMember(0, "国家统一新版", 3);
  State().m_nCurMember = 0;
  shown.form->ComputeAllMembers();
  shown.Grab();
  auto* minimum = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), IDC_STRENGTH_MIN);
  auto* curve = platform::GetDlgItemAs<QComboBox>(shown.form.get(), IDC_CURVE);
  ASSERT_NE(minimum->text(), QStringLiteral("33.0"));

  shown.form->OnEditCurve();
  ASSERT_EQ(shown.form->m_bCurveDialogOpen, 1);
  BjqxView* selection = shown.form->m_pCurveDialog;
  platform::GetDlgItemAs<QPushButton>(selection, res::kBjqxOk)->click();
  QApplication::processEvents();
  EXPECT_EQ(shown.form->m_bCurveDialogOpen, 0);
  // The table editor belongs to the form, not to the selection dialog.
  auto editors = TableEditors(*shown.form);
  ASSERT_EQ(editors.size(), 1);
  Bjqx_TxView* editor = editors[0];
  editor->m_comboEquation->setCurrentIndex(1);  // A + B·Rm + C·Rm²
  const int ids[] = {res::kBjqxTxEditA, res::kBjqxTxEditB, res::kBjqxTxEditC};
  const char* values[] = {"33", "0", "0"};
  for (int p = 0; p < 3; ++p)
    platform::GetDlgItemAs<QLineEdit>(editor, ids[p])->setText(QString::fromUtf8(values[p]));
  platform::GetDlgItemAs<QPushButton>(editor, res::kBjqxTxOk)->click();
  QApplication::processEvents();
  EXPECT_EQ(MemberInfo[0].strCurve, "方程模板");
  EXPECT_EQ(curve->currentText(), QStringLiteral("方程模板"));
  EXPECT_EQ(minimum->text(), QStringLiteral("33.0"));
  EXPECT_TRUE(TableEditors(*shown.form).empty());
}
