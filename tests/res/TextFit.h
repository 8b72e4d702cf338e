#pragma once
// Whether every text a window shows fits the control that shows it, measured
// in the font the control draws with.
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class CGridCtrl;

// One text that does not fit, named by the control that shows it.
struct TextOverflow {
  std::string control;
  std::string text;
  int needed = 0;
  int available = 0;
};

// Labels, buttons, check boxes, group captions, combo-box items, list
// headings and cells, and grid cells among the visible children of `root`.
// A label may take more lines where its height holds them.
std::vector<TextOverflow> TextOverflows(const QWidget* root);

// `values` shown in column `column` of `grid`, in the grid's font for its
// ordinary cells.
std::vector<TextOverflow> GridColumnOverflows(const CGridCtrl& grid, int column, const std::vector<std::string>& values);

// One line per overflow, for a test's failure message.
std::string Describe(const std::vector<TextOverflow>& overflows);
