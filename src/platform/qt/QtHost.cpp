/*
 * Qt forms of the host's message box and file dialogs. Each dialog is owned by the window given to
 * setOwner, or by the active window when none was given or that window has been destroyed and the
 * pointer has cleared. MessageBox turns Windows-style type flags into an icon and buttons, and
 * turns the pressed button back into an ID code. The file dialogs take Windows filter strings,
 * converted by QtFileFilter, and return the chosen path, or nothing on cancel.
 */
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace platform {

// Reads the parts as description and pattern pairs. For "A|*.a;*.b||" the parts are A, *.a;*.b,
// empty, empty, and the result is "A (*.a *.b)".
QString QtFileFilter(const std::string& windowsFilter) {
  QStringList parts = QString::fromUtf8(windowsFilter).split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // An empty description ends the list; the closing "||" always produces one.
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

int QtHost::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
  QWidget* owner = owner_ ? owner_.data() : QApplication::activeWindow();
  QMessageBox box(owner);
  box.setText(QString::fromUtf8(text));
  box.setWindowTitle(QString::fromUtf8(caption));
  // The icon is in bits 4 to 7 and the button set in bits 0 to 3.
  switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (type & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    // MB_OK and every button code not handled above give OK alone.
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  if (type & MB_DEFBUTTON2) {
    // The second button in the Windows order: Cancel of OK/Cancel, No otherwise.
    auto second = (type & 0xF) == MB_OKCANCEL ? QMessageBox::Cancel : QMessageBox::No;
    // When the box has no such button, as with OK alone, the default is left unchanged.
    if (auto* b = qobject_cast<QPushButton*>(box.button(second))) box.setDefaultButton(b);
  }
  // A message in the middle of busy work (a report's result) waits for the
  // user: it shows the ordinary pointer, and the busy one comes back after.
  const bool busy = QApplication::overrideCursor() != nullptr;
  // Pushes an arrow cursor over the busy one; restoring it afterwards pops back to the busy
  // cursor.
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  switch (answer) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // Reached by OK and by any other result: IDOK for OK and OK/Cancel boxes, IDCANCEL for the
    // others.
    default: return (type & 0xF) == MB_OK ? IDOK : ((type & 0xF) == MB_OKCANCEL ? IDOK : IDCANCEL);
  }
}

namespace {

std::optional<std::string> RunFileDialog(QWidget* owner, const FileChoice& c, bool save) {
  QFileDialog dialog(owner, QString::fromUtf8(c.title), QString::fromUtf8(c.initialDir),
                     QtFileFilter(c.filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // An open dialog accepts only files that already exist.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!c.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromUtf8(c.defaultExt));
  if (!c.defaultName.empty()) dialog.selectFile(QString::fromUtf8(c.defaultName));
  // Overwrite confirmation is turned off only for a save whose choice does not ask for it.
  if (save && !c.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Only the first selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> QtHost::ChooseOpenFile(const FileChoice& choice) {
  return RunFileDialog(owner_ ? owner_.data() : QApplication::activeWindow(), choice, false);
}

std::optional<std::string> QtHost::ChooseSaveFile(const FileChoice& choice) {
  return RunFileDialog(owner_ ? owner_.data() : QApplication::activeWindow(), choice, true);
}

bool QtHost::OpenDocument(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace platform
