#pragma once
// Qt key events in the Windows terms the grid works in: the key that went
// down, the characters it typed, and the mouse flags of the modifiers.
#include <Qt>

#include "grid/GridTypes.h"

class QKeyEvent;

// The Windows key number of a Qt key; 0 for keys the grid does not know.
UINT VirtualKeyFromQtKey(int qtKey);

// MK_SHIFT and MK_CONTROL of the modifiers, plus MK_LBUTTON/MK_RBUTTON.
UINT MouseFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
