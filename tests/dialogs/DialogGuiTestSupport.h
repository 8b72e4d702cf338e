/*
 * Helpers for driving the tool dialogs under Qt. DialogRun adds to a FreshRun a recording host,
 * made current for the run's lifetime, and a plain owner widget. The free functions find controls
 * by dialog id to read, type and click, and flush deferred deletes.
 */
#pragma once
// Tool dialogs on the offscreen platform, over a fresh run with a recording host.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "DialogTestSupport.h"
#include "platform/Host.h"
#include "platform/qt/DialogTemplate.h"

class DialogRun : public FreshRun {
 public:
  platform::RecordingHost host;
  QWidget owner;  // stands for the form

 private:
  // Declared after host, so the host exists before it is made current and is destroyed only after
  // this scope ends.
  platform::ScopedHost scopedHost_{host};
};

// Runs what deleteLater asked for.
inline void LetClosedDialogsGo() {
  // Deferred deletes are only run by an explicit send. Afterwards any events the deletions caused
  // are handled too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

inline std::string ItemText(const QWidget* dialog, int id) {
  const QWidget* item = platform::GetDlgItem(dialog, id);
  // Labels and buttons give their own text, and any other control goes through
  // platform::ControlText.
  if (auto* label = qobject_cast<const QLabel*>(item)) return label->text().toStdString();
  if (auto* button = qobject_cast<const QAbstractButton*>(item)) return button->text().toStdString();
  return platform::ControlText(item);
}

inline void TypeInto(const QWidget* dialog, int id, const std::string& text) {
  platform::SetControlText(platform::GetDlgItem(dialog, id), text);
}

inline void Click(const QWidget* dialog, int id) {
  QTest::mouseClick(platform::GetDlgItemAs<QPushButton>(dialog, id), Qt::LeftButton);
}
