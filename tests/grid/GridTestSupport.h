#pragma once
// A grid shown in a window on the offscreen platform, with every notification
// it sends recorded, and its rows and columns sized in whole pixels so that
// geometry does not depend on the font.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

#include "grid/GridCtrl.h"

struct RecordedNotify {
  int code;
  int row;
  int col;
  bool operator==(const RecordedNotify&) const = default;
};

class ShownGrid {
 public:
  // A grid of `width` x `height` pixels (frame included) without scroll bars
  // at the start.
  explicit ShownGrid(int width = 400, int height = 300, UINT style = WS_CHILD | WS_VISIBLE | WS_TABSTOP)
      : window_(std::make_unique<QWidget>()) {
    window_->resize(width + 20, height + 20);
    grid = new CGridCtrl;
    grid->Create(CRect(0, 0, width, height), window_.get(), 1370, style);
    grid->SetNotifyHandler([this](NMHDR* header) -> LRESULT {
      const auto* notify = static_cast<GridNotify*>(header);
      notes.push_back({header->code, notify->iRow, notify->iColumn});
      return reply;
    });
    grid->SetCommandHandler([this](UINT code, UINT id) { commands.push_back({code, id}); });
    window_->show();
    // Focus changes need an active window.
    QApplication::setActiveWindow(window_.get());
    grid->setFocus();
    QApplication::processEvents();
  }

  // rows x cols with the given fixed counts; every row `rowHeight` and every
  // column `colWidth` pixels.
  void Build(int rows, int cols, int fixedRows, int fixedCols, int rowHeight = 20, int colWidth = 50) {
    grid->SetRowCount(rows);
    grid->SetColumnCount(cols);
    grid->SetFixedRowCount(fixedRows);
    grid->SetFixedColumnCount(fixedCols);
    for (int r = 0; r < rows; ++r) grid->SetRowHeight(r, rowHeight);
    for (int c = 0; c < cols; ++c) grid->SetColumnWidth(c, colWidth);
    grid->ResetScrollBars();
  }

  // The client area as the user sees it.
  QImage Grab() {
    QApplication::processEvents();
    return grid->ClientArea()->grab().toImage();
  }

  // Codes of the notifications so far, in order.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const RecordedNotify& n : notes) codes.push_back(n.code);
    return codes;
  }

  QWidget* Window() const { return window_.get(); }

  CGridCtrl* grid;
  std::vector<RecordedNotify> notes;
  // The posted commands: notification code and control identifier.
  std::vector<std::pair<UINT, UINT>> commands;
  LRESULT reply = 0;

 private:
  std::unique_ptr<QWidget> window_;
};

inline COLORREF PixelColor(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
