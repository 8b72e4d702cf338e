#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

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
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("velmora_atomic_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
  }
  fs::path dir_;
};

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
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(Bytes(path), "bytes");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~CurrentUmask());
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"new.docx"});
}

TEST_F(AtomicFileTest, TemporaryNamesAreFreshEachTimeAndNeverTheOldFixedOnes) {
  const std::string path = Path("p.REC");
  AtomicFile first, second;
  ASSERT_TRUE(first.Open(path, true));
  ASSERT_TRUE(second.Open(path, true));
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  for (const AtomicFile* file : {&first, &second}) {
    EXPECT_EQ(fs::path(file->TemporaryPath()).parent_path(), dir_);
    EXPECT_NE(file->TemporaryPath(), path + ".tmp~");
    EXPECT_NE(file->TemporaryPath(), path + ".part");
  }
}

TEST_F(AtomicFileTest, AnUncommittedTemporaryIsRemovedAndTheTargetKept) {
  const std::string path = Path("kept.REC");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "old"));
  {
    AtomicFile file;
    ASSERT_TRUE(file.Open(path, true));
    ASSERT_TRUE(file.Write("half of the ne"));
    EXPECT_TRUE(fs::exists(file.TemporaryPath()));
  }
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"kept.REC"});
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
  const std::string path = Path("full.REC");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "old"));
  // A file-size limit stands in for a full disk; the child carries it alone.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int error = 0;
    const bool written = platform::WriteFileAtomic(path, std::string(1000, 'x'), &error);
    ::_exit(!written && error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"full.REC"});
}

TEST_F(AtomicFileTest, AVeryLongNameStillGetsATemporary) {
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
    for (const char* suffix : {".tmp~", ".part", ".tmp", "~"}) planted.push_back(path + suffix);
    planted.push_back(Path(std::string(".") + c.name + ".tmp~"));
    planted.push_back(Path(std::string(".") + c.name + "~"));
    for (const std::string& link : planted) fs::create_symlink(victim, link);
    if (c.report) {
      office::Package package;
      package.Put("[Content_Types].xml", "<Types/>");
      ASSERT_NO_THROW(package.Write(path)) << c.name;
      EXPECT_EQ(office::Package::Read(path).Get("[Content_Types].xml"), "<Types/>");
    } else {
      ASSERT_TRUE(platform::WriteFileAtomic(path, "project")) << c.name;
      EXPECT_EQ(Bytes(path), "project");
    }
    EXPECT_FALSE(fs::is_symlink(path)) << c.name;
    for (const std::string& link : planted) EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(Bytes(victim), "victim's bytes") << c.name;
  }
}

TEST_F(AtomicFileTest, AReportNameThatIsALinkIsReplacedNotFollowed) {
  const std::string victim = Path("victim");
  ASSERT_TRUE(platform::WriteFileAtomic(victim, "victim's bytes"));
  const std::string report = Path("r.docx");
  fs::create_symlink(victim, report);
  office::Package package;
  package.Put("[Content_Types].xml", "<Types/>");
  package.Write(report);
  EXPECT_FALSE(fs::is_symlink(report));
  EXPECT_EQ(Bytes(victim), "victim's bytes");
  EXPECT_EQ(FolderEntries(dir_), (std::vector<std::string>{"r.docx", "victim"}));
}
