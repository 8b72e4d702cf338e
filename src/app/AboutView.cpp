#include "app/AboutView.h"

#include <QPushButton>

#include "platform/qt/DialogTemplate.h"

namespace {

using platform::ControlKind;
const platform::ControlTemplate kAboutControls[] = {
    {-1, ControlKind::Picture, "", 14, 14, 20, 20},
    {-1, ControlKind::Static, "Velmora V1.1", 42, 14, 128, 8},
    {1, ControlKind::DefPushButton, "确定", 134, 89, 50, 14},
};
const platform::DialogTemplate kAboutTemplate{100, "关于", 208, 131, kAboutControls,
                                              std::size(kAboutControls)};

}  // namespace

AboutView::AboutView(QWidget* parent) : CDialogEx(parent, true, true) {
  setAttribute(Qt::WA_DeleteOnClose);
  platform::BuildDialogControls(this, kAboutTemplate);
  if (auto* ok = platform::GetDlgItemAs<QPushButton>(this, 1))
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
