/*
 * Builds the About box from its dialog template, shows the program icon, and lets an OK button,
 * when the template has one, accept; the box deletes itself once closed.
 */
#include "app/AboutView.h"

#include <QPushButton>

#include "app/ProgramIcon.h"
#include "platform/qt/DialogTemplate.h"
#include "res/ToolDialogTemplates.h"

AboutView::AboutView(QWidget* parent) : CDialogEx(parent, true, true) {
  setAttribute(Qt::WA_DeleteOnClose);
  platform::BuildDialogControls(this, res::kAboutTemplate);
  ShowProgramIcon(this, res::kAboutIconId);
  if (auto* ok = platform::GetDlgItemAs<QPushButton>(this, res::kIdOk))
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
