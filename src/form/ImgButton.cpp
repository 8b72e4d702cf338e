/*
 * Draws the form's owner-drawn buttons. Each ButtonFace kind gets one rounded-rectangle pixmap,
 * drawn on first use and shared. Each button paints that pixmap at its top-left corner and centres
 * its caption over its whole rectangle. A pressed caption moves one pixel right and down, and a
 * disabled one is drawn embossed in palette colours instead of m_crText.
 */
#include "form/ImgButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/DialogLook.h"

namespace {

struct FaceLook {
  ButtonFace face;
  int width, height;
  QColor fill;
  QColor border;
  qreal cornerRadius;
};

constexpr int kFaceCount = 2;
const FaceLook kFaces[kFaceCount] = {
    {ButtonFace::Small, 80, 26, QColor(244, 247, 247), QColor(160, 164, 164), 7.0},
    {ButtonFace::Large, 146, 50, QColor(255, 255, 255), QColor(160, 164, 164), 11.0},
};

// A face missing from kFaces falls back to the first entry, the small face.
const FaceLook& LookOf(ButtonFace face) {
  for (const FaceLook& look : kFaces)
    if (look.face == face) return look;
  return kFaces[0];
}

QPixmap DrawFace(const FaceLook& look) {
  QPixmap pixmap(look.width, look.height);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  // The half-pixel inset keeps the one-pixel border inside the pixmap instead of split across its
  // edge.
  outline.addRoundedRect(QRectF(0.5, 0.5, look.width - 1.0, look.height - 1.0), look.cornerRadius,
                         look.cornerRadius);
  painter.fillPath(outline, look.fill);
  painter.setPen(QPen(look.border, 1.0));
  painter.drawPath(outline);
  return pixmap;
}

}  // namespace

const QPixmap& ButtonFacePixmap(ButtonFace face) {
  // Each face is drawn once, on the first call. Any value other than Large gets the small pixmap.
  static const QPixmap small = DrawFace(LookOf(ButtonFace::Small));
  static const QPixmap large = DrawFace(LookOf(ButtonFace::Large));
  return face == ButtonFace::Large ? large : small;
}

CImgButton::CImgButton(const QString& caption, ButtonFace face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {
  setFocusPolicy(Qt::StrongFocus);
}

void CImgButton::SizeToContent() { resize(ButtonFacePixmap(face_).size()); }

void CImgButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The face keeps its own size, as a bitmap would; a larger button shows the
  // form beside it.
  painter.drawPixmap(0, 0, ButtonFacePixmap(face_));

  const QString caption = text();
  const QFontMetrics metrics(font());
  const int cx = metrics.horizontalAdvance(caption);
  const int cy = metrics.height();
  const QRect item = rect();
  // For example, a rect from left 0 to right 145 and a caption 40 wide give x = 73 − 20 = 53.
  int x = (item.left() + item.right() + 1) / 2 - cx / 2;
  int y = (item.top() + item.bottom() + 1) / 2 - cy / 2;
  if (isDown()) {
    ++x;
    ++y;
  }
  const QRect textRect(x, y, cx, cy);
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
  painter.setFont(font());
  painter.setClipRect(item);
  if (!isEnabled()) {
    // Embossed, as the system draws disabled text.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect.translated(1, 1), flags, caption);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect, flags, caption);
    return;
  }
  painter.setPen(ColorFromColorRef(m_crText));
  painter.drawText(textRect, flags, caption);
}
