/*
 * Builds each tool dialog from its template, deletes it once it finishes, sets its caption and
 * control texts through Bilingual, reads and writes control texts by id, and ties an opener's flag
 * to the dialog's life.
 */
#include "dialogs/ToolDialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>

#include "app/Messages.h"

ToolDialog::ToolDialog(QWidget* parent, const platform::DialogTemplate& dialogTemplate)
    : CDialogEx(parent, true, true) {
  platform::BuildDialogControls(this, dialogTemplate);
  // finished fires on accept, reject and close alike, so every way of closing ends in deleteLater.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

void ToolDialog::SetLanguageTexts(const DialogTexts& texts) {
  setWindowTitle(QString::fromUtf8(Bilingual(texts.captionZh, texts.captionEn ? texts.captionEn : texts.captionZh)));
  for (const ControlTexts& control : texts.controls) {
    // A null English text falls back to the Chinese one; a control that is neither a label nor a
    // button keeps its text.
    const QString text = QString::fromUtf8(Bilingual(control.zh, control.en ? control.en : control.zh));
    QWidget* item = platform::GetDlgItem(this, control.id);
    if (auto* label = qobject_cast<QLabel*>(item))
      label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
      button->setText(text);
  }
}

std::string ToolDialog::ItemText(int id) const { return platform::ControlText(platform::GetDlgItem(this, id)); }

void ToolDialog::SetItemText(int id, const std::string& text) {
  platform::SetControlText(platform::GetDlgItem(this, id), text);
}

void OpenToolDialog(QObject* opener, QWidget* dialog, unsigned char& openFlag) {
  openFlag = 1;
  // The flag's address is captured, so openFlag must outlive the dialog; using the opener as
  // context drops both connections once the opener is gone.
  unsigned char* flag = &openFlag;
  // Closing or destroying the dialog gives the button back.
  QObject::connect(dialog, &QObject::destroyed, opener, [flag] { *flag = 0; });
  if (auto* modeless = qobject_cast<QDialog*>(dialog))
    QObject::connect(modeless, &QDialog::finished, opener, [flag] { *flag = 0; });
  dialog->show();
}
