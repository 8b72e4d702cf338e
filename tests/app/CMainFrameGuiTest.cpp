/*
 * Drives the main window in two ways. Started through the application, it must come up maximised
 * with its caption, a central widget and a program directory ending in a slash. Built alone with a
 * saver that reports failure, its close must be refused while the requested save does not
 * complete.
 */
#include "app/CMainFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>

#include "app/AppState.h"
#include "app/CVelmoraApp.h"
#include "app/Records.h"
#include "platform/Host.h"

TEST(CMainFrameGuiTest, StartsMaximisedWithItsCaption) {
  ResetAppState();
  CVelmoraApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tarnwick-V1.1"));
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  EXPECT_NE(frame->centralWidget(), nullptr);
  EXPECT_FALSE(State().m_strAppDir.empty());
  EXPECT_EQ(State().m_strAppDir.back(), '/');
  app.ExitInstance(0);
}

TEST(CMainFrameGuiTest, CloseStaysOpenWhenTheSaveDoesNotComplete) {
  ResetAppState();
  ResetAllRecords();
  CMainFrame frame;
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  State().m_bModified = true;
  MemberCount() = 1;
  frame.SetProjectSaver([] { return false; });
  frame.show();
  // Yes calls the saver, which returns false, so the first close is refused. No on the second
  // close lets the window go, and each close showed exactly one prompt.
  host.pushAnswer(platform::IDYES);
  EXPECT_FALSE(frame.close());
  host.pushAnswer(platform::IDNO);
  EXPECT_TRUE(frame.close());
  EXPECT_EQ(host.messages().size(), 2u);
  ResetAllRecords();
  ResetAppState();
}
