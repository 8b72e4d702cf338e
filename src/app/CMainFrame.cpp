#include "app/CMainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/AppState.h"
#include "app/ClosePrompt.h"
#include "platform/ProgramDirectory.h"
#include "tables/TableLoaders.h"

namespace {
CMainFrame* theFrame = nullptr;
}

CMainFrame* MainFrame() { return theFrame; }

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  theFrame = this;
  setWindowTitle(QStringLiteral("VelmoraV1.0-210326"));
  // A window of at least 1280 × 720 can always be dragged out, even on smaller screens.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

int CMainFrame::OnCreate() {
  State().m_strAppDir = platform::ProgramDirectory();
  LoadAllStandardTables();
  return 0;
}

void CMainFrame::ActivateFrame() {
  // Without a window manager nothing maximises the window: it covers the
  // screen's available area by its own geometry.
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  showMaximized();
  activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (ConfirmClose(saveProject_))
    event->accept();
  else
    event->ignore();
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Restored from the system menu and activated again: back to maximised.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    QTimer::singleShot(0, this, [this] { showMaximized(); });
  }
}
