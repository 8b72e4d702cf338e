/*
 * Checks how core correction texts are read, shown and stored into MemberResult. Only plain
 * decimal numbers count, an empty text leaves the stored value alone, and a target taken before
 * the member set changed stores nothing.
 */
#include "dialogs/CoreCorrection.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"

namespace {

TEST(CoreCorrectionTest, OnlyPlainNumbersAreRead) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f}, {"-2.25", -2.25f}, {" 3 ", 3.0f}, {"abc", 0.0f}, {"nan", 0.0f}, {"inf", 0.0f},
      {"0x10", 0.0f}, {"1e3", 0.0f}, {"1.5abc", 0.0f},
      // Beyond single precision: no infinite correction.
      {"1000000000000000000000000000000000000000000000000", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(CoreCorrectionValue(c.text), c.value) << c.text;
}

TEST(CoreCorrectionTest, ShownWithTwoDecimalsWhenEitherIsSet) {
  FreshRun run;
  MemberResult[1].fCoreAmount = 1.5f;
  // Member 1 has an amount, so both texts show with two decimals and the unset factor shows as
  // 0.00. Member 0 has neither value and shows two empty texts.
  const CoreCorrectionTexts shown = CoreCorrectionShown(1);
  EXPECT_EQ(shown.amount, "1.50");
  EXPECT_EQ(shown.factor, "0.00");
  const CoreCorrectionTexts none = CoreCorrectionShown(0);
  EXPECT_EQ(none.amount, "");
  EXPECT_EQ(none.factor, "");
}

TEST(CoreCorrectionTest, AnEmptyTextKeepsItsValue) {
  const struct {
    const char* amount;
    const char* factor;
    float storedAmount;
    float storedFactor;
  } cases[] = {
      {"1.5", "", 1.5f, 0.8f},
      {"", "1.2", 2.0f, 1.2f},
      {"abc", "", 0.0f, 0.8f},
      {"nan", "nan", 0.0f, 0.0f},
      {"", "", 2.0f, 0.8f},
  };
  for (const auto& c : cases) {
    FreshRun run;
    MakeMembers(2);
    MemberResult[1].fCoreAmount = 2.0f;
    MemberResult[1].fCoreFactor = 0.8f;
    // An unreadable non-empty text stores 0 (abc, nan), while an empty one leaves 2.0 or 0.8 in
    // place. Member 0 is never touched.
    EXPECT_TRUE(StoreCoreCorrection(CoreCorrectionTargetFor(1), {c.amount, c.factor}));
    EXPECT_EQ(MemberResult[1].fCoreAmount, c.storedAmount) << c.amount;
    EXPECT_EQ(MemberResult[1].fCoreFactor, c.storedFactor) << c.factor;
    EXPECT_EQ(MemberResult[0].fCoreAmount, 0.0f);
  }
}

TEST(CoreCorrectionTest, NothingIsStoredOnceTheMembersChangedOrWithoutMembers) {
  FreshRun run;
  MakeMembers(3);
  // The target is taken while three members exist. After NoteMemberSetChanged it stores nothing,
  // and member 2 keeps its 0.
  const CoreCorrectionTarget target = CoreCorrectionTargetFor(2);
  // A member deleted or a file loaded meanwhile: index 2 may be another member.
  NoteMemberSetChanged();
  EXPECT_FALSE(StoreCoreCorrection(target, {"1.5", "1.1"}));
  EXPECT_EQ(MemberResult[2].fCoreAmount, 0.0f);

  // With no members, even a target taken afterwards for index 0 is refused.
  MemberCount() = 0;
  EXPECT_FALSE(StoreCoreCorrection(CoreCorrectionTargetFor(0), {"1.5", "1.1"}));
  EXPECT_EQ(MemberResult[0].fCoreAmount, 0.0f);
}

}  // namespace
