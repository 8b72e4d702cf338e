/*
 * Builds a seven-column read-only table whose heading row is painted by hand and whose cells are
 * painted by a delegate. The constructor installs my_headcontrol as the horizontal header and an
 * UploadItemDelegate holding the focus colour; SetUpColumns must then be called to create the
 * headings, widths and selection rules. The delegate drops the selection and focus states so that
 * only the current row is tinted, with white text.
 */
#include "form/UploadList.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <iterator>

#include "app/DialogLook.h"

namespace {

struct UploadColumn {
  const char* heading;
  int width;
};

// Pixel widths applied by SetUpColumns in this order; the column count is taken from this table's
// size.
constexpr UploadColumn kUploadColumns[] = {
    {"序号", 60},     {"用户名", 60},   {"设备ID", 60},   {"构件名称", 80},
    {"测区数", 80},   {"上传时间", 80}, {"坐标信息", 80},
};

// The focused row white on the list's focus colour; selection never shows.
class UploadItemDelegate : public QStyledItemDelegate {
 public:
  UploadItemDelegate(QAbstractItemView* view, unsigned focusBackColor)
      : QStyledItemDelegate(view), view_(view), focusBack_(ColorFromColorRef(focusBackColor)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    // Without both states the base style draws no highlight or focus rectangle over the tint
    // painted below.
    item.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    item.displayAlignment = Qt::AlignCenter;
    // The view has already laid its row highlight under the cell; cover it.
    if (view_->currentIndex().isValid() && index.row() == view_->currentIndex().row()) {
      painter->fillRect(option.rect, focusBack_);
      item.palette.setColor(QPalette::Text, Qt::white);
    } else {
      // SetUpColumns sets Base to white, so unfocused cells paint white.
      painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    }
    QStyledItemDelegate::paint(painter, item, index);
  }

 private:
  QAbstractItemView* view_;
  QColor focusBack_;
};

}  // namespace

my_headcontrol::my_headcontrol(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // Headings ignore clicks and are not highlighted for the current column.
  setSectionsClickable(false);
  setHighlightSections(false);
}

void my_headcontrol::paintEvent(QPaintEvent*) {
  // Replaces the header's own painting entirely: background, separators and texts only, with no
  // style-drawn sections or sort mark.
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ColorFromColorRef(kDialogBackgroundColor));
  QFont font(QStringLiteral("SimSun"));
  font.setPointSize(9);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int height = viewport()->height();
  for (int logical = 0; logical < count(); ++logical) {
    if (isSectionHidden(logical)) continue;
    const int left = sectionViewportPosition(logical);
    const int width = sectionSize(logical);
    // The item's rectangle moved down by two pixels.
    const QRect item(left, 2, width, height);
    painter.setPen(QPen(Qt::white, 1));
    // A one-pixel white line on the right edge of each visible section separates it from the next.
    painter.drawLine(item.right(), 0, item.right(), item.bottom());
    const QString heading = model() ? model()->headerData(logical, orientation()).toString() : QString();
    // Texts wider than their section end in an ellipsis instead of running into the next one.
    const QString shown = metrics.elidedText(heading, Qt::ElideRight, width);
    // Opaque white behind each text, as the paint context has it.
    const QRect textRect = metrics.boundingRect(item, Qt::AlignHCenter | Qt::AlignTop, shown)
                               .intersected(item);
    painter.fillRect(textRect, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(item, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
  }
}

my_listcontrol::my_listcontrol(QWidget* parent, unsigned focusBackColor)
    : QTableWidget(parent), header_(new my_headcontrol(this)) {
  setHorizontalHeader(header_);
  verticalHeader()->hide();
  // The delegate is parented to this view and goes with it.
  setItemDelegate(new UploadItemDelegate(this, focusBackColor));
}

void my_listcontrol::SetUpColumns() {
  setColumnCount(static_cast<int>(std::size(kUploadColumns)));
  for (int i = 0; i < columnCount(); ++i) {
    auto* item = new QTableWidgetItem(QString::fromUtf8(kUploadColumns[i].heading));
    item->setTextAlignment(Qt::AlignCenter);
    // These header items supply the headerData texts that my_headcontrol::paintEvent draws.
    setHorizontalHeaderItem(i, item);
    setColumnWidth(i, kUploadColumns[i].width);
  }
  setShowGrid(true);
  // Whole rows, one at a time and never editable, so the delegate's row tint matches what the user
  // picks.
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  setPalette(colours);
  setFrameShape(QFrame::Box);
}
