// "生成报告" on the main form: the report dialog, its texts by language, its
// choice and the open flag it gives back however it closes.
#include "reports/ScbgView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <string>

#include "../form/FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "platform/ProgramDirectory.h"
#include "platform/office/DocxDocument.h"
#include "platform/qt/DialogTemplate.h"
#include "reports/ReportFormatTable.h"
#include "res/FormTemplate3303.h"
#include "res/ScbgTemplate.h"
#include "tables/StandardTables.h"
#include "ReportTestSupport.h"

namespace {

// Notes whether a report dialog was still on screen when a message came.
class WatchingHost : public platform::RecordingHost {
 public:
  // Scans every top-level widget for a visible ScbgView when a message arrives, resetting the flag
  // first so it reflects the latest message, then records the message as the base host does.
  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
    dialogShownAtMessage = false;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (dynamic_cast<ScbgView*>(window) && window->isVisible()) dialogShownAtMessage = true;
    return RecordingHost::MessageBox(text, caption, type);
  }
  bool dialogShownAtMessage = false;
};

// Three named members, all selected, on a shown main form, so that pressing the report button
// opens the dialog instead of asking for members; tests that need other records change them after
// SetUp.
class ScbgViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemberCount() = 3;
    for (int m = 0; m < 3; ++m) MemberRaw[m].strName = "构件" + std::to_string(m + 1);
    MemberSelection.nCount = 3;
    for (int m = 0; m < 3; ++m) MemberSelection.nIndex[m] = m;
  }

  // Clicks the main form's report button, found by its control ID inside the shown form.
  void PressReport() {
    QTest::mouseClick(platform::GetDlgItemAs<QPushButton>(shown.form.get(), IDC_NAV_REPORT), Qt::LeftButton);
  }
  // The form's pointer to its report dialog; tests expect it to become nullptr once a closed
  // dialog has been destroyed.
  ScbgView* Dialog() { return shown.form->m_pReportDialog; }
  template <class T>
  T* Item(int id) {
    return platform::GetDlgItemAs<T>(Dialog(), id);
  }
  void Click(int id) { QTest::mouseClick(Item<QPushButton>(id), Qt::LeftButton); }
  // Lets an ended dialog be destroyed.
  void Settle() {
    // A closed dialog is deleted through a deferred delete, which processEvents alone does not
    // deliver outside a running event loop, so these events are sent explicitly first.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  ShownForm shown;
};

}  // namespace

// One press opens one visible dialog and sets m_bReportDialogOpen to 1. The editable combo lists
// every ReportFormatTable name in table order, at least 47 of them, and starts with no choice.
TEST_F(ScbgViewTest, OpensOnceWithTheFormatsInTableOrderAndAnEmptyChoice) {
  PressReport();
  ScbgView* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(shown.form->m_bReportDialogOpen, 1);

  QComboBox* combo = Item<QComboBox>(res::kScbgFormatCombo);
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->isEditable());
  const auto table = ReportFormatTable();
  ASSERT_EQ(combo->count(), static_cast<int>(table.size()));
  for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i).toStdString(), table[i].name) << i;
  EXPECT_EQ(combo->itemText(0), QStringLiteral("新版格式"));
  EXPECT_EQ(combo->itemText(46), QStringLiteral("铁路回弹记录表Excel"));
  EXPECT_EQ(combo->currentText(), QString());

  // Saves a picture of the dialog to the temp folder for inspection; nothing is checked on it.
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("velmora-report-dialog.png")));

  // While it is open another press neither opens a second dialog nor changes it.
  combo->setEditText(QStringLiteral("北京"));
  PressReport();
  EXPECT_EQ(Dialog(), dialog);
  EXPECT_EQ(combo->currentText(), QStringLiteral("北京"));
  int dialogs = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (dynamic_cast<ScbgView*>(window)) ++dialogs;
  EXPECT_EQ(dialogs, 1);
}

// Each case cancels and settles its dialog, so the next press builds a fresh one that reads the
// new language.
TEST_F(ScbgViewTest, TextsByLanguage) {
  struct Case {
    int language;
    const char *caption, *label, *ok, *cancel;
  };
  // Any other language keeps the template's Chinese texts.
  const Case cases[] = {
      {0, "生成报告", "选择格式", "确定", "取消"},
      {1, "Generating reports", "Select Format", "OK", "CANCEL"},
      {2, "生成报告", "选择格式", "确定", "取消"},
  };
  for (const Case& c : cases) {
    State().m_nLanguage = c.language;
    PressReport();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(Item<QLabel>(res::kScbgFormatLabel)->text().toStdString(), c.label);
    EXPECT_EQ(Item<QPushButton>(res::kIdOk)->text().toStdString(), c.ok);
    EXPECT_EQ(Item<QPushButton>(res::kIdCancel)->text().toStdString(), c.cancel);
    Click(res::kIdCancel);
    Settle();
  }
}

// OK with an empty choice must close the dialog and clear the open flag before the message comes:
// WatchingHost checks that no ScbgView is visible at that moment. Language 2 shows no message.
// ScopedHost installs the watching host for one case only.
TEST_F(ScbgViewTest, AnEmptyChoiceIsAskedForAfterTheDialogHasGone) {
  struct Case {
    int language;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {{0, "请选择报告格式！"}, {1, "Please select the report format！"}, {2, nullptr}};
  for (const Case& c : cases) {
    WatchingHost host;
    platform::ScopedHost scoped(host);
    State().m_nLanguage = c.language;
    PressReport();
    Click(res::kIdOk);
    EXPECT_EQ(shown.form->m_bReportDialogOpen, 0);
    if (c.message) {
      ASSERT_EQ(host.messages().size(), 1u) << c.language;
      EXPECT_EQ(host.messages()[0].text, c.message);
      EXPECT_EQ(host.messages()[0].caption, "");
      EXPECT_EQ(host.messages()[0].type, platform::MB_OK);
      EXPECT_FALSE(host.dialogShownAtMessage);
    } else {
      EXPECT_TRUE(host.messages().empty());
    }
    Settle();
    EXPECT_EQ(Dialog(), nullptr);
  }
}

// A name must match a format exactly: a trailing space, a prefix or another language closes the
// dialog with no message and no document.
TEST_F(ScbgViewTest, ANameOfNoFormatClosesSilently) {
  for (const char* typed : {"北京格式 ", "国家", "Beijing"}) {
    PressReport();
    Item<QComboBox>(res::kScbgFormatCombo)->setEditText(QString::fromUtf8(typed));
    Click(res::kIdOk);
    EXPECT_EQ(shown.form->m_bReportDialogOpen, 0) << typed;
    Settle();
    EXPECT_EQ(Dialog(), nullptr) << typed;
  }
  EXPECT_TRUE(shown.host.messages().empty());
  EXPECT_TRUE(shown.host.openedDocuments().empty());
}

// Every way of ending the dialog (OK with an unknown name, Cancel, the close box, Escape) must
// clear the open flag, hide it and let it be destroyed, so the next press opens a new dialog with
// an empty choice and no message appears.
TEST_F(ScbgViewTest, OkCancelCloseAndEscapeGiveTheButtonBack) {
  enum Way { Ok, Cancel, CloseBox, Escape };
  for (Way way : {Ok, Cancel, CloseBox, Escape}) {
    PressReport();
    ScbgView* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << way;
    Item<QComboBox>(res::kScbgFormatCombo)->setEditText(QStringLiteral("no format"));
    switch (way) {
      case Ok: Click(res::kIdOk); break;
      case Cancel: Click(res::kIdCancel); break;
      case CloseBox: dialog->close(); break;
      case Escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
    }
    EXPECT_EQ(shown.form->m_bReportDialogOpen, 0) << way;
    EXPECT_FALSE(dialog->isVisible()) << way;
    Settle();
    EXPECT_EQ(Dialog(), nullptr) << way;

    // The next press opens a fresh dialog with an empty choice.
    PressReport();
    ASSERT_NE(Dialog(), nullptr) << way;
    EXPECT_EQ(Item<QComboBox>(res::kScbgFormatCombo)->currentText(), QString()) << way;
    Click(res::kIdCancel);
    Settle();
  }
  EXPECT_TRUE(shown.host.messages().empty());
}

// With no members selected, pressing the button gives one message asking for members, opens no
// dialog and leaves the flag at 0.
TEST_F(ScbgViewTest, NoDialogWithoutMembersOrSelection) {
  MemberSelection.nCount = 0;
  PressReport();
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "请选择需要打印的构件");
  EXPECT_EQ(shown.form->m_bReportDialogOpen, 0);
}

// Loads the demo project with the shipped tables and reports members 1, 4 and 6 in 台湾格式. TMPDIR
// points at a scratch folder during the run so temporary files are removed with it; it is unset
// and the tables reset right after the click so later tests do not see them.
TEST_F(ScbgViewTest, TheDemoProjectsNationalReportOpensFilledThenSucceeds) {
  ResetStandardTables();
  LoadShippedTables();
  ResetAllRecords();
  shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
  ASSERT_EQ(MemberCount(), 8);
  MemberSelection.nCount = 3;
  const int selected[] = {1, 4, 6};
  for (int k = 0; k < 3; ++k) MemberSelection.nIndex[k] = selected[k];
  State().m_strAppDir = platform::ProgramDirectory();
  ScratchDir temp;
  setenv("TMPDIR", temp.path().c_str(), 1);

  PressReport();
  QComboBox* combo = Item<QComboBox>(res::kScbgFormatCombo);
  combo->setCurrentIndex(combo->findText(QStringLiteral("台湾格式")));
  Click(res::kIdOk);
  unsetenv("TMPDIR");
  ResetStandardTables();

  EXPECT_EQ(shown.form->m_bReportDialogOpen, 0);
  // If nothing was opened, the first message is printed to show why.
  ASSERT_EQ(shown.host.openedDocuments().size(), 1u) << (shown.host.texts().empty() ? "" : shown.host.texts()[0]);
  EXPECT_EQ(shown.host.texts(), std::vector<std::string>{"生成报告成功！请查看。\n" + shown.host.openedDocuments()[0]});
  const office::DocxDocument report = office::DocxDocument::Open(shown.host.openedDocuments()[0]);
  const office::TableId table = report.Table(2);
  // Table 2 is expected to hold the three selected members plus four other rows; the member rows
  // start at row 3 with the name in column 1 and a position counted from one in column 2.
  ASSERT_EQ(report.RowCount(table), 3 + 4);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(report.CellText(table, 3 + k, 1), MemberRaw[selected[k]].strName);
    EXPECT_EQ(report.CellText(table, 3 + k, 2), std::to_string(k + 1));
  }
}

// Two formats run in turn, with the selection set again before each press. Neither format expects
// a message. The composed report has three tables with one name per row from row 2. The record
// report has two tables per member, and table 2k+1 has 4 + area count + 2 rows, with the name in
// row 5 only when the member has areas.
TEST_F(ScbgViewTest, TheDemoProjectsNewAndOldFormatsOpenWithoutAMessage) {
  ResetStandardTables();
  LoadShippedTables();
  ResetAllRecords();
  shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
  ASSERT_EQ(MemberCount(), 8);
  const int selected[] = {6, 1, 4};
  State().m_strAppDir = platform::ProgramDirectory();
  ScratchDir temp;
  setenv("TMPDIR", temp.path().c_str(), 1);
  for (const char* format : {"新版格式", "旧版格式"}) {
    MemberSelection.nCount = 3;
    for (int k = 0; k < 3; ++k) MemberSelection.nIndex[k] = selected[k];
    PressReport();
    QComboBox* combo = Item<QComboBox>(res::kScbgFormatCombo);
    combo->setCurrentIndex(combo->findText(QString::fromUtf8(format)));
    Click(res::kIdOk);
    Settle();
  }
  unsetenv("TMPDIR");
  ResetStandardTables();

  // The streamed at(0) is only evaluated when the check fails, that is, when a message exists to
  // print.
  EXPECT_TRUE(shown.host.texts().empty()) << shown.host.texts().at(0);
  ASSERT_EQ(shown.host.openedDocuments().size(), 2u);
  const office::DocxDocument composed = office::DocxDocument::Open(shown.host.openedDocuments()[0]);
  const office::DocxDocument records = office::DocxDocument::Open(shown.host.openedDocuments()[1]);
  ASSERT_EQ(composed.TableCount(), 3);
  ASSERT_EQ(records.TableCount(), 6);
  for (int k = 0; k < 3; ++k) {
    const std::string& name = MemberRaw[selected[k]].strName;
    EXPECT_EQ(composed.CellText(composed.Table(2), k + 2, 1), name);
    if (MemberAreaCount(selected[k]) > 0) {
      EXPECT_EQ(records.CellText(records.Table(2 * k + 1), 5, 1), name);
    }
    EXPECT_EQ(records.RowCount(records.Table(2 * k + 1)), 4 + MemberAreaCount(selected[k]) + 2);
  }
}

// Notes the pointer the form shows while the report is handed over and while
// its message is up.
class CursorHost : public platform::RecordingHost {
 public:
  // Records the override cursor shape when the document is handed over and when a message comes;
  // -1 means no override cursor and -2 means the call never happened.
  bool OpenDocument(const std::string& path) override {
    whileRunning = Shape();
    return RecordingHost::OpenDocument(path);
  }
  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
    atMessage = Shape();
    return RecordingHost::MessageBox(text, caption, type);
  }
  static int Shape() { return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1; }
  int whileRunning = -2, atMessage = -2;
};

// Runs the Excel railway format and expects the wait cursor while the document is opened and at
// the message. After the click no override cursor may remain, so the busy cursor is restored on
// this path.
TEST_F(ScbgViewTest, AReportRunsUnderTheBusyCursorAndGivesTheArrowBack) {
  State().m_strAppDir = platform::ProgramDirectory();
  ScratchDir temp;
  setenv("TMPDIR", temp.path().c_str(), 1);
  CursorHost host;
  platform::ScopedHost scoped(host);
  PressReport();
  QComboBox* combo = Item<QComboBox>(res::kScbgFormatCombo);
  combo->setCurrentIndex(combo->findText(QStringLiteral("铁路回弹记录表Excel")));
  Click(res::kIdOk);
  unsetenv("TMPDIR");
  ASSERT_EQ(host.openedDocuments().size(), 1u) << (host.texts().empty() ? "" : host.texts()[0]);
  EXPECT_EQ(host.whileRunning, Qt::WaitCursor);
  EXPECT_EQ(host.atMessage, Qt::WaitCursor);  // the recording host shows no box
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
