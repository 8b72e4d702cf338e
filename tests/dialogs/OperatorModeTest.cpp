/*
 * Checks the hidden operator mode, the operator password and the language choice against the
 * shared application state. HiddenModeTriggered is the plain test, and EvaluateHiddenModeTrigger
 * applies it to State(), so each case runs both to keep the two in agreement.
 * AcceptOperatorPassword sets m_bOperatorUnlocked. ApplyLanguageChoice sets the language fields
 * and writes the language file in the run's application folder. Every case builds its own
 * FreshRun, so no state is carried from one case into the next.
 */
#include "dialogs/OperatorMode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DialogTestSupport.h"
#include "platform/Text.h"

namespace {

// The access text counts in either of two places: the typed field itself, or the strPosition of
// one of the members that MakeMembers created. Matching is exact, so a change of case or a leading
// or trailing space fails. A position stored at index 2 is ignored when only two members exist,
// because only indices 0 and 1 are searched.
TEST(OperatorModeTest, TheAccessTextInTheFieldOrInAStoredPositionTriggers) {
  struct Case {
    const char* field;
    int members;
    int storingMember;  // -1: no member stores `stored`
    const char* stored;
    bool triggered;
  };
  const Case cases[] = {
      {"QMZ", 0, -1, "", true},          // no member needed
      {"三层东侧", 3, 2, "QMZ", true},   // a member stores it, whatever the field shows
      {"", 3, 0, "QMZ", true},
      {"qmz", 0, -1, "", false},
      {"QMZ ", 0, -1, "", false},
      {" QMZ", 0, -1, "", false},
      {"", 3, 1, "qmz", false},
      {"", 3, 1, "QMZ ", false},
      {"", 2, 2, "QMZ", false},          // beyond the members: no member's position
  };
  for (const Case& c : cases) {
    FreshRun run;
    MakeMembers(c.members);
    if (c.storingMember >= 0) MemberInfo[c.storingMember].strPosition = c.stored;
    EXPECT_EQ(HiddenModeTriggered(c.field), c.triggered) << c.field << " / " << c.stored;
    // This runs after the pure check, so the flag read next reflects this one call on a fresh
    // state.
    EvaluateHiddenModeTrigger(c.field);
    EXPECT_EQ(State().m_bHiddenMode, c.triggered ? 1 : 0) << c.field << " / " << c.stored;
  }
}

// Hidden mode latches: once set, a later text that does not match leaves the flag at 1.
TEST(OperatorModeTest, NothingSwitchesHiddenModeOff) {
  FreshRun run;
  EvaluateHiddenModeTrigger("QMZ");
  EvaluateHiddenModeTrigger("other");
  EXPECT_EQ(State().m_bHiddenMode, 1);
}

// Only the exact text unlocks. A copy in lower case, with a space on either side, one character
// short or empty does not, and the unlocked flag mirrors the return value.
TEST(OperatorModeTest, OnlyTheExactPasswordUnlocks) {
  const struct {
    const char* text;
    bool unlocks;
  } cases[] = {{"PLN804", true}, {"pln804", false}, {" PLN804", false}, {"PLN804 ", false},
               {"PLN80", false}, {"", false}};
  for (const auto& c : cases) {
    FreshRun run;
    EXPECT_EQ(AcceptOperatorPassword(c.text), c.unlocks) << c.text;
    EXPECT_EQ(State().m_bOperatorUnlocked, c.unlocks ? 1 : 0) << c.text;
  }
}

// A choice rewrites the whole file as GBK text with one section and one select key. Index 1 writes
// English and index 0 writes 汉语.
TEST(OperatorModeTest, AChosenLanguageIsAppliedAndTheFileHoldsOneKey) {
  FreshRun run;
  const std::string path = run.AppDir() + "DivorUrorez_Xtsz.ini";
  // Whatever the file held before is gone.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "[old]\r\nkey=1\r\n"));
  ASSERT_TRUE(ApplyLanguageChoice(1));
  EXPECT_EQ(State().m_nLanguage, 1);
  EXPECT_EQ(State().m_bLanguageChosen, 1);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, platform::Utf8ToGbk("[语言选择]\r\nselect=English\r\n"));

  ASSERT_TRUE(ApplyLanguageChoice(0));
  EXPECT_EQ(State().m_nLanguage, 0);
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, platform::Utf8ToGbk("[语言选择]\r\nselect=汉语\r\n"));

  // Nothing reads the file: the next run starts in Chinese.
  ASSERT_TRUE(ApplyLanguageChoice(1));
  // ResetAppState stands for a new run, and the language falls back to 0 even though the file
  // still names English.
  ResetAppState();
  EXPECT_EQ(State().m_nLanguage, 0);
}

// -1 means no choice: the call returns false, the language and the chosen flag stay as they were,
// and no file is created.
TEST(OperatorModeTest, NoChoiceChangesNothing) {
  FreshRun run;
  State().m_nLanguage = 1;
  EXPECT_FALSE(ApplyLanguageChoice(-1));
  EXPECT_EQ(State().m_nLanguage, 1);
  EXPECT_EQ(State().m_bLanguageChosen, 0);
  EXPECT_FALSE(std::filesystem::exists(run.AppDir() + "DivorUrorez_Xtsz.ini"));
}

TEST(OperatorModeTest, AnUnwritableLanguageFileStillChangesTheLanguage) {
  FreshRun run;
  // A folder at the file's path makes the write fail, yet the call still returns true and the
  // language still changes.
  ASSERT_TRUE(std::filesystem::create_directory(run.AppDir() + "DivorUrorez_Xtsz.ini"));
  EXPECT_TRUE(ApplyLanguageChoice(1));
  EXPECT_EQ(State().m_nLanguage, 1);
}

}  // namespace
