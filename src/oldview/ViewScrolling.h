#pragma once
// How the earlier view answers its scroll bars: one table of notification
// codes, for both directions.

// The notification codes are the grid's SB_LINEUP … SB_ENDSCROLL (0 … 8).
#include "grid/GridTypes.h"

struct ScrollBarState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
};

// What one notification does: the new position and the pixels the client
// area moves by (0 when nothing is applied).
struct ScrollMove {
  int position;
  int pixels;
};

ScrollMove ScrollFor(bool vertical, int code, const ScrollBarState& bar, int thumb);
