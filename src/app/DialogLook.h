#pragma once
// The look the tool dialogs share: a flat blue-green background with the
// static texts drawn straight onto it.
#include <QColor>
#include <QDialog>

#include <span>

// RGB(198,223,223); 0x00DFDFC6 in the Windows blue-green-red order.
constexpr unsigned kDialogBackgroundColor = 0x00DFDFC6;

// 0x00BBGGRR → QColor.
QColor ColorFromColorRef(unsigned colorRef);

// Fills the widget's client area with the dialog colour (call from paintEvent).
void PaintDialogBackground(QWidget* widget);

// Static texts, group captions and check-box texts of `dialog` draw black on a
// transparent background; edits keep their own white.
void OnCtlColorTransparent(QWidget* dialog);

// RGB(204,204,204): the grey under the "Mpa" unit boxes.
constexpr unsigned kUnitBoxColor = 0x00CCCCCC;

struct BoxColour {
  int id;
  unsigned colour;
};

// Gives each listed box of `dialog` its background colour and black text, then
// lets the static texts draw transparently. Set once: palettes outlast every
// text written into the boxes.
void ColourBoxes(QWidget* dialog, std::span<const BoxColour> boxes);

// A tool dialog with either or both of the two handlers bound.
class CDialogEx : public QDialog {
 public:
  CDialogEx(QWidget* parent, bool paintBackground, bool transparentStatics);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool paintBackground_;
  bool transparentStatics_;
};
