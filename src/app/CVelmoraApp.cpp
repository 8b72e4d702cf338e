#include "app/CVelmoraApp.h"

#include <QIcon>
#include <QTimer>

#include <clocale>
#include <filesystem>

#include "app/AppState.h"
#include "app/CMainFrame.h"
#include "app/ProgramIcon.h"
#include "app/QtTranslations.h"
#include "form/Ctest_FDSX.h"

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

CVelmoraApp::CVelmoraApp() = default;

CVelmoraApp::~CVelmoraApp() {
  platform::SetHost(nullptr);
  // The run's translations go with it.
  UseQtTranslations(1);
}

bool CVelmoraApp::InitInstance(const std::string& fileToOpen) {
  UseCNumericLocale();
  platform::SetHost(&host_);
  UseQtTranslations(State().m_nLanguage);
  document_ = std::make_unique<CVelmoraDoc>();
  if (!document_->OnNewDocument()) return false;
  frame_ = std::make_unique<CMainFrame>();
  frame_->setWindowIcon(QIcon(ProgramIcon()));
  host_.setOwner(frame_.get());
  if (frame_->OnCreate() == -1) return false;
  auto* form = new Ctest_FDSX(frame_.get());
  form_ = form;
  frame_->setCentralWidget(form);
  form->OnInitialUpdate();
  frame_->SetProjectSaver([form] { return form->SaveProjectFile(); });
  frame_->setWindowTitle(QStringLiteral("Tarnwick-V1.1"));
  frame_->ActivateFrame();
  if (!fileToOpen.empty()) {
    // Loaded from the event loop, so its messages and the member it shows
    // appear over the window already on screen.
    QTimer::singleShot(0, form, [form, fileToOpen] {
      // The member pictures lie beside the file, as after choosing it.
      State().m_strFileDir = std::filesystem::absolute(fileToOpen).parent_path().string();
      State().m_bDataChanged = true;
      form->LoadDataFile(fileToOpen);
    });
  }
  return true;
}

int CVelmoraApp::ExitInstance(int exitCode) {
  platform::SetHost(nullptr);
  return exitCode;
}
