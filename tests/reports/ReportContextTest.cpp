/*
 * Checks that CurrentReportContext builds a context from global state, keeping only the selection
 * entries that name existing members, and that ProjectText and PersonnelText find texts by label.
 */
#include "reports/ReportContext.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ReportTestSupport.h"

TEST(ReportContextTest, TakesTheSelectionEntriesThatNameMembers) {
  ReportRun run;
  // A selection left from a longer project still holds 7 and 9; -1 was never a member.
  run.AddMembers(5, {0, 2, 7, 4, -1, 9});
  State().m_nLanguage = 1;
  State().m_strAppDir = "/opt/velmora/";
  // With five members, only entries 0 to 4 are kept, in selection order. 7, 9 and -1 are dropped.
  const ReportContext context = CurrentReportContext("香港格式");
  EXPECT_EQ(context.members, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(context.language, 1);
  EXPECT_EQ(context.programDir, "/opt/velmora/");
  EXPECT_EQ(context.formatName, "香港格式");
  // The output folder defaults to the system temp directory.
  EXPECT_EQ(context.outputDir, std::filesystem::temp_directory_path().string());
}

TEST(ReportContextTest, ProjectAndPersonnelTextsByLabel) {
  ReportRun run;
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = "p" + std::to_string(i);
  for (int i = 0; i < kPersonnelInfoCount; ++i) PersonnelInfo[i] = "q" + std::to_string(i);
  struct Case {
    const char* label;
    const char* text;
  };
  const Case project[] = {{"工程名称", "p0"}, {"设计单位", "p2"}, {"检测单位", "p8"},
                          {"委托单位", "p9"}, {"报告编号", "p15"}, {"龄期", "p19"}};
  // Each label maps to a fixed index, for example 报告编号 to ProjectInfo[15].
  for (const Case& c : project) EXPECT_EQ(ProjectText(c.label), c.text) << c.label;
  const Case personnel[] = {{"检测人1", "q0"}, {"审核人", "q4"}, {"证书编号", "q7"}};
  for (const Case& c : personnel) EXPECT_EQ(PersonnelText(c.label), c.text) << c.label;
  // Each lookup knows only its own table's labels and matches them exactly: a personnel label or a
  // trailing space gives "".
  EXPECT_EQ(ProjectText("检测人1"), "");
  EXPECT_EQ(PersonnelText("工程名称 "), "");
}
