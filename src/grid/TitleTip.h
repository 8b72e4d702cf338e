#pragma once
// The small borderline popup that shows the whole text of a cell whose text
// does not fit, laid exactly over the cell's text. It never takes the focus,
// and the mouse passes through it to the grid below, which hides it when the
// pointer leaves the cell, at any click or key, and before scrolling or
// editing.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <string>

#include "grid/GridTypes.h"

class CTitleTip : public QWidget {
 public:
  CTitleTip();

  // Remembers the window the tip belongs to; true at once when created.
  bool Create(QWidget* pParentWnd);
  bool IsCreated() const { return m_bCreated; }

  // Shows `text` over `rectTitle` (the parent's client coordinates) when it
  // does not fit there. Colours of kColorNotSet take the tip's own.
  void ShowTip(const std::string& text, const CRect* pHoverRect, const QFont* pFont, COLORREF crTextClr,
               COLORREF crBackClr, const CRect& rectTitle);
  void HideTip();
  bool IsTipShown() const { return isVisible(); }
  // Where the pointer may rest while the tip stays, in the parent's client
  // coordinates.
  const CRect& GetHoverRect() const { return m_rectHover; }
  const QString& GetShownText() const { return m_strShown; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> m_pParentWnd;
  CRect m_rectHover;
  bool m_bCreated = false;
  QString m_strShown;
  QFont m_font;
  QColor m_textColor;
  QColor m_backColor;
};
