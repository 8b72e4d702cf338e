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

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../form/FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "datafiles/DataFileFlows.h"
#include "datafiles/NumberText.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "platform/Host.h"
#include "platform/qt/DialogTemplate.h"
#include "res/CurveEditorTemplates.h"
#include "res/FormTemplate3303.h"
#include "grid/GridCtrl.h"
#include "tables/CurveSettingOrigins.h"
#include "tables/StandardTables.h"

namespace {

// Resets app state, records and standard tables, then fills the 31 national surface-correction and
// conversion rows so the editors open on known contents. The recording host captures any message
// box instead of showing it.
class CurveEditorGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    ResetAllRecords();
    ResetStandardTables();
    // Row r has key 20+r (text "20.0" to "50.0") and strength 10+r, so row 0 shows 10.0 and row 1
    // shows 11.0 in column 1. Surface rows carry 2.5 and -3.0.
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
    // Taking the focus to the A box ends the cell edit. processEvents lets that focus change be
    // handled before the caller reads the table.
    platform::GetDlgItem(&editor, res::kBjqxTxEditA)->setFocus();
    QApplication::processEvents();
  }
  static void OpenCellEditor(Bjqx_TxView& editor, int row, int column) {
    // Waits until the editor is the active window, so the cell editor opened below can take the
    // keyboard focus that the last assert requires.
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
  static void Click(QWidget* dialog, int id) {
    QTest::mouseClick(platform::GetDlgItem(dialog, id), Qt::LeftButton);
    QApplication::processEvents();
  }
  platform::RecordingHost host;
  platform::ScopedHost scoped{host};
};

TEST_F(CurveEditorGuiTest, AnEnglishChoiceFillsTheList) {
  State().m_nLanguage = 1;
  std::string chosenType, chosenTemplate;
  // The callback gets the chosen table type and template as their stored Chinese texts, even
  // though the dialog is shown in English.
  auto* selection = new BjqxView(nullptr, [&](const std::string& type, const std::string& text) {
    chosenType = type;
    chosenTemplate = text;
  });
  selection->show();
  QApplication::processEvents();
  EXPECT_EQ(selection->windowTitle(), QStringLiteral("Edit curve"));
  // There are four table types. Item 3's English label, with its trailing space, is the one that
  // maps to the surface-correction table.
  ASSERT_EQ(selection->m_comboTableType->count(), 4);
  EXPECT_EQ(selection->m_comboTableType->itemText(3), QStringLiteral("Test surfaceCorrection table "));
  selection->m_comboTableType->setCurrentIndex(3);
  selection->m_comboTemplate->setCurrentIndex(0);
  // grab() forces a repaint, and the index is checked again after it so that painting cannot have
  // reset the combo box.
  selection->grab();  // a repaint keeps the choice
  QApplication::processEvents();
  EXPECT_EQ(selection->m_comboTableType->currentIndex(), 3);
  // OnOK hands the choice to the callback and also records the table type in
  // CurveEditorSelection[0].
  selection->OnOK();
  EXPECT_EQ(chosenType, "测试面修正表");
  EXPECT_EQ(chosenTemplate, "国家统一新版");
  EXPECT_EQ(CurveEditorSelection[0], "测试面修正表");

  // The editor opens on that choice with four columns and one row for each of the 31 surface rows
  // set up in SetUp.
  Bjqx_TxView editor(nullptr, chosenType, chosenTemplate, {});
  EXPECT_EQ(editor.m_listTable->columnCount(), 4);
  EXPECT_EQ(editor.m_listTable->rowCount(), 31);
  EXPECT_EQ(editor.m_listTable->horizontalHeaderItem(3)->text(), QStringLiteral("侧面修正值"));
  EXPECT_EQ(editor.m_listTable->item(0, 1)->text(), QStringLiteral("2.5"));
  EXPECT_EQ(editor.m_listTable->columnWidth(1), 150);
}

TEST_F(CurveEditorGuiTest, EmptyBoxesAfterAChoiceLeadToTheTemplateAgain) {
  // A choice is left over from earlier. OnOK with nothing picked in the boxes clears both entries
  // rather than reusing them.
  CurveEditorSelection[0] = "角度修正表";
  CurveEditorSelection[1] = "国家统一新版";
  auto* selection = new BjqxView(nullptr, {});  // goes by itself once ended
  selection->OnOK();
  EXPECT_EQ(CurveEditorSelection[0], "");
  EXPECT_EQ(CurveEditorSelection[1], "");
}

TEST_F(CurveEditorGuiTest, TheTemplateFollowsTheKeyboardAndShowsDOnlyForTheFourth) {
  // nTemplate starts at 2, but the combo box starts with no item, so D stays hidden until index 3
  // is reached.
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
  // Each arrow key moves the combo box one item, and EquationTemplate.nTemplate follows at once.
  // Only index 3 shows the D box and its label.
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

// Two editors over the same table keep each cell edit in its own list. Saving the second marks
// only the second as saved, while the first stays edited and unsaved.
TEST_F(CurveEditorGuiTest, TwoEditorsKeepTheirOwnCellEdits) {
  Bjqx_TxView first(nullptr, "测区混凝土强度换算表", "国家统一新版", {});
  Bjqx_TxView second(nullptr, "测区混凝土强度换算表", "国家统一新版", {});
  first.show();
  second.show();
  QApplication::processEvents();
  // Before these edits row 1 showed 11.0 and row 0 showed 10.0 in both editors, so the untouched
  // cells prove the edits did not cross.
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

// Return in the open cell editor must not trigger the dialog's default button. The dialog stays
// open with result 0 and no message.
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
  // (131, 175, 155) is the cell background, sampled 3 pixels inside the cell's top-left corner so
  // the grid line is not hit.
  EXPECT_EQ(image.pixelColor(cell.left() + 3, cell.top() + 3), QColor(131, 175, 155));
  EXPECT_EQ(list->font().pointSize(), 15);
  EXPECT_TRUE(list->showGrid());
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
}

// A project's template changed in the dialog: the form chosen in its combo
// box and A, B, C typed make it the run's; any of them left out, it stays
// with its project.
TEST_F(CurveEditorGuiTest, ACompanionsTemplateIsTheRunsOnlyWithItsFormChosenAndItsParametersTyped) {
  // With 2 presses the form chosen is 1, the companion's own nTemplate, so a kept template still
  // reads 1.
  struct Case {
    const char* what;
    int downs;  // key presses down the combo box: the form chosen is downs - 1
    const char* a;
    const char* b;
    const char* c;
    bool kept;
  } cases[] = {
      {"only A typed", 0, "2", "", "", false},
      {"the form chosen, C left empty", 2, "2", "1", "", false},
      {"the parameters without the form", 0, "2", "1", "0", false},
      {"the form chosen and A, B, C typed", 2, "2", "1", "0", true},
  };
  for (const Case& c : cases) {
    ResetStandardTables();
    EquationTemplate = {1, 1.0f, 1.0f, 0.0f, 0.0f};  // as a project's companion gave it
    // Marks the template as restored from the project's companion. ForgetCompanionCurveSettings
    // below then drops it unless OK made it the run's own.
    MarkRestoredFromCompanion(CurveSetting::Template);
    Bjqx_TxView editor(nullptr, "", "", {});
    editor.show();
    QApplication::processEvents();
    editor.m_comboEquation->setFocus();
    for (int d = 0; d < c.downs; ++d) QTest::keyClick(editor.m_comboEquation, Qt::Key_Down);
    const std::pair<int, const char*> boxes[] = {
        {res::kBjqxTxEditA, c.a}, {res::kBjqxTxEditB, c.b}, {res::kBjqxTxEditC, c.c}};
    for (const auto& [id, text] : boxes)
      QTest::keyClicks(platform::GetDlgItemAs<QLineEdit>(&editor, id), QString::fromUtf8(text));
    Click(&editor, res::kBjqxTxOk);
    // A is stored from its box in every case. Whether the template survives is only seen once the
    // companion settings are forgotten.
    EXPECT_EQ(EquationTemplate.fA, 2.0f) << c.what;
    ForgetCompanionCurveSettings();  // another project is opened
    EXPECT_EQ(EquationTemplateIsSet(EquationTemplate), c.kept) << c.what;
    // When the template is not kept it falls back to 0. When kept, it holds the form 1 chosen with
    // two presses.
    EXPECT_EQ(EquationTemplate.nTemplate, c.kept ? 1 : 0) << c.what;
  }
}

// As a user goes: project A with its custom conversion table opened, the
// editor's list cleared, three rows added and typed and saved, then project
// B opened. B's custom member computes from the three rows alone.
TEST_F(CurveEditorGuiTest, RowsTypedOverAProjectsTableServeTheNextProjectAlone) {
  ShownForm shown;
  ResetStandardTables();
  // The shipped tables are loaded so the project's members compute against full conversion tables.
  LoadShippedTables();
  QTemporaryDir dir;
  const std::string a = dir.filePath(QStringLiteral("A.REC")).toStdString();
  const std::string b = dir.filePath(QStringLiteral("B.REC")).toStdString();
  // A copy of the fixture is used, so loading and saving never touch the fixture file itself.
  std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/datafiles/project.REC", a);
  shown.form->LoadDataFile(a);
  ASSERT_EQ(MemberCount(), 3);
  // A's first member, level on its side face, on the custom curve: its table
  // the national one, saved with A.
  MemberRaw[0].strAngle = "00";
  MemberRaw[0].strCastingFace = "00";
  MemberRaw[0].strPumped = "00";
  MemberInfo[0].strCurve = "专业曲线";
  // The national table is saved as the custom curve and then saved with A. Reloading A after the
  // tables are reset must bring it back from A's companion, as the origin check confirms.
  CurveTableEditor("测区混凝土强度换算表", "国家统一新版").SaveToCustomCurve();
  ASSERT_TRUE(SaveProjectFile());
  ResetStandardTables();
  LoadShippedTables();
  // IDNO answers the question asked when a project is loaded over the current one, so A is
  // reloaded without saving again.
  shown.host.pushAnswer(platform::IDNO);
  shown.form->LoadDataFile(a);
  ASSERT_EQ(OriginOf(CurveSetting::Conversion), SettingOrigin::Companion);

  // Three keys of the member's areas, far enough apart that no area lies
  // between two of them.
  std::vector<std::string> keys;
  std::vector<float> means;
  // An area's mean is taken only if it lies between 25 and 45 and is at least 0.3 from every mean
  // already taken. The first three such means give the keys.
  for (int k = 0; k < MemberAreaCount(0) && keys.size() < 3; ++k) {
    const float mean = MemberResult[0].fCorrectedRebound[k];
    bool apart = mean >= 25.0f && mean <= 45.0f;
    for (float m : means) apart = apart && std::fabs(m - mean) >= 0.3f;
    if (!apart) continue;
    keys.push_back(OneDecimalText(mean));
    means.push_back(mean);
  }
  ASSERT_EQ(keys.size(), 3u);
  const char* values[] = {"21.5", "32.8", "19.6"};

  Bjqx_TxView editor(shown.form.get(), "测区混凝土强度换算表", "国家统一新版",
                     [&] { shown.form->ComputeAllMembers(); });
  editor.show();
  QApplication::processEvents();
  // Clear empties the list and three Add Row clicks leave exactly three rows, as the assert below
  // checks.
  Click(&editor, res::kBjqxTxClear);
  for (int r = 0; r < 3; ++r) Click(&editor, res::kBjqxTxAddRow);
  ASSERT_EQ(editor.m_listTable->rowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    EditCell(editor, r, 0, QString::fromStdString(keys[r]));
    // Column 0 gets the key, and columns 1 to 13 all get the same value for that row.
    for (int column = 1; column <= 13; ++column) EditCell(editor, r, column, QString::fromUtf8(values[r]));
  }
  editor.grab().save(QDir::temp().filePath(QStringLiteral("velmora-curve-editor-three-rows.png")));
  Click(&editor, res::kBjqxTxSave);
  // OK closes the editor and runs the callback given above, which recomputes every member of the
  // form.
  Click(&editor, res::kBjqxTxOk);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(CustomConversion[3].strKey, "20.6");  // A's own rows after the three
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-project-A-three-rows.png")));

  std::filesystem::copy_file(a, b);
  shown.host.clear();
  shown.host.pushAnswer(platform::IDYES);  // A saved first
  // B is loaded after IDYES has saved A first. B's custom table then ends after the three typed
  // rows, with nothing at index 3.
  shown.form->LoadDataFile(b);
  ASSERT_EQ(MemberCount(), 3);
  EXPECT_EQ(CustomConversion[3].strKey, "");
  int withRow = 0, withoutRow = 0;
  // Each area whose one-decimal mean matches a key shows that row's value in column 21 of grid row
  // k+1, and every other area shows "--". Both kinds must occur.
  for (int k = 0; k < MemberAreaCount(0); ++k) {
    const auto key = std::find(keys.begin(), keys.end(), OneDecimalText(MemberResult[0].fCorrectedRebound[k]));
    const std::string shownText = shown.form->m_pAreaGrid->GetItemText(k + 1, 21);
    if (key == keys.end()) {
      ++withoutRow;
      EXPECT_EQ(shownText, "--") << k;
    } else {
      ++withRow;
      EXPECT_EQ(shownText, values[key - keys.begin()]) << k;
    }
  }
  EXPECT_GT(withRow, 0);
  EXPECT_GT(withoutRow, 0);
  // With some areas lacking a strength, the estimated strength box shows "--" as well.
  EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(shown.form.get(), IDC_STRENGTH_ESTIMATED)->text(),
            QStringLiteral("--"));
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-project-B-three-rows.png")));
  ResetStandardTables();
}

}  // namespace
