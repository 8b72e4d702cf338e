/*
 * Tests CvLimitNotice, which decides when to warn that a member's coefficient of variation is
 * above its limit. It warns when a member comes into view above the limit, or when a display of
 * the same member goes from not above to above. It does not warn when the same member is shown
 * above again. A change to the member set, reported through NoteMemberSetChanged with the first
 * index it moved, makes the member in view count as new when that index is at or before the
 * member.
 */
#include "calc/CvLimitNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalcTestSupport.h"

namespace {

using calctest::CalcTest;

class CvLimitNoticeTest : public CalcTest {};

// What a view shows, one showing after another, and whether each is told.
TEST_F(CvLimitNoticeTest, ToldWhenAMemberComesIntoViewOrIsTakenAboveItsLimit) {
  // Each display pairs the shown figure text with the flag for being above the limit.
  const CvDisplay above{"0.25", true};
  const CvDisplay within{"0.10", false};
  const CvDisplay noFigure{"--", false};
  struct Step {
    const char* what;
    int member;
    const CvDisplay* cv;
    // Changes of the member set before it is shown: the first index each
    // moved (a project opened, members deleted).
    std::vector<int> moved;
    bool told;
  };
  const Step steps[] = {
      {"comes into view above", 0, &above, {}, true},
      {"a reading typed, still above", 0, &above, {}, false},
      {"another reading, still above", 0, &above, {}, false},
      {"a reading takes it within", 0, &within, {}, false},
      {"a reading takes it above again", 0, &above, {}, true},
      {"no figure", 0, &noFigure, {}, false},
      {"above from no figure", 0, &above, {}, true},
      {"another member chosen, above", 1, &above, {}, true},
      {"back to the first", 0, &above, {}, true},
      {"a project opened shows member 0 again", 0, &above, {0}, true},
      {"shown again", 0, &above, {}, false},
      {"members deleted, another at its index", 0, &above, {0}, true},
      {"member 4 in view", 4, &above, {}, true},
      {"the members after it deleted", 4, &above, {5}, false},
      {"more after it deleted, twice before it is shown", 4, &above, {7, 5}, false},
      {"the member in view deleted, the next at its index", 4, &above, {4}, true},
      {"one before it deleted", 4, &above, {2}, true},
      {"one after it, then one before it, deleted", 4, &above, {6, 1}, true},
      {"a member within its limit chosen", 2, &within, {}, false},
  };
  CvLimitNotice notice;
  for (const Step& step : steps) {
    // All changes listed for a step are reported before its showing, so {6, 1} counts as a change
    // at or before member 4 even though 6 comes first.
    for (int first : step.moved) NoteMemberSetChanged(first);
    EXPECT_EQ(notice.Tells(step.member, *step.cv), step.told) << step.what;
  }
}

TEST_F(CvLimitNoticeTest, ChangesBeyondThoseKeptCountAsMovingEveryMember) {
  CvLimitNotice notice;
  EXPECT_TRUE(notice.Tells(3, {"0.25", true}));
  // 200 changes are more than the notice keeps, so member 3 counts as moved and is told again; one
  // further change at index 10, after member 3, does not move it.
  for (int n = 0; n < 200; ++n) NoteMemberSetChanged(10);
  EXPECT_TRUE(notice.Tells(3, {"0.25", true}));
  NoteMemberSetChanged(10);
  EXPECT_FALSE(notice.Tells(3, {"0.25", true}));
}

TEST_F(CvLimitNoticeTest, ShowsTheMessageInTheUsersLanguage) {
  struct Case {
    int language;
    const char* text;
  };
  const Case cases[] = {{0, "构件变异系数超出上限！"},
                        {1, "The coefficient of variation of components exceeds the upper limit！"}};
  for (const Case& c : cases) {
    State().m_nLanguage = c.language;
    host.clear();
    CvLimitNotice notice;
    // Two showings above the limit give a single message, the second being a repeat; its text
    // follows m_nLanguage, 0 or 1 here, while the caption and button type stay the same.
    notice.Show(3, {"0.25", true});
    notice.Show(3, {"0.26", true});
    ASSERT_EQ(host.messages().size(), 1u) << c.language;
    EXPECT_EQ(host.messages()[0].text, c.text);
    EXPECT_EQ(host.messages()[0].caption, "提示");
    EXPECT_EQ(host.messages()[0].type, platform::MB_OK);
  }
}

}  // namespace
