/*
 * Checks how a finished report reaches the user. CreateReportFile names a new file in the output
 * folder from the format name, a fixed time and an extension. DeliverReport runs a writer callback
 * into that file, hands the file to the host to open, and shows at most one message in the
 * language set in State().m_nLanguage. Each test starts from a fresh ScratchDir or ReportRun, so
 * records, app state and the recording host begin empty; the host records opened documents and
 * message boxes instead of showing them. The cases cover name clashes, a missing folder, a writer
 * that throws, and a host with no program for the document.
 */
#include "reports/ReportOutput.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>

#include "ReportTestSupport.h"
#include "platform/Text.h"
#include "platform/office/Package.h"

namespace fs = std::filesystem;

namespace {

// A local time with every field set, so expected file names can be spelled out in full; tm_year
// counts from 1900 and tm_mon from zero, hence the subtraction and the 2.
std::tm MarchFirst() {
  std::tm time{};
  time.tm_year = 2025 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 1;
  time.tm_hour = 10;
  time.tm_min = 15;
  time.tm_sec = 30;
  return time;
}

// Turns a failed write into the same office::OfficeError that report writers throw, so a writer
// lambda built on it fails the way DeliverReport is meant to handle.
void WriteText(const std::string& path, const std::string& text) {
  if (!platform::WriteFileAtomic(path, text)) throw office::OfficeError("cannot write " + path);
}

// The result of ReadFileBytes is ignored; callers only compare the returned bytes with what they
// expect.
std::string ReadText(const std::string& path) {
  std::string bytes;
  platform::ReadFileBytes(path, bytes);
  return bytes;
}

}  // namespace

// The first name has no suffix. Each later request for the same format, second and extension is
// expected to add " (2)", " (3)" and so on, and never to overwrite the earlier file, which the
// read-back of the first file checks.
TEST(ReportOutputTest, ANewNameForEveryReportOfTheSameSecond) {
  ScratchDir dir;
  const std::string first = CreateReportFile(dir.path(), "国家标准", MarchFirst(), ".docx");
  EXPECT_EQ(fs::path(first).filename().string(), "国家标准 2025-03-01 10-15-30.docx");
  // Only the first name is written to here, yet the third call is expected to get " (3)", so the
  // name CreateReportFile returns must already be taken on disk by the time it returns.
  WriteText(first, "earlier report");
  const std::string second = CreateReportFile(dir.path(), "国家标准", MarchFirst(), ".docx");
  const std::string third = CreateReportFile(dir.path(), "国家标准", MarchFirst(), ".docx");
  EXPECT_EQ(fs::path(second).filename().string(), "国家标准 2025-03-01 10-15-30 (2).docx");
  EXPECT_EQ(fs::path(third).filename().string(), "国家标准 2025-03-01 10-15-30 (3).docx");
  EXPECT_EQ(ReadText(first), "earlier report");
  // Another format or another extension is another name.
  EXPECT_EQ(fs::path(CreateReportFile(dir.path(), "香港格式", MarchFirst(), ".docx")).filename().string(),
            "香港格式 2025-03-01 10-15-30.docx");
  // Only the extension differs and no suffix is expected, so a clash is judged on the whole file
  // name.
  EXPECT_EQ(fs::path(CreateReportFile(dir.path(), "国家标准", MarchFirst(), ".xlsx")).filename().string(),
            "国家标准 2025-03-01 10-15-30.xlsx");
}

// Expects an OfficeError rather than a fallback folder. Its text is the full intended path, the
// full-width colon "：" and strerror(ENOENT). ADD_FAILURE marks the case where no exception came.
TEST(ReportOutputTest, AFolderThatCannotTakeFilesIsRefused) {
  ScratchDir dir;
  try {
    CreateReportFile(dir.path() + "/missing", "国家标准", MarchFirst(), ".docx");
    ADD_FAILURE() << "created";
  } catch (const office::OfficeError& error) {
    // The same separator as every other reason on the report's way.
    EXPECT_EQ(std::string(error.what()),
              dir.path() + "/missing/国家标准 2025-03-01 10-15-30.docx：" + std::strerror(ENOENT));
  }
}

// Language 0 expects the Chinese text, 1 the English text and 2 no message at all, while in every
// case the file is written and opened.
TEST(ReportOutputTest, TheWrittenReportGoesToTheDesktopThenTheMessageNamingItByLanguage) {
  struct Case {
    int language;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {{0, "生成报告成功！请查看。"}, {1, "Report generated successfully! Please see the！"}, {2, nullptr}};
  for (const Case& c : cases) {
    ReportRun run;
    run.AddMembers(1, {0});
    // Set after ReportRun's constructor, whose ResetAppState would otherwise wipe it.
    State().m_nLanguage = c.language;
    const ReportContext context = run.Context("国家标准");
    // A true result means the host accepted the document; the message is kReportGenerated in the
    // chosen language, a newline, then the path.
    const bool handed = DeliverReport(
        context, ".docx", [](const std::string& path) { WriteText(path, "report"); }, msg::kReportGenerated);
    EXPECT_TRUE(handed);
    ASSERT_EQ(run.host.openedDocuments().size(), 1u);
    const std::string path = run.host.openedDocuments()[0];
    // Context pointed outputDir at the scratch folder, and the report must land directly in it.
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(run.out.path()));
    EXPECT_EQ(ReadText(path), "report");
    if (c.message) {
      ASSERT_EQ(run.host.messages().size(), 1u) << c.language;
      // The second line is the whole path of the file just written.
      const std::string& text = run.host.messages()[0].text;
      EXPECT_EQ(text, std::string(c.message) + "\n" + path);
      // The text after the first newline must be an absolute path, so the message tells the user
      // exactly where the file is.
      EXPECT_TRUE(fs::path(text.substr(text.find('\n') + 1)).is_absolute()) << text;
      EXPECT_EQ(run.host.messages()[0].caption, "");
      EXPECT_EQ(run.host.messages()[0].type, platform::MB_OK);
    } else {
      EXPECT_TRUE(run.host.messages().empty());
    }
  }
}

// A writer that throws: DeliverReport returns false, the folder is left empty so no half-written
// or reserved file remains, nothing is opened, and one message gives "could not be saved" plus the
// error's what(). Language 2 falls back to the Chinese text here, though it suppresses the success
// message.
TEST(ReportOutputTest, AReportThatCannotBeWrittenLeavesNothingAndClaimsNothing) {
  for (int language : {0, 1, 2}) {
    ReportRun run;
    State().m_nLanguage = language;
    const ReportContext context = run.Context("国家标准");
    const bool handed = DeliverReport(
        context, ".docx", [](const std::string&) { throw office::OfficeError("disk full"); }, msg::kReportGenerated);
    EXPECT_FALSE(handed);
    EXPECT_TRUE(run.out.Files().empty());
    EXPECT_TRUE(run.host.openedDocuments().empty());
    ASSERT_EQ(run.host.messages().size(), 1u);
    const std::string expected = language == 1 ? "The report file could not be saved: disk full"
                                               : "报告文件无法保存：disk full";
    EXPECT_EQ(run.host.messages()[0].text, expected);
  }

  // The folder itself is gone.
  ReportRun run;
  ReportContext context = run.Context("国家标准");
  // A folder that does not exist makes the file creation fail before the writer runs.
  context.outputDir += "/missing";
  EXPECT_FALSE(DeliverReport(
      context, ".docx", [](const std::string& path) { WriteText(path, "report"); }, msg::kReportGenerated));
  ASSERT_EQ(run.host.messages().size(), 1u);
  // rfind from position 0 tests only the prefix, since the rest holds the path and the strerror
  // text.
  EXPECT_EQ(run.host.messages()[0].text.rfind("报告文件无法保存：", 0), 0u) << run.host.messages()[0].text;
  EXPECT_TRUE(run.host.openedDocuments().empty());
}

// When the host's OpenDocument returns false, DeliverReport returns false, yet the file stays and
// exactly one message names its path. This holds both for a format with a success message
// (kReportGenerated) and for one with none (kNoReportMessage).
TEST(ReportOutputTest, NoProgramForTheDocumentSaysTheReportIsWrittenAndWhere) {
  struct Case {
    int language;
    const char* text;
  };
  const Case cases[] = {
      {0, "报告已生成并保存，但本机没有设置可以打开它的程序：\n"},
      {1, "The report was generated and saved, but no program on this computer is set up to open it:\n"},
  };
  // Every ending a format has: with its success message, with none.
  for (const BilingualMessage* success : {&msg::kReportGenerated, &kNoReportMessage}) {
    for (const Case& c : cases) {
      ReportRun run;
      State().m_nLanguage = c.language;
      // The host still records the path in openedDocuments; it only reports that no program took
      // it.
      run.host.setOpenDocumentResult(false);
      const ReportContext context = run.Context("国家标准");
      EXPECT_FALSE(DeliverReport(
          context, ".docx", [](const std::string& path) { WriteText(path, "report"); }, *success));
      ASSERT_EQ(run.host.openedDocuments().size(), 1u);
      const std::string path = run.host.openedDocuments()[0];
      // One message, in place of the success message: not a failure.
      ASSERT_EQ(run.host.messages().size(), 1u);
      EXPECT_EQ(run.host.messages()[0].text, c.text + path);
      EXPECT_EQ(run.host.messages()[0].caption, "");
      EXPECT_EQ(run.host.messages()[0].type, platform::MB_OK);
      // The report stays where the message says.
      EXPECT_EQ(ReadText(path), "report");
    }
  }
}
