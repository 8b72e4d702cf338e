/*
 * Walks every child widget of a window that would be visible with it, measures each text it shows
 * in that widget's own font, and records a TextOverflow whenever the pixels needed exceed the room
 * the widget gives. TextOverflows picks a checker by widget type, and every checker reports
 * through Check; the entries a table or grid adds are then merged by KeepWidestPerControl so each
 * column reports once. GridColumnOverflows measures extra values against a grid column without
 * putting them in any cell. Describe turns any result into a failure message. CheckCombo opens and
 * closes each combo's popup, so the widgets must already be laid out.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

#include "grid/GridCellBase.h"
#include "grid/GridCtrl.h"
#include "platform/qt/DialogTemplate.h"

namespace {

// Room a push button's frame takes on each side of its text.
constexpr int kButtonFrame = 3;
// A list cell's text margin on each side.
constexpr int kItemMargin = 3;
// A grid cell loses a line's width to the grid lines on each side.
constexpr int kGridLine = 1;

// The class name, then the control id when platform::ControlId gives 0 or more, else the object
// name if one is set, so a report line points at one widget, e.g. "QLabel 1001".
std::string Name(const QWidget* w) {
  const int id = platform::ControlId(w);
  std::string name = w->metaObject()->className();
  if (id >= 0) name += " " + std::to_string(id);
  else if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
  return name;
}

// Only a strict overflow is recorded: text exactly as wide as its room passes.
void Check(std::vector<TextOverflow>& out, const std::string& control, const QString& text, int needed, int available) {
  if (needed > available) out.push_back({control, text.toStdString(), needed, available});
}

// Measured in fractions of a pixel and rounded up, as a text layout breaks lines.
int LongestLine(const QFontMetrics& metrics, const QString& text) {
  // QFontMetricsF gives fractional advances. Each '\n'-separated line is measured alone and the
  // widest wins, so "A\nBBB" measures "BBB". A width of 40.2 becomes 41 and fails a room of 40.
  // Empty text gives 0.
  const QFontMetricsF exact(metrics);
  qreal widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, exact.horizontalAdvance(line));
  return static_cast<int>(std::ceil(widest));
}

void CheckLabel(std::vector<TextOverflow>& out, const QLabel* label) {
  // Labels with no text, or showing a pixmap, have nothing to measure.
  if (label->text().isEmpty() || !label->pixmap().isNull()) return;
  const QRect room = label->contentsRect();
  const QFontMetrics metrics(label->font());
  const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
  // The layout is bounded by the label's width and a tall height so wrapped text can grow
  // downward. The width check then catches a word too long to break, and the height check catches
  // too many lines. Without word wrap the flags are 0 and only explicit line breaks apply.
  const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text());
  Check(out, Name(label), label->text(), needed.width(), room.width());
  // A separate " (height)" entry, so a label too wide and too tall reports twice.
  Check(out, Name(label) + " (height)", label->text(), needed.height(), room.height());
}

void CheckButton(std::vector<TextOverflow>& out, const QAbstractButton* button) {
  if (button->text().isEmpty()) return;
  const QFontMetrics metrics(button->font());
  // A push button's frame on both sides: 6 px added to the text.
  int indicator = 2 * kButtonFrame;
  // Check boxes and radio buttons use the style's indicator width plus its label spacing instead
  // of the frame allowance.
  if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
    const bool box = qobject_cast<const QCheckBox*>(button) != nullptr;
    indicator = button->style()->pixelMetric(box ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                             nullptr, button) +
                button->style()->pixelMetric(box ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                             nullptr, button);
  }
  // The text plus its allowance is compared with the whole button width.
  Check(out, Name(button), button->text(), LongestLine(metrics, button->text()) + indicator, button->width());
}

// The chosen item in the closed box, every item in the open list.
void CheckCombo(std::vector<TextOverflow>& out, QComboBox* combo) {
  QStyleOptionComboBox option;
  // A style option built as the combo paints itself, so the style returns the edit field's rect,
  // the room left beside the arrow. Whether the combo is editable can change that rect.
  option.initFrom(combo);
  option.editable = combo->isEditable();
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  const QFontMetrics metrics(combo->font());
  Check(out, Name(combo), combo->currentText(), LongestLine(metrics, combo->currentText()), field.width());
  // An empty combo has no list to open.
  if (combo->count() == 0) return;
  // The popup must be shown before reading the view's viewport width, and it is hidden again
  // afterwards.
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  // The item margin is taken off both sides of the viewport.
  const int room = list->viewport()->width() - 2 * kItemMargin;
  for (int i = 0; i < combo->count(); ++i)
    Check(out, Name(combo) + " list", combo->itemText(i), LongestLine(QFontMetrics(list->font()), combo->itemText(i)),
          room);
  combo->hidePopup();
}

void CheckTable(std::vector<TextOverflow>& out, const QTableWidget* table) {
  const QFontMetrics metrics(table->font());
  for (int c = 0; c < table->columnCount(); ++c) {
    if (table->isColumnHidden(c)) continue;
    // This room is used only for the heading; each cell computes its own room below.
    const int room = table->columnWidth(c) - 2 * kItemMargin;
    const std::string name = Name(table) + " column " + std::to_string(c);
    // A heading is checked only where the column has a header item, in the header's font.
    if (const QTableWidgetItem* heading = table->horizontalHeaderItem(c)) {
      const QFontMetrics headingMetrics(table->horizontalHeader()->font());
      Check(out, name + " heading", heading->text(), LongestLine(headingMetrics, heading->text()), room);
    }
    for (int r = 0; r < table->rowCount(); ++r) {
      const QTableWidgetItem* item = table->item(r, c);
      if (!item) continue;
      // The style's margins around the text, and a tick box before it if the cell has one.
      const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
      int box = 0;
      // A valid CheckStateRole means the cell draws a tick box. Its width comes from the style for
      // a cell-sized option, plus a margin on each side.
      if (item->data(Qt::CheckStateRole).isValid()) {
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.rect = QRect(0, 0, table->columnWidth(c), table->rowHeight(r));
        option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator;
        box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table).width() +
              2 * margin;
      }
      // For example, a 100 px column with a margin of 3 and no tick box leaves 100 - 1 - 0 - 6 =
      // 93 px.
      Check(out, name + " row " + std::to_string(r), item->text(), LongestLine(metrics, item->text()),
            table->columnWidth(c) - kGridLine - box - 2 * margin);
    }
  }
}

int CellRoom(const CGridCtrl& grid, const CGridCellBase& cell, int column) {
  // For example, an 80 px column with a cell margin of 2 leaves 80 - 4 - 2 = 74 px.
  return grid.GetColumnWidth(column) - 2 * cell.GetMargin() - 2 * kGridLine;
}

QFont CellFont(const CGridCellBase& cell) {
  // A cell without its own font object is measured in a default QFont.
  const QFont* font = cell.GetFontObject();
  return font ? *font : QFont();
}

void CheckGrid(std::vector<TextOverflow>& out, const CGridCtrl* grid) {
  for (int r = 0; r < grid->GetRowCount(); ++r) {
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
      const CGridCellBase* cell = grid->GetCell(r, c);
      // Missing cells and empty texts cannot overflow.
      if (!cell) continue;
      const QString text = QString::fromStdString(grid->GetItemText(r, c));
      if (text.isEmpty()) continue;
      const QFontMetrics metrics(CellFont(*cell));
      Check(out, Name(grid) + " row " + std::to_string(r) + " column " + std::to_string(c), text,
            LongestLine(metrics, text), CellRoom(*grid, *cell, c));
    }
  }
}

}  // namespace

// A column that overflows in many rows is named once, by its widest text.
void KeepWidestPerControl(std::vector<TextOverflow>& out, std::size_t from) {
  // Entries before `from` belong to earlier controls and are copied unchanged; only the newer ones
  // are merged.
  std::vector<TextOverflow> kept(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(from));
  for (std::size_t i = from; i < out.size(); ++i) {
    // The key is the name up to " row ". A heading name has no " row ", so it keeps its whole name
    // and never merges with that column's cells.
    const std::string column = out[i].control.substr(0, out[i].control.find(" row "));
    // The search starts at `from`, so entries of earlier controls are never matched.
    auto same = std::find_if(kept.begin() + static_cast<std::ptrdiff_t>(from), kept.end(), [&](const TextOverflow& k) {
      return k.control.substr(0, k.control.find(" row ")) == column;
    });
    if (same == kept.end()) kept.push_back(out[i]);
    else if (out[i].needed - out[i].available > same->needed - same->available) *same = out[i];
  }
  // Columns stay in the order they first overflowed.
  out = kept;
}

std::vector<TextOverflow> TextOverflows(const QWidget* root) {
  std::vector<TextOverflow> out;
  // findChildren is recursive, so nested widgets are reached too.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root)) continue;
    // The order matters: QAbstractButton covers check boxes, radio buttons and push buttons alike.
    if (auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(out, label);
    else if (auto* button = qobject_cast<const QAbstractButton*>(w)) CheckButton(out, button);
    else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
      // A group box title gets a fixed 16 px allowance beyond its text.
      if (!group->title().isEmpty())
        Check(out, Name(group), group->title(), LongestLine(QFontMetrics(group->font()), group->title()) + 16,
              group->width());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) CheckCombo(out, combo);
    else if (auto* table = qobject_cast<const QTableWidget*>(w)) {
      // The size before the check marks where this control's entries begin for the merge.
      const std::size_t from = out.size();
      CheckTable(out, table);
      KeepWidestPerControl(out, from);
    } else if (auto* grid = dynamic_cast<const CGridCtrl*>(w)) {
      const std::size_t from = out.size();
      CheckGrid(out, grid);
      KeepWidestPerControl(out, from);
    }
  }
  return out;
}

std::vector<TextOverflow> GridColumnOverflows(const CGridCtrl& grid, int column, const std::vector<std::string>& values) {
  std::vector<TextOverflow> out;
  // Every value is measured with this one cell's font and margin. Without such a cell nothing is
  // reported.
  const CGridCellBase* cell = grid.GetDefaultCell(false, false);
  if (!cell) return out;
  const QFontMetrics metrics(CellFont(*cell));
  for (const std::string& value : values) {
    const QString text = QString::fromStdString(value);
    Check(out, Name(&grid) + " column " + std::to_string(column), text, LongestLine(metrics, text),
          CellRoom(grid, *cell, column));
  }
  return out;
}

std::string Describe(const std::vector<TextOverflow>& overflows) {
  std::string s;
  // One line per overflow, e.g. `name: "text" needs 45 of 40`. An empty list gives an empty
  // string.
  for (const TextOverflow& o : overflows)
    s += o.control + ": \"" + o.text + "\" needs " + std::to_string(o.needed) + " of " + std::to_string(o.available) +
         "\n";
  return s;
}
