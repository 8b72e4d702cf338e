/*
 * Drives QtHost's modal dialogs without a user. WhenModalAppears arms a polling timer before the
 * blocking host call. The timer then fires inside the modal's own event loop, where the callback
 * inspects the dialog and ends it so the call can return.
 */
#include "platform/qt/QtHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace platform;

namespace {

// Runs `inspect` on the modal window once it is up, then lets `close` end it.
void WhenModalAppears(std::function<void(QWidget*)> inspectAndClose) {
  // The timer has no parent and lives on the heap so it outlives this function, and it deletes
  // itself once a modal is found.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, inspectAndClose] {
    // Polls every 10 ms until a modal is up; stopping first makes the callback run only once.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      inspectAndClose(modal);
    }
  });
  timer->start(10);
}

}  // namespace

TEST(QtHostGuiTest, TheSecondButtonCanBeTheDefault) {
  const struct {
    unsigned type;
    QMessageBox::StandardButton expectedDefault;
    int answer;
  } cases[] = {
      {MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, QMessageBox::Cancel, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, QMessageBox::No, IDNO},
  };
  QtHost host;
  for (const auto& c : cases) {
    QMessageBox::StandardButton seen = QMessageBox::NoButton;
    WhenModalAppears([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      seen = box->standardButton(box->defaultButton());
      box->defaultButton()->click();
    });
    // MB_DEFBUTTON2 makes the second button the default, so clicking it answers IDCANCEL or IDNO.
    EXPECT_EQ(host.MessageBox("文件已经存在,是否替换?", "提示", c.type), c.answer);
    EXPECT_EQ(seen, c.expectedDefault);
  }
}

TEST(QtHostGuiTest, ASaveDialogLeavesTheReplaceQuestionToTheCallerWhenAsked) {
  QtHost host;
  for (bool prompt : {true, false}) {
    // Starts opposite to the expected value, so a callback that never ran fails the check.
    bool confirms = !prompt;
    WhenModalAppears([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      dialog->reject();
    });
    FileChoice choice;
    choice.filter = "回弹仪数据文件 (*.VKR2)|*.VKR2|";
    choice.overwritePrompt = prompt;
    EXPECT_EQ(host.ChooseSaveFile(choice), std::nullopt);
    EXPECT_EQ(confirms, prompt);
  }
}

TEST(QtHostGuiTest, AMessageDuringBusyWorkShowsTheArrowAndTheBusyCursorReturns) {
  QtHost host;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int shownWith = -1;
  WhenModalAppears([&](QWidget* modal) {
    // Read while the box is open: it must be an arrow, not the wait cursor pushed above.
    shownWith = QApplication::overrideCursor()->shape();
    qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(host.MessageBox("生成报告成功！请查看。", "", MB_OK), IDOK);
  EXPECT_EQ(shownWith, Qt::ArrowCursor);
  // The wait override must be back after the box closes; this test pops it last.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
}
