#pragma once
// Colours: the grid keeps 0x00BBGGRR values and turns them into Qt colours
// only when it paints. The system colours come from the application palette.
#include <QColor>

#include "grid/GridTypes.h"

// The system colours the grid and its cells use.
enum : int {
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_WINDOW = 5,
  COLOR_WINDOWTEXT = 8,
  COLOR_BTNFACE = 15,
  COLOR_3DFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
};

// The current value of a system colour; black for an unknown index.
COLORREF GetSysColor(int index);

QColor GridColorToQColor(COLORREF color);
COLORREF GridColorFromQColor(const QColor& color);
