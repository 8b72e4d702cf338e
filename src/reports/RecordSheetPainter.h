#pragma once
// Draws a record sheet laid out in 1/96-inch units on a printer or an image.
#include <climits>

class QPainter;
class QPaintDevice;
struct RecordSheet;
struct SheetText;

// Device dots per 1/96 inch: the device's horizontal logical resolution
// divided by 96, in single precision.
float PageScale(const QPaintDevice& device);

// A position in 1/96 inch as a device coordinate: scaled in single precision,
// truncated towards zero.
int ScaledPosition(int position, float scale);

// The ruled cell a text stands in, in 1/96 inch: the nearest lines of the
// sheet around its top-left corner; a side without a line is open (INT_MIN
// or INT_MAX).
struct SheetCell {
  int left = INT_MIN;
  int top = INT_MIN;
  int right = INT_MAX;
  int bottom = INT_MAX;
};
SheetCell CellAround(const RecordSheet& sheet, const SheetText& text);

// Draws every line and text of `sheet` with the painter's device active. Each
// coordinate is scaled and truncated on its own; texts are placed by their
// top-left corner in "宋体" at 24, 12 and 9 points, lines with the default
// black pen. A text wider than its cell is drawn smaller, and wrapped where
// even the smallest size does not fit, so it never crosses a line.
void PaintRecordSheet(QPainter& painter, const RecordSheet& sheet, float scale);
