// A damaged or empty data file opened on the main form: a refusal leaves the
// members and the form exactly as they were; a load of no members empties it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "form/Ctest_FDSX.h"
#include "grid/GridCtrl.h"
#include "platform/Text.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

// Builds the path of a fixture under the source tree named by VELMORA_SOURCE_DIR.
std::string Fixture(const std::string& name) {
  return std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/datafiles/" + name;
}

class DamagedFilesTest : public ::testing::Test {
 protected:
  // Every test starts from the shipped tables and a loaded three-member project, with the host
  // cleared so that only the test's own messages are seen.
  void SetUp() override {
    ResetStandardTables();
    LoadShippedTables();
    shown.form->LoadDataFile(Fixture("project.REC"));
    ASSERT_EQ(MemberCount(), 3);
    shown.host.clear();
  }
  // Resetting the tables again keeps this fixture's loads from reaching later tests.
  void TearDown() override { ResetStandardTables(); }

  // A missing control gives "<missing>" instead of a crash, so that Screen still compares and
  // shows the gap.
  std::string Text(int id) {
    auto* edit = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), id);
    return edit ? edit->text().toStdString() : "<missing>";
  }
  std::string Combo(int id) {
    auto* combo = platform::GetDlgItemAs<QComboBox>(shown.form.get(), id);
    return combo ? combo->currentText().toStdString() : "<missing>";
  }
  // What the user sees: the member's texts, its statistics and both grids.
  std::vector<std::string> Screen() {
    std::vector<std::string> seen = {Text(IDC_MEMBER_NAME),   Text(IDC_STRENGTH_MIN),
                                     Text(IDC_STRENGTH_MEAN), Text(IDC_STRENGTH_ESTIMATED),
                                     Combo(IDC_CURVE),        Combo(IDC_DESIGN_GRADE)};
    for (CGridCtrl* grid : {shown.form->m_pMemberGrid, shown.form->m_pAreaGrid}) {
      // The row count comes before the cells, so grids of different sizes never compare equal just
      // because their cell lists happen to match.
      seen.push_back(std::to_string(grid->GetRowCount()));
      for (int row = 0; row < grid->GetRowCount(); ++row)
        for (int col = 0; col < grid->GetColumnCount(); ++col) seen.push_back(grid->GetItemText(row, col));
    }
    return seen;
  }

  ShownForm shown;
};

// For each damaged fixture, the form must show exactly one message, made of the generic refusal, a
// newline, the path and the cause. The member count, the third member's name, the project info and
// everything on screen must be left as they were.
TEST_F(DamagedFilesTest, ARefusedProjectChangesNothingInMemoryOrOnScreen) {
  const std::vector<std::string> before = Screen();
  const std::string project = ProjectInfo[0];
  const struct {
    const char* fixture;
    const char* cause;
  } cases[] = {
      {"header-only.REC", "：构件数0不在1…999之内"},
      {"header-and-junk.REC", "：构件数0不在1…999之内"},
      {"count-999-two-members.REC", "：文件在第3个构件中途结束"},
      {"cut-in-readings.REC", "：文件在第3个构件中途结束"},
      {"cut-in-statistics.REC", "：文件在第3个构件中途结束"},
      {"zero-byte.REC", "：文件在第2个构件中途结束"},
  };
  for (const auto& c : cases) {
    shown.host.clear();
    shown.form->LoadDataFile(Fixture(c.fixture));
    EXPECT_EQ(shown.host.texts(), std::vector<std::string>{"文件格式错误，请使用新版回弹仪工程文件！\n" +
                                                           Fixture(c.fixture) + c.cause})
        << c.fixture;
    EXPECT_EQ(MemberCount(), 3) << c.fixture;
    EXPECT_EQ(MemberRaw[2].strName, "二层板B-2") << c.fixture;
    EXPECT_EQ(ProjectInfo[0], project) << c.fixture;
    EXPECT_EQ(Screen(), before) << c.fixture;
  }
}

TEST_F(DamagedFilesTest, AnInstrumentFileOfOnlyTheEndLineEmptiesTheForm) {
  // Writes a temporary instrument file holding only the end line of sixteen "FF" fields.
  const std::string path = (QDir::temp().filePath(QStringLiteral("velmora-end-line-only.VKR2"))).toStdString();
  ASSERT_TRUE(platform::WriteFileAtomic(path, "FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF\r\r\n"));
  ASSERT_NE(Text(IDC_MEMBER_NAME), "");
  // The queued IDNO answers the "save the original file?" question, which must be the only
  // message.
  shown.host.pushAnswer(platform::IDNO);
  shown.form->LoadDataFile(path);
  EXPECT_EQ(shown.host.texts(), std::vector<std::string>{"是否保存原始文件？"});
  EXPECT_EQ(MemberCount(), 0);
  EXPECT_EQ(Text(IDC_MEMBER_NAME), "");
  EXPECT_EQ(Text(IDC_STRENGTH_ESTIMATED), "");
  // Only one row is left in the member grid, and the area grid's cell (1,1) is blank.
  EXPECT_EQ(shown.form->m_pMemberGrid->GetRowCount(), 1);
  EXPECT_EQ(shown.form->m_pAreaGrid->GetItemText(1, 1), "");
  // Removes the temporary file so that later runs start without it.
  std::remove(path.c_str());
}

}  // namespace
