// The curve editor's two dialogs on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "platform/Host.h"
#include "platform/qt/DialogTemplate.h"
#include "res/CurveEditorTemplates.h"
#include "tables/StandardTables.h"

namespace {

class CurveEditorGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    ResetAllRecords();
    ResetStandardTables();
    for (int r = 0; r < 31; ++r) {
      NationalSurfaceCorrection[r] = {20 + r, 2.5f, -3.0f, 0};
      NationalConversion[r].strKey = std::to_string(20 + r) + ".0";
      NationalConversion[r].fStrength[0] = 10.0f + r;
    }
  }
  void TearDown() override {
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
  }
  // Double-clicks a cell, types into the cell editor and moves the focus away.
  static void EditCell(Bjqx_TxView& editor, int row, int column, const QString& text) {
    OpenCellEditor(editor, row, column);
    editor.m_editCell->setPlainText(text);
    platform::GetDlgItem(&editor, res::kBjqxTxEditA)->setFocus();
    QApplication::processEvents();
  }
  static void OpenCellEditor(Bjqx_TxView& editor, int row, int column) {
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QTableWidget* list = editor.m_listTable;
    const QPoint centre = list->visualItemRect(list->item(row, column)).center();
    // A double click as the platform delivers it: a click, then a press
    // that is also the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QApplication::processEvents();
    ASSERT_TRUE(editor.m_editCell->isVisible());
    ASSERT_TRUE(editor.m_editCell->hasFocus());
  }
  platform::RecordingHost host;
  platform::ScopedHost scoped{host};
};

TEST_F(CurveEditorGuiTest, AnEnglishChoiceFillsTheList) {
  State().m_nLanguage = 1;
  std::string chosenType, chosenTemplate;
  auto* selection = new BjqxView(nullptr, [&](const std::string& type, const std::string& text) {
    chosenType = type;
    chosenTemplate = text;
  });
  selection->show();
  QApplication::processEvents();
  EXPECT_EQ(selection->windowTitle(), QStringLiteral("Edit curve"));
  ASSERT_EQ(selection->m_comboTableType->count(), 4);
  EXPECT_EQ(selection->m_comboTableType->itemText(3), QStringLiteral("Test surfaceCorrection table "));
  selection->m_comboTableType->setCurrentIndex(3);
  selection->m_comboTemplate->setCurrentIndex(0);
  selection->grab();  // a repaint keeps the choice
  QApplication::processEvents();
  EXPECT_EQ(selection->m_comboTableType->currentIndex(), 3);
  selection->OnOK();
  EXPECT_EQ(chosenType, "测试面修正表");
  EXPECT_EQ(chosenTemplate, "国家统一新版");
  EXPECT_EQ(CurveEditorSelection[0], "测试面修正表");

  Bjqx_TxView editor(nullptr, chosenType, chosenTemplate, {});
  EXPECT_EQ(editor.m_listTable->columnCount(), 4);
  EXPECT_EQ(editor.m_listTable->rowCount(), 31);
  EXPECT_EQ(editor.m_listTable->horizontalHeaderItem(3)->text(), QStringLiteral("侧面修正值"));
  EXPECT_EQ(editor.m_listTable->item(0, 1)->text(), QStringLiteral("2.5"));
  EXPECT_EQ(editor.m_listTable->columnWidth(1), 150);
}

TEST_F(CurveEditorGuiTest, EmptyBoxesAfterAChoiceLeadToTheTemplateAgain) {
  CurveEditorSelection[0] = "角度修正表";
  CurveEditorSelection[1] = "国家统一新版";
  auto* selection = new BjqxView(nullptr, {});  // goes by itself once ended
  selection->OnOK();
  EXPECT_EQ(CurveEditorSelection[0], "");
  EXPECT_EQ(CurveEditorSelection[1], "");
}

TEST_F(CurveEditorGuiTest, TheTemplateFollowsTheKeyboardAndShowsDOnlyForTheFourth) {
  EquationTemplate.nTemplate = 2;
  Bjqx_TxView editor(nullptr, "", "", {});
  editor.show();
  QApplication::processEvents();
  QWidget* d = platform::GetDlgItem(&editor, res::kBjqxTxEditD);
  QWidget* dLabel = platform::GetDlgItem(&editor, res::kBjqxTxStaticD);
  EXPECT_FALSE(d->isVisible());  // no template chosen yet
  editor.m_comboEquation->setFocus();
  struct Step {
    Qt::Key key;
    int nTemplate;
    bool dShown;
  } steps[] = {{Qt::Key_Down, 0, false}, {Qt::Key_Down, 1, false}, {Qt::Key_Down, 2, false},
               {Qt::Key_Down, 3, true},  {Qt::Key_Up, 2, false}};
  for (const Step& s : steps) {
    QTest::keyClick(editor.m_comboEquation, s.key);
    QApplication::processEvents();
    EXPECT_EQ(EquationTemplate.nTemplate, s.nTemplate);
    EXPECT_EQ(d->isVisible(), s.dShown);
    EXPECT_EQ(dLabel->isVisible(), s.dShown);
  }
  // No item keeps the template chosen last.
  editor.m_comboEquation->setCurrentIndex(-1);
  EXPECT_EQ(EquationTemplate.nTemplate, 2);
}

TEST_F(CurveEditorGuiTest, TwoEditorsKeepTheirOwnCellEdits) {
  Bjqx_TxView first(nullptr, "测区混凝土强度换算表", "国家统一新版", {});
  Bjqx_TxView second(nullptr, "测区混凝土强度换算表", "国家统一新版", {});
  first.show();
  second.show();
  QApplication::processEvents();
  EditCell(second, 1, 1, QStringLiteral("44.4"));
  EditCell(first, 0, 1, QStringLiteral("55.5"));
  EXPECT_EQ(first.m_listTable->item(0, 1)->text(), QStringLiteral("55.5"));
  EXPECT_EQ(first.m_listTable->item(1, 1)->text(), QStringLiteral("11.0"));
  EXPECT_EQ(second.m_listTable->item(1, 1)->text(), QStringLiteral("44.4"));
  EXPECT_EQ(second.m_listTable->item(0, 1)->text(), QStringLiteral("10.0"));
  second.SaveToCustomCurve();
  EXPECT_TRUE(first.Editor().Edited());
  EXPECT_FALSE(first.Editor().Saved());
  EXPECT_TRUE(second.Editor().Saved());
}

TEST_F(CurveEditorGuiTest, EnterStaysInTheCellEditor) {
  Bjqx_TxView editor(nullptr, "测区混凝土强度换算表", "国家统一新版", {});
  editor.show();
  QApplication::processEvents();
  OpenCellEditor(editor, 0, 2);
  QTest::keyClick(editor.m_editCell, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.result(), 0);
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(CurveEditorGuiTest, CellsAreBlackOnGreen) {
  Bjqx_TxView editor(nullptr, "测区混凝土强度换算表", "国家统一新版", {});
  editor.show();
  QApplication::processEvents();
  QTableWidget* list = editor.m_listTable;
  const QImage image = list->viewport()->grab().toImage();
  const QRect cell = list->visualItemRect(list->item(2, 5));
  EXPECT_EQ(image.pixelColor(cell.left() + 3, cell.top() + 3), QColor(131, 175, 155));
  EXPECT_EQ(list->font().pointSize(), 15);
  EXPECT_TRUE(list->showGrid());
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
}

}  // namespace
