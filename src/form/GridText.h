#pragma once
// The form sets a cell's text and format together, as one item.
#include <string>

#include "grid/GridCtrl.h"

inline void SetGridItem(CGridCtrl& grid, int row, int col, const std::string& text, UINT format) {
  GridItem item;
  item.row = row;
  item.col = col;
  item.mask = kItemText | kItemFormat;
  item.nFormat = format;
  item.strText = text;
  grid.SetItem(&item);
}
