/*
 * Checks the global member record arrays: ResetAllRecords leaves them empty, and assigning one
 * record to another copies every field.
 */
#include "app/Records.h"

#include <gtest/gtest.h>

TEST(RecordsTest, StartEmpty) {
  ResetAllRecords();
  EXPECT_EQ(MemberCount(), 0);
  // MemberCount() is a reference to MemberRaw[0].nMemberCount, so the count is stored inside the
  // first raw record.
  EXPECT_EQ(&MemberCount(), &MemberRaw[0].nMemberCount);
  // Far indices are checked as well, so a reset that clears only the first records would fail.
  EXPECT_TRUE(MemberRaw[999].strReadings[299].empty());
  EXPECT_EQ(MemberResult[500].fCoreAmount, 0.0f);
  EXPECT_EQ(MemberResult[500].fCoreFactor, 0.0f);
  EXPECT_EQ(MemberSelection.nCount, 0);
  EXPECT_EQ(EndOfTransferLine.size(), 47u);
  EXPECT_EQ(EndOfTransferLine.substr(0, 6), "FF FF ");
}

TEST(RecordsTest, CopyTakesEveryField) {
  ResetAllRecords();
  MemberRaw[3].strName = "F003";
  MemberRaw[3].nAreaCount = 16;
  MemberRaw[3].strCarbonation[17] = "2.0";
  MemberRaw[3].strReadings[255] = "36";
  MemberInfo[3].strCurve = "国家统一新版";
  MemberInfo[3].fStrength[15] = 31.5f;
  MemberInfo[3].strReadings[0] = "40";

  // Whole-record assignment must carry strings, counts and array elements at high indices alike.
  MemberRaw[2] = MemberRaw[3];
  MemberInfo[2] = MemberInfo[3];
  EXPECT_EQ(MemberRaw[2].strName, "F003");
  EXPECT_EQ(MemberRaw[2].nAreaCount, 16);
  EXPECT_EQ(MemberRaw[2].strCarbonation[17], "2.0");
  EXPECT_EQ(MemberRaw[2].strReadings[255], "36");
  EXPECT_EQ(MemberInfo[2].strCurve, "国家统一新版");
  EXPECT_EQ(MemberInfo[2].fStrength[15], 31.5f);
  EXPECT_EQ(MemberInfo[2].strReadings[0], "40");
  // A copy, not a share.
  MemberRaw[3].strName = "X";
  EXPECT_EQ(MemberRaw[2].strName, "F003");
  // Clears the arrays again so these values do not reach other tests.
  ResetAllRecords();
}
