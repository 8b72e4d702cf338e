#pragma once
// The program's icon: the main window's, and the one the About box and the
// settings dialog show beside the program's name.
#include <QPixmap>

class QWidget;

// The icon drawn at `size` × `size` pixels.
QPixmap ProgramIcon(int size = 32);

// Puts the icon into the control of `dialog` with this id, sized to it as a
// static icon is.
void ShowProgramIcon(QWidget* dialog, int id);
