/*
 * Checks RecordingHost, which answers message boxes and file choices from queued answers and
 * records each request. Also checks ScopedHost, which makes a host current for its lifetime.
 */
#include "platform/Host.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HostTest, RecordingHostAnswersFromItsScript) {
  RecordingHost host;
  ScopedHost scoped(host);
  host.pushAnswer(IDNO);
  EXPECT_EQ(CurrentHost().MessageBox("是否保存(save)？", "提示", MB_YESNO), IDNO);
  // Script used up: defaults by button kind.
  EXPECT_EQ(CurrentHost().MessageBox("a", "b", MB_YESNO), IDYES);
  EXPECT_EQ(CurrentHost().MessageBox("a", "b", MB_OK), IDOK);
  // All three calls are recorded, including the two answered by default.
  ASSERT_EQ(host.messages().size(), 3u);
  EXPECT_EQ(host.messages()[0].caption, "提示");
  EXPECT_EQ(host.messages()[0].type, MB_YESNO);

  host.pushFile("/tmp/a.REC");
  // A queued nullopt makes the next file choice return no file.
  host.pushFile(std::nullopt);
  EXPECT_EQ(CurrentHost().ChooseSaveFile({}), std::optional<std::string>("/tmp/a.REC"));
  EXPECT_EQ(CurrentHost().ChooseOpenFile({}), std::nullopt);
  EXPECT_EQ(host.fileRequests().size(), 2u);
}

TEST(HostTest, ScopedHostRestoresThePreviousOne) {
  RecordingHost outer, inner;
  ScopedHost a(outer);
  {
    ScopedHost b(inner);
    CurrentHost().MessageBox("x", "y", MB_OK);
  }
  // After the inner scope ends the outer host is current again, so each host saw only its own
  // text.
  CurrentHost().MessageBox("z", "y", MB_OK);
  EXPECT_EQ(inner.texts(), std::vector<std::string>{"x"});
  EXPECT_EQ(outer.texts(), std::vector<std::string>{"z"});
}
