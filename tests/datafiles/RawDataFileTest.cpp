/*
 * Checks that raw byte texts are laid out sixteen to a line, separated by commas, with each line
 * ended by CR CR LF, and that a file is written only when its folder already exists.
 */
#include "datafiles/RawDataFile.h"

#include <gtest/gtest.h>

#include "DataFileTestSupport.h"

using namespace datafilestest;

TEST(RawDataFileTest, SixteenValuesALineSeparatedByCommasEndedInTextMode) {
  std::vector<std::string> bytes;
  // Thirty-two bytes, sixteen F0 and then sixteen FF, make exactly two full lines.
  for (int i = 0; i < 32; ++i) bytes.push_back(i < 16 ? "F0" : "FF");
  EXPECT_EQ(FormatRawData(bytes),
            "F0,F0,F0,F0,F0,F0,F0,F0,F0,F0,F0,F0,F0,F0,F0,F0\r\r\n"
            "FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF\r\r\n");
  // A transfer cut off inside a line still ends its last line.
  EXPECT_EQ(FormatRawData({"01", "02"}), "01,02\r\r\n");
  EXPECT_EQ(FormatRawData({}), "");
}

TEST(RawDataFileTest, WritesWholeFilesOrNothing) {
  const std::string dir = ::testing::TempDir() + "velmora_raw";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/a.VKR";
  ASSERT_TRUE(WriteRawDataFile(path, {"F0", "01"}));
  EXPECT_EQ(ReadBytes(path), "F0,01\r\r\n");
  // The missing subfolder is not created. The write reports false and leaves nothing behind, which
  // the next check confirms.
  EXPECT_FALSE(WriteRawDataFile(dir + "/missing/b.VKR", {"F0"}));
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  std::filesystem::remove_all(dir);
}
