/*
 * Shows the project (GcxxView) and personnel (RyxxView) info dialogs over a scratch program
 * folder. It checks how they open with defaults from the profile file and what OK, Cancel and Save
 * defaults do to the records, the modified flag and the file. It also checks how a failed save is
 * reported. Each dialog is created on the heap under the run's owner widget. Those ended by OK or
 * Cancel are deleted through LetClosedDialogsGo, and the rest explicitly.
 */
#include "dialogs/InfoDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPointer>

#include <filesystem>

#include <sys/stat.h>

#include "DialogGuiTestSupport.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "res/ToolDialogTemplates.h"

namespace {

template <class Dialog>
Dialog* ShowInfo(DialogRun& run) {
  auto* dialog = new Dialog(&run.owner);
  dialog->show();
  return dialog;
}

void WriteProjectDefaults() {
  std::vector<platform::ProfileEntry> entries;
  // Each field's section holds a Name key set to D plus the field's label, so every shown text can
  // be traced to its own field.
  for (const InfoField& field : kProjectInfoFields) entries.push_back({field.label, "Name", std::string("D") + field.label});
  ASSERT_TRUE(platform::WriteProfileFile(InfoDefaultsPath(kProjectInfoKind), entries));
}

TEST(InfoDialogGuiTest, ANewProjectShowsTheDefaultsAndOkStoresThem) {
  DialogRun run;
  WriteProjectDefaults();
  GcxxView* dialog = ShowInfo<GcxxView>(run);
  EXPECT_EQ(dialog->windowTitle().toStdString(), "工程信息");
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("velmora-project-dialog.png")));
  for (const InfoField& field : kProjectInfoFields)
    EXPECT_EQ(ItemText(dialog, field.controlId), std::string("D") + field.label) << field.label;
  // OK on an empty record stores the defaults shown, and that change marks the project modified.
  Click(dialog, res::kIdOk);
  EXPECT_EQ(ProjectInfo[0], "D工程名称");
  EXPECT_EQ(ProjectInfo[12], "D结构类型");
  EXPECT_TRUE(State().m_bModified);
  LetClosedDialogsGo();

  // Reopened: the stored texts, not the file.
  ASSERT_TRUE(platform::WriteProfileFile(InfoDefaultsPath(kProjectInfoKind), {{"工程名称", "Name", "other"}}));
  // The file now says something else, but the record already holds the stored texts, so those are
  // shown and the file is not read.
  GcxxView* again = ShowInfo<GcxxView>(run);
  EXPECT_EQ(ItemText(again, 1017), "D工程名称");
  delete again;
}

TEST(InfoDialogGuiTest, TheStructureTypeOffersItsSixItemsAndKeepsAnyText) {
  DialogRun run;
  ProjectInfo[12] = "钢结构";
  GcxxView* dialog = ShowInfo<GcxxView>(run);
  auto* combo = platform::GetDlgItemAs<QComboBox>(dialog, 1181);
  ASSERT_NE(combo, nullptr);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  // The six items come in this order. A text that is none of them, set in the record, still shows
  // as the combo box's text.
  EXPECT_EQ(items.join(QLatin1Char(',')).toStdString(), "砖混,框架,剪力墙,框架剪力墙,筒体,框架筒体");
  EXPECT_EQ(ItemText(dialog, 1181), "钢结构");
  // Picking item 2 replaces the free text with that item's text on OK.
  combo->setCurrentIndex(2);
  Click(dialog, res::kIdOk);
  EXPECT_EQ(ProjectInfo[12], "剪力墙");
  LetClosedDialogsGo();
}

TEST(InfoDialogGuiTest, AClearedFieldIsClearedOnOk) {
  DialogRun run;
  PersonnelInfo[0] = "张三";
  PersonnelInfo[2] = "王五";
  RyxxView* dialog = ShowInfo<RyxxView>(run);
  EXPECT_EQ(dialog->windowTitle().toStdString(), "人员信息");
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("velmora-personnel-dialog.png")));
  TypeInto(dialog, 1286, "");
  Click(dialog, res::kIdOk);
  EXPECT_EQ(PersonnelInfo[0], "");
  EXPECT_EQ(PersonnelInfo[2], "王五");
  EXPECT_TRUE(State().m_bModified);
  LetClosedDialogsGo();
}

TEST(InfoDialogGuiTest, CancelAfterSavingDefaultsLeavesTheRecords) {
  DialogRun run;
  RyxxView* dialog = ShowInfo<RyxxView>(run);
  TypeInto(dialog, 1286, "李四");
  TypeInto(dialog, 1293, "C-7");
  // Save defaults writes the typed texts to the personnel defaults file and leaves the dialog
  // open. Cancel then drops them, so the record and the modified flag are untouched while the file
  // keeps them.
  Click(dialog, res::kIdSaveDefaults);
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays";
  Click(dialog, res::kIdCancel);
  LetClosedDialogsGo();
  EXPECT_EQ(PersonnelInfo[0], "");
  EXPECT_EQ(PersonnelInfo[7], "");
  EXPECT_FALSE(State().m_bModified);
  const std::string path = InfoDefaultsPath(kPersonnelInfoKind);
  EXPECT_EQ(platform::GetPrivateProfileString("检测人1", "Name", "", path), "李四");
  EXPECT_EQ(platform::GetPrivateProfileString("证书编号", "Name", "", path), "C-7");
  EXPECT_TRUE(run.host.messages().empty());
}

TEST(InfoDialogGuiTest, DefaultsThatCannotBeSavedAreReportedAndTheOldFileKept) {
  DialogRun run;
  WriteProjectDefaults();
  const std::string path = InfoDefaultsPath(kProjectInfoKind);
  std::string before;
  ASSERT_TRUE(platform::ReadFileBytes(path, before));
  // A file without write bits is never replaced, whoever runs the program.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  GcxxView* dialog = ShowInfo<GcxxView>(run);
  TypeInto(dialog, 1017, "新工程");
  // The read-only file makes the save fail, giving one message with its caption and leaving the
  // file's bytes as they were.
  Click(dialog, res::kIdSaveDefaults);
  ASSERT_EQ(run.host.messages().size(), 1u);
  EXPECT_EQ(run.host.messages()[0].text, "默认值保存失败！");
  EXPECT_EQ(run.host.messages()[0].caption, "提示");
  std::string after;
  ASSERT_TRUE(platform::ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
  // The dialog is still open after the failed save, so it is deleted here rather than through
  // LetClosedDialogsGo.
  delete dialog;
}

}  // namespace
