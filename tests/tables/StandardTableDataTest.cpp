// The table files shipped beside the program.
#include <gtest/gtest.h>

#include <string>

#include "app/AppState.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

// Ends in a slash because it becomes m_strAppDir, the directory the loaders look up the file names
// in.
const std::string kDataDir = std::string(VELMORA_SOURCE_DIR) + "/data/";

// Each test starts with the shipped files already loaded: SetUp clears the application state and
// all tables, points the app directory at the data files and loads them, and TearDown clears them
// again. scoped_ is declared after host_, so it installs the recording host for the fixture's
// whole life, and any load failure lands in host_.messages().
class StandardTableDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    ResetStandardTables();
    State().m_strAppDir = kDataDir;
    LoadAllStandardTables();
  }
  void TearDown() override {
    ResetStandardTables();
    ResetAppState();
  }

  platform::RecordingHost host_;
  platform::ScopedHost scoped_{host_};
};

// Counts the leading non-empty rows and returns -1 if a non-empty row follows an empty one; for
// example used, empty, used gives -1, and a full table gives its size.
template <class Table, class IsEmpty>
int RowsUsed(const Table& table, IsEmpty isEmpty) {
  int n = 0;
  while (n < static_cast<int>(table.size()) && !isEmpty(table[n])) ++n;
  for (int i = n; i < static_cast<int>(table.size()); ++i)
    if (!isEmpty(table[i])) return -1;  // a gap: rows must be contiguous
  return n;
}
// A conversion row counts as empty by its empty key text, an angle or surface row by a zero key.
int RowsUsed(const ConversionTable& t) {
  return RowsUsed(t, [](const ConversionRow& r) { return r.strKey.empty(); });
}
int RowsUsed(const AngleCorrectionTable& t) {
  return RowsUsed(t, [](const AngleCorrectionRow& r) { return r.nKey == 0; });
}
// A template because surface tables differ in capacity: the Guizhou one holds 10 rows, the others
// 300.
template <size_t N>
int RowsUsed(const std::array<SurfaceCorrectionRow, N>& t) {
  return RowsUsed(t, [](const SurfaceCorrectionRow& r) { return r.nKey == 0; });
}

// Linear search for the first row whose one-decimal key text equals key; nullptr when none does.
const ConversionRow* FindRow(const ConversionTable& table, const char* key) {
  for (const ConversionRow& row : table)
    if (row.strKey == key) return &row;
  return nullptr;
}

}  // namespace

// The 31 angle and surface rows run from key 20 to 50, which the key - 20 indexing below relies
// on; national conversion keys run from "20.0" at row 0 to "60.0" at row 200.
TEST_F(StandardTableDataTest, AllSeventeenLoadWithoutAMessage) {
  EXPECT_TRUE(host_.messages().empty());
  EXPECT_EQ(RowsUsed(NationalAngleCorrection), 31);
  EXPECT_EQ(RowsUsed(NationalSurfaceCorrection), 31);
  EXPECT_EQ(RowsUsed(NationalConversion), 201);
  EXPECT_EQ(RowsUsed(NationalPumpedConversion), 172);
  EXPECT_EQ(RowsUsed(BeijingConversion), 201);
  EXPECT_EQ(RowsUsed(ShandongConversion), 201);
  EXPECT_EQ(RowsUsed(LiaoningPumpedConversion), 201);
  // The limit factor and Grubbs tables fill their capacity, so only their first and last rows are
  // checked: n from 5 to 304 and from 3 to 102.
  EXPECT_EQ(LimitFactorTable[0].nAreas, 5);
  EXPECT_EQ(LimitFactorTable[kTableRows - 1].nAreas, 304);
  EXPECT_EQ(GrubbsTable[0].nAreas, 3);
  EXPECT_EQ(GrubbsTable[kGrubbsRows - 1].nAreas, 102);
  // The regional tables ship empty until a laboratory puts its own in place.
  for (const ConversionTable* t :
       {&ZhejiangPebbleConversion, &GuizhouNonPumpedConversion, &HenanConversion})
    EXPECT_EQ(RowsUsed(*t), 0);
  for (const AngleCorrectionTable* t :
       {&ShandongAngleCorrection, &FujianAngleCorrection, &GuizhouAngleCorrection})
    EXPECT_EQ(RowsUsed(*t), 0);
  EXPECT_EQ(RowsUsed(ShandongPumpedSurfaceCorrection), 0);
  EXPECT_EQ(RowsUsed(GuizhouSurfaceCorrection), 0);
}

TEST_F(StandardTableDataTest, EveryHeaderEndsItsLineAtItsLength) {
  for (const StandardTableFile& file : StandardTableFiles) {
    std::string bytes;
    // Each header must be exactly one line: its first CRLF ends at headerBytes, so reading starts
    // at the first data line. Converted from GBK, it must hold no U+FFFD replacement character,
    // which would mark a byte sequence the conversion could not map.
    ASSERT_TRUE(platform::ReadFileBytes(kDataDir + file.name, bytes)) << file.name;
    ASSERT_GE(bytes.size(), static_cast<size_t>(file.headerBytes)) << file.name;
    EXPECT_EQ(bytes.substr(file.headerBytes - 2, 2), "\r\n") << file.name;
    EXPECT_EQ(bytes.find("\r\n"), static_cast<size_t>(file.headerBytes - 2)) << file.name;
    EXPECT_EQ(platform::GbkToUtf8(bytes).find("\xEF\xBF\xBD"), std::string::npos) << file.name;
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(kDataDir + "IntensityModify.TXT", bytes));
  // Only this file's 69-byte header is searched for its formula and its note.
  const std::string header = platform::GbkToUtf8(bytes.substr(0, 69));
  EXPECT_NE(header.find("f=0.0250R^2.0108*10^(-0.0358d)"), std::string::npos);
  EXPECT_NE(header.find("印刷表差0.1"), std::string::npos);
}

TEST_F(StandardTableDataTest, AngleCorrectionsAtTheAnchorsAndBetween) {
  // Element order: up 90 (0), 60 (2), 45 (3), 30 (4); down 30 (7), 45 (8), 60 (9), 90 (11).
  struct Case {
    int key;
    float up90, up60, up45, up30, down30, down45, down60, down90;
  } cases[] = {
      {20, -6.0f, -5.0f, -4.0f, -3.0f, 2.5f, 3.0f, 3.5f, 4.0f},
      {25, -5.5f, -4.5f, -3.8f, -2.8f, 2.3f, 2.8f, 3.3f, 3.8f},
      {30, -5.0f, -4.0f, -3.5f, -2.5f, 2.0f, 2.5f, 3.0f, 3.5f},
      {33, -4.7f, -3.9f, -3.4f, -2.4f, 1.9f, 2.4f, 2.9f, 3.4f},
      {40, -4.0f, -3.5f, -3.0f, -2.0f, 1.5f, 2.0f, 2.5f, 3.0f},
      {45, -3.8f, -3.3f, -2.8f, -1.8f, 1.3f, 1.8f, 2.3f, 2.8f},
      {50, -3.5f, -3.0f, -2.5f, -1.5f, 1.0f, 1.5f, 2.0f, 2.5f},
  };
  for (const Case& c : cases) {
    // Rows are contiguous from key 20, so key k sits at index k - 20; the ASSERT ends the test if
    // a row is elsewhere.
    const AngleCorrectionRow& row = NationalAngleCorrection[c.key - 20];
    ASSERT_EQ(row.nKey, c.key);
    // Elements the file's field list never names stay zero.
    const float expected[kAngleColumns] = {c.up90,   0,        c.up60,   c.up45, c.up30,   0, 0,
                                           c.down30, c.down45, c.down60, 0,      c.down90, 0};
    for (int k = 0; k < kAngleColumns; ++k)
      EXPECT_EQ(row.fCorrection[k], expected[k]) << "key " << c.key << " element " << k;
  }
}

TEST_F(StandardTableDataTest, CastingSurfaceCorrections) {
  struct Case {
    int key;
    float top, bottom;
  } cases[] = {{20, 2.5f, -3.0f}, {21, 2.4f, -2.9f}, {44, 0.1f, -0.6f},
               {45, 0.0f, -0.5f}, {46, 0.0f, -0.4f}, {50, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    const SurfaceCorrectionRow& row = NationalSurfaceCorrection[c.key - 20];
    ASSERT_EQ(row.nKey, c.key);
    EXPECT_EQ(row.fTop, c.top) << c.key;
    EXPECT_EQ(row.fBottom, c.bottom) << c.key;
    // The file gives two corrections per row, so fSide is never filled.
    EXPECT_EQ(row.fSide, 0.0f) << c.key;
  }
}

TEST_F(StandardTableDataTest, ConversionTablesAtKnownPoints) {
  struct Case {
    const ConversionTable* table;
    const char* name;
    const char* key;
    float d0, d1, d3, d6;  // carbonation 0, 1.0, 3.0, 6.0 mm
  } cases[] = {
      {&NationalPumpedConversion, "pumped", "30.0", 25.3f, 24.3f, 22.5f, 19.9f},
      {&NationalPumpedConversion, "pumped", "40.0", 44.2f, 42.5f, 39.2f, 34.8f},
      {&NationalPumpedConversion, "pumped", "18.6", 10.0f, 0, 0, 0},
      {&NationalPumpedConversion, "pumped", "52.8", 0, 0, 0, 59.7f},
      {&NationalConversion, "national", "20.0", 10.3f, 0, 0, 0},
      {&NationalConversion, "national", "30.0", 23.3f, 21.5f, 18.2f, 14.2f},
      {&NationalConversion, "national", "40.0", 41.6f, 38.3f, 32.5f, 25.4f},
      {&NationalConversion, "national", "60.0", 0, 0, 0, 57.4f},
      {&BeijingConversion, "Beijing", "30.0", 33.0f, 32.6f, 31.6f, 30.3f},
      {&BeijingConversion, "Beijing", "50.0", 0, 0, 0, 0},
      {&ShandongConversion, "Shandong", "30.0", 23.6f, 22.8f, 21.2f, 19.1f},
      {&ShandongConversion, "Shandong", "50.0", 0, 0, 0, 55.1f},  // range factor at 58.5
      {&ShandongConversion, "Shandong", "20.0", 0, 0, 0, 0},
      {&LiaoningPumpedConversion, "Liaoning", "30.0", 25.4f, 24.3f, 22.4f, 19.8f},
      {&LiaoningPumpedConversion, "Liaoning", "50.0", 0, 0, 57.2f, 50.5f},
  };
  for (const Case& c : cases) {
    const ConversionRow* row = FindRow(*c.table, c.key);
    ASSERT_NE(row, nullptr) << c.name << " " << c.key;
    EXPECT_EQ(row->fStrength[0], c.d0) << c.name << " " << c.key;
    // Columns step by 0.5 mm of carbonation here: 1.0 mm is column 2, 3.0 mm column 6 and 6.0 mm
    // column 12.
    EXPECT_EQ(row->fStrength[2], c.d1) << c.name << " " << c.key;
    EXPECT_EQ(row->fStrength[6], c.d3) << c.name << " " << c.key;
    EXPECT_EQ(row->fStrength[12], c.d6) << c.name << " " << c.key;
    // A row carries its key and 13 strengths, so elements from 13 on are never filled.
    for (int k = 13; k < kConversionColumns; ++k) EXPECT_EQ(row->fStrength[k], 0.0f);
  }
  // The last used row holds the highest key, at index RowsUsed - 1.
  EXPECT_EQ(NationalConversion[200].strKey, "60.0");
  EXPECT_EQ(NationalPumpedConversion[171].strKey, "52.8");
}

TEST_F(StandardTableDataTest, LimitFactorsAndGrubbsCriticalValues) {
  struct LimitCase {
    int n;
    float upper, lower;
  } limits[] = {{10, 1.01730f, 2.91096f}, {50, 1.32939f, 2.06499f}};
  for (const LimitCase& c : limits) {
    // Limit factor rows start at n 5, so n sits at index n - 5; Grubbs rows start at 3, at n - 3.
    const LimitFactorRow& row = LimitFactorTable[c.n - 5];
    ASSERT_EQ(row.nAreas, c.n);
    EXPECT_EQ(row.fUpper, c.upper) << c.n;
    EXPECT_EQ(row.fLower, c.lower) << c.n;
  }
  // Two-sided values at the 0.05 and 0.01 levels: as printed up to n 100
  // (where Student's t gives 1.154, 2.127 and 3.384 for the straggler values
  // of n 3, 8 and 100), from the formula beyond.
  struct GrubbsCase {
    int n;
    float straggler, outlier;
  } grubbs[] = {{3, 1.155f, 1.155f},   {8, 2.126f, 2.274f},   {10, 2.290f, 2.482f},
                {30, 2.908f, 3.236f},  {100, 3.383f, 3.754f}, {101, 3.387f, 3.758f}};
  for (const GrubbsCase& c : grubbs) {
    const GrubbsRow& row = GrubbsTable[c.n - 3];
    ASSERT_EQ(row.nAreas, c.n);
    EXPECT_EQ(row.fStraggler, c.straggler) << c.n;
    EXPECT_EQ(row.fOutlier, c.outlier) << c.n;
  }
}
