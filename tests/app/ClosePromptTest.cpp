/*
 * Runs ConfirmClose through a table of cases. A prompt appears only with unsaved changes and at
 * least one member. The saver is called only after Yes, and a failed save keeps the window open.
 */
#include "app/ClosePrompt.h"

#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"

using namespace platform;

namespace {

struct Case {
  const char* name;
  bool modified;
  int members;
  int answer;        // 0: no prompt expected
  bool saveSucceeds;
  bool expectSave;
  bool expectClose;
};

}  // namespace

TEST(ClosePromptTest, AsksOnlyWithUnsavedMembersAndKeepsWindowWhenSaveFails) {
  const Case cases[] = {
      {"modified, Yes, saved", true, 2, IDYES, true, true, true},
      {"modified, Yes, save cancelled", true, 2, IDYES, false, true, false},
      {"modified, No", true, 2, IDNO, true, false, true},
      {"not modified", false, 2, 0, true, false, true},
      {"no members", true, 0, 0, true, false, true},
  };
  for (const Case& c : cases) {
    // Every case starts from cleared state and records and gets its own recording host, so no
    // queued answer, prompt or member count carries into the next case.
    ResetAppState();
    ResetAllRecords();
    State().m_bModified = c.modified;
    MemberCount() = c.members;
    RecordingHost host;
    ScopedHost scoped(host);
    if (c.answer) host.pushAnswer(c.answer);
    bool saved = false;
    // The saver records that it ran and returns the case's result, so a cancelled save shows as
    // close false with saved true.
    bool close = ConfirmClose([&] {
      saved = true;
      return c.saveSucceeds;
    });
    EXPECT_EQ(close, c.expectClose) << c.name;
    EXPECT_EQ(saved, c.expectSave) << c.name;
    // A case that queues an answer must show exactly one Yes/No prompt with this text and caption;
    // the others must show none.
    if (c.answer) {
      ASSERT_EQ(host.messages().size(), 1u) << c.name;
      EXPECT_EQ(host.messages()[0].text, "是否保存(save)？");
      EXPECT_EQ(host.messages()[0].caption, "提示");
      EXPECT_EQ(host.messages()[0].type, MB_YESNO);
    } else {
      EXPECT_TRUE(host.messages().empty()) << c.name;
    }
  }
  ResetAllRecords();
  ResetAppState();
}
