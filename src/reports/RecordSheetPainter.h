#pragma once
// Draws a record sheet laid out in 1/96-inch units on a printer or an image.
class QPainter;
class QPaintDevice;
struct RecordSheet;

// Device dots per 1/96 inch: the device's horizontal logical resolution
// divided by 96, in single precision.
float PageScale(const QPaintDevice& device);

// A position in 1/96 inch as a device coordinate: scaled in single precision,
// truncated towards zero.
int ScaledPosition(int position, float scale);

// Draws every line and text of `sheet` with the painter's device active. Each
// coordinate is scaled and truncated on its own; texts are placed by their
// top-left corner in "宋体" at 24, 12 and 9 points, lines with the default
// black pen.
void PaintRecordSheet(QPainter& painter, const RecordSheet& sheet, float scale);
