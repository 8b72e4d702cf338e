#include "form/Ctest_FDSX.h"

#include "app/DialogLook.h"

Ctest_FDSX::Ctest_FDSX(QWidget* parent) : QWidget(parent) {}

Ctest_FDSX::~Ctest_FDSX() = default;

void Ctest_FDSX::OnInitialUpdate() {}

void Ctest_FDSX::paintEvent(QPaintEvent*) { PaintDialogBackground(this); }

void Ctest_FDSX::resizeEvent(QResizeEvent*) {}
