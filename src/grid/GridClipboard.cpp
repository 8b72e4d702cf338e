// Exchanging the selected cells' texts as plain text: one line per row
// ending in a line feed (not after the last), fields separated by tabs (not
// after the last); rows and columns hidden at size 0 are left out and the
// unselected cells of the block give empty fields. Pasting accepts tabs or
// commas between fields.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cctype>

#include "grid/GridCtrl.h"
#include "grid/GridColors.h"
#include "grid/GridDC.h"

namespace {

// The cast to unsigned char keeps isspace defined for bytes above 127.
std::string Trim(const std::string& text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

void CGridCtrl::ReplaceCellText(int nRow, int nCol, const std::string& text) {
  // Editing disabled, a read-only cell or a parent refusing the begin-edit notice with a negative
  // reply leaves the cell untouched.
  if (!m_bEditEnabled || (GetItemState(nRow, nCol) & kCellReadOnly)) return;
  if (NotifyParent(nRow, nCol, GRIDN_BEGINEDIT) < 0) return;
  const std::string oldText = GetItemText(nRow, nCol);
  // An unchanged text is neither set nor marked modified.
  if (text == oldText) return;
  SetItemText(nRow, nCol, text);
  // The new text is in place during validation and the end-edit notice; if either refuses, the old
  // text comes back and nothing is repainted.
  if (ValidateEdit(nRow, nCol, text) && NotifyParent(nRow, nCol, GRIDN_ENDEDIT) >= 0) {
    SetModified(nRow, nCol);
    RepaintCell(nRow, nCol);
  } else {
    SetItemText(nRow, nCol, oldText);
  }
}

void CGridCtrl::CutSelectedText() {
  if (!m_bEditEnabled) return;
  // Changing a cell may change the selection: walk a copy.
  const auto selection = m_mapSelected;
  for (const auto& [key, cell] : selection) ReplaceCellText(cell.row, cell.col, std::string());
}

QMimeData* CGridCtrl::CopyTextFromGrid() {
  const GridCellRange range = GetSelectionBounds();
  // A selection reaching past the current rows or columns copies nothing and returns null.
  if (!range.IsValid() || range.nMaxRow >= m_nRows || range.nMaxCol >= m_nCols) return nullptr;
  // In virtual mode the grid is told the range to be read, and afterwards told that no range is
  // needed.
  if (m_bVirtualMode) NotifyVisibleRange(range);

  std::string text;
  for (int row = range.nMinRow; row <= range.nMaxRow; ++row) {
    if (GetRowHeight(row) <= 0) continue;
    for (int col = range.nMinCol; col <= range.nMaxCol; ++col) {
      if (GetColumnWidth(col) <= 0) continue;
      const CGridCellBase* cell = GetCell(row, col);
      // Unselected cells in the bounding block still give an empty field: selecting A and C in one
      // row copies "A\t\tC".
      if (cell && (cell->GetState() & kCellSelected)) text += cell->GetText();
      if (col != range.nMaxCol) text += '\t';
    }
    if (row != range.nMaxRow) text += '\n';
  }
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(-1, -1, -1, -1));

  // The Windows clipboard text ends in a NUL byte; plain text here carries
  // its length instead.
  auto* source = new QMimeData;
  // The caller owns the returned data; the clipboard and QDrag take it over.
  source->setData(QStringLiteral("text/plain"), QByteArray::fromStdString(text));
  return source;
}

bool CGridCtrl::PasteTextToGrid(CCellID cell, const QMimeData* pDataObject, bool bSelectPastedCells) {
  if (!IsValidCell(cell) || !m_bEditEnabled || (GetItemState(cell.row, cell.col) & kCellReadOnly)) return false;
  if (!pDataObject || !pDataObject->hasText()) return false;

  QByteArray bytes = pDataObject->data(QStringLiteral("text/plain"));
  // Raw text/plain bytes are preferred; without them the text is taken as UTF-8.
  if (bytes.isEmpty()) bytes = pDataObject->text().toUtf8();
  std::string text = bytes.toStdString();
  // Anything after a NUL byte is ignored.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);

  // The maximum row and column stay -1 until a cell is pasted.
  GridCellRange pasteRange(cell.row, cell.col, -1, -1);
  int iLineNo = 0;
  std::size_t lineStart = 0;
  while (true) {
    const std::size_t lineEnd = text.find('\n', lineStart);
    const std::string line = text.substr(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);

    int nRowVis = cell.row + iLineNo;
    while (nRowVis < m_nRows && GetRowHeight(nRowVis) == 0) {
      ++nRowVis;
      ++iLineNo;
    }

    std::string rest = line;
    // Each tab or comma ends a field, so "a,b\tc" fills three cells. An empty line fills none, and
    // a separator at the end of a line adds no empty field.
    std::size_t separator = rest.find_first_of("\t,");
    std::string field = rest.substr(0, separator);
    int iColNo = 0;
    while (!rest.empty()) {
      int nColVis = cell.col + iColNo;
      while (nColVis < m_nCols && GetColumnWidth(nColVis) == 0) {
        ++nColVis;
        ++iColNo;
      }
      // Fields beyond the last row or column are dropped, and only pasted cells widen the range.
      if (IsValidCell(nRowVis, nColVis)) {
        ReplaceCellText(nRowVis, nColVis, Trim(field));
        // A pasted cell must not be lost to a cut that follows.
        SetItemState(nRowVis, nColVis, GetItemState(nRowVis, nColVis) & ~UINT(kCellSelected));
        pasteRange.nMaxRow = std::max(pasteRange.nMaxRow, nRowVis);
        pasteRange.nMaxCol = std::max(pasteRange.nMaxCol, nColVis);
      }
      rest = (separator == std::string::npos) ? std::string() : rest.substr(separator + 1);
      separator = rest.find_first_of("\t,");
      field = rest.substr(0, separator);
      ++iColNo;
    }
    ++iLineNo;
    if (lineEnd == std::string::npos) break;
    lineStart = lineEnd + 1;
  }

  if (bSelectPastedCells) {
    // The pasted block becomes the selection; otherwise the selection is cleared and the grid
    // repainted.
    SetSelectedRange(pasteRange, true, true);
  } else {
    ResetSelectedRange();
    Refresh();
  }
  return true;
}

Qt::DropAction CGridCtrl::RunDragDrop(QMimeData* pSource) {
  auto* drag = new QDrag(m_pClientArea);
  drag->setMimeData(pSource);
  // Offers copy or move with move as the default; exec returns only when the drag ends.
  return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void CGridCtrl::OnBeginDrag() {
  if (!m_bDragDropEnabled) return;
  QMimeData* source = CopyTextFromGrid();
  if (!source) return;
  const GridCellRange bounds = GetSelectionBounds();
  NotifyParent(bounds.nMinRow, bounds.nMinCol, GRIDN_BEGINDRAG);
  // Mouse mode and button state are set before the drag begins.
  m_nMouseMode = MOUSE_DRAGGING;
  m_bLeftButtonDown = false;
  // A drag that ends as a move clears the source cells' texts afterwards, as a cut does.
  if (RunDragDrop(source) == Qt::MoveAction) CutSelectedText();
}

QPixmap CGridCtrl::CreateDragImage(QPoint* pHotSpot) {
  CRect rect;
  if (!GetCellRect(m_cellFocus.row, m_cellFocus.col, rect)) return QPixmap();
  // The hot spot is the bottom right corner of the image.
  if (pHotSpot) *pHotSpot = QPoint(rect.Width(), rect.Height());
  CGridCellBase* cell = GetCell(m_cellFocus.row, m_cellFocus.col);
  if (!cell || rect.IsRectEmpty()) return QPixmap();
  QPixmap image(rect.Width(), rect.Height());
  image.fill(GridColorToQColor(m_cellDefault.GetBackClr()));
  QPainter painter(&image);
  GridDC dc(&painter);
  // The cell draws with bEraseBkgnd false over the default cell's background.
  cell->Draw(&dc, m_cellFocus.row, m_cellFocus.col, CRect(0, 0, rect.Width(), rect.Height()), false);
  return image;
}

void CGridCtrl::ClearDropHighlight() {
  if (!IsValidCell(m_cellDragOver)) return;
  SetItemState(m_cellDragOver.row, m_cellDragOver.col,
               GetItemState(m_cellDragOver.row, m_cellDragOver.col) & ~UINT(kCellDropHighlighted));
  RepaintCell(m_cellDragOver.row, m_cellDragOver.col);
}

// ---- Edit commands ----

void CGridCtrl::OnEditCopy() {
  // Nothing is put on the clipboard when there is nothing to copy.
  if (QMimeData* source = CopyTextFromGrid()) QGuiApplication::clipboard()->setMimeData(source);
}

void CGridCtrl::OnEditCut() {
  if (!m_bEditEnabled) return;
  QMimeData* source = CopyTextFromGrid();
  if (!source) return;
  QGuiApplication::clipboard()->setMimeData(source);
  // The texts are cleared only after they are on the clipboard.
  CutSelectedText();
}

void CGridCtrl::OnEditPaste() {
  if (!m_bEditEnabled) return;
  const GridCellRange bounds = GetSelectionBounds();
  CCellID target;
  // The target is the selection's top left, else the focus cell, else the top left cell scrolled
  // into view.
  if (bounds.IsValid() && bounds.nMaxRow < m_nRows && bounds.nMaxCol < m_nCols) target = CCellID(bounds.nMinRow, bounds.nMinCol);
  else if (IsValidCell(m_cellFocus)) target = m_cellFocus;
  else target = GetTopLeftScrollCell();
  if (!IsValidCell(target)) return;

  CGridCellBase* cell = GetCell(target.row, target.col);
  // A cell being edited gets the clipboard in its editor instead of the grid.
  if (cell && cell->IsEditing() && cell->GetEditWnd()) {
    cell->GetEditWnd()->paste();
    return;
  }
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) PasteTextToGrid(target, data, true);
}

void CGridCtrl::OnEditSelectAll() {
  NotifyParent(m_cellLeftDown.row, m_cellLeftDown.col, GRIDN_SELECTING);
  if (m_bSelectionEnabled) SelectAll();
  NotifyParent(m_cellFocus.row, m_cellFocus.col, GRIDN_SELECTED);
}

void CGridCtrl::OnUpdateEditCopy(QAction* action) const {
  if (action) action->setEnabled(GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditCut(QAction* action) const {
  if (action) action->setEnabled(m_bEditEnabled && GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditPaste(QAction* action) const {
  if (!action) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Enabled only for a writable focus cell and a clipboard holding text, even though pasting may
  // target the selection's top left cell.
  action->setEnabled(IsValidCell(m_cellFocus) && m_bEditEnabled &&
                     !(GetItemState(m_cellFocus.row, m_cellFocus.col) & kCellReadOnly) && data && data->hasText());
}

void CGridCtrl::OnUpdateEditSelectAll(QAction* action) const {
  if (action) action->setEnabled(m_bSelectionEnabled);
}
