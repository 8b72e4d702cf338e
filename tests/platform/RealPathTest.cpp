/*
 * Checks ResolveRealPath in a fresh folder per test, under the resolved temp folder: dot segments
 * after links, missing final names, a limit of 40 links, loops, and links in shared sticky
 * folders. A refusal returns false, reports its errno value and leaves the output string as it
 * was.
 */
#include "platform/RealPath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ResolveRealPath;

namespace {

class RealPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resolved itself, so that expected paths compare as the resolver gives them.
    dir_ = fs::canonical(fs::path(::testing::TempDir())) /
           (std::string("velmora_realpath_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run of the same test left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// The user's id for links and folders made by "someone else".
constexpr uid_t kOtherUser = 65534;
// Differs from kOtherUser so that the folder owner's own link is told apart from another user's.
constexpr uid_t kFolderOwner = 65533;

}  // namespace

TEST_F(RealPathTest, ResolvesAsTheSystemDoes) {
  fs::create_directories(dir_ / "far" / "folder");
  fs::create_symlink(dir_ / "far" / "folder", dir_ / "dl");
  // Relative to the link's folder, so it leads to far/fresh.REC, which does not exist: a missing
  // last name still resolves.
  fs::create_symlink("far/folder/../fresh.REC", dir_ / "dangling.REC");
  std::FILE* file = std::fopen(Path("plain.txt").c_str(), "w");
  std::fclose(file);
  // A chain of links, each to the one before, ending at the folder.
  fs::create_symlink(dir_ / "far", dir_ / "hop0");
  // hopN reaches far through N+1 links: hop39 takes 40 and resolves, while hop40 takes 41 and gets
  // ELOOP.
  for (int i = 1; i <= 45; ++i)
    fs::create_symlink("hop" + std::to_string(i - 1), dir_ / ("hop" + std::to_string(i)));
  // A cycle of three never ends, so any path through it gets ELOOP.
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-c", dir_ / "loop-b");
  fs::create_symlink("loop-a", dir_ / "loop-c");
  struct Case {
    std::string path;
    std::string real;  // "" when refused
    int error = 0;
  };
  const Case cases[] = {
      // ".." after a link is the parent of where the link leads.
      {"dl/../x.REC", "far/x.REC"},
      {"dl/./../folder//x.REC", "far/folder/x.REC"},
      {"new.REC", "new.REC"},
      {"dangling.REC", "far/fresh.REC"},
      {"hop39/x.REC", "far/x.REC"},  // 40 links
      {"hop40/x.REC", "", ELOOP},    // 41
      {"hop45/x.REC", "", ELOOP},
      {"loop-a", "", ELOOP},
      {"loop-b/x.REC", "", ELOOP},
      {"gone/x.REC", "", ENOENT},
      {"plain.txt/x.REC", "", ENOTDIR},
  };
  for (const Case& c : cases) {
    // A refused path must leave this value in place.
    std::string real = "untouched";
    int error = 0;
    EXPECT_EQ(ResolveRealPath(Path(c.path), real, &error), c.real != "") << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(real, c.real.empty() ? "untouched" : Path(c.real)) << c.path;
  }
}

TEST_F(RealPathTest, LinksInSharedFoldersAreFollowedOnlyFromTheUserOrTheFolderOwner) {
  // Acting as other users takes the right to give files away.
  if (::geteuid() != 0) GTEST_SKIP() << "needs to give links to other users";
  fs::create_directories(dir_ / "home");
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared sticky folder", 01777, 0, kOtherUser, false},
      {"the user's own link there", 01777, 0, 0, true},
      {"the folder owner's link there", 01777, kFolderOwner, kFolderOwner, true},
      {"another user's link in the folder owner's shared folder", 01777, kFolderOwner, kOtherUser, false},
      {"a shared folder without the sticky bit", 0777, 0, kOtherUser, true},
      {"a sticky folder others may not write", 01755, 0, kOtherUser, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path folder = dir_ / ("shared" + std::to_string(n++));
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const fs::path link = folder / "p.REC";
    fs::create_symlink(dir_ / "home" / "p.REC", link);
    // AT_SYMLINK_NOFOLLOW gives the link itself, not its missing target, to the case's owner.
    ASSERT_EQ(::fchownat(AT_FDCWD, link.c_str(), c.linkOwner, c.linkOwner, AT_SYMLINK_NOFOLLOW), 0);
    std::string real;
    int error = 0;
    // A link is refused with EACCES only when the folder is sticky and writable by others (01777)
    // and the link's owner is neither root, the running user here, nor the folder owner. In 01755
    // and 0777 folders the other user's link is followed.
    EXPECT_EQ(ResolveRealPath(link.string(), real, &error), c.followed) << c.what;
    EXPECT_EQ(error, c.followed ? 0 : EACCES) << c.what;
    if (c.followed) EXPECT_EQ(real, Path("home/p.REC")) << c.what;
  }
}
