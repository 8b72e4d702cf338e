#include "form/TextFromStart.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

namespace {

constexpr const char* kTipsWholeText = "tipsWholeText";

// The line edit's own inner margin on either side of its text.
constexpr int kLineEditTextMargin = 2;

int VisibleTextWidth(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  return area.marginsRemoved(edit->textMargins()).width() - 2 * kLineEditTextMargin;
}

void UpdateTip(QComboBox* box) {
  const QLineEdit* edit = box->lineEdit();
  const QString text = box->currentText();
  const int room = edit ? VisibleTextWidth(edit) : box->width();
  const bool cut = QFontMetrics(edit ? edit->font() : box->font()).horizontalAdvance(text) > room;
  box->setToolTip(cut ? text : QString());
}

}  // namespace

void ShowFromStart(QLineEdit* edit) {
  if (edit) edit->setCursorPosition(0);
}

void ShowFromStart(QComboBox* box) {
  if (!box) return;
  ShowFromStart(box->lineEdit());
  if (box->property(kTipsWholeText).toBool()) UpdateTip(box);
}

void ShowLongItemsFromStart(QComboBox* box) {
  if (!box) return;
  box->setProperty(kTipsWholeText, true);
  // What the user types or picks; the program's own changes come through
  // ShowFromStart, often with the box's signals blocked.
  QObject::connect(box, &QComboBox::editTextChanged, box, [box] { UpdateTip(box); });
  QObject::connect(box, qOverload<int>(&QComboBox::activated), box, [box] { ShowFromStart(box); });
  UpdateTip(box);
}
