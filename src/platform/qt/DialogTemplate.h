#pragma once
// Dialog templates as data: controls with ids, texts and rectangles in dialog
// units, turned into Qt widgets by one builder; code finds a control by its id.
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <string>

namespace platform {

enum class ControlKind {
  Static,         // label
  Edit,           // single-line edit
  MultiLineEdit,  // multi-line edit
  Button,
  DefPushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  DropDownList,   // combo box without typing
  DropDown,       // editable combo box
  ListBox,
  DateTime,       // date picker
  Picture,        // static picture frame
  Icon,           // static icon; the owner gives it its picture
  Custom,         // placeholder the owner replaces (grids, list views)
};

struct ControlTemplate {
  int id;  // -1 for controls the code never addresses
  ControlKind kind;
  const char* text;  // caption; for combo boxes the items separated by '\n'
  int x, y, width, height;  // dialog units
};

struct DialogTemplate {
  int id;
  const char* caption;
  int width, height;  // dialog units
  const ControlTemplate* controls;
  std::size_t controlCount;
};

// Fixed base units of the 8-point dialog font at 96 dpi (6 × 13 pixels per
// 4 × 8 dialog units), so a layout is the same on every machine.
constexpr int kDialogBaseX = 6;
constexpr int kDialogBaseY = 13;

int DialogUnitsToPixelsX(int du);
int DialogUnitsToPixelsY(int du);
QRect DialogUnitsToPixels(int x, int y, int width, int height);

// Creates the template's controls as children of `dialog`, sizes it to the
// template and, when the dialog is a top-level window, sets its caption.
void BuildDialogControls(QWidget* dialog, const DialogTemplate& dialogTemplate);

// The control with this id among the children of `dialog`, or nullptr.
QWidget* GetDlgItem(const QWidget* dialog, int id);

template <class T>
T* GetDlgItemAs(const QWidget* dialog, int id) {
  return qobject_cast<T*>(GetDlgItem(dialog, id));
}

// The id a control was built with, or -1.
int ControlId(const QWidget* control);

// Gives a control made in code an id, so GetDlgItem finds it like a built one.
void SetControlId(QWidget* control, int id);

// The text an edit or a combo box shows; empty for other controls.
std::string ControlText(const QWidget* control);

// Sets that text. A combo box selects the item equal to it; a text that is
// none of the items still shows in an editable box.
void SetControlText(QWidget* control, const std::string& text);

}  // namespace platform
