/*
 * Tests the member and test-area editing functions against the shared member records. They cover
 * adding and deleting members and areas within their limits, the checks on typed entries, and
 * batch changes driven by a seeded generator. They also cover how a chosen strength curve forces
 * or leaves the pumped, face and angle codes. The fixture clears state and records before and
 * after each test, and afterwards also resets the standard tables. Prompts go to a recording host
 * whose queued answers stand for the user's clicks.
 */
#include "app/MemberEditing.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "app/Messages.h"
#include "platform/Host.h"
#include "tables/StandardTables.h"

namespace {

class MemberEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    ResetAllRecords();
  }
  void TearDown() override {
    ResetAllRecords();
    ResetAppState();
    ResetStandardTables();
  }

  // Members with their own name, reading, result, core correction and CV.
  static void MakeMembers(int count) {
    for (int i = 0; i < count; ++i) {
      InitialiseNewMember(i);
      MemberRaw[i].strName = "M" + std::to_string(i + 1);
      MemberInfo[i].strName = MemberRaw[i].strName;
      MemberRaw[i].strReadings[0] = std::to_string(20 + i);
      MemberResult[i].fEstimated = 10.0f + i;
      MemberResult[i].fCoreFactor = 1.0f + i / 10.0f;
      // Every value differs by index, so after deletions move records about, a test can tell from
      // any slot which member it came from.
      MemberCV[i] = 0.01f * (i + 1);
    }
    // The count is set only after the loop, so InitialiseNewMember runs on slots not yet counted
    // as members.
    MemberCount() = count;
  }

  // Declared before scoped, so the host exists when ScopedHost is built from it and is destroyed
  // after it, since members are destroyed in reverse order.
  platform::RecordingHost host;
  platform::ScopedHost scoped{host};
};

TEST_F(MemberEditingTest, GeneratedNamesHaveFourCharacters) {
  const struct {
    int number;
    const char* name;
  } cases[] = {{1, "F001"}, {9, "F009"}, {10, "F010"}, {99, "F099"}, {100, "F100"}, {999, "F999"}};
  for (const auto& c : cases) EXPECT_EQ(GeneratedMemberName(c.number), c.name) << c.number;
}

TEST_F(MemberEditingTest, NewMemberHasTenEmptyAreasAndNoOldResults) {
  MemberResult[0].fEstimated = 33.0f;
  MemberResult[0].fCoreAmount = 2.5f;
  MemberResult[0].fCoreFactor = 1.1f;
  MemberRaw[0].strReadings[160] = "44";  // area 11 keeps what it holds
  MemberInfo[0].strCurve = "北京曲线";
  // AddOneMember returns the new member's index, 0 here since the count was 0. It must clear that
  // slot's old results and curve.
  ASSERT_EQ(AddOneMember(), 0);
  EXPECT_EQ(MemberCount(), 1);
  const MemberRawRecord& raw = MemberRaw[0];
  EXPECT_EQ(raw.strName, "F001");
  EXPECT_EQ(raw.nAreaCount, 10);
  EXPECT_EQ(raw.strAreaCount, "10");
  for (const std::string* code : {&raw.strCastingFace, &raw.strAngleDirection, &raw.strAngle, &raw.strPumped})
    EXPECT_EQ(*code, "00");
  // Ten areas of sixteen readings fill indices 0 to 159, so only those are reset and index 160,
  // the first reading of area 11, keeps its 44.
  for (int j = 0; j < 160; ++j) EXPECT_EQ(raw.strReadings[j], "00") << j;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(raw.strCarbonation[k], "0.0") << k;
  EXPECT_EQ(raw.strReadings[160], "44");
  EXPECT_EQ(MemberInfo[0].strCurve, "");
  EXPECT_EQ(MemberResult[0].fEstimated, 0.0f);
  EXPECT_EQ(MemberResult[0].fCoreAmount, 0.0f);
  EXPECT_EQ(MemberResult[0].fCoreFactor, 0.0f);
  EXPECT_TRUE(State().m_bModified);
}

// A single add succeeds from 997 but is refused once 998 members exist, while a batch may reach
// 999: 998+1 and 0+999 pass, but 0+1000 adds none. 2^32 would be 0 as a 32-bit int, and LLONG_MAX
// is just as large; both are refused. A negative batch is accepted yet adds nothing.
TEST_F(MemberEditingTest, AddLimitsCountMembers) {
  struct {
    int existing;
    long long batch;  // 0: a single add
    bool added;
    int countAfter;
  } cases[] = {
      {997, 0, true, 998}, {998, 0, false, 998}, {998, 1, true, 999}, {999, 0, false, 999},
      {999, 1, false, 999}, {0, 999, true, 999},  {0, 1000, false, 0},  {5, 4294967296LL, false, 5}, {3, LLONG_MAX, false, 3},
      {5, -3, true, 5},
  };
  for (const auto& c : cases) {
    ResetAllRecords();
    host.clear();
    MemberCount() = c.existing;
    const bool added = c.batch == 0 ? AddOneMember().has_value() : AddSeveralMembers(c.batch);
    EXPECT_EQ(added, c.added) << c.existing << " + " << c.batch;
    EXPECT_EQ(MemberCount(), c.countAfter) << c.existing << " + " << c.batch;
    // A message is expected exactly when the add was refused.
    EXPECT_EQ(host.messages().empty(), c.added) << c.existing << " + " << c.batch;
  }
  EXPECT_EQ(MemberRaw[998].strName, "");
  ResetAllRecords();
  MemberCount() = 997;
  // From 997 a batch of two reaches 999, and the new slots are named from their one-based numbers.
  ASSERT_TRUE(AddSeveralMembers(2));
  EXPECT_EQ(MemberRaw[997].strName, "F998");
  EXPECT_EQ(MemberRaw[998].strName, "F999");
}

TEST_F(MemberEditingTest, DeletingTwoAndFourOfFiveKeepsTheOthersWithTheirData) {
  MakeMembers(5);
  MemberInfo[0].strInstrumentModel = "HT225";
  State().m_nCurMember = 1;
  const unsigned changes = MemberSetChanges;
  host.pushAnswer(platform::IDYES);
  // The ticked indices may come in any order. After one confirming prompt, the survivors 0, 2 and
  // 4 close up in their old order with all their data.
  EXPECT_EQ(DeleteMembers({3, 1}), MemberDeletion::Deleted);
  ASSERT_EQ(MemberCount(), 3);
  const int kept[] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    const int was = kept[i];
    EXPECT_EQ(MemberRaw[i].strName, "M" + std::to_string(was + 1));
    EXPECT_EQ(MemberInfo[i].strName, "M" + std::to_string(was + 1));
    EXPECT_EQ(MemberRaw[i].strReadings[0], std::to_string(20 + was));
    EXPECT_EQ(MemberResult[i].fEstimated, 10.0f + was);
    EXPECT_EQ(MemberResult[i].fCoreFactor, 1.0f + was / 10.0f);
    EXPECT_EQ(MemberCV[i], 0.01f * (was + 1));
  }
  EXPECT_EQ(MemberInfo[0].strInstrumentModel, "HT225");
  // Member 1 itself was deleted, yet the current index stays 1, which now holds the old member 2.
  EXPECT_EQ(State().m_nCurMember, 1);
  EXPECT_EQ(MemberSelection.nCount, 0);
  // The selection is emptied and the set-change counter advances, so anything keyed to the old
  // member list can see that it changed.
  EXPECT_GT(MemberSetChanges, changes);
  EXPECT_TRUE(State().m_bModified);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "确认删除？(Are you sure?)");
  EXPECT_EQ(host.messages()[0].caption, "删除构件");
}

// Ticks outside 0 to count-1 are dropped, so {7, -1} counts as nothing ticked. Deleting all four
// gives AllDeleted with the current index at 0. Deleting the current member 3 moves it to the new
// last index, 2, while a current 1 below the deleted ones stays.
TEST_F(MemberEditingTest, DeletionOutcomesAndTheCurrentMember) {
  struct {
    std::vector<int> ticked;
    int answer;
    MemberDeletion outcome;
    int countAfter;
    int currentBefore;
    int currentAfter;
  } cases[] = {
      {{}, platform::IDYES, MemberDeletion::NothingTicked, 4, 2, 2},
      {{7, -1}, platform::IDYES, MemberDeletion::NothingTicked, 4, 2, 2},
      {{1}, platform::IDNO, MemberDeletion::Declined, 4, 2, 2},
      {{0, 1, 2, 3}, platform::IDYES, MemberDeletion::AllDeleted, 0, 2, 0},
      {{3}, platform::IDYES, MemberDeletion::Deleted, 3, 3, 2},
      {{2, 3}, platform::IDYES, MemberDeletion::Deleted, 2, 1, 1},
  };
  for (const auto& c : cases) {
    ResetAllRecords();
    host.clear();
    MakeMembers(4);
    State().m_nCurMember = c.currentBefore;
    host.pushAnswer(c.answer);
    EXPECT_EQ(DeleteMembers(c.ticked), c.outcome);
    EXPECT_EQ(MemberCount(), c.countAfter);
    EXPECT_EQ(State().m_nCurMember, c.currentAfter);
  }
}

TEST_F(MemberEditingTest, TickedScopeNeverNamesAMissingMember) {
  MakeMembers(4);
  State().m_nCurMember = 2;
  // Valid ticks come back as given. With none valid, the current member alone is the scope, and
  // with no members the scope is empty.
  EXPECT_EQ(TickedScope({1, 3}), (std::vector<int>{1, 3}));
  EXPECT_EQ(TickedScope({}), (std::vector<int>{2}));
  EXPECT_EQ(TickedScope({4, 900, -1}), (std::vector<int>{2}));
  MemberCount() = 0;
  EXPECT_TRUE(TickedScope({}).empty());
}

TEST_F(MemberEditingTest, DuplicateNamesAreThoseOfOtherMembers) {
  MakeMembers(3);
  // The second argument is the member being renamed, so that member's own name does not count as
  // taken.
  EXPECT_TRUE(NameTakenByAnotherMember("M2", 0));
  EXPECT_FALSE(NameTakenByAnotherMember("M2", 1));
  EXPECT_FALSE(NameTakenByAnotherMember("M4", 0));
}

// The limit is 16 areas: 10+6 reaches it, 10+7 is refused whole, and a single add from 15 is the
// last one allowed. A negative count is accepted without change, while 2^32+1, which is 1 as a
// 32-bit int, is refused. Each refusal shows 超出上限！ once and leaves both the count and its text
// unchanged.
TEST_F(MemberEditingTest, AreaLimits) {
  struct {
    int areas;
    long long added;  // 0: one area through AddTestArea
    bool accepted;
    int areasAfter;
  } cases[] = {
      {10, 7, false, 10}, {10, 6, true, 16}, {16, 0, false, 16}, {15, 0, true, 16},
      {10, -2, true, 10}, {10, 4294967297LL, false, 10}, {10, LLONG_MAX, false, 10},
  };
  for (const auto& c : cases) {
    ResetAllRecords();
    host.clear();
    MakeMembers(1);
    MemberRaw[0].nAreaCount = c.areas;
    MemberRaw[0].strAreaCount = std::to_string(c.areas);
    const bool accepted = c.added == 0 ? AddTestArea(0) : AddTestAreas(0, c.added);
    EXPECT_EQ(accepted, c.accepted) << c.areas << " + " << c.added;
    EXPECT_EQ(MemberRaw[0].nAreaCount, c.areasAfter) << c.areas << " + " << c.added;
    EXPECT_EQ(MemberRaw[0].strAreaCount, std::to_string(c.areasAfter));
    if (!c.accepted) {
      EXPECT_EQ(host.texts(), std::vector<std::string>{"超出上限！"});
    }
  }
  // The refused cases wrote no carbonation, so the tenth entry still holds the 0.0 of a new
  // member.
  EXPECT_EQ(MemberRaw[0].strCarbonation[9], "0.0");
}

TEST_F(MemberEditingTest, DeletingAreaTwoOfFourClosesUp) {
  MakeMembers(1);
  MemberRaw[0].nAreaCount = 4;
  // Readings sit sixteen to an area, so reading 5 of area k is at index 16*k+5.
  for (int k = 0; k < 4; ++k) {
    MemberRaw[0].strReadings[16 * k + 5] = std::to_string(30 + k);
    MemberRaw[0].strCarbonation[k] = std::to_string(k) + ".5";
  }
  host.pushAnswer(platform::IDYES);
  // Deleting area 1 moves areas 2 and 3 down one place in both readings and carbonation, and
  // leaves the vacated fourth carbonation slot empty.
  ASSERT_TRUE(DeleteTestArea(0, 1));
  EXPECT_EQ(MemberRaw[0].nAreaCount, 3);
  EXPECT_EQ(MemberRaw[0].strAreaCount, "3");
  const int kept[] = {0, 2, 3};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(MemberRaw[0].strReadings[16 * k + 5], std::to_string(30 + kept[k]));
    EXPECT_EQ(MemberRaw[0].strCarbonation[k], std::to_string(kept[k]) + ".5");
  }
  EXPECT_EQ(MemberRaw[0].strCarbonation[3], "");

  host.clear();
  host.pushAnswer(platform::IDNO);
  // No at the prompt keeps the area.
  EXPECT_FALSE(DeleteTestArea(0, 0));
  EXPECT_EQ(MemberRaw[0].nAreaCount, 3);
  // Index 3 is past the three areas left, so it is refused with 请选择测区！.
  EXPECT_FALSE(DeleteTestArea(0, 3));
  EXPECT_EQ(host.texts().back(), "请选择测区！");
}

TEST_F(MemberEditingTest, GeneratorFollowsItsSequenceFromStateOne) {
  // The generator restarts at state one on ResetBatchRandom and on ResetAllRecords, so the same
  // operations draw the same values after either reset.
  ResetBatchRandom();
  EXPECT_EQ(BatchRandomDraw(), 41);
  EXPECT_EQ(BatchRandomDraw(), 18467);
  EXPECT_EQ(BatchRandomDraw(), 6334);
  ResetAllRecords();
  EXPECT_EQ(BatchRandomDraw(), 41);
}

TEST_F(MemberEditingTest, BatchChangeStaysBetweenItsLimits) {
  MakeMembers(3);
  for (int i = 0; i < 3; ++i) MemberRaw[i].nAreaCount = 2 + i;
  // With both limits at 30, every reading in every area of all three members becomes 30, and
  // member 2's fourth area takes the carbonation text.
  ApplyBatchChange(0, 0, {30, 30, "2.0", true, true});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 16 * MemberRaw[i].nAreaCount; ++j) ASSERT_EQ(MemberRaw[i].strReadings[j], "30");
  EXPECT_EQ(MemberRaw[2].strCarbonation[3], "2.0");

  std::set<std::string> seen;
  ApplyBatchChange(1, 0, {20, 40, "1.0", true, true});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 16 * MemberRaw[i].nAreaCount; ++j) {
      const int value = std::stoi(MemberRaw[i].strReadings[j]);
      ASSERT_GE(value, 20);
      ASSERT_LE(value, 40);
      seen.insert(MemberRaw[i].strReadings[j]);
    }
  // More than ten distinct values within 20 to 40 shows that readings are drawn one by one rather
  // than one value being repeated.
  EXPECT_GT(seen.size(), 10u);

  // A fresh run repeats the same values for the same operations.
  auto run = [] {
    ResetAllRecords();
    MakeMembers(1);
    ApplyBatchChange(0, 1, {20, 40, "1.0", false, false});
    // Only area 1, readings 16 to 31, is compared between the two runs.
    return std::vector<std::string>(MemberRaw[0].strReadings + 16, MemberRaw[0].strReadings + 32);
  };
  EXPECT_EQ(run(), run());
  // MakeMembers gave member 0 the reading 20 at index 0, and the change to area 1 left it alone.
  EXPECT_EQ(MemberRaw[0].strReadings[0], "20");  // area 0 untouched
}

TEST_F(MemberEditingTest, BatchChangeOfAMissingAreaWritesNothing) {
  MakeMembers(2);
  MemberRaw[0].nAreaCount = 3;
  // Area index 3 is one past member 0's three areas, so the change is refused with 请添加测区！ before
  // any member is written, and member 1 keeps its 21.
  EXPECT_FALSE(ApplyBatchChange(0, 3, {20, 40, "1.0", false, true}));
  EXPECT_EQ(host.texts(), std::vector<std::string>{"请添加测区！"});
  EXPECT_EQ(MemberRaw[1].strReadings[0], "21");
}

TEST_F(MemberEditingTest, EditorEntries) {
  const struct {
    const char* typed;
    const char* reading;
    const char* carbonation;
  } cases[] = {
      {"45", "45", "00"}, {"5", "5", "5"},     {"-5", "00", "00"}, {"ab", "00", "00"},
      {"101", "00", "00"}, {"2.5", "00", "2.5"}, {"12.", "00", "00"}, {"nan", "00", "00"},
      {"0x1", "00", "00"}, {"10", "10", "10"},  {"", "00", "00"},
  };
  // Readings accept plain whole numbers such as 5, 10 and 45. They refuse signs, letters,
  // fractions, 101 and empty text, giving 00. Carbonation also accepts 2.5, but refuses 12., 101,
  // nan and hex text, giving back its second argument.
  for (const auto& c : cases) {
    EXPECT_EQ(ReadingEntry(c.typed).text, c.reading) << c.typed;
    EXPECT_EQ(CarbonationEntry(c.typed, "00").text, c.carbonation) << c.typed;
  }
  EXPECT_EQ(CarbonationEntry("12.", "0.0").text, "0.0");
  // A refused entry also reports that it was out of range, besides falling back to the previous
  // text.
  EXPECT_TRUE(CarbonationEntry("12.", "0.0").outOfRange);
}

TEST_F(MemberEditingTest, CarbonationFromOneAreaOnwards) {
  MakeMembers(1);
  // With the final flag the value goes from area 2 to the tenth area, and areas 0 and 1 keep 0.0.
  // Without the flag only the named area changes.
  StoreCarbonation(0, 2, "2.5", true);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(MemberRaw[0].strCarbonation[k], k < 2 ? "0.0" : "2.5") << k;
  StoreCarbonation(0, 0, "1.5", false);
  EXPECT_EQ(MemberRaw[0].strCarbonation[0], "1.5");
  EXPECT_EQ(MemberRaw[0].strCarbonation[1], "0.0");
}

TEST_F(MemberEditingTest, AngleTableWritesTheTickedMembersOnly) {
  MakeMembers(5);
  const struct {
    int item;
    const char* direction;
    const char* angle;
  } cases[] = {{0, "00", "5A"}, {4, "00", "00"}, {8, "01", "5A"}, {9, "00", "F"}, {12, "01", "4B"}};
  for (const auto& c : cases) {
    // Each item writes its direction and angle codes to the ticked members 1 and 4 only, so member
    // 0 keeps 00 throughout.
    SetTestAngle(TickedScope({1, 4}), c.item);
    EXPECT_EQ(MemberRaw[1].strAngleDirection, c.direction) << c.item;
    EXPECT_EQ(MemberRaw[4].strAngle, c.angle) << c.item;
    EXPECT_EQ(MemberRaw[0].strAngle, "00");
  }
  // Item -1 writes nothing, so member 1 keeps the codes from item 12.
  SetTestAngle({1}, -1);
  EXPECT_EQ(MemberRaw[1].strAngle, "4B");
  SetCastingFace({2}, 2);
  EXPECT_EQ(MemberRaw[2].strCastingFace, "02");
}

TEST_F(MemberEditingTest, CurveTableForcesItsCodes) {
  MakeMembers(2);
  const struct {
    int item;
    const char* curve;
    const char* pumped;
  } cases[] = {{1, "北京曲线", "01"}, {3, "国家统一新版", "00"}, {18, "福建泵送", "01"}, {29, "", "00"}};
  for (const auto& c : cases) {
    MemberRaw[0].strAngle = "2D";
    MemberRaw[0].strCastingFace = "01";
    // Each choice sets the curve name and the pumped code its entry gives, and resets the angle
    // and casting face to 00. Item 29 gives an empty name.
    const CurveChoiceOutcome outcome = ChooseCurve(0, c.item);
    ASSERT_NE(outcome.choice, nullptr);
    EXPECT_EQ(MemberInfo[0].strCurve, c.curve);
    EXPECT_EQ(MemberRaw[0].strPumped, c.pumped);
    EXPECT_EQ(MemberRaw[0].strAngle, "00");
    EXPECT_EQ(MemberRaw[0].strCastingFace, "00");
  }
  EXPECT_TRUE(kCurveChoices[1].pumpedLocked && kCurveChoices[1].angleHorizontal && !kCurveChoices[1].surfaceSide);
  EXPECT_STREQ(kCurveChoices[kCustomCurveItem].name, "专业曲线");
  // Items 0 to 28 carry the names of CurveNames in the same order.
  for (int item = 0; item < 29; ++item) EXPECT_STREQ(kCurveChoices[item].name, CurveNames[item]) << item;
}

TEST_F(MemberEditingTest, EmptyCustomCurveChangesNothing) {
  MakeMembers(1);
  MemberInfo[0].strCurve = "山东曲线";
  MemberRaw[0].strPumped = "01";
  MemberRaw[0].strAngle = "2D";
  // The custom curve is refused while its conversion table is empty: a prompt asks for it to be
  // edited, and the name and codes are left as they were.
  const CurveChoiceOutcome outcome = ChooseCurve(0, kCustomCurveItem);
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(MemberInfo[0].strCurve, "山东曲线");
  EXPECT_EQ(MemberRaw[0].strPumped, "01");
  EXPECT_EQ(MemberRaw[0].strAngle, "2D");
  EXPECT_EQ(host.texts(), std::vector<std::string>{"请编辑专业曲线-测区混凝土强度换算值表"});

  // One nonzero strength is enough for the custom curve to be accepted.
  CustomConversion[0].fStrength[0] = 10.0f;
  EXPECT_FALSE(ChooseCurve(0, kCustomCurveItem).refused);
  EXPECT_EQ(MemberInfo[0].strCurve, "专业曲线");
}

// Four members of a project: the current one, a pumped member tested on a
// bottom face at -45, a member not pumped on a top face at 90, and one
// not pumped on a side face at 30.
struct MemberCodes {
  const char* pumped;
  const char* face;
  const char* direction;
  const char* angle;
};
// Member 0 is the current one, whose codes ChooseCurve resets before the curve is spread to the
// others.
constexpr MemberCodes kMixedMembers[] = {
    {"01", "02", "01", "3C"}, {"01", "02", "01", "2D"}, {"00", "01", "00", "5A"}, {"00", "00", "00", "1E"}};

// "是否应用到所有构件？" Yes: of each member only what the new curve fixes
// changes; what it leaves free stays the member's own.
TEST_F(MemberEditingTest, CurveGoesToEveryMemberWithTheCodesItFixes) {
  const struct {
    int item;
    const char* pumped;  // every member's; nullptr: each keeps its own
    bool sideFace;       // every member cast on the side; else each keeps its face
  } cases[] = {
      {0, nullptr, false},  // 山东曲线 fixes nothing
      {1, "01", false},     // 北京曲线 locks the pumped box ticked, leaves the face free
      {2, "01", false},     // 辽宁曲线 leaves the box free but computes pumped members only
      {4, "01", true},      // 安徽低强度 locks it ticked and the side face
      {6, "00", true},      // 方程模板 locks it unticked and the side face
      {23, "00", false},    // 河南商品混凝土曲线 locks it unticked
      {19, nullptr, false}, // 河北曲线
  };
  for (const auto& c : cases) {
    MakeMembers(4);
    for (int i = 0; i < 4; ++i) {
      MemberInfo[i].strCurve = "国家统一新版";
      MemberRaw[i].strPumped = kMixedMembers[i].pumped;
      MemberRaw[i].strCastingFace = kMixedMembers[i].face;
      MemberRaw[i].strAngleDirection = kMixedMembers[i].direction;
      MemberRaw[i].strAngle = kMixedMembers[i].angle;
    }
    // ApplyCurveToAllMembers copies member 0's curve name to the others. For the other members it
    // forces the pumped code and the side face only where the chosen curve fixes them.
    const CurveChoiceOutcome outcome = ChooseCurve(0, c.item);
    ASSERT_NE(outcome.choice, nullptr);
    ApplyCurveToAllMembers(0);
    const std::string name = kCurveChoices[c.item].name;
    // The current member has the codes its choice reset and forced.
    EXPECT_EQ(MemberInfo[0].strCurve, name);
    // Member 0's pumped code follows the entry's pumped flag in every case, even for curves that
    // fix nothing for the others, since ChooseCurve forced it.
    EXPECT_EQ(MemberRaw[0].strPumped, kCurveChoices[c.item].pumped ? "01" : "00") << name;
    EXPECT_EQ(MemberRaw[0].strCastingFace, "00") << name;
    EXPECT_EQ(MemberRaw[0].strAngleDirection + MemberRaw[0].strAngle, "0000") << name;
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(MemberInfo[i].strCurve, name) << i;
      EXPECT_EQ(MemberRaw[i].strPumped, c.pumped ? c.pumped : kMixedMembers[i].pumped) << name << " " << i;
      EXPECT_EQ(MemberRaw[i].strCastingFace, c.sideFace ? "00" : kMixedMembers[i].face) << name << " " << i;
      // Each member keeps the angle it was tested at.
      EXPECT_EQ(MemberRaw[i].strAngleDirection, kMixedMembers[i].direction) << name << " " << i;
      EXPECT_EQ(MemberRaw[i].strAngle, kMixedMembers[i].angle) << name << " " << i;
    }
  }
}

// The table the choice was made from decides; a name no item stands for fixes nothing.
TEST_F(MemberEditingTest, TheCodesComeFromTheChoicesOfTheView) {
  constexpr CurveChoice kOtherChoices[] = {{"山东曲线", true, true, true, false}};
  MakeMembers(2);
  MemberRaw[1].strPumped = "00";
  MemberRaw[1].strCastingFace = "02";
  MemberInfo[0].strCurve = "山东曲线";
  // The codes are looked up by member 0's curve name in the table passed in. So this one-entry
  // table forces pumped 01 and face 00 for 山东曲线, which the default table leaves free.
  ApplyCurveToAllMembers(0, kOtherChoices);
  EXPECT_EQ(MemberRaw[1].strPumped, "01");
  EXPECT_EQ(MemberRaw[1].strCastingFace, "00");

  MemberRaw[1].strPumped = "00";
  MemberRaw[1].strCastingFace = "02";
  MemberInfo[0].strCurve = "某地曲线";
  // A name found in no entry still spreads to every member, but forces no code.
  ApplyCurveToAllMembers(0);
  EXPECT_EQ(MemberInfo[1].strCurve, "某地曲线");
  EXPECT_EQ(MemberRaw[1].strPumped, "00");
  EXPECT_EQ(MemberRaw[1].strCastingFace, "02");
}

TEST_F(MemberEditingTest, RequiredPumpedCodeFollowsTheLockedBox) {
  for (const CurveChoice& choice : kCurveChoices) {
    // Only a locked box yields a required code, 01 or 00 from the pumped flag. 辽宁曲线 is the one
    // unlocked curve that yields 01, and every other unlocked curve yields none.
    const char* code = RequiredPumpedCode(choice);
    if (choice.pumpedLocked) {
      ASSERT_NE(code, nullptr) << choice.name;
      EXPECT_STREQ(code, choice.pumped ? "01" : "00") << choice.name;
    } else if (std::string_view(choice.name) == "辽宁曲线") {
      EXPECT_STREQ(code, "01");
    } else {
      EXPECT_EQ(code, nullptr) << choice.name;
    }
  }
}

}  // namespace
