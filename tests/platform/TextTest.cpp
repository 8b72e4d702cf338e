#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "FolderEntries.h"

using namespace platform;

namespace {
std::string TempPath(const char* name) { return ::testing::TempDir() + name; }
}  // namespace

TEST(TextTest, GbkRoundTrip) {
  const std::string utf8 = "构件名称 F001, 碳化值 1.5";
  const std::string gbk = Utf8ToGbk(utf8);
  // 构 is B9 B9 in GBK.
  ASSERT_GE(gbk.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(gbk[0]), 0xB9);
  EXPECT_EQ(static_cast<unsigned char>(gbk[1]), 0xB9);
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

TEST(TextTest, CharacterOutsideGbkBecomesQuestionMark) {
  bool lossless = true;
  // U+1F600 has no GBK form: it must not become a four-byte GB18030 sequence.
  const std::string gbk = Utf8ToGbk("A\xF0\x9F\x98\x80" "B", &lossless);
  EXPECT_FALSE(lossless);
  EXPECT_EQ(gbk, "A?B");
  Utf8ToGbk("纯中文", &lossless);
  EXPECT_TRUE(lossless);
}

TEST(TextTest, InvalidGbkBytesDoNotStopDecoding) {
  // 0xFF is no lead byte; a lead byte at the very end is truncated.
  EXPECT_EQ(GbkToUtf8("A\xFF" "B"), "A\xEF\xBF\xBD" "B");
  EXPECT_EQ(GbkToUtf8("AB\x81"), "AB\xEF\xBF\xBD");
}

TEST(TextTest, TextModeTurnsEveryLineFeedIntoCrLf) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\r\nb\r\n", "a\r\r\nb\r\r\n"},
      {"a\nb", "a\r\nb"},
      {"no break", "no break"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToTextMode(c.in), c.out) << c.in;
}

TEST(TextTest, AtomicWriteReplacesOnlyWhenComplete) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "velmora_atomic_replace";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "atomic.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "second");
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"atomic.txt"});
  // A directory that does not exist: reported, nothing created.
  EXPECT_FALSE(WriteFileAtomic(TempPath("no/such/dir/x.txt"), "data"));
  fs::remove_all(dir);
}

TEST(TextTest, AtomicWriteGoesThroughLinksAndRespectsPermissions) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "velmora_atomic_permissions";
  fs::remove_all(dir);
  fs::create_directories(dir / "real");
  const std::string real = (dir / "real" / "p.REC").string();
  const std::string link = (dir / "link.REC").string();
  std::string bytes;

  // Through a relative link: the file it points to changes, the link stays.
  ASSERT_TRUE(WriteFileAtomic(real, "old"));
  fs::create_symlink("real/p.REC", link);
  ASSERT_TRUE(WriteFileAtomic(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  ASSERT_TRUE(ReadFileBytes(real, bytes));
  EXPECT_EQ(bytes, "new");

  // A replaced file keeps its permissions.
  ::chmod(real.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(link, "newer"));
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A file without write bits is never replaced, even by root; nor is a folder.
  struct Case {
    std::string path;
    int error;
  };
  ::chmod(real.c_str(), 0444);
  const Case cases[] = {
      {real, EACCES},
      {link, EACCES},
      {(dir / "real").string(), EISDIR},
      {(dir / "gone" / "x.REC").string(), ENOENT},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_FALSE(WriteFileAtomic(c.path, "replaced", &error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  ASSERT_TRUE(ReadFileBytes(real, bytes));
  EXPECT_EQ(bytes, "newer");
  EXPECT_EQ(FolderEntries(dir / "real"), std::vector<std::string>{"p.REC"});
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"link.REC", "real"}));
  fs::remove_all(dir);
}

TEST(TextTest, GbkTextFileWrittenInTextMode) {
  const std::string path = TempPath("gbk.txt");
  ASSERT_TRUE(WriteGbkTextFile(path, "工程\r\n"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "\xB9\xA4\xB3\xCC\r\r\n");
  std::string back;
  ASSERT_TRUE(ReadGbkTextFile(path, back));
  EXPECT_EQ(back, "工程\r\r\n");
  std::remove(path.c_str());
}

TEST(TextTest, EuroSignSurvivesTheRoundTrip) {
  // GBK writes it as the single byte 0x80, which plain GB18030 would reject.
  EXPECT_EQ(Utf8ToGbk("€5"), "\x80" "5");
  EXPECT_EQ(GbkToUtf8("\x80" "5"), "€5");
  EXPECT_EQ(GbkToUtf8("\xA2\xE3"), "€");
}

TEST(TextTest, ExtensionsCompareWithoutCase) {
  EXPECT_TRUE(HasExtension("/d/a.vkr", ".VKR"));
  EXPECT_TRUE(HasExtension("/d/a.VKR2", ".vkr2"));
  EXPECT_FALSE(HasExtension("/d/a.VKR2", ".VKR"));
  EXPECT_FALSE(HasExtension("KR", ".VKR"));
}

TEST(TextTest, BoundedReadTakesOnlyRegularFilesUpToTheLimit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "velmora_bounded_read";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto at = [&](const char* name) { return (dir / name).string(); };
  ASSERT_TRUE(WriteFileAtomic(at("ten"), "0123456789"));
  ASSERT_TRUE(WriteFileAtomic(at("empty"), ""));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  // Regular by every check made before reading, size 0, and practically
  // endless: only a bounded read gets past it.
  fs::create_symlink("/proc/self/pagemap", at("endless"));
  fs::create_symlink("ten", at("link"));
  struct Case {
    const char* name;
    size_t limit;
    BoundedRead result;
    const char* bytes;  // when read
  } cases[] = {
      {"ten", 10, BoundedRead::Ok, "0123456789"},
      {"ten", 9, BoundedRead::TooLarge, nullptr},
      {"ten", 0, BoundedRead::TooLarge, nullptr},
      {"empty", 0, BoundedRead::Ok, ""},
      {"link", 100, BoundedRead::Ok, "0123456789"},
      {"endless", 1 << 20, BoundedRead::TooLarge, nullptr},
      // Refused at once, without waiting for a writer.
      {"pipe", 100, BoundedRead::Unusable, nullptr},
      {"folder", 100, BoundedRead::Unusable, nullptr},
      {"missing", 100, BoundedRead::Unusable, nullptr},
  };
  for (const Case& c : cases) {
    std::string bytes = "before";
    EXPECT_EQ(ReadRegularFileBounded(at(c.name), c.limit, bytes), c.result) << c.name << " " << c.limit;
    EXPECT_EQ(bytes, c.bytes ? c.bytes : "before") << c.name << " " << c.limit;
  }
  fs::remove_all(dir);
}
