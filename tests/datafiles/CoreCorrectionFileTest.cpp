/*
 * Tests the companion file saved beside a project at the project path plus ".core". Its GBK text
 * is a "CORE-CORRECTION 1" header, then one tab-separated line (index, amount, factor, name) for
 * each member with a nonzero core amount or factor, then optional [EQUATION-TEMPLATE] and
 * [CUSTOM-CONVERSION] sections. ApplyCoreCorrections parses that text strictly.
 * LoadCoreCorrections returns a CompanionLoad holding the count applied, a problem, a foreign flag
 * and the entry it judged; RefusalOf turns that load into a refusal. SaveCoreCorrections and
 * SetAsideCompanion must treat links, folders, pipes, oversized files and other users' entries as
 * these cases expect.
 */
#include "datafiles/CoreCorrectionFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/FolderEntries.h"
#include "DataFileTestSupport.h"
#include "platform/Text.h"
#include "tables/StandardTables.h"

using namespace datafilestest;

namespace {

// Every test starts from DataFileTest's setup plus three named members. Each case loop resets the
// records and names the members again.
class CoreCorrectionFileTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    SetMembers();
  }
  static void SetMembers() {
    // MemberCount() returns a reference, so this sets the count. Index 3 is therefore one past the
    // last member, which the "index at the member count" case relies on.
    MemberCount() = 3;
    MemberRaw[0].strName = "三层梁KL-1";
    MemberRaw[1].strName = "预留柱Z-0";
    MemberRaw[2].strName = "二层板B-2";
  }
  static void ExpectNoCorrections(const std::string& what) {
    // This checks every slot up to kMaxMembers, not only the three named ones, so a line applied
    // to any wrong slot is caught.
    for (int i = 0; i < kMaxMembers; ++i) {
      EXPECT_EQ(MemberResult[i].fCoreAmount, 0.0f) << what << " member " << i;
      EXPECT_EQ(MemberResult[i].fCoreFactor, 0.0f) << what << " member " << i;
    }
  }
  static std::string Gbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }
  // The companion of a project the running user owns.
  static int LoadOwnCorrections(const std::string& project) {
    // The owner passed is the running user, so the companion counts as the user's own. Passing
    // another uid makes the load foreign, as a later test shows.
    return LoadCoreCorrections(project, ::geteuid()).applied;
  }
};

// Compares raw bits, which == cannot do: it tells 0.0 from −0.0 and tells NaNs apart.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST_F(CoreCorrectionFileTest, WritesALinePerCorrectedMemberInGbk) {
  // With no corrections the text is empty, not a lone header.
  EXPECT_EQ(CoreCorrectionBytes(), "");
  MemberResult[0].fCoreAmount = 1.5f;
  MemberResult[2].fCoreAmount = -2.25f;
  MemberResult[2].fCoreFactor = 0.9f;
  // The project file's reader drops line breaks from a name; so does the companion.
  MemberRaw[2].strName = "二层板\r\nB-2";
  // Member 1, whose amount and factor are both zero, gets no line. A zero factor is written as
  // "0", and every line ends in CRLF.
  EXPECT_EQ(CoreCorrectionBytes(), Gbk("CORE-CORRECTION 1\r\n"
                                       "0\t1.5\t0\t三层梁KL-1\r\n"
                                       "2\t-2.25\t0.9\t二层板B-2\r\n"));
  EXPECT_EQ(CoreCorrectionPath("/site/x.REC"), "/site/x.REC.core");
}

TEST_F(CoreCorrectionFileTest, EveryValueReadsBackBitForBit) {
  // FLT_TRUE_MIN is subnormal and FLT_MAX is the largest float. 16777217.0f already rounds to
  // 16777216 as a float. A bit-exact round trip therefore needs the text to carry enough digits
  // for each value.
  const float values[] = {0.1f,    -0.3f,        1.0f / 3.0f, 1e-7f, 123456.789f, FLT_MAX,
                          -FLT_MAX, FLT_TRUE_MIN, FLT_MIN,     25.3f, 16777217.0f};
  for (float value : values) {
    MemberResult[1].fCoreAmount = value;
    MemberResult[1].fCoreFactor = -value;
    const std::string bytes = CoreCorrectionBytes();
    // The slot is zeroed before reading, so the values found afterwards can only come from the
    // bytes.
    MemberResult[1].fCoreAmount = MemberResult[1].fCoreFactor = 0.0f;
    EXPECT_EQ(ApplyCoreCorrections(bytes), 1) << value;
    EXPECT_TRUE(SameBits(MemberResult[1].fCoreAmount, value)) << value << " " << bytes;
    EXPECT_TRUE(SameBits(MemberResult[1].fCoreFactor, -value)) << value << " " << bytes;
  }
}

TEST_F(CoreCorrectionFileTest, OnlyLinesNamingTheMemberAtTheirIndexCount) {
  const std::string good = "2\t1.5\t0.8\t二层板B-2\r\n";
  std::string manyLines = "CORE-CORRECTION 1\r\n";
  // 5000 lines is more than kMaxMembers could need. The case below expects the whole file to be
  // refused, not just the excess lines.
  for (int i = 0; i < 5000; ++i) manyLines += good;
  struct Case {
    const char* what;
    std::string text;  // UTF-8, converted to GBK
    int applied;       // 1: member 2 gets 1.5 and 0.8
  } cases[] = {
      {"good", "CORE-CORRECTION 1\r\n" + good, 1},
      {"line feeds only", "CORE-CORRECTION 1\n2\t1.5\t0.8\t二层板B-2\n", 1},
      {"good among damaged lines",
       "CORE-CORRECTION 1\r\njunk\r\n1\t1\t1\r\n\r\n0\tnan\t1\t三层梁KL-1\r\n" + good + "9\t\t\t\r\n", 1},
      {"another member's name at the index", "CORE-CORRECTION 1\r\n1\t1.5\t0.8\t二层板B-2\r\n", 0},
      {"a name that only starts alike", "CORE-CORRECTION 1\r\n2\t1.5\t0.8\t二层板B-2 \r\n", 0},
      {"index 999", "CORE-CORRECTION 1\r\n999\t1.5\t0.8\t二层板B-2\r\n", 0},
      {"index at the member count", "CORE-CORRECTION 1\r\n3\t1.5\t0.8\t\r\n", 0},
      {"negative index", "CORE-CORRECTION 1\r\n-1\t1.5\t0.8\t二层板B-2\r\n", 0},
      {"index beyond int", "CORE-CORRECTION 1\r\n99999999999999999999\t1.5\t0.8\t二层板B-2\r\n", 0},
      {"nan", "CORE-CORRECTION 1\r\n2\tnan\t0.8\t二层板B-2\r\n", 0},
      {"infinity", "CORE-CORRECTION 1\r\n2\t1.5\tinf\t二层板B-2\r\n", 0},
      {"exponent", "CORE-CORRECTION 1\r\n2\t1e999\t0.8\t二层板B-2\r\n", 0},
      {"beyond single precision", "CORE-CORRECTION 1\r\n2\t1" + std::string(39, '0') + "\t0.8\t二层板B-2\r\n", 0},
      {"beyond double precision", "CORE-CORRECTION 1\r\n2\t1" + std::string(400, '0') + "\t0.8\t二层板B-2\r\n", 0},
      {"trailing junk", "CORE-CORRECTION 1\r\n2\t1.5x\t0.8\t二层板B-2\r\n", 0},
      {"hexadecimal", "CORE-CORRECTION 1\r\n2\t0x1p1\t0.8\t二层板B-2\r\n", 0},
      {"missing header", good, 0},
      {"another header", "CORE-CORRECTION 2\r\n" + good, 0},
      {"more lines than members can exist", manyLines, 0},
      {"empty", "", 0},
      {"a NUL in the header", std::string("CORE-CORRECTION 1\0\r\n", 20) + good, 0},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    SetMembers();
    // Only whether anything was applied is compared, because the damaged-lines case could count
    // differently.
    EXPECT_EQ(ApplyCoreCorrections(Gbk(c.text)) > 0, c.applied == 1) << c.what;
    if (c.applied == 1) {
      EXPECT_EQ(MemberResult[2].fCoreAmount, 1.5f) << c.what;
      EXPECT_EQ(MemberResult[2].fCoreFactor, 0.8f) << c.what;
      // Member 2 is cleared here so that ExpectNoCorrections then proves no other slot was
      // written.
      MemberResult[2].fCoreAmount = MemberResult[2].fCoreFactor = 0.0f;
    }
    ExpectNoCorrections(c.what);
  }
  // Bytes that are not GBK at all.
  EXPECT_EQ(ApplyCoreCorrections(std::string("\xff\xfe\x80\x00\x81", 5)), 0);
  ExpectNoCorrections("not GBK");
}

TEST_F(CoreCorrectionFileTest, SaveWritesOrRemovesTheCompanion) {
  const std::string project = Scratch("p.REC");
  const std::string companion = Scratch("p.REC.core");
  // With nothing to save, the save still succeeds and creates no companion.
  EXPECT_TRUE(SaveCoreCorrections(project));
  EXPECT_FALSE(std::filesystem::exists(companion));

  MemberResult[0].fCoreFactor = 1.25f;
  EXPECT_TRUE(SaveCoreCorrections(project));
  EXPECT_EQ(ReadBytes(companion), CoreCorrectionBytes());

  MemberResult[0].fCoreFactor = 0.0f;
  // Once the corrections are gone, the save removes the existing companion.
  EXPECT_TRUE(SaveCoreCorrections(project));
  EXPECT_FALSE(std::filesystem::exists(companion));

  // Whatever sits at that name and is not a file is left alone.
  std::filesystem::create_directory(companion);
  // With nothing to save, the folder at the companion's name is left in place. With a correction
  // to save, the save fails, reports a nonzero error, and nothing is loaded afterwards.
  EXPECT_TRUE(SaveCoreCorrections(project));
  EXPECT_TRUE(std::filesystem::is_directory(companion));
  MemberResult[0].fCoreFactor = 1.25f;
  int error = 0;
  EXPECT_FALSE(SaveCoreCorrections(project, &error));
  EXPECT_NE(error, 0);
  EXPECT_EQ(LoadOwnCorrections(project), 0);
}

TEST_F(CoreCorrectionFileTest, LoadReadsTheCompanionOfTheProjectIfThereIsOne) {
  const std::string project = Scratch("p.REC");
  EXPECT_EQ(LoadOwnCorrections(project), 0);
  EXPECT_EQ(LoadCoreCorrections(project, ::geteuid()).problem.fault, CompanionFault::None);
  WriteBytes(project + ".core", Gbk("CORE-CORRECTION 1\r\n0\t3\t0\t三层梁KL-1\r\n"));
  EXPECT_EQ(LoadOwnCorrections(project), 1);
  EXPECT_EQ(MemberResult[0].fCoreAmount, 3.0f);
  // A companion far larger than a save ever writes is not read.
  MemberResult[0].fCoreAmount = 0.0f;
  std::string huge = Gbk("CORE-CORRECTION 1\r\n0\t3\t0\t三层梁KL-1\r\n");
  // The valid lines are followed by 5 MiB of spaces (5 << 20). Load refuses the whole file as
  // TooLarge and does not apply even the valid first line.
  huge += std::string(5u << 20, ' ');
  WriteBytes(project + ".core", huge);
  const CompanionLoad load = LoadCoreCorrections(project, ::geteuid());
  EXPECT_EQ(load.applied, 0);
  EXPECT_EQ(load.problem.fault, CompanionFault::TooLarge);
  EXPECT_TRUE(load.problem.WholeFile());
  ExpectNoCorrections("huge");
}

TEST_F(CoreCorrectionFileTest, TheCurveEditorSettingsTravelAfterTheCorrections) {
  const std::string project = Scratch("p.REC");
  // The settings alone make a companion.
  EquationTemplate = {1, 1.0f, 1.0f, 0.0f, 0.0f};
  // The template alone is enough to make a companion: a header and the section, with no member
  // lines.
  EXPECT_EQ(CoreCorrectionBytes(), Gbk("CORE-CORRECTION 1\r\n[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\t0\r\n"));
  MemberResult[2].fCoreAmount = 1.5f;
  CustomConversion[0] = {"键20", {10.3f}};
  const std::string bytes = CoreCorrectionBytes();
  // rfind(…, 0) == 0 tests for a prefix: the member lines must come first, and the template
  // section directly after them.
  EXPECT_EQ(bytes.rfind(Gbk("CORE-CORRECTION 1\r\n2\t1.5\t0\t二层板B-2\r\n[EQUATION-TEMPLATE]\r\n"), 0), 0u)
      << bytes;
  EXPECT_NE(bytes.find(Gbk("[CUSTOM-CONVERSION]\r\n0\t键20\t10.3\t0")), std::string::npos) << bytes;
  EXPECT_TRUE(SaveCoreCorrections(project));
  EXPECT_EQ(ReadBytes(project + ".core"), bytes);

  // A fresh run: nothing set.
  EquationTemplate = {};
  CustomConversion[0] = {};
  MemberResult[2].fCoreAmount = 0.0f;
  const CompanionLoad load = LoadCoreCorrections(project, ::geteuid());
  EXPECT_EQ(load.applied, 1);
  EXPECT_EQ(load.problem.fault, CompanionFault::None);
  EXPECT_EQ(MemberResult[2].fCoreAmount, 1.5f);
  EXPECT_EQ(EquationTemplate.nTemplate, 1);
  EXPECT_EQ(EquationTemplate.fA, 1.0f);
  EXPECT_EQ(EquationTemplate.fB, 1.0f);
  EXPECT_EQ(CustomConversion[0].strKey, "键20");
  EXPECT_EQ(CustomConversion[0].fStrength[0], 10.3f);

  // Nothing left to keep: the companion goes.
  EquationTemplate = {};
  CustomConversion[0] = {};
  MemberResult[2].fCoreAmount = 0.0f;
  EXPECT_TRUE(SaveCoreCorrections(project));
  EXPECT_FALSE(std::filesystem::exists(project + ".core"));
}

TEST_F(CoreCorrectionFileTest, CompanionsWithoutSettingsOrWithDamagedOnesLeaveTheRunsSettings) {
  const std::string project = Scratch("p.REC");
  const std::string core = "CORE-CORRECTION 1\r\n2\t1.5\t0.8\t二层板B-2\r\n";
  std::string tooManyLines = core;
  for (int i = 0; i < 2300; ++i) tooManyLines += "x\r\n";
  struct Case {
    const char* what;
    std::string text;  // UTF-8, converted to GBK
    int applied;
    CompanionFault fault;
    int line;
  } cases[] = {
      {"an older companion", core, 1, CompanionFault::None, 0},
      // The core corrections are the members' own and still count.
      {"a damaged template", core + "[EQUATION-TEMPLATE]\r\n1\t1\r\n", 1, CompanionFault::DamagedLine, 4},
      {"a damaged table", core + "[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\t0\r\n[CUSTOM-SURFACE-CORRECTION]\r\n0\r\n",
       1, CompanionFault::DamagedLine, 6},
      {"another header", "CORE-CORRECTION 2\r\n2\t1.5\t0.8\t二层板B-2\r\n[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\t0\r\n",
       0, CompanionFault::NotACompanion, 1},
      {"an empty file", "", 0, CompanionFault::NotACompanion, 1},
      {"more lines than a save writes", tooManyLines, 0, CompanionFault::NotACompanion, 1},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    SetMembers();
    // Nonzero settings are set before each load, so any overwrite by a refused or damaged section
    // would show in the checks below.
    EquationTemplate = {2, 2.0f, 0.05f, 0.1f, 0.0f};
    CustomConversion[0] = {"30.0", {31.5f}};
    WriteBytes(project + ".core", Gbk(c.text));
    const CompanionLoad load = LoadCoreCorrections(project, ::geteuid());
    EXPECT_EQ(load.applied, c.applied) << c.what;
    EXPECT_EQ(MemberResult[2].fCoreAmount, c.applied ? 1.5f : 0.0f) << c.what;
    EXPECT_EQ(load.problem.fault, c.fault) << c.what;
    EXPECT_EQ(load.problem.line, c.line) << c.what;
    EXPECT_EQ(EquationTemplate.nTemplate, 2) << c.what;
    EXPECT_EQ(EquationTemplate.fA, 2.0f) << c.what;
    EXPECT_EQ(CustomConversion[0].strKey, "30.0") << c.what;
    EXPECT_EQ(CustomConversion[0].fStrength[0], 31.5f) << c.what;
  }
}


TEST_F(CoreCorrectionFileTest, AnEndlessCompanionIsNotRead) {
  const std::string project = Scratch("p.REC");
  // This file reads without a useful end. RunLimited runs the load under a limit of 1 << 30 and
  // returns its text. The load must return "applied 0" rather than exhaust that limit.
  std::filesystem::create_symlink("/proc/self/pagemap", project + ".core");
  // Unbounded, the read takes all the memory there is.
  const std::string outcome =
      RunLimited([&] { return "applied " + std::to_string(LoadOwnCorrections(project)); }, rlim_t{1} << 30);
  EXPECT_EQ(outcome, "applied 0");
  ExpectNoCorrections("endless");
  // A pipe at the name is not waited on.
  std::filesystem::remove(project + ".core");
  // A FIFO with no writer would block an ordinary open. The load must return at once, reporting
  // NotAFile.
  ASSERT_EQ(::mkfifo((project + ".core").c_str(), 0600), 0);
  EXPECT_EQ(RunLimited(
                [&] {
                  const CompanionLoad load = LoadCoreCorrections(project, ::geteuid());
                  return "applied " + std::to_string(load.applied) +
                         (load.problem.fault == CompanionFault::NotAFile ? ", not a file" : "");
                },
                rlim_t{1} << 30),
            "applied 0, not a file");
}

TEST_F(CoreCorrectionFileTest, ALinkAtTheCompanionsNameIsReplacedNotFollowed) {
  // Another user's file the saving user may write, and a link to it planted
  // at the companion's name: in a plain folder, and (where the test may act
  // as another user) in a shared folder by that user.
  const bool asAnotherUser = ::geteuid() == 0;
  for (const bool shared : {false, true}) {
    if (shared && !asAnotherUser) {
      std::cout << "skipped \"shared folder\": needs to act as another user\n";
      continue;
    }
    const std::filesystem::path folder = dir / (shared ? "shared" : "plain");
    std::filesystem::create_directories(folder);
    const std::string victim = Scratch(shared ? "victim-shared" : "victim-plain");
    WriteBytes(victim, "someone else's file");
    ::chmod(victim.c_str(), 0666);
    const std::string project = (folder / "p.REC").string();
    const std::string companion = project + ".core";
    if (shared) {
      ::chmod(folder.c_str(), 01777);
      const pid_t child = ::fork();
      if (child == 0) {
        // setgid comes before setuid because, once the uid is dropped, changing the group is no
        // longer permitted. Exit codes 1 and 2 tell the two failures apart, and the parent accepts
        // only 0.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
        ::_exit(::symlink(victim.c_str(), companion.c_str()) == 0 ? 0 : 2);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      std::filesystem::create_symlink(victim, companion);
    }
    MemberResult[0].fCoreFactor = 1.25f;
    int error = 0;
    // The save must succeed by putting a regular file at the name, leaving the linked file
    // unchanged and the name no longer a link.
    EXPECT_TRUE(SaveCoreCorrections(project, &error)) << shared << " " << error;
    EXPECT_EQ(ReadBytes(victim), "someone else's file") << shared;
    EXPECT_FALSE(std::filesystem::is_symlink(companion)) << shared;
    EXPECT_EQ(ReadBytes(companion), CoreCorrectionBytes()) << shared;
    // No corrections left: the companion goes, the other file stays.
    MemberResult[0].fCoreFactor = 0.0f;
    std::filesystem::remove(companion);
    // The link is planted again before a save with nothing to keep, which must also leave the
    // linked file untouched.
    std::filesystem::create_symlink(victim, companion);
    EXPECT_TRUE(SaveCoreCorrections(project)) << shared;
    EXPECT_EQ(ReadBytes(victim), "someone else's file") << shared;
  }
}

TEST_F(CoreCorrectionFileTest, ACompanionThatIsThereButCannotBeReadIsRefusedWithItsCause) {
  const std::string project = Scratch("p.REC");
  const std::string companion = project + ".core";
  const std::string sound = Gbk("CORE-CORRECTION 1\r\n0\t3\t0\t三层梁KL-1\r\n");
  struct Case {
    const char* what;
    std::function<void()> make;
    CompanionFault fault;
    CompanionRefusal refusal;
  } cases[] = {
      {"nothing there", [] {}, CompanionFault::None, CompanionRefusal::None},
      {"a link to nothing", [&] { std::filesystem::create_symlink("gone.core", companion); }, CompanionFault::None,
       CompanionRefusal::None},
      {"a folder", [&] { std::filesystem::create_directory(companion); }, CompanionFault::NotAFile,
       CompanionRefusal::LeftAsIs},
      {"a link to a folder", [&] { std::filesystem::create_symlink(dir, companion); }, CompanionFault::NotAFile,
       CompanionRefusal::LeftAsIs},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(companion.c_str(), 0600), 0); }, CompanionFault::NotAFile,
       CompanionRefusal::LeftAsIs},
      {"a link to itself", [&] { std::filesystem::create_symlink("p.REC.core", companion); },
       CompanionFault::ReadError, CompanionRefusal::LeftAsIs},
      {"no read permission",
       [&] {
         WriteBytes(companion, sound);
         ::chmod(companion.c_str(), 0200);
       },
       CompanionFault::NoPermission, CompanionRefusal::LeftAsIs},
      {"not a companion", [&] { WriteBytes(companion, "x"); }, CompanionFault::NotACompanion,
       CompanionRefusal::SetAside},
      {"a damaged section", [&] { WriteBytes(companion, sound + "[EQUATION-TEMPLATE]\r\n1\r\n"); },
       CompanionFault::DamagedLine, CompanionRefusal::SetAside},
  };
  // Folding every field into one string means a single failing EXPECT shows the whole verdict.
  const auto verdict = [](CompanionFault fault, bool wholeFile, bool foreign, CompanionRefusal refusal) {
    return "fault " + std::to_string(static_cast<int>(fault)) + (wholeFile ? ", the whole file" : "") +
           (foreign ? ", another user's" : "") + ", refusal " + std::to_string(static_cast<int>(refusal));
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(companion);
    c.make();
    ResetAllRecords();
    SetMembers();
    // Read as any user but root reads it: root may read every file.
    const std::string judged = RunWithoutOverrides([&] {
      const CompanionLoad load = LoadCoreCorrections(project, ::geteuid());
      return verdict(load.problem.fault, load.problem.WholeFile(), load.foreign, RefusalOf(load));
    });
    // The expected whole-file flag is true for faults that CompanionProblem::Unread() reports, and
    // for NotACompanion. A dangling link counts as nothing there. A link to itself cannot be
    // resolved and gives ReadError.
    const bool wholeFile = CompanionProblem{c.fault}.Unread() || c.fault == CompanionFault::NotACompanion;
    EXPECT_EQ(judged, verdict(c.fault, wholeFile, false, c.refusal)) << c.what;
  }
}

TEST_F(CoreCorrectionFileTest, AnotherUsersCompanionIsNotJudgedEvenWhenHuge) {
  const std::string project = Scratch("p.REC");
  WriteBytes(project + ".core", std::string(5u << 20, ' '));
  // The owner passed is geteuid() + 1, so the companion counts as another user's. It is not judged
  // even at 5 MiB: the fault is None and the refusal is LeftAsIs.
  const CompanionLoad load = LoadCoreCorrections(project, ::geteuid() + 1);
  EXPECT_TRUE(load.foreign);
  EXPECT_EQ(load.problem.fault, CompanionFault::None);
  EXPECT_EQ(RefusalOf(load), CompanionRefusal::LeftAsIs);
}

TEST_F(CoreCorrectionFileTest, SettingACompanionAsideNeverReplacesAnythingNorFollowsALink) {
  const std::string project = Scratch("p.REC");
  const std::string companion = project + ".core";
  std::string aside;
  // Nothing there: nothing to do.
  EXPECT_TRUE(SetAsideCompanion(project, LoadCoreCorrections(project, ::geteuid()), aside));
  EXPECT_EQ(aside, "");

  WriteBytes(companion, "first");
  WriteBytes(companion + ".refused-1", "kept before");
  // The aside name takes the first unused ".refused-N". Since ".refused-1" already exists, the
  // move goes to ".refused-2" and the earlier file is kept.
  ASSERT_TRUE(SetAsideCompanion(project, LoadCoreCorrections(project, ::geteuid()), aside));
  EXPECT_EQ(aside, companion + ".refused-2");
  EXPECT_EQ(ReadBytes(companion + ".refused-1"), "kept before");
  EXPECT_EQ(ReadBytes(aside), "first");
  EXPECT_FALSE(std::filesystem::exists(companion));

  // A link at the name is moved as it is; the file it leads to stays.
  WriteBytes(Scratch("elsewhere"), "someone's file");
  std::filesystem::create_symlink(Scratch("elsewhere"), companion);
  const CompanionLoad throughLink = LoadCoreCorrections(project, ::geteuid());
  ASSERT_TRUE(throughLink.entry.has_value());
  EXPECT_TRUE(throughLink.entry->link);
  // The link itself is renamed and stays a link, and the file it points to keeps its content.
  ASSERT_TRUE(SetAsideCompanion(project, throughLink, aside));
  EXPECT_EQ(aside, companion + ".refused-3");
  EXPECT_TRUE(std::filesystem::is_symlink(aside));
  EXPECT_EQ(ReadBytes(Scratch("elsewhere")), "someone's file");
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"elsewhere", "p.REC.core.refused-1",
                                                          "p.REC.core.refused-2", "p.REC.core.refused-3"}));

  // A folder that refuses a new name: the companion stays where it is. Tried
  // as any user but root, who may write in every folder.
  WriteBytes(companion, "second");
  const CompanionLoad second = LoadCoreCorrections(project, ::geteuid());
  // The destructor puts the folder back to 0700 even if an ASSERT leaves the test early.
  struct ModeBack {
    std::string folder;
    ~ModeBack() { ::chmod(folder.c_str(), 0700); }
  } modeBack{dir.string()};
  // 0500 takes away write permission on the folder, so no rename can happen in it. The call must
  // report EACCES and keep the companion as it was.
  ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
  EXPECT_EQ(RunWithoutOverrides([&] {
              int error = 0;
              const bool moved = SetAsideCompanion(project, second, aside, nullptr, &error);
              return std::string(moved ? "moved" : "kept") + (error == EACCES ? ", no permission" : "");
            }),
            "kept, no permission");
  ::chmod(dir.c_str(), 0700);
  EXPECT_EQ(ReadBytes(companion), "second");
}

TEST_F(CoreCorrectionFileTest, OnlyTheEntryJudgedAtOpeningIsSetAside) {
  // What stands at the companion's name between its judgement and the save.
  const std::string project = Scratch("p.REC");
  const std::string companion = project + ".core";
  const bool root = ::geteuid() == 0;
  // Each value describes what stands at the companion's name between the load's judgement and the
  // set-aside. Only Same, WrittenInPlace and Gone are expected to succeed; every other case must
  // be left untouched and reported.
  enum class Then { Same, WrittenInPlace, OwnOtherFile, GivenAway, OthersFile, LinkToIt, Gone, NotKnown };
  struct Case {
    const char* what;
    Then then;
    bool needsRoot;        // gives a file to another user
    bool moved;            // set aside
    unsigned foundOwner;   // when not moved and something is there: its owner (0: the user's)
  } cases[] = {
      {"the same file", Then::Same, false, true, 0},
      {"the same file, written to in place", Then::WrittenInPlace, false, true, 0},
      {"another file of the user's", Then::OwnOtherFile, false, false, 0},
      {"the same file, given to another user", Then::GivenAway, true, false, 65534},
      {"another user's file", Then::OthersFile, true, false, 65534},
      {"a link to the file judged", Then::LinkToIt, false, false, 0},
      {"nothing", Then::Gone, false, true, 0},
      {"the same file, where the entry judged is not known", Then::NotKnown, false, false, 0},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && !root) {
      std::cout << "skipped \"" << c.what << "\": needs to give a file to another user\n";
      continue;
    }
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    WriteBytes(companion, "not a companion");
    // Every case starts from a fresh folder holding a file that is not a companion, which the load
    // judges as SetAside.
    CompanionLoad load = LoadCoreCorrections(project, ::geteuid());
    ASSERT_EQ(RefusalOf(load), CompanionRefusal::SetAside) << c.what;
    ASSERT_TRUE(load.entry.has_value()) << c.what;
    struct stat judged {};
    ASSERT_EQ(::lstat(companion.c_str(), &judged), 0);
    EXPECT_EQ(load.entry->inode, judged.st_ino) << c.what;
    EXPECT_FALSE(load.entry->link) << c.what;
    std::string bytes = "not a companion";
    switch (c.then) {
      case Then::Same: break;
      case Then::WrittenInPlace:
        bytes = "rewritten";
        // Writing in place keeps the inode, so the entry still matches what was judged and is
        // moved with its new content.
        WriteInPlace(companion, bytes);
        break;
      case Then::OwnOtherFile: bytes = "the user's other file"; WriteBytes(companion, bytes); break;
      case Then::GivenAway: ASSERT_EQ(::chown(companion.c_str(), 65534, 65534), 0); break;
      case Then::OthersFile:
        bytes = "another user's file";
        WriteBytes(companion, bytes);
        ASSERT_EQ(::chown(companion.c_str(), 65534, 65534), 0);
        break;
      case Then::LinkToIt:
        std::filesystem::rename(companion, Scratch("judged"));
        std::filesystem::create_symlink(Scratch("judged"), companion);
        break;
      case Then::Gone: std::filesystem::remove(companion); break;
      // Dropping the recorded entry leaves nothing to compare against, so nothing is moved.
      case Then::NotKnown: load.entry.reset(); break;
    }
    struct stat before {};
    const bool there = ::lstat(companion.c_str(), &before) == 0;
    // A replacement could reuse the freed inode number. That would make these cases look like the
    // same entry, so the new inode is asserted to differ.
    if (c.then == Then::OwnOtherFile || c.then == Then::OthersFile || c.then == Then::LinkToIt) {
      ASSERT_NE(before.st_ino, judged.st_ino) << c.what;
    }

    std::string aside = "untouched";
    platform::FileIdentity found;
    // aside and error are preset to values the call would not leave behind, so the checks show
    // that both were written.
    int error = -1;
    EXPECT_EQ(SetAsideCompanion(project, load, aside, &found, &error), c.moved) << c.what;
    if (c.then == Then::Gone) {
      EXPECT_EQ(aside, "") << c.what;
      EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{}) << c.what;
    } else if (c.moved) {
      EXPECT_EQ(aside, companion + ".refused-1") << c.what;
      EXPECT_EQ(ReadBytes(aside), bytes) << c.what;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(companion))) << c.what;
    } else {
      // Left exactly as it is, and the caller told whose it is.
      EXPECT_EQ(error, 0) << c.what;
      EXPECT_EQ(aside, "") << c.what;
      EXPECT_EQ(found.inode, before.st_ino) << c.what;
      // When nothing is moved, found reports the identity of the entry that is there: its inode,
      // its owner (65534 for the given-away files, otherwise the user) and whether it is a link.
      EXPECT_EQ(found.owner, c.foundOwner ? c.foundOwner : ::geteuid()) << c.what;
      EXPECT_EQ(found.link, c.then == Then::LinkToIt) << c.what;
      struct stat after {};
      ASSERT_TRUE(there) << c.what;
      ASSERT_EQ(::lstat(companion.c_str(), &after), 0) << c.what;
      // Inode, owner, mode and content are all unchanged, and no ".refused-1" was created.
      EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
      EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
      EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
      EXPECT_EQ(ReadBytes(companion), bytes) << c.what;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(companion + ".refused-1"))) << c.what;
    }
  }
}
