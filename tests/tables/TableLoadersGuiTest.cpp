// The frame's creation loads the table files copied beside the executable.
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/CMainFrame.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "tables/StandardTables.h"

TEST(TableLoadersGuiTest, CreatingTheFrameLoadsTheShippedTablesWithoutAMessage) {
  ResetAppState();
  ResetStandardTables();
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  {
    // The frame lives in its own scope so it is destroyed before the checks; OnCreate must return
    // 0.
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
  }
  EXPECT_EQ(host.texts(), std::vector<std::string>{});
  // Creating the frame points the app directory at the program's own, loads every shipped table
  // from there and sends no text to the host.
  EXPECT_EQ(State().m_strAppDir, platform::ProgramDirectory());
  EXPECT_EQ(NationalAngleCorrection[0].nKey, 20);
  EXPECT_EQ(NationalSurfaceCorrection[30].nKey, 50);
  EXPECT_EQ(NationalConversion[200].strKey, "60.0");
  EXPECT_EQ(NationalPumpedConversion[0].strKey, "18.6");
  EXPECT_EQ(BeijingConversion[0].strKey, "20.0");
  EXPECT_EQ(ShandongConversion[0].strKey, "20.0");
  EXPECT_EQ(LiaoningPumpedConversion[0].strKey, "20.0");
  EXPECT_EQ(LimitFactorTable[299].nAreas, 304);
  EXPECT_EQ(GrubbsTable[99].nAreas, 102);
  ResetStandardTables();
  ResetAppState();
}
