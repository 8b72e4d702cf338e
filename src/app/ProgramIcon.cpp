/*
 * Draws the program's icon onto a transparent square pixmap, then can place it in a label of a
 * dialog. The shapes are laid out on a fixed 32-unit grid that is scaled to the requested size.
 */
#include "app/ProgramIcon.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "app/DialogLook.h"
#include "platform/qt/DialogTemplate.h"

QPixmap ProgramIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // All coordinates below are on a 32 × 32 grid. For size 64, each unit becomes 2 pixels.
  painter.scale(size / 32.0, size / 32.0);

  // A concrete block in the dialogs' blue-green, struck by the hammer's
  // plunger, with the rings of the rebound.
  painter.setPen(QPen(QColor(43, 145, 144), 1.5));
  painter.setBrush(ColorFromColorRef(kDialogBackgroundColor));
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(150, 150, 150));
  painter.drawRect(QRectF(5, 20, 22, 8));

  painter.setBrush(QColor(20, 60, 120));
  painter.drawRoundedRect(QRectF(13, 4, 6, 12), 2, 2);
  painter.setBrush(QColor(200, 40, 40));
  painter.drawRect(QRectF(15, 16, 2, 4));

  painter.setPen(QPen(QColor(200, 40, 40), 1.2));
  painter.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree. This arc starts at 20° and sweeps 140°
  // counter-clockwise.
  painter.drawArc(QRectF(8, 13, 16, 10), 20 * 16, 140 * 16);
  painter.drawArc(QRectF(4, 10, 24, 14), 25 * 16, 130 * 16);
  // Painting has to end before the pixmap is returned while the painter still targets it.
  painter.end();
  return pixmap;
}

void ShowProgramIcon(QWidget* dialog, int id) {
  auto* icon = platform::GetDlgItemAs<QLabel>(dialog, id);
  // A dialog with no label under this id is left unchanged.
  if (!icon) return;
  const QPixmap pixmap = ProgramIcon();
  icon->setPixmap(pixmap);
  icon->resize(pixmap.size());
}
