/*
 * Checks that UseQtTranslations(0) installs Chinese texts for Qt's own widgets and that 1 removes
 * them. It also checks that the settings dialog's OK button switches the language at once. Every
 * check reads the label Qt gives a standard Yes button. The fixture gives each test fresh state,
 * and TearDown returns to language 1 so later tests see Qt's untranslated texts.
 */
#include "app/QtTranslations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/AppState.h"
#include "dialogs/XtszView.h"
#include "platform/qt/DialogTemplate.h"
#include "res/ToolDialogTemplates.h"

namespace {

// A throwaway message box whose Yes button label shows which Qt translator is installed at the
// moment of the call.
QString YesText() {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::Yes)->text();
}

class QtTranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    State().m_strAppDir = dir.path().toStdString() + "/";
  }
  void TearDown() override {
    UseQtTranslations(1);
    ResetAppState();
  }
  QTemporaryDir dir;
};

TEST_F(QtTranslationsTest, ChineseIsInstalledAndEnglishRemovesIt) {
  // Streams QtTranslationsDirectory() so a failure shows which directory was searched for the
  // translation.
  ASSERT_TRUE(UseQtTranslations(0)) << QtTranslationsDirectory().toStdString();
  EXPECT_TRUE(YesText().startsWith(QStringLiteral("是"))) << YesText().toStdString();
  // Asked twice, still one translator: English is back after one removal.
  ASSERT_TRUE(UseQtTranslations(0));
  ASSERT_TRUE(UseQtTranslations(1));
  EXPECT_EQ(YesText(), QStringLiteral("&Yes"));
}

TEST_F(QtTranslationsTest, TheSettingsDialogSwitchesQtsTextsAtOnce) {
  const struct {
    int language;
    QString yes;
  } cases[] = {{1, QStringLiteral("&Yes")}, {0, QStringLiteral("是")}, {1, QStringLiteral("&Yes")}};
  UseQtTranslations(0);
  for (const auto& c : cases) {
    // A fresh dialog on each pass, shown and given its pending events before its combo is changed.
    XtszView settings(nullptr);
    settings.show();
    QApplication::processEvents();
    platform::GetDlgItemAs<QComboBox>(&settings, res::kXtszLanguageCombo)->setCurrentIndex(c.language);
    platform::GetDlgItemAs<QPushButton>(&settings, res::kIdOk)->click();
    // Clicking OK must both store the chosen index in the app state and swap Qt's texts.
    EXPECT_EQ(State().m_nLanguage, c.language);
    EXPECT_TRUE(YesText().startsWith(c.yes)) << c.language << ": " << YesText().toStdString();
  }
}

}  // namespace
