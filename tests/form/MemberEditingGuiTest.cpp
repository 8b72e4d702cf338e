// The form's member editing driven through its widgets and handlers.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "app/MemberEditing.h"
#include "calc/Curves.h"
#include "datafiles/DataFileFlows.h"
#include "dialogs/MemberDialogs.h"
#include "form/MemberDisplay.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/Format.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "res/MemberDialogTemplates.h"
#include "tables/StandardTables.h"

namespace {

// A form showing `count` new members of the given curve, computed.
struct EditingForm {
  explicit EditingForm(int count, const char* curve = "国家统一新版") {
    LoadShippedTables();
    for (int i = 0; i < count; ++i) {
      InitialiseNewMember(i);
      MemberInfo[i].strCurve = curve;
    }
    MemberCount() = count;
    State().m_nCurMember = 0;
    State().m_bDataChanged = true;
    KeepMemberGrid = 0;
    form().ComputeAllMembers();
    State().m_bModified = false;
    shown.host.clear();
  }
  ~EditingForm() { ResetStandardTables(); }

  Ctest_FDSX& form() { return *shown.form; }
  QLineEdit* editor() { return form().m_editAreaCell; }

  void DoubleClick(int row, int col) {
    GridNotify notify;
    notify.iRow = row;
    notify.iColumn = col;
    form().OnAreaGridDblClick(notify);
  }
  void RightClickArea(int row, int col) {
    GridNotify notify;
    notify.iRow = row;
    notify.iColumn = col;
    form().OnAreaGridRightClick(notify);
  }
  void Tick(int row) {
    auto* cell = dynamic_cast<CGridCellCheck*>(form().m_pMemberGrid->GetCell(row, 0));
    ASSERT_NE(cell, nullptr);
    cell->SetCheck(true);
  }
  template <class T>
  T* Item(int id) {
    return platform::GetDlgItemAs<T>(shown.form.get(), id);
  }

  ShownForm shown;
};

// Types each character as a key press carrying its text, as an input method does.
void TypeText(QWidget* widget, const char* text) {
  for (const QChar c : QString::fromUtf8(text)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

std::string Reading(int member, int area, int reading) { return MemberRaw[member].strReadings[16 * area + reading]; }

TEST(MemberEditingGuiTest, TypingTwoDigitsStoresTheReadingAndMovesOn) {
  EditingForm f(1);
  f.DoubleClick(1, 3);
  ASSERT_TRUE(f.editor()->isVisible());
  QTest::keyClicks(f.editor(), "4");
  EXPECT_EQ(Reading(0, 0, 2), "00");
  QTest::keyClicks(f.editor(), "5");
  EXPECT_EQ(Reading(0, 0, 2), "45");
  EXPECT_EQ(f.form().m_pAreaGrid->GetItemText(1, 3), "45");
  EXPECT_TRUE(State().m_bModified);
  EXPECT_EQ(LastGridCell, (GridCellPosition{1, 4}));
  EXPECT_TRUE(f.editor()->isVisible());
  // The next two characters go to reading 4, not to what follows it.
  QTest::keyClicks(f.editor(), "38");
  EXPECT_EQ(Reading(0, 0, 3), "38");
  EXPECT_EQ(Reading(0, 0, 4), "00");
  EXPECT_TRUE(f.shown.host.messages().empty());
}

TEST(MemberEditingGuiTest, MouseOnTheTestAreaGridReachesTheEditorAndTheLastCell) {
  EditingForm f(1);
  CGridCtrl* grid = f.form().m_pAreaGrid;
  f.shown.Grab();
  CRect cell;
  ASSERT_TRUE(grid->GetCellRect(2, 5, cell));
  QTest::mouseDClick(grid->ClientArea(), Qt::LeftButton, {}, cell.ToQRect().center());
  QApplication::processEvents();
  EXPECT_EQ(LastGridCell, (GridCellPosition{2, 5}));
  EXPECT_EQ(f.editor()->parentWidget(), grid->ClientArea());
  EXPECT_TRUE(f.editor()->isVisible());
  EXPECT_EQ(f.editor()->geometry().center(), cell.ToQRect().center());

  ASSERT_TRUE(grid->GetCellRect(3, 2, cell));
  QTest::mouseClick(grid->ClientArea(), Qt::RightButton, {}, cell.ToQRect().center());
  QApplication::processEvents();
  EXPECT_EQ(LastGridCell, (GridCellPosition{3, 2}));
}

TEST(MemberEditingGuiTest, ReadingsOutOfRangeBecomeZero) {
  for (const char* typed : {"-5", "ab", "1x", "中文"}) {
    EditingForm f(1);
    f.DoubleClick(2, 1);
    TypeText(f.editor(), typed);
    EXPECT_EQ(Reading(0, 1, 0), "00") << typed;
    ASSERT_EQ(f.shown.host.messages().size(), 1u) << typed;
    EXPECT_EQ(f.shown.host.messages()[0].text, "超出范围！");
    EXPECT_EQ(f.shown.host.messages()[0].caption, "Velmora");
  }
}

TEST(MemberEditingGuiTest, CarbonationTypedSetsLaterAreasEnterOnlyItsOwn) {
  EditingForm f(1);
  f.DoubleClick(3, 17);
  QTest::keyClicks(f.editor(), "2.5");
  for (int k = 0; k < 10; ++k) EXPECT_EQ(MemberRaw[0].strCarbonation[k], k < 2 ? "0.0" : "2.5") << k;
  EXPECT_FALSE(f.editor()->isVisible());

  f.DoubleClick(5, 17);
  QTest::keyClicks(f.editor(), "1");
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(MemberRaw[0].strCarbonation[4], "1");
  EXPECT_EQ(MemberRaw[0].strCarbonation[5], "2.5");

  // Enter on a single digit of a reading stores it; on an empty editor nothing.
  f.DoubleClick(1, 1);
  QTest::keyClicks(f.editor(), "5");
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(Reading(0, 0, 0), "5");
  f.DoubleClick(1, 2);
  f.editor()->clear();
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(Reading(0, 0, 1), "00");

  f.DoubleClick(4, 17);
  QTest::keyClicks(f.editor(), "12.");
  EXPECT_EQ(MemberRaw[0].strCarbonation[3], "0.0");
  EXPECT_EQ(MemberRaw[0].strCarbonation[4], "1");
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"超出范围！"});
}

TEST(MemberEditingGuiTest, OpeningTheEditorCommitsNothing) {
  EditingForm f(1);
  MemberRaw[0].strReadings[0] = "45";
  f.form().ComputeAllMembers();
  State().m_bModified = false;
  f.DoubleClick(1, 1);
  EXPECT_EQ(f.editor()->text(), "45");
  EXPECT_EQ(LastGridCell, (GridCellPosition{1, 1}));
  EXPECT_FALSE(State().m_bModified);
  EXPECT_TRUE(f.editor()->isVisible());
  EXPECT_EQ(Reading(0, 0, 1), "00");
}

TEST(MemberEditingGuiTest, AnEditorWhoseCellIsGoneStoresNothing) {
  EditingForm f(2);
  // A right-click elsewhere moved the last cell.
  f.DoubleClick(1, 1);
  f.RightClickArea(2, 5);
  QTest::keyClicks(f.editor(), "45");
  EXPECT_EQ(Reading(0, 0, 0), "00");
  EXPECT_EQ(Reading(0, 1, 4), "00");

  // The member changed under the editor.
  f.DoubleClick(1, 1);
  State().m_nCurMember = 1;
  QTest::keyClicks(f.editor(), "45");
  EXPECT_EQ(Reading(0, 0, 0), "00");
  EXPECT_EQ(Reading(1, 0, 0), "00");
  EXPECT_FALSE(State().m_bModified);
}

TEST(MemberEditingGuiTest, CoreColumnTextStaysWithTheRow) {
  EditingForm f(2);
  f.DoubleClick(2, 24);
  QTest::keyClicks(f.editor(), "x1");
  EXPECT_EQ(CoreColumnTexts[1], "x1");
  GridNotify click;
  click.iRow = 2;
  click.iColumn = 1;
  f.form().OnMemberGridClick(click);
  EXPECT_EQ(f.form().m_pAreaGrid->GetItemText(2, 24), "x1");
}

TEST(MemberEditingGuiTest, MenusOnlyInOperatorMode) {
  EditingForm f(2);
  int popups = 0;
  QStringList texts;
  f.form().m_popupMenu = [&](QMenu& menu) {
    ++popups;
    texts.clear();
    for (QAction* action : menu.actions()) texts << action->text();
  };
  const struct {
    int hidden, unlocked, popups;
  } modes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
  for (const auto& mode : modes) {
    popups = 0;
    State().m_bHiddenMode = mode.hidden;
    State().m_bOperatorUnlocked = mode.unlocked;
    f.RightClickArea(3, 2);
    EXPECT_EQ(LastGridCell, (GridCellPosition{3, 2}));
    EXPECT_EQ(popups, mode.popups) << mode.hidden << mode.unlocked;
  }
  EXPECT_EQ(texts, (QStringList{"添加测区", "修改测区数据", "批量修改数据", "批量添加测区", "删除测区"}));
  GridNotify none;
  f.form().OnMemberGridRightClick(none);
  EXPECT_EQ(LastGridCell, (GridCellPosition{-1, -1}));
  EXPECT_EQ(texts, (QStringList{"增加构件", "批量增加构件", "删除所选构件", "全选", "反选"}));
}

TEST(MemberEditingGuiTest, EnglishMenuIdsRunTheSameCommands) {
  EditingForm f(2);
  State().m_nLanguage = 1;
  auto trigger = [](QMenu* menu, int id) {
    for (QAction* action : menu->actions())
      if (action->data().toInt() == id) action->trigger();
    delete menu;
  };
  QMenu* members = f.form().BuildMemberMenu();
  EXPECT_EQ(members->actions().size(), 5);
  EXPECT_EQ(members->actions()[2]->text(), "Delete The Selected Component");
  trigger(members, 32788);
  EXPECT_EQ(MemberCount(), 3);
  EXPECT_EQ(MemberRaw[2].strName, "F003");
  EXPECT_EQ(State().m_nCurMember, 2);
  trigger(f.form().BuildMemberMenu(), 32791);
  EXPECT_EQ(f.form().TickedMembers(), (std::vector<int>{0, 1, 2}));

  QMenu* areas = f.form().BuildAreaMenu();
  EXPECT_EQ(areas->actions().size(), 5);  // no answerless "Select All"
  trigger(areas, 32782);
  EXPECT_EQ(MemberRaw[2].nAreaCount, 11);
  EXPECT_EQ(f.form().m_pAreaGrid->GetRowCount(), 12);
}

TEST(MemberEditingGuiTest, DismissedListChangesNothing) {
  EditingForm f(2);
  MemberRaw[0].strAngle = "2D";
  QComboBox* angle = f.form().m_comboAngle;
  angle->showPopup();
  angle->setCurrentIndex(8);
  angle->hidePopup();
  EXPECT_EQ(MemberRaw[0].strAngle, "2D");
  EXPECT_FALSE(State().m_bModified);
  // Choosing the item shown already is a choice.
  emit angle->activated(angle->currentIndex());
  EXPECT_EQ(MemberRaw[0].strAngle, "5A");
  EXPECT_EQ(MemberRaw[0].strAngleDirection, "01");
}

TEST(MemberEditingGuiTest, BeijingCurveForcesItsCodesAndLocks) {
  EditingForm f(1);
  MemberRaw[0].strAngle = "2D";
  MemberRaw[0].strCastingFace = "01";
  emit f.form().m_comboCurve->activated(1);
  EXPECT_EQ(MemberInfo[0].strCurve, "北京曲线");
  EXPECT_EQ(MemberRaw[0].strPumped, "01");
  EXPECT_EQ(MemberRaw[0].strAngleDirection, "00");
  EXPECT_EQ(MemberRaw[0].strAngle, "00");
  EXPECT_EQ(MemberRaw[0].strCastingFace, "00");
  EXPECT_TRUE(f.form().m_checkPumped->isChecked());
  EXPECT_FALSE(f.form().m_checkPumped->isEnabled());
  // The refresh after the computation leaves the boxes as the member's curve shows them.
  EXPECT_EQ(f.form().m_comboAngle->currentText(), "0");
  EXPECT_TRUE(f.shown.host.messages().empty());  // one member: no question
}

// "是否应用到所有构件？" Yes gives every member the pumped code the curve locks
// the box at, so none is left with a code its curve has no formula for
// behind a box the curve locks; a face the curve leaves free stays each
// member's own.
TEST(MemberEditingGuiTest, CurveAppliedToAllMembersLeavesEveryMemberComputable) {
  EditingForm f(4);
  // Henan rows for their means, on a side face or corrected for a bottom
  // face, so that its not-pumped members have a table.
  for (int r = 0; r <= 100; ++r) {
    HenanConversion[r].strKey = platform::Sprintf("%.1f", 35.0 + r / 10.0);
    HenanConversion[r].fStrength[2] = 36.4f;
  }
  const char* codes[4][2] = {{"01", "01"}, {"00", "02"}, {"01", "00"}, {"00", "00"}};
  for (int i = 0; i < 4; ++i) {
    MemberRaw[i].strName = "M" + std::to_string(i + 1);
    MemberRaw[i].strPumped = codes[i][0];
    MemberRaw[i].strCastingFace = codes[i][1];
    for (int k = 0; k < MemberAreaCount(i); ++k) {
      MemberRaw[i].strCarbonation[k] = "1.0";
      for (int j = 0; j < 16; ++j) MemberRaw[i].strReadings[16 * k + j] = "40";
    }
  }
  const struct {
    int item;
    const char* pumped;
  } cases[] = {{1, "01"}, {23, "00"}};
  for (const auto& c : cases) {
    f.shown.host.clear();
    emit f.form().m_comboCurve->activated(c.item);
    ASSERT_EQ(f.shown.host.texts(), std::vector<std::string>{"是否应用到所有构件？"}) << c.item;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(MemberInfo[i].strCurve, kCurveChoices[c.item].name) << i;
      EXPECT_EQ(MemberRaw[i].strPumped, c.pumped) << c.item << " " << i;
      // The current member's face was reset by the choice.
      EXPECT_EQ(MemberRaw[i].strCastingFace, i == 0 ? "00" : codes[i][1]) << c.item << " " << i;
      EXPECT_FALSE(MemberLacksStrength(i)) << c.item << " " << i;
      EXPECT_GT(MemberResult[i].fStrength[0], 10.0f) << c.item << " " << i;
    }
  }
  // Switching to another member shows it computed, its pumped box as the curve sets it.
  State().m_nCurMember = 2;
  f.form().ShowMember();
  EXPECT_FALSE(f.form().m_checkPumped->isChecked());
  EXPECT_NE(f.Item<QLineEdit>(IDC_STRENGTH_ESTIMATED)->text(), "--");
}

// A project of mixed members: each keeps what the new curve leaves free, and
// the form shows each as its codes now are.
TEST(MemberEditingGuiTest, CurveAppliedToAllMembersKeepsWhatTheCurveLeavesFree) {
  struct Codes {
    const char* pumped;
    const char* face;
    const char* angle;  // direction "01"
  };
  constexpr Codes kMembers[] = {{"00", "00", "2D"}, {"01", "02", "3C"}, {"00", "01", "1E"}};
  const struct {
    int item;
    const char* pumped;  // nullptr: each member's own
    bool sideFace;
  } cases[] = {{0, nullptr, false}, {3, nullptr, false}, {1, "01", false}, {2, "01", false}, {4, "01", true}};
  for (const auto& c : cases) {
    // Every member on the curve already, as the project was measured.
    EditingForm f(3, kCurveChoices[c.item].name);
    for (int i = 0; i < 3; ++i) {
      MemberRaw[i].strPumped = kMembers[i].pumped;
      MemberRaw[i].strCastingFace = kMembers[i].face;
      MemberRaw[i].strAngleDirection = "01";
      MemberRaw[i].strAngle = kMembers[i].angle;
      for (int k = 0; k < MemberAreaCount(i); ++k) {
        MemberRaw[i].strCarbonation[k] = "1.0";
        for (int j = 0; j < 16; ++j) MemberRaw[i].strReadings[16 * k + j] = std::to_string(36 + i * 3 + j % 4);
      }
    }
    f.form().ComputeAllMembers();
    const float before[] = {MemberResult[1].fMean, MemberResult[2].fMean};
    const std::vector<float> beforeAreas[] = {
        {MemberResult[1].fStrength, MemberResult[1].fStrength + MemberAreaCount(1)},
        {MemberResult[2].fStrength, MemberResult[2].fStrength + MemberAreaCount(2)}};
    if (c.item == 3) {
      // The national curve gives these members strengths on every face.
      EXPECT_GT(before[0], 30.0f);
      EXPECT_GT(before[1], 30.0f);
    }
    f.shown.host.clear();
    emit f.form().m_comboCurve->activated(c.item);
    ASSERT_EQ(f.shown.host.texts(), std::vector<std::string>{"是否应用到所有构件？"}) << c.item;
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(MemberInfo[i].strCurve, kCurveChoices[c.item].name) << i;
      EXPECT_EQ(MemberRaw[i].strPumped, c.pumped ? c.pumped : kMembers[i].pumped) << c.item << " " << i;
      EXPECT_EQ(MemberRaw[i].strCastingFace, c.sideFace ? "00" : kMembers[i].face) << c.item << " " << i;
      EXPECT_EQ(MemberRaw[i].strAngleDirection + MemberRaw[i].strAngle, std::string("01") + kMembers[i].angle)
          << c.item << " " << i;
      // A curve that fixes nothing leaves every other member's strength as it was.
      if (!c.pumped && !c.sideFace) {
        EXPECT_EQ(MemberResult[i].fMean, before[i - 1]) << c.item << " " << i;
        for (int k = 0; k < MemberAreaCount(i); ++k)
          EXPECT_EQ(MemberResult[i].fStrength[k], beforeAreas[i - 1][k]) << c.item << " " << i << " " << k;
      }
    }
    // The pumped member tested on a bottom face, shown: its boxes say so.
    State().m_nCurMember = 1;
    f.form().ShowMember();
    EXPECT_EQ(f.form().m_checkPumped->isChecked(), c.pumped ? std::string(c.pumped) == "01" : true) << c.item;
    EXPECT_EQ(f.form().m_comboFace->currentIndex(), c.sideFace ? 0 : 2) << c.item;
    EXPECT_EQ(f.form().m_comboAngle->currentText(), "-60") << c.item;
    f.shown.Grab().save(QDir::temp().filePath(QString::asprintf("velmora-apply-to-all-%d.png", c.item)));
  }
}

// What showing a member fixes of its pumped code, applying its curve to all
// members gives them already: no member changes when it is next shown.
TEST(MemberEditingGuiTest, ApplyingACurveGivesThePumpedCodeShowingItFixes) {
  for (const CurveChoice& choice : kCurveChoices) {
    const CurveControls controls = CurveControlsOf(choice.name, "00");
    if (!controls.fixedPumped) continue;
    ASSERT_NE(RequiredPumpedCode(choice), nullptr) << choice.name;
    EXPECT_STREQ(RequiredPumpedCode(choice), controls.fixedPumped) << choice.name;
  }
}

TEST(MemberEditingGuiTest, RefusedCustomCurveChangesNothing) {
  EditingForm f(2, "山东曲线");
  MemberRaw[0].strAngle = "2D";
  emit f.form().m_comboCurve->activated(kCustomCurveItem);
  EXPECT_EQ(MemberInfo[0].strCurve, "山东曲线");
  EXPECT_EQ(MemberRaw[0].strAngle, "2D");
  EXPECT_EQ(f.form().m_comboCurve->currentText(), "山东曲线");
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"请编辑专业曲线-测区混凝土强度换算值表"});
}

TEST(MemberEditingGuiTest, TickedScopeWritesTheTickedMembersOrTheCurrentOne) {
  EditingForm f(5, "贵州曲线");
  f.Tick(2);
  f.Tick(5);
  emit f.form().m_comboAngle->activated(12);  // "-75"
  for (int i = 0; i < 5; ++i) {
    const bool ticked = i == 1 || i == 4;
    EXPECT_EQ(MemberRaw[i].strAngleDirection, ticked ? "01" : "00") << i;
    EXPECT_EQ(MemberRaw[i].strAngle, ticked ? "4B" : "00") << i;
  }
  // Another project loaded: the selection still names the old ticks, the grid none.
  MemberSelection.nCount = 2;
  MemberSelection.nIndex[0] = 1;
  MemberSelection.nIndex[1] = 4;
  for (int i = 0; i < 5; ++i) MemberRaw[i].strAngle = MemberRaw[i].strAngleDirection = "00";
  KeepMemberGrid = 0;
  RestoreMemberChecks = 0;
  f.form().ShowMember();
  State().m_nCurMember = 2;
  emit f.form().m_comboAngle->activated(12);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MemberRaw[i].strAngle, i == 2 ? "4B" : "00") << i;
}

TEST(MemberEditingGuiTest, BatchAddAfterAClickShowsEveryMemberAndTheNextAddAppends) {
  EditingForm f(3);
  f.form().OnBatchAddMembers();
  auto* dialog = f.form().findChild<CPlzjView*>();
  ASSERT_NE(dialog, nullptr);
  // A click in the member grid before OK.
  GridNotify click;
  click.iRow = 2;
  click.iColumn = 1;
  f.form().OnMemberGridClick(click);
  platform::GetDlgItemAs<QLineEdit>(dialog, res::kMemberCountEdit)->setText("3");
  dialog->OnBnClickedOk();
  EXPECT_EQ(MemberCount(), 6);
  EXPECT_EQ(f.form().m_pMemberGrid->GetRowCount(), 7);
  EXPECT_EQ(f.form().m_pMemberGrid->GetItemText(6, 1), "F006");
  f.form().OnAddMember();
  EXPECT_EQ(MemberCount(), 7);
  EXPECT_EQ(MemberRaw[5].strName, "F006");
  EXPECT_EQ(MemberRaw[6].strName, "F007");
  EXPECT_EQ(State().m_nCurMember, 6);
}

TEST(MemberEditingGuiTest, BatchAddDialogRefusesTooManyAndStaysOpen) {
  EditingForm f(3);
  f.form().OnBatchAddMembers();
  auto* dialog = f.form().findChild<CPlzjView*>();
  ASSERT_NE(dialog, nullptr);
  QApplication::processEvents();
  platform::GetDlgItemAs<QLineEdit>(dialog, res::kMemberCountEdit)->setText("99999999999");
  dialog->OnBnClickedOk();
  EXPECT_EQ(MemberCount(), 3);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"构件数量超出上限！"});
  dialog->reject();
}

TEST(MemberEditingGuiTest, DeletingTickedMembersRebuildsOrEmptiesTheForm) {
  EditingForm f(4);
  State().m_nCurMember = 3;
  f.Tick(2);
  f.Tick(4);
  f.form().OnDeleteMembers();
  EXPECT_EQ(MemberCount(), 2);
  EXPECT_EQ(f.form().m_pMemberGrid->GetRowCount(), 3);
  EXPECT_EQ(State().m_nCurMember, 1);
  EXPECT_EQ(f.Item<QLineEdit>(IDC_MEMBER_NAME)->text(), "F003");
  EXPECT_TRUE(f.form().TickedMembers().empty());

  for (int row = 1; row <= 2; ++row) f.Tick(row);
  f.form().OnDeleteMembers();
  EXPECT_EQ(MemberCount(), 0);
  EXPECT_EQ(f.form().m_pMemberGrid->GetRowCount(), 1);
  EXPECT_EQ(f.Item<QLineEdit>(IDC_MEMBER_NAME)->text(), "");
}

TEST(MemberEditingGuiTest, ChangeDialogOpensWithTheAreaAndKeepsWhatIsNotCorrected) {
  EditingForm f(1);
  for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 + j] = std::to_string(30 + j);
  MemberRaw[0].strCarbonation[1] = "1.5";
  f.RightClickArea(2, 3);
  f.form().m_runModal = [](QDialog& dialog) {
    EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(&dialog, res::kFirstReadingEdit + 5)->text(), "35");
    EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(&dialog, res::kCarbonationEdit)->text(), "1.5");
    platform::GetDlgItemAs<QLineEdit>(&dialog, res::kFirstReadingEdit)->setText("50");
    platform::GetDlgItemAs<QLineEdit>(&dialog, res::kFirstReadingEdit + 1)->setText("90");
    static_cast<XgsjView&>(dialog).OnBnClickedOk();
    return dialog.result();
  };
  f.form().OnModifyTestArea();
  EXPECT_EQ(Reading(0, 1, 0), "50");
  EXPECT_EQ(Reading(0, 1, 1), "00");
  EXPECT_EQ(Reading(0, 1, 15), "45");
  EXPECT_EQ(MemberRaw[0].strCarbonation[1], "1.5");
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"测点回弹值不在范围内！"});
}

TEST(MemberEditingGuiTest, BatchChangeWithABadEntryStaysOpenAndAppliesNothing) {
  const struct {
    const char* min;
    const char* max;
    const char* carbonation;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"", "40", "1.0", "最小回弹值超出范围！"}, {"20", "101", "1.0", "最大回弹值超出范围！"},
      {"20", "40", "", "碳化值超出范围！"},      {"20", "40", "nan", "碳化值超出范围！"},
      {"40", "20", "1.0", "限定错误！"},          {"30", "30", "1.0", nullptr},
  };
  for (const auto& c : cases) {
    EditingForm f(1);
    f.RightClickArea(1, 1);
    f.form().m_runModal = [&](QDialog& dialog) {
      platform::GetDlgItemAs<QLineEdit>(&dialog, res::kMinReboundEdit)->setText(c.min);
      platform::GetDlgItemAs<QLineEdit>(&dialog, res::kMaxReboundEdit)->setText(c.max);
      platform::GetDlgItemAs<QComboBox>(&dialog, res::kBatchCarbonationCombo)->setEditText(c.carbonation);
      static_cast<PlxgView&>(dialog).OnBnClickedOk();
      return dialog.result();
    };
    f.form().OnBatchModify();
    EXPECT_EQ(Reading(0, 0, 0), c.message ? "00" : "30") << c.min << " " << c.max << " " << c.carbonation;
    if (c.message) {
      EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{c.message});
    } else {
      EXPECT_EQ(MemberRaw[0].strCarbonation[0], "1.0");
    }
  }
}

TEST(MemberEditingGuiTest, BatchAddOfTestAreasAndDeletion) {
  EditingForm f(1);
  f.form().m_runModal = [](QDialog& dialog) {
    platform::GetDlgItemAs<QLineEdit>(&dialog, res::kAreaCountEdit)->setText("6");
    static_cast<plzjcqView&>(dialog).OnBnClickedOk();
    return dialog.result();
  };
  f.form().OnBatchAddTestAreas();
  EXPECT_EQ(MemberRaw[0].nAreaCount, 16);
  EXPECT_EQ(f.form().m_pAreaGrid->GetRowCount(), 17);
  f.form().OnBatchAddTestAreas();
  EXPECT_EQ(MemberRaw[0].nAreaCount, 16);
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"超出上限！"});

  f.shown.host.clear();
  f.RightClickArea(0, 3);
  f.form().OnDeleteTestArea();
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"请选择测区！"});
  f.RightClickArea(16, 3);
  f.form().OnDeleteTestArea();
  EXPECT_EQ(MemberRaw[0].nAreaCount, 15);
  EXPECT_EQ(f.form().m_pAreaGrid->GetRowCount(), 16);
}

TEST(MemberEditingGuiTest, DuplicateNameIsRefusedInBothLanguages) {
  for (int chosen : {0, 1}) {
    EditingForm f(2);
    State().m_bLanguageChosen = chosen;
    auto* name = f.Item<QLineEdit>(IDC_MEMBER_NAME);
    name->setText("F002");
    f.form().OnMemberNameKillFocus();
    EXPECT_EQ(MemberRaw[0].strName, "F001");
    EXPECT_EQ(name->text(), "F001");
    EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"构件名称不允许相同！"});
    name->setText("North beam");
    f.form().OnMemberNameKillFocus();
    EXPECT_EQ(MemberRaw[0].strName, "North beam");
    EXPECT_EQ(MemberInfo[0].strName, "North beam");
    EXPECT_TRUE(State().m_bModified);
  }
}

TEST(MemberEditingGuiTest, PumpedUnderHebeiRecomputesAndAsksForTheSide) {
  EditingForm f(1, "河北曲线");
  CastingSideChoice = 1;
  f.form().m_checkPumped->click();
  EXPECT_EQ(MemberRaw[0].strPumped, "01");
  EXPECT_TRUE(State().m_bModified);
  auto* dialog = f.form().findChild<CcqxzwzView*>();
  ASSERT_NE(dialog, nullptr);
  auto* combo = platform::GetDlgItemAs<QComboBox>(dialog, res::kCastingSideCombo);
  EXPECT_EQ(combo->currentIndex(), 1);
  combo->setCurrentIndex(-1);
  dialog->OnBnClickedOk();
  EXPECT_EQ(CastingSideChoice, 1);
  CastingSideChoice = 0;
}

// The names the notices about areas without a strength gave, one line each.
std::vector<std::string> NoStrengthNotices(const platform::RecordingHost& host) {
  std::vector<std::string> names;
  for (const auto& message : host.messages())
    if (message.text.starts_with("以下构件有测区没有换算强度"))
      names.push_back(message.text.substr(message.text.rfind('\n') + 1));
  return names;
}

TEST(MemberEditingGuiTest, NoStrengthNoticeSpeaksOnceOfEachMemberNewlyWithout) {
  ShownForm shown;
  LoadShippedTables();
  Ctest_FDSX& form = *shown.form;
  // The demo project with one member on "河南商品混凝土曲线", whose table ships empty.
  form.LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
  ASSERT_EQ(MemberCount(), 8);
  MemberInfo[1].strCurve = "河南商品混凝土曲线";
  State().m_strRecPath = shown.AppDir() + "henan.REC";
  ASSERT_TRUE(SaveProjectFile());
  shown.host.clear();

  shown.host.pushAnswer(platform::IDNO);  // the open project need not be saved
  form.LoadDataFile(shown.AppDir() + "henan.REC");
  using Names = std::vector<std::string>;
  EXPECT_EQ(NoStrengthNotices(shown.host), Names{MemberRaw[1].strName});
  EXPECT_EQ(shown.host.messages().size(), 2u);

  // Readings typed cell by cell into another member: a computation each, no word.
  shown.host.clear();
  GridNotify click;
  click.iRow = 4;
  form.OnMemberGridClick(click);
  ASSERT_EQ(State().m_nCurMember, 3);
  GridNotify cell;
  cell.iRow = 2;
  cell.iColumn = 1;
  form.OnAreaGridDblClick(cell);
  ASSERT_TRUE(form.m_editAreaCell->isVisible());
  QTest::keyClicks(form.m_editAreaCell, "45384140");
  EXPECT_EQ(MemberRaw[3].strReadings[16 + 3], "40");
  EXPECT_TRUE(shown.host.messages().empty());

  // A third member changed to "河南商品混凝土曲线" is named, alone.
  click.iRow = 6;
  form.OnMemberGridClick(click);
  shown.host.pushAnswer(platform::IDNO);  // not every member
  emit form.m_comboCurve->activated(static_cast<int>(Curve::Henan));
  EXPECT_EQ(NoStrengthNotices(shown.host), Names{MemberRaw[5].strName});
  EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(&form, IDC_STRENGTH_MIN)->text(), "--");
  shown.Grab().save(QString::fromStdString(shown.AppDir() + "henan.png"));

  // Pumped under "河北曲线": two computations, nothing new for the notice; with
  // a casting side the curve has no formula for, one notice at most.
  for (int side : {0, 5}) {
    click.iRow = 7;
    form.OnMemberGridClick(click);
    shown.host.pushAnswer(platform::IDNO);
    emit form.m_comboCurve->activated(static_cast<int>(Curve::Hebei));
    shown.host.clear();
    CastingSideChoice = side;
    form.m_checkPumped->click();
    auto* dialog = form.findChild<CcqxzwzView*>();
    ASSERT_NE(dialog, nullptr);
    platform::GetDlgItemAs<QComboBox>(dialog, res::kCastingSideCombo)->setCurrentIndex(0);
    dialog->OnBnClickedOk();
    delete dialog;
    EXPECT_EQ(NoStrengthNotices(shown.host), side == 0 ? Names{} : Names{MemberRaw[6].strName}) << side;
    EXPECT_FALSE(MemberLacksStrength(6));
  }
  CastingSideChoice = 0;
}

// Every reading of each area of the member, area by area, carbonation 1.0.
void PutAreaReadings(int member, std::initializer_list<int> byArea) {
  int k = 0;
  for (int reading : byArea) {
    for (int j = 0; j < 16; ++j) MemberRaw[member].strReadings[16 * k + j] = std::to_string(reading);
    MemberRaw[member].strCarbonation[k++] = "1.0";
  }
}

int CvLimitMessages(const platform::RecordingHost& host) {
  int count = 0;
  for (const auto& message : host.messages()) count += message.text == kMemberCvAboveLimit.zh;
  return count;
}

// "构件变异系数超出上限！" is told when a member above its limit comes into
// view and when readings take the member in view above it, never again for
// each further reading typed: typing goes on uninterrupted, no digit lost.
TEST(MemberEditingGuiTest, CoefficientAboveItsLimitIsToldWhenNewNeverForEachReadingTyped) {
  EditingForm f(2, "山东曲线");
  // Member 0's coefficient 0.30 lies above 0.15, member 1's 0.08 within it.
  PutAreaReadings(0, {30, 32, 34, 36, 38, 40, 42, 44, 46, 48});
  PutAreaReadings(1, {34, 34, 35, 35, 36, 36, 37, 37, 38, 38});
  State().m_strRecPath = f.shown.AppDir() + "spread.REC";
  ASSERT_TRUE(SaveProjectFile());
  auto cv = [&f] { return f.Item<QLineEdit>(IDC_CV)->text().toStdString(); };
  auto chooseMember = [&f](int row) {
    GridNotify click;
    click.iRow = row;
    f.form().OnMemberGridClick(click);
  };

  // Opened: its first member comes into view above its limit.
  f.shown.host.clear();
  f.shown.host.pushAnswer(platform::IDNO);  // should the open project be saved
  f.form().LoadDataFile(f.shown.AppDir() + "spread.REC");
  ASSERT_EQ(State().m_nCurMember, 0);
  EXPECT_EQ(cv(), "0.30");
  EXPECT_EQ(CvLimitMessages(f.shown.host), 1);

  // Readings typed into it cell by cell, a computation each: it stays above,
  // and nothing interrupts the typing.
  f.shown.host.clear();
  f.DoubleClick(1, 1);
  QTest::keyClicks(f.editor(), "3331323436");
  for (const auto& [reading, text] : {std::pair{0, "33"}, std::pair{1, "31"}, std::pair{4, "36"}})
    EXPECT_EQ(Reading(0, 0, reading), text);
  EXPECT_TRUE(CvDisplayOf(0).aboveLimit);
  EXPECT_TRUE(f.shown.host.messages().empty());

  // Another member chosen, within its limit, and back: the first comes into view again.
  chooseMember(2);
  EXPECT_EQ(cv(), "0.08");
  EXPECT_TRUE(f.shown.host.messages().empty());
  chooseMember(1);
  EXPECT_EQ(CvLimitMessages(f.shown.host), 1);
  chooseMember(1);  // chosen again while in view: nothing new
  EXPECT_EQ(CvLimitMessages(f.shown.host), 1);
  // The project opened again over it: its member 0 is new to the view.
  f.shown.host.pushAnswer(platform::IDNO);
  f.form().LoadDataFile(f.shown.AppDir() + "spread.REC");
  ASSERT_EQ(State().m_nCurMember, 0);
  EXPECT_EQ(CvLimitMessages(f.shown.host), 2);

  // Readings that take the member within its limit above it: told once, as
  // it crosses; the readings after it, into another area too, say nothing.
  chooseMember(2);
  f.shown.host.clear();
  f.DoubleClick(1, 1);
  QTest::keyClicks(f.editor(), "24242424242424242424242424242424");
  f.DoubleClick(2, 1);
  QTest::keyClicks(f.editor(), "2828282828");
  EXPECT_EQ(Reading(1, 0, 15), "24");
  EXPECT_EQ(Reading(1, 1, 4), "28");
  EXPECT_TRUE(CvDisplayOf(1).aboveLimit) << cv();
  EXPECT_EQ(f.shown.host.messages().size(), 1u);
  EXPECT_EQ(CvLimitMessages(f.shown.host), 1);
  f.shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-cv-above-limit-typed.png")));
}

// Deleting members after the one in view leaves it in view: nothing is told
// again. A deletion that brings another member into view tells it as any
// member coming into view.
TEST(MemberEditingGuiTest, CoefficientAboveItsLimitIsNotToldAgainForMembersDeletedAfterIt) {
  EditingForm f(4, "山东曲线");
  // F002 and F003 lie above their limits, F001 and F004 within them.
  PutAreaReadings(0, {34, 34, 35, 35, 36, 36, 37, 37, 38, 38});
  PutAreaReadings(1, {30, 32, 34, 36, 38, 40, 42, 44, 46, 48});
  PutAreaReadings(2, {30, 32, 34, 36, 38, 40, 42, 44, 46, 47});
  PutAreaReadings(3, {35, 35, 36, 36, 37, 37, 38, 38, 39, 39});
  f.form().ComputeAllMembers();
  ASSERT_TRUE(CvDisplayOf(1).aboveLimit);
  ASSERT_TRUE(CvDisplayOf(2).aboveLimit);
  auto cv = [&f] { return f.Item<QLineEdit>(IDC_CV)->text().toStdString(); };
  GridNotify click;
  click.iRow = 2;
  f.form().OnMemberGridClick(click);
  const std::string shown = cv();
  EXPECT_EQ(CvLimitMessages(f.shown.host), 1);

  f.shown.host.clear();
  f.Tick(4);
  f.shown.host.pushAnswer(platform::IDYES);
  f.form().OnDeleteMembers();
  ASSERT_EQ(MemberCount(), 3);
  ASSERT_EQ(State().m_nCurMember, 1);
  EXPECT_EQ(f.Item<QLineEdit>(IDC_MEMBER_NAME)->text(), "F002");
  EXPECT_EQ(cv(), shown);
  EXPECT_EQ(CvLimitMessages(f.shown.host), 0);

  // F001 deleted: F003 comes to the index in view.
  f.Tick(1);
  f.shown.host.pushAnswer(platform::IDYES);
  f.form().OnDeleteMembers();
  ASSERT_EQ(MemberCount(), 2);
  EXPECT_EQ(f.Item<QLineEdit>(IDC_MEMBER_NAME)->text(), "F003");
  EXPECT_EQ(CvLimitMessages(f.shown.host), 1);
}

// "专业曲线" tested upward at 15°, which its angle table has no column for,
// while the table holds the rows: its readings typed cell by cell give one
// notice naming it and the table, no box per test area, and nothing at all
// while another member's readings are typed.
TEST(MemberEditingGuiTest, CustomCurveAtFifteenDegreesIsToldOnceWhileTyping) {
  const struct {
    int language;
    const char* notice;
  } cases[] = {
      {0, "以下构件有测区没有换算强度（显示为“--”）：\n\n"
          "专业曲线的“角度修正表”中没有测区所需的修正值（测区平均回弹值的行，或构件测试角度、测试面的列），"
          "请在“编辑曲线”中填写后点击“保存至专用曲线”，或改用表中所列的角度、测试面：\nF001"},
      {1, "These members have test areas without a converted strength (shown as \"--\"):\n\n"
          "The professional curve's \"Angle correction table\" holds no value for the test area "
          "(no row for its mean rebound, or no column for the member's angle or test face); fill "
          "it in \"Edit curve\" and click \"保存至专用曲线\", or use an angle or test face the table "
          "lists:\nF001"},
  };
  for (const auto& c : cases) {
    EditingForm f(2);
    State().m_nLanguage = c.language;
    for (int row = 0; row < kTableRows; ++row) {
      char key[16];
      std::snprintf(key, sizeof key, "%.1f", 20.0 + row / 10.0);
      CustomConversion[row].strKey = key;
      for (float& v : CustomConversion[row].fStrength) v = static_cast<float>(20.0 + row / 10.0);
    }
    for (int row = 0; row < 30; ++row) {
      CustomAngleCorrection[row].nKey = 20 + row;
      for (float& v : CustomAngleCorrection[row].fCorrection) v = -3.0f;
    }
    MemberInfo[0].strCurve = "专业曲线";
    MemberRaw[0].strAngleDirection = "00";
    MemberRaw[0].strAngle = "F";
    State().m_bDataChanged = true;
    KeepMemberGrid = 0;
    f.form().ComputeAllMembers();
    ASSERT_TRUE(f.shown.host.messages().empty());  // no readings yet

    SCOPED_TRACE(c.language);
    f.DoubleClick(1, 1);
    ASSERT_TRUE(f.editor()->isVisible());
    QTest::keyClicks(f.editor(), "45384140424344394647353837364140");  // area 1
    f.DoubleClick(2, 1);
    QTest::keyClicks(f.editor(), "41424344");  // area 2 begins
    EXPECT_EQ(Reading(0, 0, 15), "40");
    EXPECT_EQ(Reading(0, 1, 1), "42");
    ASSERT_EQ(f.shown.host.messages().size(), 1u);
    EXPECT_EQ(f.shown.host.messages()[0].text, c.notice);
    EXPECT_TRUE(MemberResult[0].bNoStrength[0]);
    EXPECT_TRUE(MemberResult[0].bAngleNotGiven[0]);
    EXPECT_EQ(f.form().m_pAreaGrid->GetItemText(1, 21), "--");
    f.shown.Grab().save(
        QDir::temp().filePath(QStringLiteral("velmora-custom-15-degrees-%1.png").arg(c.language)));

    // The other member's readings: a computation each, not a word.
    f.shown.host.clear();
    GridNotify click;
    click.iRow = 2;
    f.form().OnMemberGridClick(click);
    ASSERT_EQ(State().m_nCurMember, 1);
    f.DoubleClick(1, 1);
    QTest::keyClicks(f.editor(), "453841");
    EXPECT_EQ(Reading(1, 0, 2), "41");
    EXPECT_TRUE(f.shown.host.messages().empty());
    EXPECT_TRUE(MemberLacksStrength(0));
    ResetStandardTables();
  }
}

TEST(MemberEditingGuiTest, RecordZeroFieldsAndTheirDefaults) {
  EditingForm f(2);
  auto* model = f.Item<QLineEdit>(IDC_INSTRUMENT_MODEL);
  model->setFocus();
  model->setText("");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(model, &out);
  EXPECT_EQ(MemberInfo[0].strInstrumentModel, "00");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(f.shown.AppDir() + "DivorUrorez_Jbcs.ini")));
  model->setText("HT225");
  QApplication::sendEvent(model, &out);
  EXPECT_EQ(MemberInfo[0].strInstrumentModel, "HT225");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(f.shown.AppDir() + "DivorUrorez_Jbcs.ini")));
  EXPECT_TRUE(State().m_bModified);
}

TEST(MemberEditingGuiTest, DialogsShowTheirTexts) {
  EditingForm f(1);
  State().m_nLanguage = 1;
  auto* casting = new CcqxzwzView(&f.form(), [] {});
  casting->show();
  QApplication::processEvents();
  EXPECT_EQ(casting->windowTitle(), "Test area selection");
  EXPECT_EQ(platform::GetDlgItemAs<QPushButton>(casting, platform::IDCANCEL)->text(), "CANCLE");
  EXPECT_EQ(platform::GetDlgItemAs<QComboBox>(casting, res::kCastingSideCombo)->itemText(1), "Casting base");
  casting->grab().save(QString::fromStdString(f.shown.AppDir() + "casting.png"));
  casting->reject();
  State().m_nLanguage = 0;
  CPlzjView add(&f.form(), [] {});
  add.show();
  QApplication::processEvents();
  EXPECT_EQ(add.windowTitle(), "添加构件");
  EXPECT_EQ(platform::GetDlgItemAs<QLabel>(&add, res::kMemberCountLabel)->text(), "      构件数量");
}

TEST(MemberEditingGuiTest, EnterStaysInTheFormButDialogsKeepIt) {
  EditingForm f(1);
  auto* name = f.Item<QLineEdit>(IDC_MEMBER_NAME);
  QSignalSpy returns(name, &QLineEdit::returnPressed);
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(returns.count(), 0);

  PlxgView dialog(&f.form());
  dialog.show();
  QApplication::processEvents();
  QTest::keyClick(platform::GetDlgItemAs<QLineEdit>(&dialog, res::kMinReboundEdit), Qt::Key_Return);
  EXPECT_EQ(f.shown.host.texts(), std::vector<std::string>{"最小回弹值超出范围！"});
}

}  // namespace
