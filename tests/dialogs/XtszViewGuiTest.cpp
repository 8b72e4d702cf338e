/*
 * Tests the system-settings dialog XtszView. The password row appears only in hidden mode. OK
 * applies the chosen language and, in hidden mode, the password, while Cancel applies nothing, and
 * the About button opens AboutView boxes owned by the dialog's owner. Each dialog is created with
 * new as a child of DialogRun's owner. A test either deletes it or lets a closed one go with
 * LetClosedDialogsGo, and a QPointer shows when closing has already destroyed it.
 */
#include "dialogs/XtszView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPointer>

#include "DialogGuiTestSupport.h"
#include "app/AboutView.h"
#include "res/ToolDialogTemplates.h"

namespace {

// The run's owner is the Qt parent, so a dialog that nothing deletes is destroyed with the run.
XtszView* ShowSettings(DialogRun& run) {
  auto* dialog = new XtszView(&run.owner);
  dialog->show();
  return dialog;
}

// Counts only the owner's direct children that are AboutView. This works because the boxes hang
// from the owner rather than from the settings dialog.
int AboutBoxes(const QWidget& owner) {
  int count = 0;
  for (QObject* child : owner.children()) count += dynamic_cast<AboutView*>(child) != nullptr;
  return count;
}

bool PasswordRowShown(const XtszView* dialog) {
  return platform::GetDlgItem(dialog, res::kXtszPasswordEdit)->isVisible() &&
         platform::GetDlgItem(dialog, res::kXtszPasswordLabel)->isVisible();
}

// Outside hidden mode both password controls are hidden, and OK ignores any text put into the
// hidden edit. With hidden mode set, a new dialog shows the row.
TEST(XtszViewGuiTest, ThePasswordRowShowsOnlyInHiddenMode) {
  DialogRun run;
  run.owner.show();
  QPointer<XtszView> plain = ShowSettings(run);
  EXPECT_FALSE(platform::GetDlgItem(plain, res::kXtszPasswordEdit)->isVisible());
  EXPECT_FALSE(platform::GetDlgItem(plain, res::kXtszPasswordLabel)->isVisible());
  // A password that could not be typed is never taken.
  TypeInto(plain, res::kXtszPasswordEdit, "PLN804");
  Click(plain, res::kIdOk);
  EXPECT_EQ(State().m_bOperatorUnlocked, 0);

  State().m_bHiddenMode = 1;
  QPointer<XtszView> hidden = ShowSettings(run);
  EXPECT_TRUE(PasswordRowShown(hidden));
  hidden->grab().save(QDir::temp().filePath(QStringLiteral("velmora-settings-dialog.png")));
  delete hidden;
}

// The combo opens with no item selected, holding 汉语 and English. OK without a selection keeps
// language 0 and leaves the chosen flag clear, while hidden mode still lets the password unlock.
TEST(XtszViewGuiTest, OkWithoutAChoiceKeepsTheLanguageAndTakesThePassword) {
  DialogRun run;
  State().m_bHiddenMode = 1;
  XtszView* dialog = ShowSettings(run);
  auto* combo = platform::GetDlgItemAs<QComboBox>(dialog, res::kXtszLanguageCombo);
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0).toStdString(), "汉语");
  EXPECT_EQ(combo->itemText(1).toStdString(), "English");
  TypeInto(dialog, res::kXtszPasswordEdit, "PLN804");
  Click(dialog, res::kIdOk);
  EXPECT_EQ(State().m_nLanguage, 0);
  EXPECT_EQ(State().m_bLanguageChosen, 0);
  EXPECT_EQ(State().m_bOperatorUnlocked, 1);
  LetClosedDialogsGo();
}

// The owner's title is set to x first, so the check proves that OK rewrote it. The next dialog
// opens in English, but the About button keeps its Chinese caption.
TEST(XtszViewGuiTest, EnglishAppliesAndTheNextDialogSpeaksIt) {
  DialogRun run;
  run.owner.setWindowTitle(QStringLiteral("x"));
  XtszView* dialog = ShowSettings(run);
  platform::GetDlgItemAs<QComboBox>(dialog, res::kXtszLanguageCombo)->setCurrentIndex(1);
  TypeInto(dialog, res::kXtszPasswordEdit, "PLN804");
  Click(dialog, res::kIdOk);
  EXPECT_EQ(State().m_nLanguage, 1);
  EXPECT_EQ(State().m_bLanguageChosen, 1);
  // Without hidden mode, a typed password is not taken.
  EXPECT_EQ(State().m_bOperatorUnlocked, 0) << "no hidden mode, no password";
  EXPECT_EQ(run.owner.windowTitle().toStdString(), "Tarnwick-V1.1");
  LetClosedDialogsGo();

  XtszView* next = ShowSettings(run);
  EXPECT_EQ(next->windowTitle().toStdString(), "System settings");
  EXPECT_EQ(ItemText(next, res::kXtszLanguageLabel), "Language selection");
  EXPECT_EQ(ItemText(next, res::kIdOk), "OK");
  EXPECT_EQ(ItemText(next, res::kIdCancel), "CANCEL");
  EXPECT_EQ(ItemText(next, res::kXtszAbout), "关于");
  delete next;
}

// Cancel discards both the selected language and the typed password, and the closed dialog is
// destroyed once events run.
TEST(XtszViewGuiTest, CancelAppliesNothing) {
  DialogRun run;
  State().m_bHiddenMode = 1;
  QPointer<XtszView> dialog = ShowSettings(run);
  platform::GetDlgItemAs<QComboBox>(dialog, res::kXtszLanguageCombo)->setCurrentIndex(1);
  TypeInto(dialog, res::kXtszPasswordEdit, "PLN804");
  Click(dialog, res::kIdCancel);
  LetClosedDialogsGo();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(State().m_nLanguage, 0);
  EXPECT_EQ(State().m_bOperatorUnlocked, 0);
}

// Each click adds another box. Deleting the settings dialog leaves both boxes, because they belong
// to the owner.
TEST(XtszViewGuiTest, EveryAboutClickOpensAnotherAboutBoxThatOutlivesTheDialog) {
  DialogRun run;
  XtszView* dialog = ShowSettings(run);
  Click(dialog, res::kXtszAbout);
  Click(dialog, res::kXtszAbout);
  EXPECT_EQ(AboutBoxes(run.owner), 2);
  delete dialog;
  EXPECT_EQ(AboutBoxes(run.owner), 2);
}

}  // namespace
