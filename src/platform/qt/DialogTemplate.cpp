/*
 * Turns a dialog template into child widgets of a dialog. BuildDialogControls sets the dialog font
 * and size, then for each control template makes a widget by its kind, converts its dialog-unit
 * rectangle to pixels and tags it with its id. The id is stored twice: as a property that
 * ControlId reads, and, for ids of 0 and up, as the object name "id_N" that GetDlgItem looks up
 * among direct children. A control made in code must therefore pass through SetControlId to be
 * found. ControlText and SetControlText act only on line edits and combo boxes.
 */
#include "platform/qt/DialogTemplate.h"

#include "platform/qt/ProgramFonts.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kIdProperty = "dialogControlId";

// A combo box whose open list is at least as wide as its widest item, so a
// long item reads whole even where the closed box is narrower.
class DropDownCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    QAbstractItemView* list = view();
    // A vertical scroll bar, and so its width, appears only when the list has more items than it
    // shows at once.
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // The widest item plus the view's frame on both sides.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
    QComboBox::showPopup();
  }
};

QWidget* CreateControl(QWidget* parent, const ControlTemplate& c) {
  // A null text is taken as empty.
  const QString text = QString::fromUtf8(c.text ? c.text : "");
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(text, parent);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, parent);
      return edit;
    }
    case ControlKind::MultiLineEdit:
      return new QPlainTextEdit(text, parent);
    case ControlKind::Button:
      return new QPushButton(text, parent);
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, parent);
      button->setDefault(true);
      return button;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(text, parent);
    case ControlKind::RadioButton:
      return new QRadioButton(text, parent);
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::DropDownList:
    case ControlKind::DropDown: {
      auto* combo = new DropDownCombo(parent);
      combo->setEditable(c.kind == ControlKind::DropDown);
      // Splitting an empty text would still yield one empty item, so an empty text adds no items.
      if (!text.isEmpty()) combo->addItems(text.split(QLatin1Char('\n')));
      // No item is selected at first, so the closed box shows nothing until code sets one.
      combo->setCurrentIndex(-1);
      return combo;
    }
    case ControlKind::ListBox:
      return new QListWidget(parent);
    case ControlKind::DateTime: {
      auto* date = new QDateEdit(parent);
      date->setCalendarPopup(true);
      date->setDisplayFormat(QStringLiteral("yyyy/M/d"));
      return date;
    }
    case ControlKind::Picture: {
      auto* frame = new QFrame(parent);
      frame->setFrameShape(QFrame::Box);
      return frame;
    }
    case ControlKind::Icon: {
      auto* icon = new QLabel(parent);
      icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return icon;
    }
    case ControlKind::Custom:
      return new QWidget(parent);
  }
  // Reached only for a kind value outside the enumerators; it still yields a plain widget.
  return new QWidget(parent);
}

}  // namespace

// Rounds to the nearest pixel: the added 2 and 4 are half of the divisors 4 and 8. For example, 10
// units give (60+2)/4 = 15 pixels across and (130+4)/8 = 16 pixels down.
int DialogUnitsToPixelsX(int du) { return (du * kDialogBaseX + 2) / 4; }
int DialogUnitsToPixelsY(int du) { return (du * kDialogBaseY + 4) / 8; }

// The edges are converted rather than the size, so neighbouring controls meet without rounding
// gaps. For x=1 and width=1, left is (6+2)/4 = 2 and right is (12+2)/4 = 3, a width of 1;
// converting the width alone would give 2.
QRect DialogUnitsToPixels(int x, int y, int width, int height) {
  int left = DialogUnitsToPixelsX(x);
  int top = DialogUnitsToPixelsY(y);
  int right = DialogUnitsToPixelsX(x + width);
  int bottom = DialogUnitsToPixelsY(y + height);
  return QRect(left, top, right - left, bottom - top);
}

void BuildDialogControls(QWidget* dialog, const DialogTemplate& t) {
  // The dialog units are this font's; its controls inherit it.
  dialog->setFont(DialogFont());
  dialog->resize(DialogUnitsToPixelsX(t.width), DialogUnitsToPixelsY(t.height));
  // The caption is set only on a top-level window and only when the template has one.
  if (dialog->isWindow() && t.caption) dialog->setWindowTitle(QString::fromUtf8(t.caption));
  for (std::size_t i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& c = t.controls[i];
    QWidget* w = CreateControl(dialog, c);
    QRect rect = DialogUnitsToPixels(c.x, c.y, c.width, c.height);
    // A combo box's template height includes its drop-down list; the closed box
    // keeps its own height.
    if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::DropDown)
      rect.setHeight(std::min(rect.height(), w->sizeHint().height()));
    w->setGeometry(rect);
    SetControlId(w, c.id);
    w->show();
  }
}

QWidget* GetDlgItem(const QWidget* dialog, int id) {
  // SetControlId gives no object name to negative ids, so they can never be found.
  if (!dialog || id < 0) return nullptr;
  // Only direct children are searched, so a control placed inside another widget is not found.
  // When two controls share an id, just one of them is returned.
  return dialog->findChild<QWidget*>(QStringLiteral("id_%1").arg(id), Qt::FindDirectChildrenOnly);
}

void SetControlId(QWidget* control, int id) {
  control->setProperty(kIdProperty, id);
  // The property is written even for -1, so ControlId reports -1 for such controls.
  if (id >= 0) control->setObjectName(QStringLiteral("id_%1").arg(id));
}

int ControlId(const QWidget* control) {
  if (!control) return -1;
  QVariant v = control->property(kIdProperty);
  // A widget that was never tagged has no such property and gives -1.
  return v.isValid() ? v.toInt() : -1;
}

std::string ControlText(const QWidget* control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText().toStdString();
  return {};
}

void SetControlText(QWidget* control, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Exact, case-sensitive match against the items.
    const int item = combo->findText(value, Qt::MatchExactly);
    // A text that matches no item yields -1 here, which clears the selection.
    combo->setCurrentIndex(item);
    // Only an editable box has a text field to show it; a non-editable box is left with nothing
    // shown.
    if (item < 0) combo->setEditText(value);
  }
}

}  // namespace platform
