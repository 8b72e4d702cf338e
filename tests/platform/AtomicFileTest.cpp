/*
 * Tests atomic saving: AtomicFile writes into a temporary beside the target, and only Commit makes
 * the target name show the new bytes. WriteFileAtomic, office::Package::Write and RenameIfStill
 * are also checked against failed writes and against links or files that other processes put in
 * the way. Each test runs in its own folder, which SetUp rebuilds and TearDown removes.
 * FolderEntries on that folder shows whether a temporary was left behind. The rename fallback test
 * injects another process's work through SetRenameFallbackProbe, which RenameIfStill calls at
 * fixed points between its steps.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FolderEntries.h"
#include "platform/Text.h"
#include "platform/office/Package.h"

namespace fs = std::filesystem;
using platform::AtomicFile;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  // The folder name carries the test name, so tests never share a folder. Removing it first clears
  // anything a crashed earlier run left, which FolderEntries would otherwise report.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("velmora_atomic_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The return value of ReadFileBytes is dropped, so a test compares only the bytes it got, not
  // whether reading worked.
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
  }
  fs::path dir_;
};

// The umask can only be read by setting it, so it is set to zero and put straight back. The value
// returned is the mask that was in force before.
mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

TEST_F(AtomicFileTest, ANewFileAppearsOnlyAtCommitWithThePlainCreatePermissions) {
  const std::string path = Path("new.docx");
  AtomicFile file;
  ASSERT_TRUE(file.Open(path, false));
  ASSERT_GE(file.Descriptor(), 0);
  ASSERT_TRUE(file.Write("bytes"));
  // Before Commit the new bytes live only in the temporary, so the target name does not exist yet.
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(Bytes(path), "bytes");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The permissions must match a plain create with mode 0666 under the umask: with a umask of 022
  // that is 0666 & ~022 = 0644.
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~CurrentUmask());
  // A single entry shows that Commit left no temporary beside the target.
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"new.docx"});
}

TEST_F(AtomicFileTest, TemporaryNamesAreFreshEachTimeAndNeverTheOldFixedOnes) {
  const std::string path = Path("p.REC");
  AtomicFile first, second;
  ASSERT_TRUE(first.Open(path, true));
  // Two open files for the same target exist at once, so their temporary names must differ even
  // within one process.
  ASSERT_TRUE(second.Open(path, true));
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  for (const AtomicFile* file : {&first, &second}) {
    // The temporary must sit in the target's own folder. Neither of the two fixed, guessable
    // suffixes may be used.
    EXPECT_EQ(fs::path(file->TemporaryPath()).parent_path(), dir_);
    EXPECT_NE(file->TemporaryPath(), path + ".tmp~");
    EXPECT_NE(file->TemporaryPath(), path + ".part");
  }
}

TEST_F(AtomicFileTest, AnUncommittedTemporaryIsRemovedAndTheTargetKept) {
  const std::string path = Path("kept.REC");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "old"));
  {
    // Leaving this scope without Commit runs the destructor, which must delete the partly written
    // temporary.
    AtomicFile file;
    ASSERT_TRUE(file.Open(path, true));
    ASSERT_TRUE(file.Write("half of the ne"));
    EXPECT_TRUE(fs::exists(file.TemporaryPath()));
  }
  // The target keeps the bytes written before, and the folder holds only the target.
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"kept.REC"});
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
  const std::string path = Path("full.REC");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "old"));
  // A file-size limit stands in for a full disk; the child carries it alone.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child process does the failing write, so the file-size limit and the ignored signal never
  // reach the test process. _exit skips the test framework's exit handlers in the copy.
  if (child == 0) {
    // If SIGXFSZ were not ignored, passing the limit would kill the child. With it ignored, the
    // write fails with EFBIG instead, and WriteFileAtomic must report that code through error.
    std::signal(SIGXFSZ, SIG_IGN);
    // A 100-byte limit lets the 3-byte old file stand but stops the 1000-byte write at byte 100.
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int error = 0;
    const bool written = platform::WriteFileAtomic(path, std::string(1000, 'x'), &error);
    ::_exit(!written && error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Exit status 0 means the write failed with exactly EFBIG. Any other outcome, including a crash,
  // fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"full.REC"});
}

TEST_F(AtomicFileTest, AVeryLongNameStillGetsATemporary) {
  // The name is 254 bytes, close to the 255-byte name limit of common Linux file systems, so the
  // temporary cannot simply be the target name plus a suffix.
  const std::string path = Path(std::string(250, 'n') + ".REC");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "long"));
  EXPECT_EQ(Bytes(path), "long");
}

// Another user of a shared folder plants links where the temporary used to be
// (or where one might guess it): the save and the report succeed under a
// fresh name, and the files the links point to keep their bytes.
TEST_F(AtomicFileTest, PlantedLinksAtTemporaryNamesAreNeverFollowed) {
  const std::string victim = Path("victim");
  ASSERT_TRUE(platform::WriteFileAtomic(victim, "victim's bytes"));
  struct Case {
    const char* name;
    bool report;  // written as a report package, else as a project save
  } cases[] = {{"p.REC", false}, {"r.docx", true}};
  for (const Case& c : cases) {
    const std::string path = Path(c.name);
    std::vector<std::string> planted;
    // Four suffixed names and two hidden dot-prefixed ones each become a symlink to victim. A save
    // that opened any of them by name would write into victim.
    for (const char* suffix : {".tmp~", ".part", ".tmp", "~"}) planted.push_back(path + suffix);
    planted.push_back(Path(std::string(".") + c.name + ".tmp~"));
    planted.push_back(Path(std::string(".") + c.name + "~"));
    for (const std::string& link : planted) fs::create_symlink(victim, link);
    if (c.report) {
      office::Package package;
      package.Put("[Content_Types].xml", "<Types/>");
      // A report goes through office::Package::Write, which must not throw, and is read back to
      // show the package is whole.
      ASSERT_NO_THROW(package.Write(path)) << c.name;
      EXPECT_EQ(office::Package::Read(path).Get("[Content_Types].xml"), "<Types/>");
    } else {
      ASSERT_TRUE(platform::WriteFileAtomic(path, "project")) << c.name;
      EXPECT_EQ(Bytes(path), "project");
    }
    // The target itself must be a regular file, every planted link must still be a link, and the
    // victim must keep its bytes.
    EXPECT_FALSE(fs::is_symlink(path)) << c.name;
    for (const std::string& link : planted) EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(Bytes(victim), "victim's bytes") << c.name;
  }
}

TEST_F(AtomicFileTest, AReportNameThatIsALinkIsReplacedNotFollowed) {
  const std::string victim = Path("victim");
  ASSERT_TRUE(platform::WriteFileAtomic(victim, "victim's bytes"));
  const std::string report = Path("r.docx");
  // The report name itself links to victim, so writing must replace the link rather than open the
  // file through it.
  fs::create_symlink(victim, report);
  office::Package package;
  package.Put("[Content_Types].xml", "<Types/>");
  package.Write(report);
  EXPECT_FALSE(fs::is_symlink(report));
  EXPECT_EQ(Bytes(victim), "victim's bytes");
  // Exactly two entries remain: the report has replaced the link, and no temporary is left.
  EXPECT_EQ(FolderEntries(dir_), (std::vector<std::string>{"r.docx", "victim"}));
}

// A file system without the rename that refuses to replace: the entry gets
// a second name, then loses the first. What another process does between
// those calls decides which names may go; an entry that is not the one
// expected keeps its name, bytes, inode and owner, and gets no second name.
TEST_F(AtomicFileTest, TheRenameFallbackTakesANameAwayOnlyWhileItHoldsTheEntryExpected) {
  using platform::FallbackPoint;
  using platform::Renamed;
  // Giving a file to another user with chown needs root. Without root, the cases that need it are
  // skipped and named on standard output.
  const bool root = ::geteuid() == 0;
  enum class Act { Nothing, PutAnotherAtFirst, PutOthersFileAtFirst, RemoveFirst, PutAnotherAtSecond };
  // Each case gives the probe point where the other process acts, what it does, and what
  // RenameIfStill must return and leave. For example, moving a file onto from at
  // BeforeLookingAgain, after the second name exists, gives BesideAnother with error 0: the
  // expected entry sits at to while the newcomer keeps from.
  struct Case {
    const char* what;
    FallbackPoint point;
    Act act;
    bool link;  // the entry expected is a symbolic link
    Renamed renamed;
    int error;  // -1: not set
    std::vector<std::string> entries;
  } cases[] = {
      {"nothing in the way", FallbackPoint::BeforeSecondName, Act::Nothing, false, Renamed::Yes, -1, {"to"}},
      {"a link, nothing in the way", FallbackPoint::BeforeSecondName, Act::Nothing, true, Renamed::Yes, -1,
       {"elsewhere", "to"}},
      {"another file put at the first name before the second is made", FallbackPoint::BeforeSecondName,
       Act::PutAnotherAtFirst, false, Renamed::No, 0, {"from"}},
      {"another user's file put there before the second name is made", FallbackPoint::BeforeSecondName,
       Act::PutOthersFileAtFirst, false, Renamed::No, 0, {"from"}},
      {"another file put at the first name after the second is made", FallbackPoint::BeforeLookingAgain,
       Act::PutAnotherAtFirst, false, Renamed::BesideAnother, 0, {"from", "to"}},
      {"another user's file put there after the second name is made", FallbackPoint::BeforeLookingAgain,
       Act::PutOthersFileAtFirst, false, Renamed::BesideAnother, 0, {"from", "to"}},
      {"the first name taken away after the second is made", FallbackPoint::BeforeLookingAgain, Act::RemoveFirst,
       false, Renamed::Yes, -1, {"to"}},
      {"the first name taken away before the second is made", FallbackPoint::BeforeSecondName, Act::RemoveFirst,
       false, Renamed::No, ENOENT, {}},
      {"the second name taken by another file", FallbackPoint::BeforeLookingAgain, Act::PutAnotherAtSecond, false,
       Renamed::No, EEXIST, {"from", "to"}},
  };
  const std::string from = Path("from");
  const std::string to = Path("to");
  const std::string newcomer = Path("newcomer");
  // This puts the probe back even when an ASSERT ends the test early, so no later test runs with
  // this lambda installed.
  struct ProbeBack {
    ~ProbeBack() { platform::SetRenameFallbackProbe(nullptr); }
  } probeBack;
  for (const Case& c : cases) {
    const bool othersFile = c.act == Act::PutOthersFileAtFirst;
    if (othersFile && !root) {
      std::cout << "skipped \"" << c.what << "\": needs to give a file to another user\n";
      continue;
    }
    // Each case starts from an empty folder, so entries from one case cannot leak into the next.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // In the link case the expected entry is the link itself, not elsewhere. The entries to expect
    // then name the moved link and its untouched target.
    if (c.link) {
      ASSERT_TRUE(platform::WriteFileAtomic(Path("elsewhere"), "someone's file"));
      fs::create_symlink(Path("elsewhere"), from);
    } else {
      ASSERT_TRUE(platform::WriteFileAtomic(from, "expected"));
    }
    platform::FileIdentity expected;
    // The identity is taken before anything moves, so it describes the entry the rename is meant
    // to carry.
    ASSERT_TRUE(platform::IdentifyEntry(from, expected)) << c.what;
    // The file put in the way, ready before the calls: a name is its only one.
    const bool atFirst = c.act == Act::PutAnotherAtFirst || othersFile;
    const std::string puts = atFirst ? from : c.act == Act::PutAnotherAtSecond ? to : "";
    struct stat put {};
    // The newcomer is written and measured before the rename starts. The probe only renames it
    // into place, and the checks below require that its inode and owner match what is measured
    // here.
    if (!puts.empty()) {
      ASSERT_TRUE(platform::WriteFileAtomic(newcomer, "put in the way"));
      if (othersFile) {
        // 65534 differs from root's user id 0, so this file is owned by a user other than the one
        // running the test.
        ASSERT_EQ(::chown(newcomer.c_str(), 65534, 65534), 0);
      }
      ASSERT_EQ(::lstat(newcomer.c_str(), &put), 0);
    }
    int acted = 0;
    // RenameIfStill calls the probe at each FallbackPoint. The lambda acts only at this case's
    // point and counts its calls, and the count must be one.
    platform::SetRenameFallbackProbe([&](FallbackPoint point) {
      if (point != c.point) return;
      ++acted;
      switch (c.act) {
        case Act::Nothing: break;
        case Act::PutAnotherAtFirst:
        case Act::PutOthersFileAtFirst: fs::rename(newcomer, from); break;
        case Act::RemoveFirst: fs::remove(from); break;
        case Act::PutAnotherAtSecond: fs::rename(newcomer, to); break;
      }
    });

    platform::FileIdentity found;
    int error = -1;
    EXPECT_EQ(platform::RenameIfStill(from, to, expected, &found, &error), c.renamed) << c.what;
    platform::SetRenameFallbackProbe(nullptr);
    EXPECT_EQ(acted, 1) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(FolderEntries(dir_), c.entries) << c.what;
    // The file put in the way must be untouched: same inode, same owner, a link count of one (so
    // it got no second name), and its own bytes.
    if (!puts.empty()) {
      struct stat now {};
      ASSERT_EQ(::lstat(puts.c_str(), &now), 0) << c.what;
      EXPECT_EQ(now.st_ino, put.st_ino) << c.what;
      EXPECT_EQ(now.st_uid, put.st_uid) << c.what;
      EXPECT_EQ(now.st_nlink, 1u) << c.what;
      EXPECT_EQ(Bytes(puts), "put in the way") << c.what;
    }
    // When another file stood at from, found must report that file's identity rather than the
    // expected one.
    if (atFirst) {
      EXPECT_EQ(found.inode, put.st_ino) << c.what;
      EXPECT_EQ(found.owner, put.st_uid) << c.what;
    }
    // Wherever the entry expected still stands, it is whole.
    for (const std::string& name : {from, to}) {
      platform::FileIdentity there;
      if (!platform::IdentifyEntry(name, there) || !(there == expected)) continue;
      EXPECT_EQ(c.link ? fs::read_symlink(name).string() : Bytes(name), c.link ? Path("elsewhere") : "expected")
          << c.what << " at " << name;
    }
    // The return value and the folder must agree: any result but No means that to now holds the
    // expected entry.
    const bool moved = c.renamed != Renamed::No;
    platform::FileIdentity atTo;
    EXPECT_EQ(moved, platform::IdentifyEntry(to, atTo) && atTo == expected) << c.what;
  }
}
