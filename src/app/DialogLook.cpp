/*
 * Gives the tool dialogs their shared look. ColorRef values are unpacked into QColors, the whole
 * client area is filled with one colour, labels and group boxes draw black without their own fill,
 * and listed boxes get coloured palettes. CDialogEx ties the background fill to paintEvent and the
 * label styling to showEvent, so the styling runs again on every show.
 */
#include "app/DialogLook.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>

#include "platform/qt/DialogTemplate.h"

// The low byte is red, the next green and the third blue; 0x00DFDFC6 gives red 0xC6, green 0xDF
// and blue 0xDF.
QColor ColorFromColorRef(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void PaintDialogBackground(QWidget* widget) {
  QPainter painter(widget);
  painter.fillRect(widget->rect(), ColorFromColorRef(kDialogBackgroundColor));
}

void OnCtlColorTransparent(QWidget* dialog) {
  const auto children = dialog->findChildren<QWidget*>();
  for (QWidget* w : children) {
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w)) continue;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(false);
    w->setAttribute(Qt::WA_TranslucentBackground, false);
  }
}

void ColourBoxes(QWidget* dialog, std::span<const BoxColour> boxes) {
  for (const BoxColour& box : boxes) {
    QWidget* control = platform::GetDlgItem(dialog, box.id);
    if (!control) continue;
    QPalette colours = control->palette();
    colours.setColor(QPalette::Base, ColorFromColorRef(box.colour));
    colours.setColor(QPalette::Text, Qt::black);
    control->setPalette(colours);
  }
  OnCtlColorTransparent(dialog);
}

CDialogEx::CDialogEx(QWidget* parent, bool paintBackground, bool transparentStatics)
    : QDialog(parent), paintBackground_(paintBackground), transparentStatics_(transparentStatics) {}

void CDialogEx::paintEvent(QPaintEvent* event) {
  if (paintBackground_)
    PaintDialogBackground(this);
  else
    QDialog::paintEvent(event);
}

void CDialogEx::showEvent(QShowEvent* event) {
  if (transparentStatics_) OnCtlColorTransparent(this);
  QDialog::showEvent(event);
}
