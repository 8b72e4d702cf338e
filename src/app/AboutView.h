#pragma once
#include "app/DialogLook.h"

// The About box; each request opens a new one.
class AboutView : public CDialogEx {
 public:
  explicit AboutView(QWidget* parent = nullptr);
};
