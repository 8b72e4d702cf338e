/*
 * Maps the grid's system colour indices to roles of the application's Qt palette and converts
 * packed 0x00BBGGRR values to and from QColor. GetSysColor reads the palette's Active group on
 * every call, so it follows palette changes.
 */
#include "grid/GridColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColorRole {
  int index;
  QPalette::ColorRole role;
};

constexpr SystemColorRole kSystemColorRoles[] = {
    {COLOR_HIGHLIGHT, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText},
    {COLOR_WINDOW, QPalette::Base},
    {COLOR_WINDOWTEXT, QPalette::Text},
    {COLOR_BTNFACE, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Dark},
    {COLOR_3DHIGHLIGHT, QPalette::Light},
    {COLOR_3DDKSHADOW, QPalette::Shadow},
    {COLOR_3DLIGHT, QPalette::Midlight},
    {COLOR_INFOTEXT, QPalette::ToolTipText},
    {COLOR_INFOBK, QPalette::ToolTipBase},
};

}  // namespace

COLORREF GetSysColor(int index) {
  const QPalette palette = QGuiApplication::palette();
  for (const SystemColorRole& entry : kSystemColorRoles) {
    if (entry.index == index) return GridColorFromQColor(palette.color(QPalette::Active, entry.role));
  }
  return 0;
}

// Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor GridColorToQColor(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

COLORREF GridColorFromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }
