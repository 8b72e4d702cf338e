/*
 * Exercises the info-record logic without dialogs. OpeningInfoTexts chooses between a record's own
 * texts and the defaults file. StoreInfoTexts copies shown texts into ProjectInfo or PersonnelInfo
 * and sets the modified flag. SaveInfoDefaults rewrites the defaults file. Each test runs in a
 * FreshRun, so the defaults path lies in a scratch program folder and the records start empty.
 */
#include "dialogs/InfoRecords.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "DialogTestSupport.h"
#include "platform/Profile.h"
#include "platform/Text.h"

namespace {

// A defaults file holding "D<label>" for every field of `kind`.
void WriteDefaults(const InfoRecordKind& kind) {
  std::vector<platform::ProfileEntry> entries;
  for (const InfoField& field : kind.fields) entries.push_back({field.label, "Name", std::string("D") + field.label});
  ASSERT_TRUE(platform::WriteProfileFile(InfoDefaultsPath(kind), entries));
}

TEST(InfoRecordsTest, AnEmptyRecordOpensWithTheDefaults) {
  // Each kind gets its own FreshRun so one kind's defaults file and records cannot leak into the
  // other's check.
  for (const InfoRecordKind* kind : {&kProjectInfoKind, &kPersonnelInfoKind}) {
    FreshRun run;
    WriteDefaults(*kind);
    const std::vector<std::string> texts = OpeningInfoTexts(*kind);
    ASSERT_EQ(texts.size(), kind->fields.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(texts[i], std::string("D") + kind->fields[i].label);
  }
}

TEST(InfoRecordsTest, TheDefaultsFillOnlyEmptyFieldsOfAnEmptyRecord) {
  FreshRun run;
  WriteDefaults(kProjectInfoKind);
  // "龄期" does not make a project: the others still come from the file, and
  // the project keeps its own age.
  ProjectInfo[19] = "28天";
  std::vector<std::string> texts = OpeningInfoTexts(kProjectInfoKind);
  EXPECT_EQ(texts[0], "D工程名称");
  EXPECT_EQ(texts[19], "28天");

  // Any of the first nineteen filled: no defaults at all.
  ProjectInfo[18] = "60";
  texts = OpeningInfoTexts(kProjectInfoKind);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[18], "60");
}

TEST(InfoRecordsTest, TheCertificateNumberAloneBlocksThePersonnelDefaults) {
  FreshRun run;
  WriteDefaults(kPersonnelInfoKind);
  // Index 7 set alone blocks every personnel default, unlike index 19 for a project.
  PersonnelInfo[7] = "CERT-9";
  const std::vector<std::string> texts = OpeningInfoTexts(kPersonnelInfoKind);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[7], "CERT-9");
}

TEST(InfoRecordsTest, ClientAndProducerKeepTheirOwnTexts) {
  FreshRun run;
  WriteDefaults(kProjectInfoKind);
  // Indices 6 and 7 each take their own default. After editing, each stores its own text and
  // neither overwrites the other.
  std::vector<std::string> texts = OpeningInfoTexts(kProjectInfoKind);
  EXPECT_EQ(texts[6], "D生产单位");
  EXPECT_EQ(texts[7], "D建设单位");
  texts[6] = "生产方";
  texts[7] = "建设方";
  StoreInfoTexts(kProjectInfoKind, texts);
  EXPECT_EQ(ProjectInfo[6], "生产方");
  EXPECT_EQ(ProjectInfo[7], "建设方");
}

TEST(InfoRecordsTest, StoringTakesExactlyWhatIsShownAndMarksProjectChanges) {
  FreshRun run;
  ProjectInfo[0] = "旧工程";
  ProjectInfo[3] = "施工方";
  std::vector<std::string> texts = OpeningInfoTexts(kProjectInfoKind);
  // Texts identical to the record change nothing, so the modified flag stays false.
  StoreInfoTexts(kProjectInfoKind, texts);
  EXPECT_FALSE(State().m_bModified) << "nothing changed";

  texts[3].clear();
  StoreInfoTexts(kProjectInfoKind, texts);
  EXPECT_EQ(ProjectInfo[3], "") << "a cleared field is cleared";
  EXPECT_EQ(ProjectInfo[0], "旧工程");
  EXPECT_TRUE(State().m_bModified);

  // The certificate number is not in the project file; the testers are.
  State().m_bModified = false;
  // kPersonnelInfoCount texts, all empty except index 7. Storing changes PersonnelInfo[7] without
  // setting the flag, while changing index 0 does set it.
  std::vector<std::string> people(kPersonnelInfoCount);
  people[7] = "CERT-9";
  StoreInfoTexts(kPersonnelInfoKind, people);
  EXPECT_EQ(PersonnelInfo[7], "CERT-9");
  EXPECT_FALSE(State().m_bModified);
  people[0] = "张三";
  StoreInfoTexts(kPersonnelInfoKind, people);
  EXPECT_TRUE(State().m_bModified);
}

TEST(InfoRecordsTest, SavingReplacesTheWholeFile) {
  FreshRun run;
  const std::string path = InfoDefaultsPath(kPersonnelInfoKind);
  // The defaults file lies directly in the program folder, with a name fixed per kind.
  EXPECT_EQ(path, run.AppDir() + "DivorUrorez_Ryxx.ini");
  // A stray section is written first. SaveInfoDefaults replaces the whole file, so it must be gone
  // afterwards.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "[stray]\r\nName=x\r\n"));
  const std::vector<std::string> texts = {"张三", "", "王五", "", "", "", "", "C-1"};
  ASSERT_TRUE(SaveInfoDefaults(kPersonnelInfoKind, texts));
  std::string text;
  ASSERT_TRUE(platform::ReadGbkTextFile(path, text));
  // Eight sections follow the field order, each with a Name key and CRLF line ends, and empty
  // texts are kept as empty values. The file is read back as GBK text.
  EXPECT_EQ(text,
            "[检测人1]\r\nName=张三\r\n[检测人2]\r\nName=\r\n[计算人]\r\nName=王五\r\n[见证人]\r\nName=\r\n"
            "[审核人]\r\nName=\r\n[批准人]\r\nName=\r\n[负责人]\r\nName=\r\n[证书编号]\r\nName=C-1\r\n");
  EXPECT_TRUE(PersonnelInfo[0].empty()) << "saving defaults leaves the record";
}

TEST(InfoRecordsTest, AFailedSaveKeepsTheOldFile) {
  FreshRun run;
  const std::string path = InfoDefaultsPath(kProjectInfoKind);
  WriteDefaults(kProjectInfoKind);
  std::string before;
  ASSERT_TRUE(platform::ReadFileBytes(path, before));
  // A file without write bits is never replaced, whoever runs the program.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // Every field is set to "new". The save reports false and the read-only file keeps its old
  // bytes.
  EXPECT_FALSE(SaveInfoDefaults(kProjectInfoKind, std::vector<std::string>(kProjectInfoCount, "new")));
  std::string after;
  ASSERT_TRUE(platform::ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
}

TEST(InfoRecordsTest, ADefaultIsReadUpTo511Characters) {
  FreshRun run;
  const std::string longText = [] {
    std::string s;
    for (int i = 0; i < 600; ++i) s += "工";
    return s;
  }();
  ASSERT_TRUE(platform::WriteProfileFile(InfoDefaultsPath(kPersonnelInfoKind), {{"检测人1", "Name", longText}}));
  const std::vector<std::string> texts = OpeningInfoTexts(kPersonnelInfoKind);
  // Only 511 of the 600 characters are read, cut on a whole character: the length is 511 times the
  // byte size of one character.
  EXPECT_EQ(texts[0], longText.substr(0, 511 * std::string("工").size()));
}

}  // namespace
