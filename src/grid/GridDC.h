#pragma once
// A device context over a QPainter that keeps the Windows drawing rules the
// grid's geometry is built on: rectangles are filled up to, not including,
// their right and bottom edges; a line is drawn from its start up to, not
// including, its end point; text is drawn with the Windows text-drawing flags
// (converted to Qt here and nowhere else), on a transparent background.
#include <QFont>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

#include "grid/GridTypes.h"

class QFontMetrics;
class QPainter;
class QPaintDevice;
class QWidget;

class GridDC {
 public:
  // Draws through `painter` onto its device. A printer context says so, with
  // the number of colours the printer reports (2 for black and white, -1 for
  // more than a palette holds).
  explicit GridDC(QPainter* painter, bool printing = false, int numColors = -1);
  // Measures text as `device` would show it, and draws nothing.
  explicit GridDC(QPaintDevice* device);

  QPainter* Painter() const { return m_pPainter; }
  bool IsPrinting() const { return m_bPrinting; }
  int NumColors() const { return m_nNumColors; }

  // Text colour, font and pen, saved and restored together.
  void SaveDC();
  void RestoreDC();
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_state.textColor; }
  QFont SelectFont(const QFont& font);
  const QFont& GetFont() const { return m_state.font; }
  struct Pen {
    bool isNull = false;
    COLORREF color = 0;
  };
  Pen SelectPen(Pen pen);
  static Pen SolidPen(COLORREF color) { return Pen{false, color}; }
  static Pen NullPen() { return Pen{true, 0}; }

  // The part of the device being painted; an empty box when not known.
  void SetClipBox(const CRect& rect) { m_clipBox = rect; m_bHasClipBox = true; }
  bool GetClipBox(CRect& rect) const;

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void FillSolidRect(const CRect& rect, COLORREF color);
  void FrameRect(const CRect& rect, COLORREF color);
  // Outline in the current pen around a white interior.
  void Rectangle(const CRect& rect);
  // The one-pixel sunken inner edge of a pressed heading.
  void DrawSunkenInnerEdge(const CRect& rect);
  // The system's check-box look in `box`, ticked or not.
  void DrawCheckBox(const CRect& box, bool checked, const QWidget* widget);
  void DrawPixmap(QPoint topLeft, const class QPixmap& pixmap);

  // Draws `text` into `rect` by the flags; with DT_CALCRECT only measures and
  // moves rect's right and bottom edges to fit the text. Returns the height.
  int DrawText(const std::string& text, CRect& rect, UINT format);
  // Whether every line of `text`, laid out by the flags, fits the width of
  // `rect`; one that does not is cut where it is drawn.
  bool TextFits(const std::string& text, const CRect& rect, UINT format) const;
  // `line` as it shows in `width`: whole when it fits, else its first
  // characters followed by an ellipsis.
  static QString ElideAtEnd(const QString& line, const QFontMetrics& metrics, int width);
  QSize GetTextExtent(const std::string& text) const;
  int GetTextHeight() const;
  // Extra width of synthesised italic or bold glyphs; Qt's metrics include it.
  int GetOverhang() const { return 0; }

 private:
  // A new context draws black text and black lines, as a Windows one does.
  struct State {
    COLORREF textColor = 0;
    QFont font;
    Pen pen;
  };
  std::vector<QString> LayoutLines(const QString& text, int width, UINT format) const;
  void PlotSpan(int x, int y, int width, int height, COLORREF color);

  QPainter* m_pPainter = nullptr;
  QPaintDevice* m_pDevice = nullptr;
  bool m_bPrinting = false;
  int m_nNumColors = -1;
  State m_state;
  std::vector<State> m_savedStates;
  QPoint m_currentPosition;
  CRect m_clipBox;
  bool m_bHasClipBox = false;
};
