/*
 * Translates Qt key codes into the Windows virtual-key numbers the grid's key handling compares
 * against, by a linear search of a fixed pair table with letters and digits passed straight
 * through, and builds MK_ flags from Qt modifiers and buttons.
 */
#include "grid/GridKeys.h"

namespace {

struct KeyPair {
  int qtKey;
  UINT vk;
};

// Tab and Backtab both give VK_TAB, and Return and Enter both give VK_RETURN; Shift for Backtab is
// added by the key handler.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_F2, VK_F2},
};

}  // namespace

UINT VirtualKeyFromQtKey(int qtKey) {
  for (const KeyPair& pair : kKeys)
    if (pair.qtKey == qtKey) return pair.vk;
  // Letters and digits keep their upper-case character codes.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<UINT>(qtKey);
  return 0;
}

// Only Shift, Ctrl, left and right are mapped; Alt and the other buttons are dropped.
UINT MouseFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  UINT flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  return flags;
}
