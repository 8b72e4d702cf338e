#include "app/CVelmoraApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppState.h"
#include "app/CMainFrame.h"
#include "app/Records.h"
#include "form/Ctest_FDSX.h"
#include "platform/Host.h"

TEST(CVelmoraAppGuiTest, FileNamedAtStartIsOpenedOnceTheWindowIsShown) {
  ResetAppState();
  ResetAllRecords();
  platform::RecordingHost host;
  QTemporaryDir dir;
  const std::string file = dir.path().toStdString() + "/site/demo.REC";
  {
    CVelmoraApp app;
    ASSERT_TRUE(app.InitInstance(file));
    platform::ScopedHost scoped(host);
    ASSERT_NE(app.Form(), nullptr);
    // Not before the event loop runs.
    EXPECT_EQ(State().m_strFileDir, "");
    QApplication::processEvents();
    // The member pictures are looked for beside the file.
    EXPECT_EQ(State().m_strFileDir, dir.path().toStdString() + "/site");
    app.ExitInstance(0);
  }
  ResetAllRecords();
  ResetAppState();
}

TEST(CVelmoraAppGuiTest, ClosePromptSavesThroughTheForm) {
  ResetAppState();
  ResetAllRecords();
  {
    CVelmoraApp app;
    ASSERT_TRUE(app.InitInstance());
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    State().m_bModified = true;
    MemberCount() = 1;
    // Yes asks the form to save; no project file is chosen, so nothing is
    // saved and the window stays.
    host.pushAnswer(platform::IDYES);
    host.pushFile(std::nullopt);
    EXPECT_FALSE(app.Frame()->close());
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.messages()[0].text, "是否保存(save)？");
    MemberCount() = 0;
    app.ExitInstance(0);
  }
  ResetAllRecords();
  ResetAppState();
}

// Also run under a bare X server, where no window manager maximises anything.
TEST(CVelmoraAppGuiTest, TheMainWindowCoversTheScreensAvailableArea) {
  ResetAppState();
  ResetAllRecords();
  {
    CVelmoraApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
    QApplication::processEvents();
    const QRect available = app.Frame()->screen()->availableGeometry();
    EXPECT_EQ(app.Frame()->frameGeometry().size(), available.size())
        << app.Frame()->width() << " x " << app.Frame()->height() << " on "
        << QApplication::platformName().toStdString();
    app.ExitInstance(0);
  }
  ResetAllRecords();
  ResetAppState();
}
