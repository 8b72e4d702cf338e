#include "datafiles/DataFileFlows.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <iostream>

#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "../platform/FolderEntries.h"
#include "DataFileTestSupport.h"
#include "calc/CurveEditor.h"
#include "calc/ShownStrengths.h"
#include "calc/StrengthComputation.h"
#include "datafiles/CoreCorrectionFile.h"
#include "datafiles/NumberText.h"
#include "datafiles/ProjectFile.h"
#include "platform/AtomicFile.h"
#include "tables/CurveSettingOrigins.h"

using namespace datafilestest;
using namespace platform;

namespace {

class DataFileFlowsTest : public DataFileTest {
 protected:
  // The three-member project loaded as the user would have it, messages cleared.
  void LoadProject() {
    const std::string path = CopyFixture("project.REC", "loaded.REC");
    ASSERT_TRUE(LoadDataFile(path).computed);
    host.clear();
  }
  // A new run of the program: no member, nothing set in the curve editor.
  void StartAfresh() {
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
    State().m_strAppDir = std::string(VELMORA_SOURCE_DIR) + "/data/";
    LoadAllStandardTables();
    host.clear();
  }
  // Member 1 on "方程模板" as a laboratory sets it (A+B*Rm+C*Rm^2, A = 1,
  // B = 1, C = 0); member 3 on "专业曲线" not pumped, its table the national
  // one with every value of row 35.0 raised by 2 MPa.
  void SetTemplateAndCustomTable() {
    State().m_nCurMember = 0;
    EquationTemplate.nTemplate = 1;
    ASSERT_EQ(CurveTableEditor("", "").OnOK({"1", "1", "0", ""}), CurveTableEditor::OkResult::Applied);
    CurveTableEditor table("测区混凝土强度换算表", "国家统一新版");
    int row35 = -1;
    for (int r = 0; r < static_cast<int>(table.Rows().size()); ++r)
      if (table.Rows()[r][0] == "35.0") row35 = r;
    ASSERT_GE(row35, 0);
    for (int c = 1; c <= 13; ++c)
      table.EndCellEdit(row35, c, OneDecimalText(static_cast<float>(std::stod(table.Rows()[row35][c]) + 2.0)));
    table.SaveToCustomCurve();
    // Member 3, on its top face, is corrected by the custom curve's own face
    // table, here the national one the editor starts from. Held level, it
    // keeps its corrected rebounds within the conversion table.
    CurveTableEditor("测试面修正表", "国家统一新版").SaveToCustomCurve();
    MemberRaw[2].strAngle = "00";
    MemberInfo[2].strCurve = "专业曲线";
    MemberRaw[2].strPumped = "00";
  }
  // Project A: the three members with the template and the custom table,
  // saved and opened in a new run, so that both are its companion's. Gives
  // its path; messages cleared.
  std::string OpenProjectWithSettings() {
    LoadProject();
    const std::string path = State().m_strRecPath;
    SetTemplateAndCustomTable();
    ComputeAllMembers();
    EXPECT_TRUE(SaveProjectFile());
    StartAfresh();
    EXPECT_TRUE(LoadDataFile(path).computed);
    EXPECT_EQ(OriginOf(CurveSetting::Template), SettingOrigin::Companion);
    EXPECT_EQ(OriginOf(CurveSetting::Conversion), SettingOrigin::Companion);
    EXPECT_FALSE(MemberLacksStrength(0));
    EXPECT_FALSE(MemberLacksStrength(2));
    EXPECT_TRUE(host.messages().empty());
    host.clear();
    return path;
  }
  // The messages shown, one after another.
  static std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : "\n--\n") + text;
    return all;
  }
  // Every figure the form and the reports show of members 1 and 3.
  static std::vector<std::string> ShownFigures() {
    std::vector<std::string> figures;
    for (int i : {0, 2}) {
      for (int k = 0; k < MemberAreaCount(i); ++k) figures.push_back(OneDecimalShown(ShownAreaStrength(i, k)));
      const StatisticsTexts s = StatisticsTextsOf(i);
      for (const std::string* text : {&s.min, &s.mean, &s.stdDev, &s.estimated}) figures.push_back(*text);
    }
    return figures;
  }
  // Members in memory that a failed load must leave alone.
  void ExpectProjectStillLoaded(const char* what) {
    EXPECT_EQ(MemberCount(), 3) << what;
    EXPECT_EQ(MemberRaw[0].strName, "三层梁KL-1") << what;
    EXPECT_EQ(MemberRaw[2].nAreaCount, 16) << what;
    EXPECT_GT(MemberResult[0].fEstimated, 0.0f) << what;
  }
};

}  // namespace

TEST_F(DataFileFlowsTest, SaveAsksForThePathOnceAndReplacesTheFileLater) {
  LoadDataFile(CopyFixture("three-members.VKR2", "a.VKR2"));
  host.clear();
  const std::string path = Scratch("saved.REC");
  host.pushFile(path);
  EXPECT_TRUE(SaveProjectFile());
  ASSERT_EQ(host.fileRequests().size(), 1u);
  EXPECT_EQ(host.fileRequests()[0].filter, "文件 (*.REC;)|*.REC;||");
  EXPECT_EQ(host.fileRequests()[0].defaultExt, "REC");
  EXPECT_EQ(State().m_strRecPath, path);
  EXPECT_FALSE(State().m_bModified);
  const std::string first = ReadBytes(path);
  const std::vector<std::string> before = FolderEntries(std::filesystem::path(path).parent_path());

  MemberRaw[0].strName = "F999";
  State().m_bModified = true;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_EQ(host.fileRequests().size(), 1u);
  EXPECT_NE(ReadBytes(path), first);
  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(FolderEntries(std::filesystem::path(path).parent_path()), before);
}

TEST_F(DataFileFlowsTest, SaveWithoutSuccessKeepsTheDataModified) {
  LoadProject();
  State().m_strRecPath.clear();

  // Cancelled dialog: nothing written, still modified, still no path.
  host.pushFile(std::nullopt);
  EXPECT_FALSE(SaveProjectFile());
  EXPECT_TRUE(State().m_bModified);
  EXPECT_EQ(State().m_strRecPath, "");
  EXPECT_TRUE(host.messages().empty());

  // A folder that does not exist: reported, nothing written.
  const std::string missing = Scratch("gone/p.REC");
  host.pushFile(missing);
  EXPECT_FALSE(SaveProjectFile());
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "工程文件保存失败：" + missing + "\n文件夹不存在");
  EXPECT_EQ(host.messages()[0].caption, "数据保存");
  EXPECT_TRUE(State().m_bModified);
  EXPECT_EQ(State().m_strRecPath, "");

  // A remembered project whose folder is gone: reported, and the next save asks.
  State().m_strRecPath = missing;
  host.clear();
  EXPECT_FALSE(SaveProjectFile());
  EXPECT_EQ(host.texts(), std::vector<std::string>{"工程文件保存失败：" + missing + "\n文件夹不存在"});
  EXPECT_EQ(State().m_strRecPath, "");
  EXPECT_TRUE(State().m_bModified);

  // A third member without a name: the file on disk keeps its content.
  const std::string path = Scratch("kept.REC");
  WriteBytes(path, "old");
  State().m_strRecPath = path;
  MemberRaw[2].strName.clear();
  host.clear();
  EXPECT_FALSE(SaveProjectFile());
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "构件名称不可为空！");
  EXPECT_EQ(host.messages()[0].caption, "提示");
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_TRUE(State().m_bModified);
}

TEST_F(DataFileFlowsTest, FailedSavesNameTheSystemsReason) {
  LoadProject();
  const std::string readOnly = Scratch("read-only.REC");
  WriteBytes(readOnly, "keep");
  ::chmod(readOnly.c_str(), 0444);
  std::filesystem::create_directory(Scratch("folder.REC"));
  struct Case {
    std::string path;
    int language;
    std::string reason;
  };
  const Case cases[] = {
      {readOnly, 0, "没有写入权限"},
      {readOnly, 1, "no permission to write"},
      {Scratch("folder.REC"), 0, "该路径是一个文件夹"},
      {Scratch("gone/p.REC"), 1, "no such folder"},
  };
  for (const Case& c : cases) {
    host.clear();
    State().m_nLanguage = c.language;
    State().m_strRecPath = c.path;
    State().m_bModified = true;
    EXPECT_FALSE(SaveProjectFile()) << c.path;
    const std::string first = c.language ? "Failed to save the project file: " : "工程文件保存失败：";
    EXPECT_EQ(host.texts(), std::vector<std::string>{first + c.path + "\n" + c.reason}) << c.path;
    EXPECT_TRUE(State().m_bModified) << c.path;
  }
  EXPECT_EQ(ReadBytes(readOnly), "keep");
}

TEST_F(DataFileFlowsTest, SavingThroughALinkUpdatesTheProjectItPointsTo) {
  LoadProject();
  const std::string real = Scratch("real.REC");
  WriteBytes(real, "old");
  const std::string link = Scratch("link.REC");
  std::filesystem::create_symlink(real, link);
  State().m_strRecPath = link;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), ReadBytes(FixturePath("project.REC")));
}

TEST_F(DataFileFlowsTest, SaveWithoutMembersSaysSoInTheUsersLanguage) {
  for (int language : {0, 1}) {
    host.clear();
    State().m_nLanguage = language;
    EXPECT_FALSE(SaveProjectFile());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, language ? "Please add components！" : "请添加构件！");
    EXPECT_EQ(host.messages()[0].caption, "数据保存");
    EXPECT_TRUE(host.fileRequests().empty());
  }
}

TEST_F(DataFileFlowsTest, SavedNameGetsTheProjectExtension) {
  LoadProject();
  State().m_strRecPath.clear();
  host.pushFile(Scratch("named"));
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_EQ(State().m_strRecPath, Scratch("named.REC"));
  EXPECT_TRUE(std::filesystem::exists(Scratch("named.REC")));
}

TEST_F(DataFileFlowsTest, ProjectFileRoundTripsThroughLoadComputeAndSave) {
  const std::string path = CopyFixture("project.REC", "p.REC");
  const LoadOutcome outcome = LoadDataFile(path);
  EXPECT_TRUE(outcome.computed);
  EXPECT_TRUE(outcome.result);
  EXPECT_TRUE(outcome.effects.showMember);
  EXPECT_EQ(State().m_strRecPath, path);  // saving goes back to the opened project
  State().m_bModified = true;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(host.fileRequests().empty());
  EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("project.REC")));
}

TEST_F(DataFileFlowsTest, CoreCorrectionsComeBackWithTheProject) {
  LoadProject();
  const std::string path = State().m_strRecPath;
  const std::vector<MemberResultRecord> uncorrected(MemberResult, MemberResult + 3);
  // Members 1 and 3; member 2 has no test areas.
  MemberResult[0].fCoreAmount = 1.5f;
  MemberResult[2].fCoreAmount = -0.7f;
  MemberResult[2].fCoreFactor = 0.93f;
  ComputeAllMembers();
  ASSERT_NE(MemberResult[0].fEstimated, uncorrected[0].fEstimated);
  ASSERT_NE(MemberResult[2].fMean, uncorrected[2].fMean);
  const std::vector<MemberResultRecord> saved(MemberResult, MemberResult + 3);
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(std::filesystem::exists(path + ".core"));

  ResetAllRecords();
  ASSERT_TRUE(LoadDataFile(path).computed);
  EXPECT_TRUE(host.messages().empty());
  ASSERT_EQ(MemberCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MemberResult[i].fCoreAmount, saved[i].fCoreAmount) << i;
    EXPECT_EQ(MemberResult[i].fCoreFactor, saved[i].fCoreFactor) << i;
    EXPECT_EQ(MemberResult[i].fEstimated, saved[i].fEstimated) << i;
    EXPECT_EQ(MemberResult[i].fMean, saved[i].fMean) << i;
    for (int k = 0; k < MemberRaw[i].nAreaCount; ++k) {
      EXPECT_EQ(MemberResult[i].fStrength[k], saved[i].fStrength[k]) << i << " " << k;
      EXPECT_EQ(MemberResult[i].fStrengthBeforeCore[k], saved[i].fStrengthBeforeCore[k]) << i << " " << k;
    }
  }

  // The project file is what it always was; a companion naming other members
  // at its indexes is not theirs.
  const std::string other = CopyFixture("project.REC", "other.REC");
  WriteBytes(other + ".core", platform::Utf8ToGbk("CORE-CORRECTION 1\r\n0\t1.5\t0\t预留柱Z-0\r\n"
                                                 "1\t1.5\t0\t三层梁KL-1\r\n"));
  ASSERT_TRUE(LoadDataFile(other).computed);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MemberResult[i].fCoreAmount, 0.0f) << i;
    EXPECT_EQ(MemberResult[i].fEstimated, uncorrected[i].fEstimated) << i;
    EXPECT_EQ(MemberResult[i].fMean, uncorrected[i].fMean) << i;
  }
}

TEST_F(DataFileFlowsTest, TheCurveEditorSettingsComeBackWithTheProject) {
  LoadProject();
  const std::string path = State().m_strRecPath;
  SetTemplateAndCustomTable();
  ComputeAllMembers();
  ASSERT_TRUE(host.messages().empty()) << host.messages()[0].text;
  const std::vector<std::string> saved = ShownFigures();
  ASSERT_EQ(saved.size(), 10u + 4u + 16u + 4u);
  for (const std::string& figure : saved) EXPECT_TRUE(figure != "--" && figure.find('<') == std::string::npos) << figure;
  // The template's strength is the mean rebound plus 1.
  EXPECT_EQ(saved[0], OneDecimalText(MemberResult[0].fMeanRebound[0] + 1.0f));
  const std::vector<MemberResultRecord> results(MemberResult, MemberResult + 3);
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(host.messages().empty());

  StartAfresh();
  ASSERT_TRUE(LoadDataFile(path).computed);
  EXPECT_TRUE(host.messages().empty()) << host.messages()[0].text;
  EXPECT_EQ(ShownFigures(), saved);
  for (int i : {0, 2}) {
    EXPECT_EQ(MemberResult[i].fEstimated, results[i].fEstimated) << i;
    for (int k = 0; k < MemberAreaCount(i); ++k)
      EXPECT_EQ(MemberResult[i].fStrength[k], results[i].fStrength[k]) << i << " " << k;
  }
  // The project file holds nothing but its own layout: the members as they
  // are now written anew give the same bytes.
  std::string bytes;
  ASSERT_LT(RefreshSaveCopyAndFormat(bytes), 0);
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(DataFileFlowsTest, AProjectSavedWithoutTheSettingsLeavesTheRunsOwn) {
  LoadProject();
  const std::string path = State().m_strRecPath;
  SetTemplateAndCustomTable();
  ComputeAllMembers();
  const std::vector<std::string> withSettings = ShownFigures();
  ASSERT_TRUE(SaveProjectFile());
  // As an older program saved it: the corrections' lines only.
  WriteBytes(path + ".core", platform::Utf8ToGbk("CORE-CORRECTION 1\r\n0\t0.5\t0\t三层梁KL-1\r\n"));

  // Opened in this run: the template and table in use stay.
  ClearAllMembers();
  host.clear();
  ASSERT_TRUE(LoadDataFile(path).computed);
  EXPECT_TRUE(host.messages().empty()) << host.messages()[0].text;
  EXPECT_EQ(MemberResult[0].fCoreAmount, 0.5f);
  EXPECT_EQ(EquationTemplate.fA, 1.0f);
  EXPECT_FALSE(MemberLacksStrength(0));
  EXPECT_FALSE(MemberLacksStrength(2));

  // Opened in a new run, none set: both members show "--" and the one
  // message names them with where to set what they lack.
  for (int language : {0, 1}) {
    StartAfresh();
    State().m_nLanguage = language;
    ASSERT_TRUE(LoadDataFile(path).computed);
    for (int i : {0, 2}) {
      EXPECT_TRUE(MemberLacksStrength(i)) << i;
      EXPECT_EQ(OneDecimalShown(ShownAreaStrength(i, 0)), "--") << i;
      EXPECT_EQ(StatisticsTextsOf(i), (StatisticsTexts{"--", "--", "--", "--"})) << i;
    }
    ASSERT_EQ(host.messages().size(), 1u);
    const std::string& text = host.messages()[0].text;
    EXPECT_NE(text.find(language == 0 ? "方程模板的参数均为0（未设置），请在“编辑曲线”中设置方程模板：\n三层梁KL-1"
                                      : "The equation template's parameters are all 0 (not set); set the template "
                                        "in \"Edit curve\":\n三层梁KL-1"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(language == 0 ? "专业曲线的“测区混凝土强度换算表”为空" : "is empty"), std::string::npos) << text;
    EXPECT_NE(text.find("\n二层板B-2"), std::string::npos) << text;
  }
}

TEST_F(DataFileFlowsTest, AnotherProjectsCurveSettingsDoNotPassToTheNext) {
  const std::string a = OpenProjectWithSettings();
  ASSERT_FALSE(HasFatalFailure());
  // B: A's members as an older program saved them, without a companion.
  const std::string b = Scratch("B.REC");
  WriteBytes(b, ReadBytes(a));
  host.pushAnswer(IDNO);  // A need not be saved again
  ASSERT_TRUE(LoadDataFile(b).computed);
  EXPECT_FALSE(EquationTemplateIsSet(EquationTemplate));
  EXPECT_EQ(EquationTemplate.nTemplate, 0);
  EXPECT_TRUE(CustomConversion[0].strKey.empty());
  EXPECT_EQ(CustomConversion[0].fStrength[0], 0.0f);
  for (CurveSetting s : {CurveSetting::Template, CurveSetting::Conversion})
    EXPECT_EQ(OriginOf(s), SettingOrigin::NotSet) << static_cast<int>(s);
  // The template member and the custom one show "--", and the user is told why.
  for (int i : {0, 2}) {
    EXPECT_TRUE(MemberLacksStrength(i)) << i;
    EXPECT_EQ(OneDecimalShown(ShownAreaStrength(i, 0)), "--") << i;
    EXPECT_EQ(StatisticsTextsOf(i).estimated, "--") << i;
  }
  ASSERT_EQ(host.messages().size(), 2u);
  EXPECT_NE(host.messages()[1].text.find("方程模板的参数均为0（未设置），请在“编辑曲线”中设置方程模板：\n三层梁KL-1"),
            std::string::npos)
      << host.messages()[1].text;
  EXPECT_NE(host.messages()[1].text.find("专业曲线的“测区混凝土强度换算表”为空"), std::string::npos);

  // Saved, B holds none of A's settings: a new run shows it as it was.
  host.clear();
  ASSERT_TRUE(SaveProjectFile());
  EXPECT_FALSE(std::filesystem::exists(b + ".core"));
  StartAfresh();
  ASSERT_TRUE(LoadDataFile(b).computed);
  EXPECT_TRUE(MemberLacksStrength(0));
  EXPECT_TRUE(MemberLacksStrength(2));
  // A itself still opens with its own.
  host.pushAnswer(IDNO);
  ASSERT_TRUE(LoadDataFile(a).computed);
  EXPECT_FALSE(MemberLacksStrength(0));
  EXPECT_FALSE(MemberLacksStrength(2));
}

// What the next file's companion holds is all it brings; a companion not used,
// or no project at all, brings nothing.
TEST_F(DataFileFlowsTest, TheNextProjectKeepsNothingOfTheLastCompanion) {
  const std::string core = "CORE-CORRECTION 1\r\n0\t0.5\t0\t三层梁KL-1\r\n";
  struct Case {
    const char* what;
    const char* fixture;
    const char* name;
    std::optional<std::string> companion;
    bool templateTaken;  // the companion's template 2: 2 + 0.05 Rm + 0.1 Rm^2
  } cases[] = {
      {"a companion holding only a template", "project.REC", "C.REC",
       core + "[EQUATION-TEMPLATE]\r\n2\t2\t0.05\t0.1\t0\r\n", true},
      {"damaged curve sections", "project.REC", "D.REC", core + "[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\r\n", false},
      {"a damaged table beside a good template", "project.REC", "E.REC",
       core + "[EQUATION-TEMPLATE]\r\n2\t2\t0.05\t0.1\t0\r\n[CUSTOM-CONVERSION]\r\n0\t20.0\t1\r\n", false},
      {"a companion refused whole", "project.REC", "F.REC", "CORE-CORRECTION\r\n", false},
      {"an instrument file", "three-members.VKR2", "G.VKR2", std::nullopt, false},
  };
  for (const Case& c : cases) {
    StartAfresh();
    OpenProjectWithSettings();
    ASSERT_FALSE(HasFatalFailure()) << c.what;
    const std::string path = CopyFixture(c.fixture, c.name);
    if (c.companion) WriteBytes(path + ".core", platform::Utf8ToGbk(*c.companion));
    host.clear();
    host.pushAnswer(IDNO);
    ASSERT_TRUE(LoadDataFile(path).computed) << c.what;
    EXPECT_EQ(EquationTemplateIsSet(EquationTemplate), c.templateTaken) << c.what;
    EXPECT_EQ(EquationTemplate.nTemplate, c.templateTaken ? 2 : 0) << c.what;
    EXPECT_EQ(EquationTemplate.fC, c.templateTaken ? 0.1f : 0.0f) << c.what;
    EXPECT_EQ(OriginOf(CurveSetting::Template), c.templateTaken ? SettingOrigin::Companion : SettingOrigin::NotSet)
        << c.what;
    // A's custom table is gone: the custom curve is not set.
    EXPECT_EQ(OriginOf(CurveSetting::Conversion), SettingOrigin::NotSet) << c.what;
    for (const ConversionRow& row : CustomConversion)
      ASSERT_TRUE(row.strKey.empty() && row.fStrength[0] == 0.0f) << c.what;
  }
}

// A setting typed into the editor in this run serves every project opened
// after it, an older one too, until a project's companion brings its own.
TEST_F(DataFileFlowsTest, ASettingTypedInThisRunServesTheProjectsOpenedAfterIt) {
  const std::string older = CopyFixture("project.REC", "older.REC");
  LoadProject();
  // A + B·Rm + C·Rm², as the editor's template box chooses it.
  EquationTemplate.nTemplate = 1;
  ASSERT_EQ(CurveTableEditor("", "").OnOK({"1", "1", "0", ""}), CurveTableEditor::OkResult::Applied);
  EXPECT_EQ(OriginOf(CurveSetting::Template), SettingOrigin::Editor);
  EXPECT_EQ(MemberInfo[0].strCurve, "方程模板");
  ASSERT_TRUE(SaveProjectFile());
  const std::string withTemplate = State().m_strRecPath;
  const auto typed = EquationTemplate;

  // An older project, and one whose companion holds only a table.
  const std::string tableOnly = CopyFixture("project.REC", "table-only.REC");
  WriteBytes(tableOnly + ".core", platform::Utf8ToGbk("CORE-CORRECTION 1\r\n[CUSTOM-CONVERSION]\r\n0\t20.0\t"
                                                      "10\t10\t10\t10\t10\t10\t10\t10\t10\t10\t10\t10\t10\t10\t10"
                                                      "\t10\t10\r\n"));
  for (const std::string& path : {older, tableOnly, older}) {
    host.pushAnswer(IDNO);
    ASSERT_TRUE(LoadDataFile(path).computed) << path;
    EXPECT_EQ(OriginOf(CurveSetting::Template), SettingOrigin::Editor) << path;
    EXPECT_EQ(EquationTemplate.fA, typed.fA) << path;
    EXPECT_EQ(EquationTemplate.fB, typed.fB) << path;
    EXPECT_EQ(EquationTemplate.nTemplate, typed.nTemplate) << path;
    MemberInfo[0].strCurve = "方程模板";
    ComputeAllMembers();
    EXPECT_FALSE(MemberLacksStrength(0)) << path;
    EXPECT_EQ(OneDecimalShown(ShownAreaStrength(0, 0)), OneDecimalText(MemberResult[0].fMeanRebound[0] + 1.0f))
        << path;
  }
  // The table-only companion's table was that project's.
  EXPECT_TRUE(CustomConversion[0].strKey.empty());

  // A project saved with a template replaces the typed one: the next project
  // opened has none.
  host.pushAnswer(IDNO);
  EquationTemplate = {};  // whatever the run holds, the companion's comes back
  ASSERT_TRUE(LoadDataFile(withTemplate).computed);
  EXPECT_EQ(OriginOf(CurveSetting::Template), SettingOrigin::Companion);
  EXPECT_EQ(EquationTemplate.fA, typed.fA);
  host.pushAnswer(IDNO);
  ASSERT_TRUE(LoadDataFile(older).computed);
  EXPECT_FALSE(EquationTemplateIsSet(EquationTemplate));
}

// A setting a companion brought and the user then changed in the editor is
// the run's own: the next project keeps it; the one left untouched goes.
TEST_F(DataFileFlowsTest, ACompanionsSettingChangedInTheEditorIsTheRunsOwn) {
  const std::string a = OpenProjectWithSettings();
  ASSERT_FALSE(HasFatalFailure());
  CurveTableEditor table("测区混凝土强度换算表", "国家统一新版");
  table.SaveToCustomCurve();
  EXPECT_EQ(OriginOf(CurveSetting::Conversion), SettingOrigin::Editor);
  EXPECT_EQ(OriginOf(CurveSetting::Template), SettingOrigin::Companion);
  const std::string key = CustomConversion[0].strKey;
  ASSERT_FALSE(key.empty());
  const std::string older = CopyFixture("project.REC", "older.REC");
  host.pushAnswer(IDNO);
  ASSERT_TRUE(LoadDataFile(older).computed);
  EXPECT_EQ(CustomConversion[0].strKey, key);
  EXPECT_FALSE(EquationTemplateIsSet(EquationTemplate));
}

namespace {

// The custom tables a three-row list is saved over, and where member 3 (level,
// on the side face unless the table is a face table) reads them.
struct ShortListCase {
  const char* tableType;
  CurveSetting table;
  const char* angle;         // member 3's angle code, upward
  const char* face;          // its casting face
  const char* pumped;
  std::vector<int> columns;  // the list columns the member reads
  const char* values[3];     // typed into those columns, one per row
};

// The key of the row member 3's area k reads in the table of the case: a
// conversion row by its "%.1f" corrected mean, a correction row by its mean
// rounded to a whole value (within 20 to 50).
std::string RowKeyOfArea(const ShortListCase& c, int k) {
  if (c.table == CurveSetting::Conversion || c.table == CurveSetting::PumpedConversion)
    return OneDecimalText(MemberResult[2].fCorrectedRebound[k]);
  return std::to_string(static_cast<int>(static_cast<double>(MemberResult[2].fMeanRebound[k]) + 0.5));
}

// Three keys of member 3's areas, at least 0.3 apart, so that no other area
// lies between two of them, and at least one area left without a row.
std::vector<std::string> ThreeKeysOfMember3(const ShortListCase& c) {
  std::vector<std::string> keys;
  std::vector<float> means;
  for (int k = 0; k < MemberAreaCount(2) && keys.size() < 3; ++k) {
    const float mean = MemberResult[2].fMeanRebound[k];
    if (mean < 25.0f || mean > 45.0f) continue;
    const std::string key = RowKeyOfArea(c, k);
    bool apart = std::find(keys.begin(), keys.end(), key) == keys.end();
    for (float m : means) apart = apart && std::fabs(m - mean) >= 0.3f;
    if (!apart) continue;
    keys.push_back(key);
    means.push_back(mean);
  }
  return keys;
}

// Member 3's figures on the form, area by area, then its statistics.
std::vector<std::string> Member3Figures() {
  std::vector<std::string> figures;
  for (int k = 0; k < MemberAreaCount(2); ++k) figures.push_back(OneDecimalShown(ShownAreaStrength(2, k)));
  const StatisticsTexts s = StatisticsTextsOf(2);
  for (const std::string* text : {&s.min, &s.mean, &s.stdDev, &s.estimated}) figures.push_back(*text);
  return figures;
}

// Rows of a custom table as the companion writes them, to compare tables.
template <class Table>
std::vector<std::string> RowTextsOf(const Table& table, int from, int to) {
  std::vector<std::string> rows;
  for (int r = from; r < to; ++r) {
    if (RowHoldsNothing(table[r])) {
      rows.push_back("(empty)");
      continue;
    }
    rows.push_back("row ");
    if constexpr (std::is_same_v<Table, ConversionTable>) {
      rows.back() += table[r].strKey;
      for (float v : table[r].fStrength) rows.back() += " " + std::to_string(v);
    } else if constexpr (std::is_same_v<Table, AngleCorrectionTable>) {
      rows.back() += std::to_string(table[r].nKey);
      for (float v : table[r].fCorrection) rows.back() += " " + std::to_string(v);
    } else {
      rows.back() += std::to_string(table[r].nKey) + " " + std::to_string(table[r].fTop) + " " +
                     std::to_string(table[r].fBottom) + " " + std::to_string(table[r].fSide);
    }
  }
  return rows;
}
std::vector<std::string> TableRows(CurveSetting table, int from, int to) {
  return std::visit(
      [&](auto* value) {
        if constexpr (std::is_same_v<decltype(value), EquationTemplateSettings*>)
          return std::vector<std::string>();
        else
          return RowTextsOf(*value, from, to);
      },
      CurveSettingEntryOf(table).value);
}

}  // namespace

// A companion's custom table with a three-row list saved over it in the
// editor: the three rows are the run's, the companion's rows after them stay
// with its project. The next project computes from the three rows alone and
// saves them alone; the first, saved on the way, keeps them over its own.
TEST_F(DataFileFlowsTest, RowsSavedOverACompanionsTableServeTheNextProjectAlone) {
  const ShortListCase cases[] = {
      {"测区混凝土强度换算表", CurveSetting::Conversion, "00", "00", "00",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {"21.5", "32.8", "19.6"}},
      {"泵送混凝土强度换算表", CurveSetting::PumpedConversion, "00", "00", "01",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {"24.5", "35.8", "22.6"}},
      // Upward 60°: the list's column "60°".
      {"角度修正表", CurveSetting::Angle, "3C", "00", "00", {2}, {"-1.5", "-2.5", "-3.5"}},
      // The top face: "表面修正值".
      {"测试面修正表", CurveSetting::Surface, "00", "01", "00", {1}, {"1.5", "2.5", "0.5"}},
  };
  for (const ShortListCase& c : cases) {
    SCOPED_TRACE(c.tableType);
    // A: member 3 on "专业曲线", the national tables saved whole in the
    // editor, saved and opened in a new run: its companion's.
    StartAfresh();
    const std::string a = CopyFixture("project.REC", std::string("A-") + std::to_string(&c - cases) + ".REC");
    ASSERT_TRUE(LoadDataFile(a).computed);
    MemberRaw[2].strPumped = c.pumped;
    MemberRaw[2].strAngleDirection = "00";
    MemberRaw[2].strAngle = c.angle;
    MemberRaw[2].strCastingFace = c.face;
    MemberInfo[2].strCurve = "专业曲线";
    CurveTableEditor("测区混凝土强度换算表", "国家统一新版").SaveToCustomCurve();
    if (c.table != CurveSetting::Conversion) CurveTableEditor(c.tableType, "国家统一新版").SaveToCustomCurve();
    ComputeAllMembers();
    ASSERT_TRUE(SaveProjectFile());
    StartAfresh();
    ASSERT_TRUE(LoadDataFile(a).computed);
    ASSERT_EQ(OriginOf(c.table), SettingOrigin::Companion);
    const int aRows = CurveSettingEntryOf(c.table).layout.rows;
    const std::vector<std::string> aOwnRows = TableRows(c.table, 3, aRows);
    // A correction table needs the conversion table too: typed in this run.
    if (c.table == CurveSetting::Angle || c.table == CurveSetting::Surface)
      CurveTableEditor("测区混凝土强度换算表", "国家统一新版").SaveToCustomCurve();

    // 清空, 增加一行 three times, keys and values typed, 保存至专用曲线.
    const std::vector<std::string> keys = ThreeKeysOfMember3(c);
    ASSERT_EQ(keys.size(), 3u);
    CurveTableEditor editor(c.tableType, "国家统一新版");
    editor.ClearTable();
    for (int r = 0; r < 3; ++r) {
      ASSERT_TRUE(editor.AddTableRow());
      editor.EndCellEdit(r, 0, keys[r]);
      for (int column : c.columns) editor.EndCellEdit(r, column, c.values[r]);
    }
    editor.SaveToCustomCurve();
    ComputeAllMembers();
    const std::vector<std::string> aFigures = Member3Figures();
    const std::vector<std::string> threeRows = TableRows(c.table, 0, 3);
    EXPECT_EQ(TableRows(c.table, 3, aRows), aOwnRows);
    host.clear();

    // B: A's members without a companion; A saved on the way.
    const std::string b = Scratch("B.REC");
    WriteBytes(b, ReadBytes(a));
    std::filesystem::remove(b + ".core");
    host.pushAnswer(IDYES);
    ASSERT_TRUE(LoadDataFile(b).computed);
    EXPECT_EQ(TableRows(c.table, 0, 3), threeRows);
    EXPECT_EQ(TableRows(c.table, 3, kTableRows), std::vector<std::string>(kTableRows - 3, "(empty)"));
    int withRow = 0, withoutRow = 0;
    for (int k = 0; k < MemberAreaCount(2); ++k) {
      const std::string key = RowKeyOfArea(c, k);
      const auto row = std::find(keys.begin(), keys.end(), key);
      const std::string shown = OneDecimalShown(ShownAreaStrength(2, k));
      if (row == keys.end()) {
        ++withoutRow;
        EXPECT_EQ(shown, "--") << "area " << k << " key " << key;
        continue;
      }
      ++withRow;
      const char* typed = c.values[row - keys.begin()];
      EXPECT_NE(shown, "--") << "area " << k;
      switch (c.table) {
        case CurveSetting::Conversion:
        case CurveSetting::PumpedConversion: EXPECT_EQ(shown, typed) << "area " << k; break;
        case CurveSetting::Angle:
          EXPECT_EQ(MemberResult[2].fAngleCorrection[k], std::stof(typed)) << "area " << k;
          break;
        default: EXPECT_EQ(MemberResult[2].fSurfaceCorrection[k], std::stof(typed)) << "area " << k;
      }
    }
    EXPECT_GT(withRow, 0);
    EXPECT_GT(withoutRow, 0);
    EXPECT_EQ(StatisticsTextsOf(2).estimated, "--");
    const std::vector<std::string> bFigures = Member3Figures();
    // The member whose areas have no row is named.
    EXPECT_TRUE(std::any_of(host.messages().begin(), host.messages().end(), [](const auto& m) {
      return m.text.find("\n二层板B-2") != std::string::npos;
    }));

    // B saved holds the three rows and nothing of A's.
    host.clear();
    ASSERT_TRUE(SaveProjectFile());
    StartAfresh();
    ASSERT_TRUE(LoadDataFile(b).computed);
    EXPECT_EQ(TableRows(c.table, 0, 3), threeRows);
    EXPECT_EQ(TableRows(c.table, 3, kTableRows), std::vector<std::string>(kTableRows - 3, "(empty)"));
    EXPECT_EQ(Member3Figures(), bFigures);

    // A, saved when B was opened: the three rows over its own first rows.
    StartAfresh();
    ASSERT_TRUE(LoadDataFile(a).computed);
    EXPECT_EQ(TableRows(c.table, 0, 3), threeRows);
    EXPECT_EQ(TableRows(c.table, 3, aRows), aOwnRows);
    EXPECT_EQ(Member3Figures(), aFigures);
    EXPECT_NE(aFigures, bFigures);
  }
}

// A companion's template is one formula: changed in part, it stays with its
// project; its form chosen and its parameters typed, it is the run's.
TEST_F(DataFileFlowsTest, ACompanionsTemplateChangedInPartStaysWithItsProject) {
  struct Case {
    const char* what;
    int form;  // chosen in the combo box; -1 none
    std::array<std::string, 4> typed;
    bool servesB;
    const char* shown;  // B's member 1, area 1
  } cases[] = {
      {"only A typed", -1, {"2", "", "", ""}, false, "--"},
      {"the form chosen only", 1, {"", "", "", ""}, false, "--"},
      {"B left empty", 1, {"2", "", "0", ""}, false, "--"},
      {"the fourth form without D", 3, {"2", "1", "0", ""}, false, "--"},
      // 2 + Rm
      {"the form chosen and A, B, C typed", 1, {"2", "1", "0", ""}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    std::filesystem::remove(Scratch("loaded.REC.core"));
    const std::string a = OpenProjectWithSettings();  // form 1, 1 1 0 0
    ASSERT_FALSE(HasFatalFailure());
    ChooseTemplateForm(c.form);
    ASSERT_EQ(CurveTableEditor("", "").OnOK(c.typed), CurveTableEditor::OkResult::Applied);
    const std::string b = Scratch("B.REC");
    WriteBytes(b, ReadBytes(a));
    std::filesystem::remove(b + ".core");
    host.pushAnswer(IDNO);
    ASSERT_TRUE(LoadDataFile(b).computed);
    EXPECT_EQ(EquationTemplateIsSet(EquationTemplate), c.servesB);
    const std::string shown = OneDecimalShown(ShownAreaStrength(0, 0));
    if (c.servesB) {
      EXPECT_EQ(shown, OneDecimalText(MemberResult[0].fMeanRebound[0] + 2.0f));
    } else {
      EXPECT_EQ(shown, c.shown);
      EXPECT_EQ(StatisticsTextsOf(0).estimated, "--");
      ASSERT_EQ(host.messages().size(), 2u);
      EXPECT_NE(host.messages()[1].text.find("方程模板的参数均为0（未设置），请在“编辑曲线”中设置方程模板：\n三层梁KL-1"),
                std::string::npos)
          << host.messages()[1].text;
    }
    // B saved holds the template only when it was the run's.
    host.clear();
    ASSERT_TRUE(SaveProjectFile());
    const std::string companion = std::filesystem::exists(b + ".core") ? ReadBytes(b + ".core") : "";
    EXPECT_EQ(companion.find("[EQUATION-TEMPLATE]") != std::string::npos, c.servesB) << companion;
    EXPECT_EQ(companion.find("[CUSTOM-CONVERSION]"), std::string::npos);
    StartAfresh();
    ASSERT_TRUE(LoadDataFile(b).computed);
    EXPECT_EQ(MemberLacksStrength(0), !c.servesB);
  }
}

TEST_F(DataFileFlowsTest, ADamagedCompanionIsRefusedWithItsCauseAndTheProjectStillOpens) {
  const std::string project = CopyFixture("project.REC", "p.REC");
  const std::string companion = std::filesystem::canonical(dir).string() + "/p.REC.core";
  const std::string core = "CORE-CORRECTION 1\r\n0\t0.5\t0\t三层梁KL-1\r\n";
  struct Case {
    const char* what;
    std::string text;
    int language;
    float coreAmount;  // of member 1 once opened
    std::string message;
  } cases[] = {
      {"a damaged template", core + "[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\r\n", 0, 0.5f,
       "工程保存的方程模板和专业曲线已损坏，未采用，当前的方程模板和专业曲线保持不变：\n" + companion +
           "：第4行无法读取"},
      {"a damaged table", core + "[CUSTOM-CONVERSION]\r\n0\t20.0\t1\r\n", 1, 0.5f,
       "The equation template and professional curve saved with the project are damaged and were not used; "
       "those in use stay as they are:\n" + companion + ": line 4 cannot be read"},
      {"an unknown section", core + "[CUSTOM-OTHER]\r\n", 0, 0.5f,
       "工程保存的方程模板和专业曲线已损坏，未采用，当前的方程模板和专业曲线保持不变：\n" + companion +
           "：第3行是未知的部分"},
      {"another header", "CORE-CORRECTION\r\n0\t0.5\t0\t三层梁KL-1\r\n", 0, 0.0f,
       "工程的芯样修正和曲线编辑设置文件无法使用，已忽略：\n" + companion + "：不是芯样修正和曲线编辑设置文件"},
      {"an empty file, in English", "", 1, 0.0f,
       "The project's file of core corrections and curve editor settings cannot be used and was ignored:\n" +
           companion + ": not a file of core corrections and curve editor settings"},
  };
  for (const Case& c : cases) {
    StartAfresh();
    State().m_nLanguage = c.language;
    EquationTemplate = {2, 2.0f, 0.05f, 0.1f, 0.0f};
    CustomConversion[0] = {"30.0", {31.5f}};
    WriteBytes(companion, platform::Utf8ToGbk(c.text));
    ASSERT_TRUE(LoadDataFile(project).computed) << c.what;
    EXPECT_EQ(MemberCount(), 3) << c.what;
    EXPECT_EQ(MemberResult[0].fCoreAmount, c.coreAmount) << c.what;
    EXPECT_EQ(EquationTemplate.nTemplate, 2) << c.what;
    EXPECT_EQ(EquationTemplate.fA, 2.0f) << c.what;
    EXPECT_EQ(CustomConversion[0].fStrength[0], 31.5f) << c.what;
    ASSERT_EQ(host.messages().size(), 1u) << c.what;
    EXPECT_EQ(host.messages()[0].text, c.message) << c.what;
    EXPECT_EQ(host.messages()[0].caption, "提示") << c.what;
  }
}

TEST_F(DataFileFlowsTest, TheCompanionFollowsEverySave) {
  LoadProject();
  const std::string first = State().m_strRecPath;
  MemberResult[1].fCoreFactor = 0.9f;
  EXPECT_TRUE(SaveProjectFile());
  ASSERT_TRUE(std::filesystem::exists(first + ".core"));

  // Saved under a new name: the companion goes with the new name; the first
  // project's companion stays as its project was saved.
  const std::string before = ReadBytes(first + ".core");
  MemberResult[1].fCoreFactor = 0.8f;
  State().m_strRecPath.clear();
  host.pushFile(Scratch("moved"));
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_EQ(State().m_strRecPath, Scratch("moved.REC"));
  EXPECT_EQ(ReadBytes(Scratch("moved.REC.core")), CoreCorrectionBytes());
  EXPECT_EQ(ReadBytes(first + ".core"), before);

  // No correction left: the next save removes the companion.
  MemberResult[1].fCoreFactor = 0.0f;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_FALSE(std::filesystem::exists(Scratch("moved.REC.core")));
  EXPECT_TRUE(host.messages().empty());

  // A companion that cannot be written: the project is saved, the user told,
  // and the data stays modified.
  std::filesystem::create_directory(Scratch("moved.REC.core"));
  MemberResult[1].fCoreFactor = 0.7f;
  State().m_bModified = true;
  EXPECT_FALSE(SaveProjectFile());
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text.rfind("工程文件保存失败：" + Scratch("moved.REC.core") + "\n", 0), 0u)
      << host.messages()[0].text;
  EXPECT_TRUE(State().m_bModified);
  EXPECT_EQ(State().m_strRecPath, Scratch("moved.REC"));
}

TEST_F(DataFileFlowsTest, TheCompanionStaysWithTheFileTheUsersLinkLeadsTo) {
  // The project lives in a folder of its own; the user opens and saves it
  // through a link of theirs elsewhere, as a desktop shortcut does.
  std::filesystem::create_directory(Scratch("site"));
  const std::string real = CopyFixture("project.REC", "site/p.REC");
  const std::string link = Scratch("shortcut.REC");
  std::filesystem::create_symlink("site/p.REC", link);
  // A companion beside the link is not the project's.
  WriteBytes(link + ".core", platform::Utf8ToGbk("CORE-CORRECTION 1\r\n0\t9\t0\t三层梁KL-1\r\n"));
  ASSERT_TRUE(LoadDataFile(link).computed);
  EXPECT_EQ(MemberResult[0].fCoreAmount, 0.0f);
  std::filesystem::remove(link + ".core");

  MemberResult[2].fCoreFactor = 0.93f;
  State().m_bModified = true;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(host.messages().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real + ".core"), CoreCorrectionBytes());
  EXPECT_FALSE(std::filesystem::exists(link + ".core"));

  // Through the link and straight at the file alike, the corrections come back.
  for (const std::string& path : {link, real}) {
    ResetAllRecords();
    ASSERT_TRUE(LoadDataFile(path).computed) << path;
    EXPECT_EQ(MemberResult[2].fCoreFactor, 0.93f) << path;
  }

  // Taken away through the link, they are gone from the real file's side too.
  ResetAllRecords();
  ASSERT_TRUE(LoadDataFile(link).computed);
  MemberResult[2].fCoreFactor = 0.0f;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_FALSE(std::filesystem::exists(real + ".core"));
  ResetAllRecords();
  ASSERT_TRUE(LoadDataFile(real).computed);
  EXPECT_EQ(MemberResult[2].fCoreFactor, 0.0f);
}

TEST_F(DataFileFlowsTest, TheProjectIsTheFileThePathLeadsTo) {
  // ".." after a link to a folder leads to the parent of that folder; an
  // unrelated file of the same name beside the link stays untouched.
  std::filesystem::create_directories(Scratch("far/folder"));
  const std::string opened = std::filesystem::canonical(dir).string() + "/far/x.REC";
  CopyFixture("project.REC", "far/x.REC");
  WriteBytes(Scratch("x.REC"), "unrelated");
  std::filesystem::create_symlink(Scratch("far/folder"), Scratch("dl"));
  ASSERT_TRUE(LoadDataFile(Scratch("dl/../x.REC")).computed);
  EXPECT_EQ(State().m_strRecPath, opened);
  MemberRaw[0].strName = "F999";
  MemberResult[0].fCoreFactor = 1.25f;
  State().m_bModified = true;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_EQ(ReadBytes(Scratch("x.REC")), "unrelated");
  EXPECT_FALSE(std::filesystem::exists(Scratch("x.REC.core")));
  EXPECT_EQ(ReadBytes(opened + ".core"), CoreCorrectionBytes());
  ResetAllRecords();
  ASSERT_TRUE(LoadDataFile(opened).computed);
  EXPECT_EQ(MemberRaw[0].strName, "F999");
  EXPECT_EQ(MemberResult[0].fCoreFactor, 1.25f);
}

TEST_F(DataFileFlowsTest, LinksThatDoNotEndAreRefusedBeforeAnythingIsWritten) {
  LoadProject();
  std::filesystem::create_symlink("loop-b.REC", Scratch("loop-a.REC"));
  std::filesystem::create_symlink("loop-c.REC", Scratch("loop-b.REC"));
  std::filesystem::create_symlink("loop-a.REC", Scratch("loop-c.REC"));
  // 45 links, each to the one before, the first to a real project.
  CopyFixture("project.REC", "chain0.REC");
  for (int i = 1; i <= 45; ++i)
    std::filesystem::create_symlink("chain" + std::to_string(i - 1) + ".REC", Scratch("chain" + std::to_string(i) + ".REC"));
  MemberResult[0].fCoreFactor = 1.25f;
  const std::vector<std::string> before = FolderEntries(dir);
  const std::string chainBytes = ReadBytes(Scratch("chain0.REC"));
  for (const std::string& path : {Scratch("loop-a.REC"), Scratch("chain45.REC")}) {
    host.clear();
    State().m_strRecPath.clear();
    host.pushFile(path);
    EXPECT_FALSE(SaveProjectFile()) << path;
    EXPECT_EQ(host.texts(), std::vector<std::string>{"工程文件保存失败：" + path + "\n" + std::strerror(ELOOP)});
    EXPECT_EQ(State().m_strRecPath, "") << path;
    host.clear();
    EXPECT_FALSE(LoadDataFile(path).computed) << path;
    EXPECT_EQ(host.texts(), std::vector<std::string>{"无法读取文件：" + path});
  }
  EXPECT_EQ(FolderEntries(dir), before);
  EXPECT_EQ(ReadBytes(Scratch("chain0.REC")), chainBytes);
  // Forty links the system follows, and so do we.
  ResetAllRecords();
  EXPECT_TRUE(LoadDataFile(Scratch("chain40.REC")).computed);
}

TEST_F(DataFileFlowsTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to give a link to another user";
  LoadProject();
  std::filesystem::create_directories(Scratch("home"));
  const std::string victim = CopyFixture("project.REC", "home/victim.REC");
  const std::string victimBytes = ReadBytes(victim);
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const std::string link = (shared / "p.REC").string();
  std::filesystem::create_symlink(victim, link);
  ASSERT_EQ(::fchownat(AT_FDCWD, link.c_str(), 65534, 65534, AT_SYMLINK_NOFOLLOW), 0);

  // "Save as" onto that name.
  MemberRaw[0].strName = "F999";
  MemberResult[0].fCoreFactor = 1.25f;
  State().m_strRecPath.clear();
  host.pushFile(link);
  EXPECT_FALSE(SaveProjectFile());
  EXPECT_EQ(host.texts(), std::vector<std::string>{"工程文件保存失败：" + link + "\n没有写入权限"});
  EXPECT_EQ(ReadBytes(victim), victimBytes);
  EXPECT_EQ(FolderEntries(dir / "home"), std::vector<std::string>{"victim.REC"});
  EXPECT_EQ(FolderEntries(shared), std::vector<std::string>{"p.REC"});

  // Opening through it.
  host.clear();
  ResetAllRecords();
  EXPECT_FALSE(LoadDataFile(link).computed);
  EXPECT_EQ(host.texts(), std::vector<std::string>{"无法读取文件：" + link});
  EXPECT_EQ(MemberCount(), 0);
}

TEST_F(DataFileFlowsTest, AnotherUsersCompanionIsIgnoredAndTheUserTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to give a file to another user";
  const std::string project = CopyFixture("project.REC", "p.REC");
  const std::string companion = std::filesystem::canonical(dir).string() + "/p.REC.core";
  ASSERT_TRUE(LoadDataFile(project).computed);
  const float estimate = MemberResult[0].fEstimated;
  const std::string planted = platform::Utf8ToGbk("CORE-CORRECTION 1\r\n0\t-15\t0\t三层梁KL-1\r\n");
  // Another user's file at the name; another user's link there to the
  // user's own file in a shared folder.
  WriteBytes(Scratch("mine.core"), planted);
  struct Case {
    const char* what;
    bool link;
    int language;
    std::string text;
  } cases[] = {
      {"file", false, 0, "芯样修正文件不属于工程文件的所有者，已忽略：" + companion},
      {"file", false, 1,
       "The core correction file does not belong to the owner of the project file and was ignored: " + companion},
      {"link", true, 0, "芯样修正文件不属于工程文件的所有者，已忽略：" + companion},
  };
  ::chmod(dir.c_str(), 01777);
  for (const Case& c : cases) {
    std::filesystem::remove(companion);
    if (c.link) {
      std::filesystem::create_symlink(Scratch("mine.core"), companion);
      ASSERT_EQ(::fchownat(AT_FDCWD, companion.c_str(), 65534, 65534, AT_SYMLINK_NOFOLLOW), 0);
    } else {
      WriteBytes(companion, planted);
      ASSERT_EQ(::chown(companion.c_str(), 65534, 65534), 0);
    }
    ResetAllRecords();
    State().m_nLanguage = c.language;
    host.clear();
    ASSERT_TRUE(LoadDataFile(project).computed) << c.what;
    EXPECT_EQ(MemberResult[0].fCoreAmount, 0.0f) << c.what;
    EXPECT_EQ(MemberResult[0].fEstimated, estimate) << c.what;
    ASSERT_EQ(host.messages().size(), 1u) << c.what;
    EXPECT_EQ(host.messages()[0].text, c.text) << c.what;
    EXPECT_EQ(host.messages()[0].caption, "提示") << c.what;
  }
  // The user's own companion is applied, without a word.
  std::filesystem::remove(companion);
  WriteBytes(companion, planted);
  ResetAllRecords();
  host.clear();
  ASSERT_TRUE(LoadDataFile(project).computed);
  EXPECT_EQ(MemberResult[0].fCoreAmount, -15.0f);
  EXPECT_NE(MemberResult[0].fEstimated, estimate);
  EXPECT_TRUE(host.messages().empty());
  ::chmod(dir.c_str(), 0755);
}

TEST_F(DataFileFlowsTest, ACompanionRefusedAtOpeningIsNeverLostBySavingOverIt) {
  // A companion as a save writes it: the template, the custom table and a
  // core correction of member 1.
  LoadProject();
  SetTemplateAndCustomTable();
  MemberResult[0].fCoreAmount = 0.5f;
  ASSERT_TRUE(SaveProjectFile());
  const std::string sound = ReadBytes(State().m_strRecPath + ".core");
  const std::string heading = "[CUSTOM-CONVERSION]\r\n";
  const size_t tableAt = sound.find(heading);
  ASSERT_NE(tableAt, std::string::npos) << sound;
  std::string damagedTable = sound;
  damagedTable.insert(tableAt + heading.size(), "0\t20.0\tx\r\n");
  const int damagedLine = static_cast<int>(std::count(sound.begin(), sound.begin() + tableAt, '\n')) + 2;
  std::string damagedWhole = sound;
  damagedWhole.replace(0, std::string("CORE-CORRECTION 1").size(), "CORE-CORRECTION ?");

  const bool root = ::geteuid() == 0;
  const std::string leftAsIs = "工程文件已保存，但芯样修正和曲线编辑设置文件未写入，原有文件保持不变：\n";
  const std::string notSaved = "\n因此，本次的芯样修正和曲线编辑设置没有随工程保存";
  enum class Kind { File, OthersFile, Unreadable, Folder, Pipe };
  struct Case {
    const char* what;
    Kind kind;
    std::string bytes;     // of a file at the companion's name
    bool setAsideBefore;   // a file of an earlier save already has the first set-aside name
    int language;
    std::string opening;   // the message at opening; "<c>" the companion's path
    std::string saving;    // the message after saving; "<a>" where the old file went
    bool saved;            // all of the run's data saved
  } cases[] = {
      {"damaged whole", Kind::File, damagedWhole, false, 0,
       "工程的芯样修正和曲线编辑设置文件无法使用，已忽略：\n<c>：不是芯样修正和曲线编辑设置文件",
       "工程原有的芯样修正和曲线编辑设置文件无法使用，已改名保留为：<a>", true},
      {"damaged in a curve section", Kind::File, damagedTable, true, 0,
       "工程保存的方程模板和专业曲线已损坏，未采用，当前的方程模板和专业曲线保持不变：\n<c>：第" +
           std::to_string(damagedLine) + "行无法读取",
       "工程原有的芯样修正和曲线编辑设置文件无法使用，已改名保留为：<a>", true},
      {"damaged whole, in English", Kind::File, damagedWhole, false, 1,
       "The project's file of core corrections and curve editor settings cannot be used and was ignored:\n<c>: "
       "not a file of core corrections and curve editor settings",
       "The project's former file of core corrections and curve editor settings could not be used and was kept "
       "as: <a>",
       true},
      {"another user's", Kind::OthersFile, sound, false, 0, "芯样修正文件不属于工程文件的所有者，已忽略：<c>",
       leftAsIs + "<c>：不属于工程文件的所有者" + notSaved, false},
      {"without read permission", Kind::Unreadable, sound, false, 0,
       "工程的芯样修正和曲线编辑设置文件无法使用，已忽略：\n<c>：没有读取权限",
       leftAsIs + "<c>：没有读取权限" + notSaved, false},
      {"a folder", Kind::Folder, "", false, 0, "工程的芯样修正和曲线编辑设置文件无法使用，已忽略：\n<c>：不是普通文件",
       leftAsIs + "<c>：不是普通文件" + notSaved, false},
      {"a pipe, in English", Kind::Pipe, "", false, 1,
       "The project's file of core corrections and curve editor settings cannot be used and was ignored:\n<c>: "
       "not a regular file",
       "The project file was saved, but its file of core corrections and curve editor settings was not written; "
       "the file there was left as it is:\n<c>: not a regular file\nThe core corrections and curve editor "
       "settings of this run were therefore not saved with the project",
       false},
      {"sound", Kind::File, sound, false, 0, "", "", true},
  };
  const auto filled = [](std::string text, const std::string& mark, const std::string& path) {
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), path);
    return text;
  };
  for (const Case& c : cases) {
    if (c.kind == Kind::OthersFile && !root) {
      std::cout << "skipped \"" << c.what << "\": needs to give a file to another user\n";
      continue;
    }
    const std::filesystem::path folder = dir / c.what;
    const std::string project = ProjectInNewFolder(folder);
    const std::string companion = project + ".core";
    const std::string firstAside = companion + ".refused-1";
    switch (c.kind) {
      case Kind::File: WriteBytes(companion, c.bytes); break;
      case Kind::OthersFile:
        WriteBytes(companion, c.bytes);
        ASSERT_EQ(::chown(companion.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(companion.c_str(), 0644), 0);
        break;
      case Kind::Unreadable:
        WriteBytes(companion, c.bytes);
        ASSERT_EQ(::chmod(companion.c_str(), 0200), 0);
        break;
      case Kind::Folder: std::filesystem::create_directory(companion); break;
      case Kind::Pipe: ASSERT_EQ(::mkfifo(companion.c_str(), 0600), 0); break;
    }
    if (c.setAsideBefore) WriteBytes(firstAside, "set aside by an earlier save");
    struct stat before {};
    ASSERT_EQ(::lstat(companion.c_str(), &before), 0) << c.what;

    // Opened, edited and saved as any user but root is bound: root may read
    // every file. The records and messages are the child's; it reports them.
    StartAfresh();
    const std::string report = RunWithoutOverrides([&] {
      State().m_nLanguage = c.language;
      if (!LoadDataFile(project).computed) return std::string("not opened");
      std::string said = "opening: " + Joined(host.texts());
      host.clear();
      // An edit of the run's own, then the project saved over itself.
      MemberRaw[0].strName = "三层梁KL-1改";
      MemberResult[0].fCoreFactor = 0.95f;
      State().m_bModified = true;
      const bool saved = SaveProjectFile();
      said += "\nsaving: " + Joined(host.texts()) + "\nsaved " + std::to_string(saved) + ", modified " +
              std::to_string(State().m_bModified);
      std::string projectBytes, written, companionBytes;
      if (RefreshSaveCopyAndFormat(projectBytes) < 0 && ReadFileBytes(project, written) && written == projectBytes)
        said += ", the project written";
      // Never waiting on a pipe at the name.
      if (ReadRegularFileBounded(companion, 1u << 20, companionBytes) == BoundedRead::Ok &&
          companionBytes == CoreCorrectionBytes())
        said += ", the run's companion written";
      return said;
    });

    const bool setAside = c.kind == Kind::File && !c.saving.empty();
    const std::string aside = c.setAsideBefore ? companion + ".refused-2" : firstAside;
    EXPECT_EQ(report, "opening: " + filled(c.opening, "<c>", companion) +
                          "\nsaving: " + filled(filled(c.saving, "<a>", aside), "<c>", companion) + "\nsaved " +
                          std::to_string(c.saved) + ", modified " + std::to_string(!c.saved) +
                          ", the project written" +
                          (setAside || c.kind == Kind::File ? ", the run's companion written" : ""))
        << c.what;
    std::vector<std::string> entries = {"p.REC", "p.REC.core"};
    if (setAside || c.setAsideBefore) entries.push_back("p.REC.core.refused-1");
    if (setAside && c.setAsideBefore) entries.push_back("p.REC.core.refused-2");
    EXPECT_EQ(FolderEntries(folder), entries) << c.what;
    if (c.setAsideBefore) {
      EXPECT_EQ(ReadBytes(firstAside), "set aside by an earlier save") << c.what;
    }
    struct stat after {};
    ASSERT_EQ(::lstat(companion.c_str(), &after), 0) << c.what;
    if (setAside || c.kind == Kind::File) {
      // The refused one kept, byte for byte.
      if (setAside) {
        EXPECT_EQ(ReadBytes(aside), c.bytes) << c.what;
      }
    } else {
      // Left exactly as it was.
      EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
      EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
      EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.what;
      if (S_ISREG(after.st_mode)) {
        ::chmod(companion.c_str(), 0600);
        EXPECT_EQ(ReadBytes(companion), c.bytes) << c.what;
      }
    }
  }
}

TEST_F(DataFileFlowsTest, OnlyTheProjectWhoseCompanionWasRefusedKeepsItFromTheSave) {
  const std::string project = CopyFixture("project.REC", "p.REC");
  const std::string folder = std::filesystem::canonical(dir).string();
  const std::string companion = folder + "/p.REC.core";
  WriteBytes(companion, "not a companion");
  ASSERT_TRUE(LoadDataFile(project).computed);
  ASSERT_EQ(host.texts().size(), 1u);
  host.clear();
  MemberResult[0].fCoreFactor = 0.95f;

  // Saved under a new name: the companion goes there as always, the refused
  // one stays where it is.
  State().m_strRecPath.clear();
  host.pushFile(Scratch("copy"));
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(host.messages().empty()) << host.texts()[0];
  EXPECT_EQ(ReadBytes(Scratch("copy.REC.core")), CoreCorrectionBytes());
  EXPECT_EQ(ReadBytes(companion), "not a companion");

  // Saved over it after all: set aside once; the next save is an ordinary
  // one, which removes the companion when nothing is left to keep.
  State().m_strRecPath = project;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_EQ(host.texts(), std::vector<std::string>{
                              "工程原有的芯样修正和曲线编辑设置文件无法使用，已改名保留为：" + companion + ".refused-1"});
  host.clear();
  MemberResult[0].fCoreFactor = 0.0f;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"copy.REC", "copy.REC.core", "p.REC",
                                                          "p.REC.core.refused-1"}));
  EXPECT_EQ(ReadBytes(companion + ".refused-1"), "not a companion");

  // Another project opened afterwards: its companion is its own affair.
  WriteBytes(companion, "not a companion either");
  host.pushAnswer(IDNO);
  ASSERT_TRUE(LoadDataFile(project).computed);
  host.pushAnswer(IDNO);
  ASSERT_TRUE(LoadDataFile(Scratch("copy.REC")).computed);
  host.clear();
  MemberResult[0].fCoreFactor = 0.0f;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_TRUE(host.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(Scratch("copy.REC.core")));
  EXPECT_EQ(ReadBytes(companion), "not a companion either");

  // A folder left at the name while the run has nothing to keep: nothing of
  // the run is lost, so the save is complete, but the user still learns the
  // companion was not written.
  std::filesystem::remove(companion);
  std::filesystem::create_directory(companion);
  host.pushAnswer(IDNO);
  ASSERT_TRUE(LoadDataFile(project).computed);
  host.clear();
  State().m_bModified = true;
  EXPECT_TRUE(SaveProjectFile());
  EXPECT_FALSE(State().m_bModified);
  ASSERT_EQ(host.texts().size(), 1u);
  EXPECT_EQ(host.texts()[0].rfind("工程文件已保存，但芯样修正和曲线编辑设置文件未写入", 0), 0u) << host.texts()[0];
  EXPECT_TRUE(std::filesystem::is_directory(companion));
}

TEST_F(DataFileFlowsTest, AFilePutAtTheRefusedCompanionsNameAfterOpeningIsLeftAsItIs) {
  const bool root = ::geteuid() == 0;
  const std::string notWritten = "工程文件已保存，但芯样修正和曲线编辑设置文件未写入，原有文件保持不变：\n";
  const std::string notSaved = "\n因此，本次的芯样修正和曲线编辑设置没有随工程保存";
  const std::string othersReason = "<c>：不属于工程文件的所有者";
  const std::string ownReason = "<c>：不是打开工程时无法使用的那个文件";
  enum class Then { OthersFile, GivenAway, OwnOtherFile, OwnLink, WrittenInPlace, Gone };
  struct Case {
    const char* what;
    Then then;      // what happens at the companion's name while the project is open
    bool needsRoot;  // gives a file to another user
    int language;
    std::string saving;  // "<c>" the companion's path
    bool saved;
  } cases[] = {
      {"another user's file", Then::OthersFile, true, 0, notWritten + othersReason + notSaved, false},
      {"the refused file, given to another user", Then::GivenAway, true, 0, notWritten + othersReason + notSaved,
       false},
      {"another file of the owner's", Then::OwnOtherFile, false, 0, notWritten + ownReason + notSaved, false},
      {"another file of the owner's, in English", Then::OwnOtherFile, false, 1,
       "The project file was saved, but its file of core corrections and curve editor settings was not written; "
       "the file there was left as it is:\n<c>: it is not the file that could not be used when the project was "
       "opened\nThe core corrections and curve editor settings of this run were therefore not saved with the "
       "project",
       false},
      {"the owner's link to the refused file", Then::OwnLink, false, 0, notWritten + ownReason + notSaved, false},
      // The same entry, whatever it holds now.
      {"the refused file, written to in place", Then::WrittenInPlace, false, 0,
       "工程原有的芯样修正和曲线编辑设置文件无法使用，已改名保留为：<c>.refused-1", true},
      {"nothing", Then::Gone, false, 0, "", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    if (c.needsRoot && !root) {
      std::cout << "skipped \"" << c.what << "\": needs to give a file to another user\n";
      continue;
    }
    const std::filesystem::path folder = dir / std::to_string(n++);
    const std::string project = ProjectInNewFolder(folder);
    const std::string companion = project + ".core";
    const auto filled = [&](std::string text) {
      for (size_t at; (at = text.find("<c>")) != std::string::npos;) text.replace(at, 3, companion);
      return text;
    };
    WriteBytes(companion, "not a companion");
    struct stat refused {};
    ASSERT_EQ(::lstat(companion.c_str(), &refused), 0);
    StartAfresh();
    State().m_nLanguage = c.language;
    ASSERT_TRUE(LoadDataFile(project).computed) << c.what;
    ASSERT_EQ(host.texts().size(), 1u) << c.what;
    host.clear();

    std::string bytes = "not a companion";
    std::vector<std::string> entries = {"p.REC", "p.REC.core"};
    switch (c.then) {
      case Then::OthersFile:
        bytes = "another user's file";
        WriteBytes(companion, bytes);
        ASSERT_EQ(::chown(companion.c_str(), 65534, 65534), 0);
        break;
      case Then::GivenAway: ASSERT_EQ(::chown(companion.c_str(), 65534, 65534), 0); break;
      case Then::OwnOtherFile:
        bytes = "the owner's other file";
        WriteBytes(companion, bytes);
        break;
      case Then::OwnLink:
        std::filesystem::rename(companion, folder / "judged");
        std::filesystem::create_symlink(folder / "judged", companion);
        entries.insert(entries.begin(), "judged");
        break;
      case Then::WrittenInPlace:
        bytes = "rewritten";
        WriteInPlace(companion, bytes);
        entries.push_back("p.REC.core.refused-1");
        break;
      case Then::Gone: std::filesystem::remove(companion); break;
    }
    const bool leftAsIs = !c.saved;
    struct stat before {};
    if (leftAsIs) {
      ASSERT_EQ(::lstat(companion.c_str(), &before), 0) << c.what;
      if (c.then != Then::GivenAway) {
        ASSERT_NE(before.st_ino, refused.st_ino) << c.what;
      }
    }

    // An edit of the run's own, saved over the project; twice, as the
    // refusal is remembered until the file is gone or set aside.
    MemberResult[0].fCoreFactor = 0.95f;
    for (int save = 1; save <= (leftAsIs ? 2 : 1); ++save) {
      State().m_bModified = true;
      EXPECT_EQ(SaveProjectFile(), c.saved) << c.what << " save " << save;
      EXPECT_EQ(State().m_bModified, !c.saved) << c.what << " save " << save;
      EXPECT_EQ(host.texts(), c.saving.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{filled(c.saving)})
          << c.what << " save " << save;
      host.clear();
    }
    EXPECT_EQ(FolderEntries(folder), entries) << c.what;
    if (leftAsIs) {
      struct stat after {};
      ASSERT_EQ(::lstat(companion.c_str(), &after), 0) << c.what;
      EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
      EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
      EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.what;
      EXPECT_EQ(ReadBytes(companion), bytes) << c.what;
    } else {
      EXPECT_EQ(ReadBytes(companion), CoreCorrectionBytes()) << c.what;
      if (c.then == Then::WrittenInPlace) {
        EXPECT_EQ(ReadBytes(companion + ".refused-1"), bytes) << c.what;
      }
    }
  }
}

// Where the system lacks the rename that refuses to replace, the refused
// companion gets its new name first and loses the companion's name after;
// another file may come to that name between the calls.
TEST_F(DataFileFlowsTest, AFileComingToTheCompanionsNameWhileItIsSetAsideIsLeftAsItIs) {
  const bool root = ::geteuid() == 0;
  const std::string keptAs = "工程原有的芯样修正和曲线编辑设置文件无法使用，已改名保留为：<c>.refused-1";
  const std::string notWritten = "工程文件已保存，但芯样修正和曲线编辑设置文件未写入，原有文件保持不变：\n";
  const std::string notSaved = "\n因此，本次的芯样修正和曲线编辑设置没有随工程保存";
  const std::string own = notWritten + "<c>：不是打开工程时无法使用的那个文件" + notSaved;
  const std::string others = notWritten + "<c>：不属于工程文件的所有者" + notSaved;
  using Texts = std::vector<std::string>;
  enum class Then { Nothing, OwnFile, OthersFile, Gone };
  struct Case {
    const char* what;
    FallbackPoint point;  // where the file comes, or the companion goes
    Then then;
    int language;
    Texts saving;  // the first save's messages, "<c>" the companion's path
    Texts later;   // a later save's, when the first is not whole
    bool keptAside;
  } cases[] = {
      {"nothing in the way", FallbackPoint::BeforeSecondName, Then::Nothing, 0, {keptAs}, {}, true},
      {"the owner's file, before the new name", FallbackPoint::BeforeSecondName, Then::OwnFile, 0, {own}, {own},
       false},
      {"another user's file, before the new name", FallbackPoint::BeforeSecondName, Then::OthersFile, 0, {others},
       {others}, false},
      {"the owner's file, after the new name", FallbackPoint::BeforeLookingAgain, Then::OwnFile, 0, {keptAs, own},
       {own}, true},
      {"the owner's file, after the new name, in English", FallbackPoint::BeforeLookingAgain, Then::OwnFile, 1,
       {"The project's former file of core corrections and curve editor settings could not be used and was kept "
        "as: <c>.refused-1",
        "The project file was saved, but its file of core corrections and curve editor settings was not written; "
        "the file there was left as it is:\n<c>: it is not the file that could not be used when the project was "
        "opened\nThe core corrections and curve editor settings of this run were therefore not saved with the "
        "project"},
       {"The project file was saved, but its file of core corrections and curve editor settings was not written; "
        "the file there was left as it is:\n<c>: it is not the file that could not be used when the project was "
        "opened\nThe core corrections and curve editor settings of this run were therefore not saved with the "
        "project"},
       true},
      {"another user's file, after the new name", FallbackPoint::BeforeLookingAgain, Then::OthersFile, 0,
       {keptAs, others}, {others}, true},
      {"the companion taken away after the new name", FallbackPoint::BeforeLookingAgain, Then::Gone, 0, {keptAs},
       {}, true},
  };
  struct ProbeBack {
    ~ProbeBack() { SetRenameFallbackProbe(nullptr); }
  } probeBack;
  int n = 0;
  for (const Case& c : cases) {
    if (c.then == Then::OthersFile && !root) {
      std::cout << "skipped \"" << c.what << "\": needs to give a file to another user\n";
      continue;
    }
    const std::filesystem::path folder = dir / std::to_string(n++);
    const std::string project = ProjectInNewFolder(folder);
    const std::string companion = project + ".core";
    const auto filled = [&](Texts texts) {
      for (std::string& text : texts)
        for (size_t at; (at = text.find("<c>")) != std::string::npos;) text.replace(at, 3, companion);
      return texts;
    };
    WriteBytes(companion, "not a companion");
    StartAfresh();
    State().m_nLanguage = c.language;
    ASSERT_TRUE(LoadDataFile(project).computed) << c.what;
    host.clear();

    // Ready before the save, so that it comes in one step.
    const bool comes = c.then == Then::OwnFile || c.then == Then::OthersFile;
    const std::string newcomer = (folder / "newcomer").string();
    struct stat put {};
    if (comes) {
      WriteBytes(newcomer, "put there meanwhile");
      if (c.then == Then::OthersFile) {
        ASSERT_EQ(::chown(newcomer.c_str(), 65534, 65534), 0);
      }
      ASSERT_EQ(::lstat(newcomer.c_str(), &put), 0);
    }
    bool acted = false;
    SetRenameFallbackProbe([&](FallbackPoint point) {
      if (point != c.point || acted) return;
      acted = true;
      if (comes) std::filesystem::rename(newcomer, companion);
      if (c.then == Then::Gone) std::filesystem::remove(companion);
    });

    // An edit of the run's own, saved over the project; the second save
    // finds the file put there as any save after it would.
    MemberResult[0].fCoreFactor = 0.95f;
    const bool whole = c.later.empty();
    for (int save = 1; save <= (whole ? 1 : 2); ++save) {
      State().m_bModified = true;
      EXPECT_EQ(SaveProjectFile(), whole) << c.what << " save " << save;
      EXPECT_EQ(host.texts(), filled(save == 1 ? c.saving : c.later)) << c.what << " save " << save;
      host.clear();
    }
    SetRenameFallbackProbe(nullptr);
    EXPECT_TRUE(acted) << c.what;
    std::vector<std::string> entries = {"p.REC", "p.REC.core"};
    if (c.keptAside) entries.push_back("p.REC.core.refused-1");
    EXPECT_EQ(FolderEntries(folder), entries) << c.what;
    if (c.keptAside) {
      EXPECT_EQ(ReadBytes(companion + ".refused-1"), "not a companion") << c.what;
    }
    if (comes) {
      // Its own name, bytes, inode and owner, and no second name.
      struct stat now {};
      ASSERT_EQ(::lstat(companion.c_str(), &now), 0) << c.what;
      EXPECT_EQ(now.st_ino, put.st_ino) << c.what;
      EXPECT_EQ(now.st_uid, put.st_uid) << c.what;
      EXPECT_EQ(now.st_nlink, 1u) << c.what;
      EXPECT_EQ(ReadBytes(companion), "put there meanwhile") << c.what;
    } else {
      EXPECT_EQ(ReadBytes(companion), CoreCorrectionBytes()) << c.what;
    }
  }
}

TEST_F(DataFileFlowsTest, AnEndlessFileIsRefusedAsTooLarge) {
  // Regular by every check made before reading, of size 0, and practically
  // endless: unbounded, the read takes all the memory there is.
  const std::string path = Scratch("endless.REC");
  std::filesystem::create_symlink("/proc/self/pagemap", path);
  const std::string outcome = RunLimited(
      [&] {
        const bool computed = LoadDataFile(path).computed;
        std::string seen = computed ? "loaded" : "refused";
        for (const auto& message : host.messages()) seen += "|" + message.text;
        return seen;
      },
      rlim_t{1} << 30);
  EXPECT_NE(outcome.find("refused|"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("文件超过64 MB"), std::string::npos) << outcome;
}

TEST_F(DataFileFlowsTest, InstrumentLoadSetsTheStateForTheNewMembers) {
  struct Case {
    const char* fixture;
    const char* name;  // lower-case extensions are our files too
    int currentBefore;
    int currentAfter;
    // The 浙江卵石 pumped member of the newer file: its shipped table is empty.
    bool toldOfF102;
  };
  const Case cases[] = {
      {"three-members.VKR", "a.VKR", 2, 2, false},
      {"three-members.VKR", "b.vkr", 5, 0, false},
      {"three-members.VKR2", "c.VKR2", 3, 0, true},
      {"three-members.VKR2", "d.Vkr2", 1, 1, true},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    ProjectInfo[0] = "工程";
    State().m_strRecPath = "/earlier/project.REC";
    State().m_nCurMember = c.currentBefore;
    MemberSelection.nCount = 2;
    MemberSelection.nIndex[1] = 7;
    KeepMemberGrid = 1;
    const LoadOutcome outcome = LoadDataFile(CopyFixture(c.fixture, c.name));
    EXPECT_TRUE(outcome.computed) << c.name;
    EXPECT_FALSE(outcome.clearForm) << c.name;
    EXPECT_EQ(MemberCount(), 3) << c.name;
    EXPECT_EQ(State().m_nCurMember, c.currentAfter) << c.name;
    EXPECT_EQ(State().m_strRecPath, "") << c.name;
    EXPECT_EQ(MemberSelection.nCount, 0) << c.name;
    EXPECT_EQ(MemberSelection.nIndex[1], 0) << c.name;
    EXPECT_EQ(KeepMemberGrid, 0) << c.name;
    EXPECT_EQ(ProjectInfo[0], "工程") << c.name;
    EXPECT_GT(MemberResult[0].fEstimated, 0.0f) << c.name;
    ASSERT_EQ(host.messages().size(), c.toldOfF102 ? 1u : 0u) << c.name;
    if (c.toldOfF102) {
      EXPECT_NE(host.messages()[0].text.find("ZJLS_qdhszb.txt"), std::string::npos) << c.name;
      EXPECT_EQ(host.messages()[0].text.substr(host.messages()[0].text.rfind('\n') + 1), "F102");
      host.clear();
    }
  }
}

TEST_F(DataFileFlowsTest, OlderFileLeavesNoCarbonationOfAnEarlierFile) {
  LoadDataFile(CopyFixture("three-members.VKR2", "a.VKR2"));
  EXPECT_EQ(MemberRaw[2].strCarbonation[14], "1.0");
  host.pushAnswer(IDNO);
  LoadDataFile(CopyFixture("three-members.VKR", "b.VKR"));
  EXPECT_EQ(MemberRaw[2].strCarbonation[11], "1.0");
  for (int k = 12; k < 16; ++k) EXPECT_EQ(MemberRaw[2].strCarbonation[k], "00") << k;
  EXPECT_EQ(MemberInfo[0].strCurve, "");
  EXPECT_EQ(MemberInfo[0].strTestDate, "");
}

TEST_F(DataFileFlowsTest, BadFilesChangeNothingAndSayWhy) {
  LoadProject();
  const std::string project = State().m_strRecPath;
  std::string cut = ReadBytes(FixturePath("three-members.VKR"));
  cut.resize(cut.size() - 200);
  std::vector<std::string> thousand;
  for (int i = 0; i < 1000; ++i) {
    thousand.insert(thousand.end(), {"F0", "01"});
    thousand.insert(thousand.end(), 30, "00");  // no test areas
  }
  std::string seventeenAreas = ReadBytes(FixturePath("project.REC"));
  seventeenAreas.replace(seventeenAreas.find(",10,"), 4, ",17,");
  // Counts beyond 32 bits: shown as the file holds them, never wrapped.
  std::string hugeAreas = ReadBytes(FixturePath("project.REC"));
  hugeAreas.replace(hugeAreas.find(",10,"), 4, ",3567587327,");
  std::string hugeCount = ReadBytes(FixturePath("project.REC"));
  hugeCount.replace(hugeCount.find(",3,\r\r\n"), 3, ",3567587327,");
  struct Case {
    const char* name;
    std::string bytes;
    const char* cause;  // the second line after the path
    bool result;
  };
  const Case cases[] = {
      {"header.REC", "FFFFFFF,not a project", "：不是此类文件", false},
      {"header-only.REC", ReadBytes(FixturePath("header-only.REC")), "：构件数0不在1…999之内", false},
      {"header-and-junk.REC", ReadBytes(FixturePath("header-and-junk.REC")), "：构件数0不在1…999之内", false},
      {"count-999.REC", ReadBytes(FixturePath("count-999-two-members.REC")), "：文件在第3个构件中途结束",
       false},
      {"cut-in-readings.REC", ReadBytes(FixturePath("cut-in-readings.REC")), "：文件在第3个构件中途结束",
       false},
      {"cut-in-statistics.REC", ReadBytes(FixturePath("cut-in-statistics.REC")),
       "：文件在第3个构件中途结束", false},
      {"zero-byte.REC", ReadBytes(FixturePath("zero-byte.REC")), "：文件在第2个构件中途结束", false},
      {"areas.REC", seventeenAreas, "：第1个构件的测区数17不在0…16之内", false},
      {"huge-areas.REC", hugeAreas, "：第1个构件的测区数3567587327不在0…16之内", false},
      {"huge-count.REC", hugeCount, "：构件数3567587327不在1…999之内", false},
      {"short.VKR2", InstrumentFileOf({"F0", "01"}), "：文件在第1个构件中途结束", true},
      {"cut.VKR", cut, "：文件在第3个构件中途结束", true},
      {"thousand.VKR", InstrumentFileOf(thousand), "：构件数超过999", true},
      {"letter.VKR", "00,01,02", "：不是此类文件", true},
  };
  for (const Case& c : cases) {
    host.clear();
    const std::string path = Scratch(c.name);
    WriteBytes(path, c.bytes);
    const LoadOutcome outcome = LoadDataFile(path);
    EXPECT_FALSE(outcome.computed) << c.name;
    EXPECT_FALSE(outcome.clearForm) << c.name;
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(host.texts(),
              std::vector<std::string>{"文件格式错误，请使用新版回弹仪工程文件！\n" + path + c.cause})
        << c.name;
    ExpectProjectStillLoaded(c.name);
    EXPECT_EQ(ProjectInfo[0], "滨江花园三期住宅楼") << c.name;
    EXPECT_EQ(PersonnelInfo[0], "张伟") << c.name;
    EXPECT_EQ(State().m_strRecPath, project) << c.name;
  }
  // The cause speaks the user's language.
  host.clear();
  State().m_nLanguage = 1;
  const std::string english = Scratch("english.REC");
  WriteBytes(english, ReadBytes(FixturePath("cut-in-readings.REC")));
  LoadDataFile(english);
  EXPECT_EQ(host.texts(), std::vector<std::string>{"File format error, please use the new version of springback "
                                                   "engineering file！\n" +
                                                   english + ": the file ends inside member 3"});
  State().m_nLanguage = 0;

  host.clear();
  const std::string missing = Scratch("missing.VKR");
  EXPECT_FALSE(LoadDataFile(missing).computed);
  EXPECT_EQ(host.texts(), std::vector<std::string>{"无法读取文件：" + missing});
  host.clear();
  std::filesystem::create_directory(Scratch("folder.REC"));
  EXPECT_FALSE(LoadDataFile(Scratch("folder.REC")).computed);
  EXPECT_EQ(host.texts().size(), 1u);
  ExpectProjectStillLoaded("unreadable");
}

TEST_F(DataFileFlowsTest, OtherExtensionsAreRefusedAndEmptyTheFormOnlyWithoutMembers) {
  for (const char* name : {"data.txt", "VKR", "", "a.VKR3"}) {
    host.clear();
    State().m_nLanguage = 1;
    const LoadOutcome outcome = LoadDataFile(name);
    EXPECT_TRUE(outcome.clearForm) << name;
    EXPECT_FALSE(outcome.computed) << name;
    EXPECT_EQ(host.texts(), std::vector<std::string>{"Please open the correct springback file！"});
  }
  State().m_nLanguage = 0;
  LoadProject();
  const LoadOutcome outcome = LoadDataFile(Scratch("x.doc"));
  EXPECT_FALSE(outcome.clearForm);
  EXPECT_EQ(host.texts(), std::vector<std::string>{"请打开正确的回弹仪文件！"});
  ExpectProjectStillLoaded("other extension");
}

TEST_F(DataFileFlowsTest, LoadWithMembersAsksToSaveFirst) {
  // No: loaded without saving.
  LoadProject();
  host.pushAnswer(IDNO);
  EXPECT_TRUE(LoadDataFile(CopyFixture("three-members.VKR", "a.VKR")).computed);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "是否保存原始文件？");
  EXPECT_EQ(host.messages()[0].caption, "提示");
  EXPECT_EQ(host.messages()[0].type, MB_YESNO);
  EXPECT_TRUE(host.fileRequests().empty());
  EXPECT_EQ(MemberRaw[0].strName, "F001");

  // Yes, and the save dialog is cancelled: the open stops, nothing changes.
  host.clear();
  host.pushAnswer(IDYES);
  host.pushFile(std::nullopt);
  EXPECT_FALSE(LoadDataFile(CopyFixture("project.REC", "b.REC")).computed);
  EXPECT_EQ(host.fileRequests().size(), 1u);
  EXPECT_EQ(MemberRaw[0].strName, "F001");
  EXPECT_EQ(MemberCount(), 3);

  // Yes, saved: the instrument members are in the chosen project file first.
  host.clear();
  host.pushAnswer(IDYES);
  host.pushFile(Scratch("instrument.REC"));
  EXPECT_TRUE(LoadDataFile(CopyFixture("project.REC", "c.REC")).computed);
  EXPECT_EQ(MemberRaw[0].strName, "三层梁KL-1");
  EXPECT_EQ(State().m_strRecPath, Scratch("c.REC"));
  const std::string saved = platform::GbkToUtf8(ReadBytes(Scratch("instrument.REC")));
  EXPECT_NE(saved.find("\r\r\nF001,10,"), std::string::npos);
}

TEST_F(DataFileFlowsTest, OpenAsksChoosesAndRemembersTheFolder) {
  LoadProject();
  State().m_strFileDir = "/before";

  // Cancelled dialog after No: nothing in memory changes and nothing more is said.
  host.pushAnswer(IDNO);
  host.pushFile(std::nullopt);
  LoadOutcome outcome = OpenDataFile();
  EXPECT_FALSE(outcome.computed);
  EXPECT_FALSE(outcome.clearForm);
  EXPECT_EQ(host.texts(), std::vector<std::string>{"是否保存原始文件？"});
  ASSERT_EQ(host.fileRequests().size(), 1u);
  EXPECT_EQ(host.fileRequests()[0].filter, "*.VKR|*.VKR|*.REC|*.REC|*VKR2|*VKR2|");
  EXPECT_EQ(host.fileRequests()[0].defaultExt, "KWQD|KWY");
  ExpectProjectStillLoaded("cancelled open");
  EXPECT_EQ(State().m_strFileDir, "/before");

  // No, then a file: loaded once, asked once.
  host.clear();
  host.pushAnswer(IDNO);
  const std::string path = CopyFixture("three-members.VKR2", "new.VKR2");
  host.pushFile(path);
  outcome = OpenDataFile();
  EXPECT_TRUE(outcome.computed);
  // Then the computation's one message: the 浙江卵石 member's table is empty.
  ASSERT_EQ(host.texts().size(), 2u);
  EXPECT_EQ(host.texts()[0], "是否保存原始文件？");
  EXPECT_NE(host.texts()[1].find("ZJLS_qdhszb.txt"), std::string::npos);
  EXPECT_EQ(State().m_strFileDir, dir.string());
  EXPECT_EQ(MemberInfo[1].strCurve, "浙江卵石");

  // Yes with a save that does not complete: no dialog to open, nothing changes.
  host.clear();
  host.pushAnswer(IDYES);
  host.pushFile(std::nullopt);  // the save dialog
  outcome = OpenDataFile();
  EXPECT_FALSE(outcome.computed);
  EXPECT_EQ(host.fileRequests().size(), 1u);
  EXPECT_EQ(MemberInfo[1].strCurve, "浙江卵石");

  // A file that is not ours: the members stay, and so does the folder.
  host.clear();
  host.pushAnswer(IDNO);
  host.pushFile(Scratch("elsewhere/x.txt"));
  outcome = OpenDataFile();
  EXPECT_FALSE(outcome.clearForm);
  EXPECT_EQ(MemberCount(), 3);
  EXPECT_EQ(State().m_strFileDir, dir.string());
}

TEST_F(DataFileFlowsTest, ReadOnlyDataFilesLoad) {
  for (const char* name : {"r.VKR", "r.REC"}) {
    const std::string path = CopyFixture(name[2] == 'V' ? "three-members.VKR" : "project.REC", name);
    ::chmod(path.c_str(), 0444);
    MemberCount() = 0;
    EXPECT_TRUE(LoadDataFile(path).computed) << name;
    EXPECT_EQ(MemberCount(), 3) << name;
  }
}

TEST_F(DataFileFlowsTest, DemoSamplesOpen) {
  const std::string samples = std::string(VELMORA_SOURCE_DIR) + "/samples/";
  struct Case {
    const char* name;
    size_t curves;  // different curves among the members
  } cases[] = {{"demo.REC", 1}, {"demo.VKR2", 1}, {"demo-curves.REC", 6}};
  std::vector<std::string> readings, names;
  for (const Case& c : cases) {
    MemberCount() = 0;
    EXPECT_TRUE(LoadDataFile(samples + c.name).computed) << c.name;
    ASSERT_EQ(MemberCount(), 8) << c.name;
    std::set<std::string> curves;
    std::vector<std::string> memberReadings, memberNames;
    for (int i = 0; i < MemberCount(); ++i) {
      EXPECT_GT(MemberResult[i].fEstimated, 10.0f) << c.name << i;
      curves.insert(MemberInfo[i].strCurve);
      memberNames.push_back(MemberRaw[i].strName);
      memberReadings.emplace_back();
      for (int k = 0; k < 16 * MemberRaw[i].nAreaCount; ++k) memberReadings.back() += MemberRaw[i].strReadings[k];
    }
    EXPECT_EQ(curves.size(), c.curves) << c.name;
    EXPECT_TRUE(host.messages().empty()) << c.name;
    // The same members with the same readings in every sample; the instrument
    // names its members by number.
    if (readings.empty()) readings = memberReadings;
    EXPECT_TRUE(memberReadings == readings) << c.name;
    if (platform::HasExtension(c.name, ".REC")) {
      if (names.empty()) names = memberNames;
      EXPECT_EQ(memberNames, names) << c.name;
    }
  }
  EXPECT_EQ(MemberInfo[6].strCurve, "山东曲线");
}

TEST_F(DataFileFlowsTest, OpeningAProjectMarksAreasWithoutStrengthAgain) {
  LoadProject();
  // A curve whose shipped table is empty: nothing of that is stored.
  MemberInfo[2].strCurve = "河南商品混凝土曲线";
  MemberRaw[2].strPumped = "00";
  const std::string name = MemberRaw[2].strName;
  State().m_strRecPath = Scratch("henan.REC");
  EXPECT_TRUE(SaveProjectFile());
  ClearAllMembers();
  host.clear();

  ASSERT_TRUE(LoadDataFile(Scratch("henan.REC")).computed);
  EXPECT_FALSE(MemberLacksStrength(0));
  EXPECT_FALSE(MemberLacksStrength(1));  // no test areas
  EXPECT_TRUE(MemberLacksStrength(2));
  for (int k = 0; k < MemberAreaCount(2); ++k) EXPECT_EQ(MemberResult[2].fStrength[k], 0.0f) << k;
  ASSERT_EQ(host.messages().size(), 1u);
  const std::string text = host.messages()[0].text;
  EXPECT_NE(text.find("HEN_hntqdhsb.txt"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), name);

  // Computed again, the member is not told of again; opened again, it is, once.
  host.clear();
  ComputeAllMembers();
  EXPECT_TRUE(host.messages().empty());
  host.pushAnswer(platform::IDNO);  // not saved first
  ASSERT_TRUE(LoadDataFile(Scratch("henan.REC")).computed);
  ASSERT_EQ(host.messages().size(), 2u);
  EXPECT_EQ(host.messages()[1].text, text);
}
