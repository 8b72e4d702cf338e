/*
 * Checks that ResetAppState returns the shared state to its starting flags, zero indices and empty
 * paths, and that State() hands back the same object each call.
 */
#include "app/AppState.h"

#include <gtest/gtest.h>

TEST(AppStateTest, InitialValues) {
  ResetAppState();
  const AppState& s = State();
  EXPECT_TRUE(s.m_bDataChanged);
  EXPECT_EQ(s.m_nCurMember, 0);
  EXPECT_FALSE(s.m_bModified);
  EXPECT_EQ(s.m_bHiddenMode, 0);
  EXPECT_EQ(s.m_bOperatorUnlocked, 0);
  EXPECT_EQ(s.m_nLanguage, 0);
  EXPECT_EQ(s.m_bLanguageChosen, 0);
  EXPECT_TRUE(s.m_strAppDir.empty());
  EXPECT_TRUE(s.m_strRecPath.empty());
  EXPECT_TRUE(s.m_strFileDir.empty());
  EXPECT_EQ(&State(), &s);
}
