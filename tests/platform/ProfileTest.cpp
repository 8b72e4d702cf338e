/*
 * Checks the INI-style profile functions against a file named after the test in the temp folder.
 * The file is removed before and after each test. Files are written in GBK with CRLF line ends and
 * read back as UTF-8. The tests cover defaults, in-place replacement, deletion, trimming, and
 * whole-file writes that keep the old file when they fail.
 */
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Text.h"

using namespace platform;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string bytes() const {
    std::string b;
    ReadFileBytes(path_, b);
    return b;
  }
  std::string path_;
};

}  // namespace

TEST_F(ProfileTest, MissingFileOrKeyGivesTheDefault) {
  // The file does not exist yet, so the default comes back.
  EXPECT_EQ(GetPrivateProfileString("仪器型号", "Name", "HT225", path_), "HT225");
  ASSERT_TRUE(WritePrivateProfileString("仪器型号", "Name", std::string("ZC3"), path_));
  EXPECT_EQ(GetPrivateProfileString("仪器型号", "Other", "d", path_), "d");
  // A section absent from an existing file also gives the default, here an empty one.
  EXPECT_EQ(GetPrivateProfileString("检定编号", "Name", "", path_), "");
  EXPECT_EQ(GetPrivateProfileInt("仪器型号", "Missing", 5, path_), 5);
}

TEST_F(ProfileTest, WriteCreatesTheFileInGbk) {
  ASSERT_TRUE(WritePrivateProfileString("仪器型号", "Name", std::string("回弹仪"), path_));
  // The bytes on disk are GBK, while the value read back is UTF-8 again.
  EXPECT_EQ(bytes(), Utf8ToGbk("[仪器型号]\r\nName=回弹仪\r\n"));
  EXPECT_EQ(GetPrivateProfileString("仪器型号", "Name", "", path_), "回弹仪");
}

TEST_F(ProfileTest, ValueReplacedInPlaceAndSectionsPerLabel) {
  ASSERT_TRUE(WritePrivateProfileString("A", "Name", std::string("1"), path_));
  ASSERT_TRUE(WritePrivateProfileString("B", "Name", std::string("2"), path_));
  ASSERT_TRUE(WritePrivateProfileString("a", "name", std::string("3"), path_));
  ASSERT_TRUE(WritePrivateProfileString("A", "Extra", std::string("4"), path_));
  // Sections and keys match without regard to case. The write to a/name replaces A's Name line in
  // place and takes the new key spelling. A new key is added at the end of its own section, before
  // B.
  EXPECT_EQ(bytes(), "[A]\r\nname=3\r\nExtra=4\r\n[B]\r\nName=2\r\n");
  EXPECT_EQ(GetPrivateProfileString("A", "NAME", "", path_), "3");
  EXPECT_EQ(GetPrivateProfileString("B", "Name", "", path_), "2");
  // Writing nullopt deletes the key, so reading it gives the default.
  ASSERT_TRUE(WritePrivateProfileString("A", "Extra", std::nullopt, path_));
  EXPECT_EQ(GetPrivateProfileString("A", "Extra", "gone", path_), "gone");
}

TEST_F(ProfileTest, BlanksAndQuotesAroundValuesAreIgnored) {
  ASSERT_TRUE(WriteFileAtomic(path_, " [ S ] \r\n key = \"v 1\" \r\n"));
  // Blanks around section names, keys and values are dropped, and the double quotes around the
  // value are stripped while the blank inside them stays.
  EXPECT_EQ(GetPrivateProfileString("S", "key", "", path_), "v 1");
}

TEST_F(ProfileTest, AWholeFileIsWrittenInOrderAndReplacesTheOld) {
  ASSERT_TRUE(WriteFileAtomic(path_, "[old]\r\nkey=1\r\n"));
  ASSERT_TRUE(WriteProfileFile(path_, {{"乙", "Name", "2"}, {"甲", "Name", ""}, {"乙", "Other", "3"}}));
  // Sections come out in the order they first appear, with each section's keys gathered under it.
  // An empty value is kept as Name=, and nothing of the old file remains.
  EXPECT_EQ(bytes(), Utf8ToGbk("[乙]\r\nName=2\r\nOther=3\r\n[甲]\r\nName=\r\n"));
}

TEST_F(ProfileTest, AWholeFileThatCannotBeWrittenLeavesTheOld) {
  ASSERT_TRUE(WriteFileAtomic(path_, "[old]\r\nkey=1\r\n"));
  // A file without write bits is never replaced, whoever runs the program.
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  // The write fails and the old bytes stay.
  EXPECT_FALSE(WriteProfileFile(path_, {{"new", "Name", "2"}}));
  EXPECT_EQ(bytes(), "[old]\r\nkey=1\r\n");
  ::chmod(path_.c_str(), 0644);
}
