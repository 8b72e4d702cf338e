#include "app/CVelmoraApp.h"

#include <clocale>

#include "app/CMainFrame.h"
#include "form/Ctest_FDSX.h"

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

CVelmoraApp::CVelmoraApp() = default;

CVelmoraApp::~CVelmoraApp() { platform::SetHost(nullptr); }

bool CVelmoraApp::InitInstance() {
  UseCNumericLocale();
  platform::SetHost(&host_);
  document_ = std::make_unique<CVelmoraDoc>();
  if (!document_->OnNewDocument()) return false;
  frame_ = std::make_unique<CMainFrame>();
  host_.setOwner(frame_.get());
  if (frame_->OnCreate() == -1) return false;
  auto* form = new Ctest_FDSX(frame_.get());
  frame_->setCentralWidget(form);
  form->OnInitialUpdate();
  frame_->setWindowTitle(QStringLiteral("Tarnwick-V1.1"));
  frame_->ActivateFrame();
  return true;
}

int CVelmoraApp::ExitInstance(int exitCode) {
  platform::SetHost(nullptr);
  return exitCode;
}
