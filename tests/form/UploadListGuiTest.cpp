/*
 * Checks the upload list widget inside a plain shown window. It checks the seven column headings
 * and widths, that the list starts with no rows, the colours and separators painted on the header,
 * and how the current row is drawn. ShownList builds, sizes and shows the list once per test, then
 * processes events so that later grabs see painted output.
 */
#include "form/UploadList.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/DialogLook.h"

namespace {

struct ShownList {
  ShownList() {
    // The window is passed as parent, so the window member owns the list and frees it.
    list = new my_listcontrol(&window);
    // The columns must exist before the size checks and grabs below.
    list->SetUpColumns();
    list->setGeometry(0, 0, 520, 200);
    window.resize(540, 220);
    window.show();
    QApplication::processEvents();
  }
  QImage GrabHeader() {
    QApplication::processEvents();
    // Only the header viewport is grabbed, so x = 0 in the image is the left end of the first
    // column.
    return list->Header()->viewport()->grab().toImage();
  }
  QWidget window;
  my_listcontrol* list;
};

}  // namespace

TEST(UploadListGuiTest, SevenCentredColumnsAndNoRows) {
  ShownList shown;
  // The expected title and width of each column, in column order.
  const std::pair<const char*, int> columns[] = {{"序号", 60},     {"用户名", 60},   {"设备ID", 60},
                                                 {"构件名称", 80}, {"测区数", 80},   {"上传时间", 80},
                                                 {"坐标信息", 80}};
  ASSERT_EQ(shown.list->columnCount(), 7);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(shown.list->horizontalHeaderItem(c)->text(), QString::fromUtf8(columns[c].first));
    EXPECT_EQ(shown.list->columnWidth(c), columns[c].second);
  }
  EXPECT_EQ(shown.list->rowCount(), 0);
  // Header() must return the very object the table uses as its horizontal header.
  EXPECT_EQ(shown.list->horizontalHeader(), shown.list->Header());
}

TEST(UploadListGuiTest, HeaderIsPaintedInTheFormsColours) {
  ShownList shown;
  const QImage header = shown.GrabHeader();
  ASSERT_FALSE(header.isNull());
  const QColor background = ColorFromColorRef(kDialogBackgroundColor);
  // Below the texts, beside the separators.
  EXPECT_EQ(header.pixelColor(3, header.height() - 2), background);
  // White separators at each column's right edge, from the top.
  for (int edge : {59, 119, 179, 259}) {
    // Each edge is the last pixel of a column: 60-1 = 59, 120-1 = 119, 180-1 = 179, and 180+80-1 =
    // 259.
    EXPECT_EQ(header.pixelColor(edge, 0), QColor(Qt::white)) << edge;
    EXPECT_EQ(header.pixelColor(edge, header.height() - 1), QColor(Qt::white)) << edge;
  }
  // Each heading sits on a white box in the middle of its column, none at
  // the column's left end.
  int white = 0;
  // Counts white pixels between x 10 and 49 in the first column. More than 100 shows a white box
  // behind the heading, while (62, 6), just past the first separator, must still be background.
  for (int y = 0; y < header.height(); ++y)
    for (int x = 10; x < 50; ++x)
      if (header.pixelColor(x, y) == QColor(Qt::white)) ++white;
  EXPECT_GT(white, 100);
  EXPECT_EQ(header.pixelColor(62, 6), background);
}

// Row 1 is made current but not selected. Its cell must show the focus back colour just inside its
// left edge, while the filled row 0 stays white.
TEST(UploadListGuiTest, FocusedRowIsWhiteOnLightGreyWithoutSelection) {
  ShownList shown;
  shown.list->setRowCount(2);
  for (int c = 0; c < 7; ++c) shown.list->setItem(0, c, new QTableWidgetItem(QStringLiteral("x")));
  shown.list->setCurrentCell(1, 0);
  QApplication::processEvents();
  const QImage image = shown.list->viewport()->grab().toImage();
  const QRect focused = shown.list->visualRect(shown.list->model()->index(1, 3));
  const QRect other = shown.list->visualRect(shown.list->model()->index(0, 3));
  EXPECT_EQ(image.pixelColor(focused.left() + 2, focused.center().y()), ColorFromColorRef(kUploadFocusBackColor));
  EXPECT_EQ(image.pixelColor(other.left() + 2, other.center().y()), QColor(Qt::white));
}
