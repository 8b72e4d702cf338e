/*
 * Checks the table loaders against a fresh temporary directory used as the app directory. It
 * covers the list of seventeen files with their header lengths, values per row and capacities, and
 * the message each missing or unreadable file gives, in loading order. It also shows that one
 * failure neither stops the other loads nor clears its own table, and which tables map back to a
 * file name.
 */
#include "tables/TableLoaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "platform/Host.h"

namespace fs = std::filesystem;

namespace {

// The expected message for each file, in the order of StandardTableFiles, which is also the order
// of loading.
const char* const kMessages[kStandardTableFileCount] = {
    "读取国家角度修正表失败",
    "读取不同浇筑面的回弹值修正表失败",
    "读取测区混凝土强度换算表失败",
    "读取测区泵送混凝土强度换算表失败",
    "读取北京曲线测区泵送混凝土强度换算表失败",
    "读取山东测区泵送混凝土强度换算表失败",
    "读取辽宁测区泵送混凝土强度换算表失败",
    "读取山东角度修正表失败",
    "读取山东泵送-不同浇筑面的回弹值修正表失败",
    "读取推定区间上下限系数表失败",
    "读取读取格拉布斯临界值表失败",
    "读取浙江卵石测区混凝土强度换算表失败",
    "读取福建角度修正表失败",
    "读取贵州角度修正表失败",
    "读取贵州曲线不同浇筑面的回弹值修正表失败",
    "读取贵州曲线非泵送混凝土强度换算表失败",
    "读取河南商品混凝土曲线混凝土强度换算表失败",
};

class TableLoadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    ResetStandardTables();
    // One directory per test, named after it and emptied first so files left by an earlier run
    // cannot be found; the app directory gets a trailing slash.
    dir_ = fs::path(::testing::TempDir()) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    State().m_strAppDir = dir_.string() + "/";
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ResetStandardTables();
    ResetAppState();
  }
  // Copies every shipped file but left_out; copy_file fails on a file already there, which the
  // emptied directory rules out.
  void CopyShippedFilesExcept(const std::string& left_out) {
    for (const StandardTableFile& file : StandardTableFiles)
      if (file.name != left_out)
        fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / file.name, dir_ / file.name);
  }

  fs::path dir_;
  platform::RecordingHost host_;
  platform::ScopedHost scoped_{host_};
};

}  // namespace

TEST_F(TableLoadersTest, FilesHeadersAndRowLengthsInLoadingOrder) {
  struct Expected {
    const char* name;
    int headerBytes;
    size_t valuesPerRow;
    size_t capacity;
  } expected[kStandardTableFileCount] = {
      {"AngleModify.TXT", 38, 9, 300},
      {"CastModify.TXT", 39, 3, 300},
      {"IntensityModify.TXT", 69, 14, 300},
      {"PumpIntensityModify.TXT", 82, 14, 300},
      {"BJIntensityModify.TXT", 69, 14, 300},
      {"SDIntensityModify.TXT", 55, 14, 300},
      {"LNPumpIntensityModify.TXT", 69, 14, 300},
      {"SD_JDZxzb.txt", 38, 9, 300},
      {"SD_BS_CEMxzb.txt", 53, 3, 300},
      {"SD_sxxxsb.txt", 24, 3, 300},
      {"SD_GLBSljzb.txt", 23, 3, 100},
      {"ZJLS_qdhszb.txt", 72, 14, 300},
      {"FJ_JDZxzb.txt", 38, 9, 300},
      {"GZ_JDZxzb.txt", 58, 13, 300},
      {"GZ_CSMxzb.txt", 53, 3, 10},
      {"GZ_FB_qdhszb.TXT", 81, 16, 300},
      {"HEN_hntqdhsb.txt", 55, 14, 300},
  };
  for (int i = 0; i < kStandardTableFileCount; ++i) {
    const StandardTableFile& file = StandardTableFiles[i];
    EXPECT_STREQ(file.name, expected[i].name);
    EXPECT_EQ(file.headerBytes, expected[i].headerBytes) << file.name;
    EXPECT_EQ(file.fields.size(), expected[i].valuesPerRow) << file.name;
    // target is a variant of row spans; visiting it reads the capacity whatever the row type.
    std::visit([&](auto rows) { EXPECT_EQ(rows.size(), expected[i].capacity) << file.name; },
               file.target);
    EXPECT_STREQ(file.failure->zh, kMessages[i]) << file.name;
  }
}

TEST_F(TableLoadersTest, EveryFileMissingGivesItsMessageInLoadingOrder) {
  void (*const loaders[])() = {ReadAngleModify,
                               ReadCastModify,
                               ReadIntensityModify,
                               ReadPumpIntensityModify,
                               ReadBJIntensityModify,
                               ReadSDIntensityModify,
                               ReadLNPumpIntensityModify,
                               ReadSD_JDZxzb,
                               ReadSD_BS_CEMxzb,
                               ReadSD_sxxxsb,
                               ReadSD_GLBSljzb,
                               ReadZJLS_qdhszb,
                               ReadFJ_JDZxzb,
                               ReadGZ_JDZxzb,
                               ReadGZ_CSMxzb,
                               ReadGZ_FB_qdhszb,
                               ReadHEN_hntqdhsb};
  static_assert(std::size(loaders) == kStandardTableFileCount);
  State().m_nLanguage = 1;  // no English version: the loaders run before a language exists
  // Each loader runs alone on the empty directory, so each reports its own file once.
  for (auto loader : loaders) loader();
  ASSERT_EQ(host_.messages().size(), size_t{kStandardTableFileCount});
  for (int i = 0; i < kStandardTableFileCount; ++i) {
    EXPECT_EQ(host_.messages()[i].text, kMessages[i]);
    EXPECT_EQ(host_.messages()[i].caption, "提示");
    EXPECT_EQ(host_.messages()[i].type, platform::MB_OK);
  }
  // A failed load leaves its table empty.
  EXPECT_EQ(NationalConversion[0].strKey, "");
  EXPECT_EQ(GrubbsTable[0].nAreas, 0);

  host_.clear();
  // LoadAllStandardTables must give the same messages in the same order as calling each loader in
  // turn.
  LoadAllStandardTables();
  EXPECT_EQ(host_.texts(), std::vector<std::string>(std::begin(kMessages), std::end(kMessages)));
}

TEST_F(TableLoadersTest, OneMissingFileIsReportedAndTheOthersStillLoad) {
  CopyShippedFilesExcept("GZ_CSMxzb.txt");
  // A row put in before loading shows whether the failed load clears its table.
  GuizhouSurfaceCorrection[0] = {25, 1.5f, -1.5f, 0};
  LoadAllStandardTables();
  EXPECT_EQ(host_.texts(), std::vector<std::string>{"读取贵州曲线不同浇筑面的回弹值修正表失败"});
  EXPECT_EQ(GuizhouSurfaceCorrection[0].nKey, 25);  // the table keeps what it held
  EXPECT_EQ(NationalAngleCorrection[0].nKey, 20);
  EXPECT_EQ(NationalPumpedConversion[0].strKey, "18.6");
  EXPECT_EQ(GrubbsTable[99].nAreas, 102);
}

TEST_F(TableLoadersTest, FileNamesAreTakenExactly) {
  // Another case of the same name is another file.
  CopyShippedFilesExcept("AngleModify.TXT");
  // The copy differs only in the case of its extension, and the loader still reports the file
  // missing.
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "AngleModify.TXT",
                dir_ / "AngleModify.txt");
  LoadAllStandardTables();
  EXPECT_EQ(host_.texts(), std::vector<std::string>{"读取国家角度修正表失败"});
  EXPECT_EQ(NationalAngleCorrection[0].nKey, 0);
}

TEST_F(TableLoadersTest, AnUnreadableFileIsReportedLikeAMissingOne) {
  CopyShippedFilesExcept("CastModify.TXT");
  // A directory in the file's place exists but cannot be read as a file, and gives the same
  // message as a missing file.
  fs::create_directory(dir_ / "CastModify.TXT");
  LoadAllStandardTables();
  EXPECT_EQ(host_.texts(), std::vector<std::string>{"读取不同浇筑面的回弹值修正表失败"});
}

TEST(TableFileNamesTest, EveryLoadedTableNamesItsFileAndTheEditorsTablesNone) {
  // The name functions return nullptr for a table with no file, and a std::string may not be built
  // from a null pointer, so nullptr prints as (none).
  auto text = [](const char* name) { return name ? std::string(name) : std::string("(none)"); };
  EXPECT_EQ(text(ConversionTableFileName(HenanConversion)), "HEN_hntqdhsb.txt");
  EXPECT_EQ(text(ConversionTableFileName(CustomConversion)), "(none)");
  // Correction tables are looked up by their first row's address, so one function serves angle and
  // surface tables of any capacity.
  const std::pair<const char*, const char*> names[] = {
      {CorrectionTableFileName(NationalAngleCorrection.data()), "AngleModify.TXT"},
      {CorrectionTableFileName(ShandongAngleCorrection.data()), "SD_JDZxzb.txt"},
      {CorrectionTableFileName(FujianAngleCorrection.data()), "FJ_JDZxzb.txt"},
      {CorrectionTableFileName(GuizhouAngleCorrection.data()), "GZ_JDZxzb.txt"},
      {CorrectionTableFileName(CustomAngleCorrection.data()), "(none)"},
      {CorrectionTableFileName(NationalSurfaceCorrection.data()), "CastModify.TXT"},
      {CorrectionTableFileName(ShandongPumpedSurfaceCorrection.data()), "SD_BS_CEMxzb.txt"},
      {CorrectionTableFileName(GuizhouSurfaceCorrection.data()), "GZ_CSMxzb.txt"},
      {CorrectionTableFileName(CustomSurfaceCorrection.data()), "(none)"},
  };
  for (const auto& [name, expected] : names) EXPECT_EQ(text(name), expected);
}
