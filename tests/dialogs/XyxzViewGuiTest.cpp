/*
 * Tests the core-sample correction dialog XyxzView. The dialog takes its owner, a function that
 * names the member to edit, and a callback that runs after OK stores the values. It shows that
 * member's fCoreAmount and fCoreFactor with two decimals. OK writes the typed values back and
 * calls the callback once, while Cancel, Escape and the close box store nothing.
 */
#include "dialogs/XyxzView.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "DialogGuiTestSupport.h"
#include "res/ToolDialogTemplates.h"

namespace {

// The callback captures this and counts into recomputed, so a CoreDialog must stay where it was
// constructed for as long as the dialog can call back.
struct CoreDialog {
  explicit CoreDialog(DialogRun& run, int member) {
    dialog = new XyxzView(&run.owner, [member] { return member; }, [this] { ++recomputed; });
    dialog->show();
  }
  QPointer<XyxzView> dialog;
  int recomputed = 0;
};

TEST(XyxzViewGuiTest, TextsFollowTheLanguageWhenShown) {
  const struct {
    int language;
    const char* caption;
    const char* amount;
    const char* ok;
    const char* cancel;
  } cases[] = {{0, "芯样修正", "芯样修正量", "确定", "取消"},
               {1, "Core sample correction", "Correction of core sample", "Ok", "cancel"}};
  // Each language case starts a fresh run and deletes its dialog before the next case.
  for (const auto& c : cases) {
    DialogRun run;
    State().m_nLanguage = c.language;
    CoreDialog core(run, 0);
    EXPECT_EQ(core.dialog->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(ItemText(core.dialog, res::kXyxzAmountLabel), c.amount);
    EXPECT_EQ(ItemText(core.dialog, res::kIdOk), c.ok);
    EXPECT_EQ(ItemText(core.dialog, res::kIdCancel), c.cancel);
    EXPECT_EQ(ItemText(core.dialog, res::kXyxzAmountEdit), "") << "no correction: empty fields";
    delete core.dialog;
  }
}

TEST(XyxzViewGuiTest, OkStoresWhatWasTypedAndRecomputes) {
  DialogRun run;
  MakeMembers(2);
  MemberResult[1].fCoreAmount = 1.5f;
  CoreDialog core(run, 1);
  EXPECT_EQ(ItemText(core.dialog, res::kXyxzAmountEdit), "1.50");
  EXPECT_EQ(ItemText(core.dialog, res::kXyxzFactorEdit), "0.00");
  // Text that does not parse is stored as 0, as the amount check below shows.
  TypeInto(core.dialog, res::kXyxzAmountEdit, "abc");
  TypeInto(core.dialog, res::kXyxzFactorEdit, "1.25");
  Click(core.dialog, res::kIdOk);
  EXPECT_EQ(MemberResult[1].fCoreAmount, 0.0f);
  EXPECT_EQ(MemberResult[1].fCoreFactor, 1.25f);
  // Exactly one recompute follows a single OK.
  EXPECT_EQ(core.recomputed, 1);
  LetClosedDialogsGo();
  EXPECT_TRUE(core.dialog.isNull()) << "a closed dialog is gone";
}

TEST(XyxzViewGuiTest, CancelEscapeAndTheCloseBoxStoreNothing) {
  // Way 0 clicks Cancel, way 1 presses Escape and way 2 closes the window. All three must destroy
  // the dialog without storing the typed 3 or recomputing.
  for (int way = 0; way < 3; ++way) {
    DialogRun run;
    MakeMembers(1);
    CoreDialog core(run, 0);
    TypeInto(core.dialog, res::kXyxzAmountEdit, "3");
    if (way == 0) Click(core.dialog, res::kIdCancel);
    if (way == 1) QTest::keyClick(core.dialog, Qt::Key_Escape);
    if (way == 2) core.dialog->close();
    LetClosedDialogsGo();
    EXPECT_TRUE(core.dialog.isNull()) << way;
    EXPECT_EQ(MemberResult[0].fCoreAmount, 0.0f) << way;
    EXPECT_EQ(core.recomputed, 0) << way;
  }
}

}  // namespace
