#include "calc/CvLimitNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "CalcTestSupport.h"

namespace {

using calctest::CalcTest;

class CvLimitNoticeTest : public CalcTest {};

// What a view shows, one showing after another, and whether each is told.
TEST_F(CvLimitNoticeTest, ToldWhenAMemberComesIntoViewOrIsTakenAboveItsLimit) {
  const CvDisplay above{"0.25", true};
  const CvDisplay within{"0.10", false};
  const CvDisplay noFigure{"--", false};
  struct Step {
    const char* what;
    int member;
    const CvDisplay* cv;
    bool membersReplaced;  // a project opened, members deleted
    bool told;
  };
  const Step steps[] = {
      {"comes into view above", 0, &above, false, true},
      {"a reading typed, still above", 0, &above, false, false},
      {"another reading, still above", 0, &above, false, false},
      {"a reading takes it within", 0, &within, false, false},
      {"a reading takes it above again", 0, &above, false, true},
      {"no figure", 0, &noFigure, false, false},
      {"above from no figure", 0, &above, false, true},
      {"another member chosen, above", 1, &above, false, true},
      {"back to the first", 0, &above, false, true},
      {"a project opened shows member 0 again", 0, &above, true, true},
      {"shown again", 0, &above, false, false},
      {"members deleted, another at its index", 0, &above, true, true},
      {"a member within its limit chosen", 2, &within, false, false},
  };
  CvLimitNotice notice;
  for (const Step& step : steps) {
    if (step.membersReplaced) NoteMemberSetChanged();
    EXPECT_EQ(notice.Tells(step.member, *step.cv), step.told) << step.what;
  }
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
    notice.Show(3, {"0.25", true});
    notice.Show(3, {"0.26", true});
    ASSERT_EQ(host.messages().size(), 1u) << c.language;
    EXPECT_EQ(host.messages()[0].text, c.text);
    EXPECT_EQ(host.messages()[0].caption, "提示");
    EXPECT_EQ(host.messages()[0].type, platform::MB_OK);
  }
}

}  // namespace
