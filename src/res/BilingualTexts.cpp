/*
 * Pushes one language's strings from a table onto a dialog: the kCaption row sets the window
 * title, and each other row's id is looked up with platform::GetDlgItem so that its label, button
 * or combo box gets the text.
 */
#include "res/BilingualTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include "platform/qt/DialogTemplate.h"

namespace res {

void ApplyBilingualTexts(QWidget* dialog, const BilingualControlText* texts, std::size_t count,
                         int language) {
  if (language != 0 && language != 1) return;
  for (std::size_t i = 0; i < count; ++i) {
    const QString text = QString::fromUtf8(language == 0 ? texts[i].zh : texts[i].en);
    if (texts[i].id == kCaption) {
      dialog->setWindowTitle(text);
      continue;
    }
    QWidget* control = platform::GetDlgItem(dialog, texts[i].id);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      combo->clear();
      // Splitting on '\n' turns "a\nb" into two items, and setCurrentIndex(-1) then leaves none of
      // them chosen.
      combo->addItems(text.split(QLatin1Char('\n')));
      combo->setCurrentIndex(-1);
    }
  }
}

}  // namespace res
