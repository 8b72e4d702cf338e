/*
 * Checks how ReadCommaTable turns a table file's bytes into rows. It skips a header of a given
 * byte count, then reads values that each end in a comma and deals them out in turn to the
 * elements a field list names, starting a new row after each full list. The tests pin down key
 * formats, whitespace and line breaks, empty and malformed values, the span's capacity, where the
 * text ends and GBK double-byte characters.
 */
#include "tables/ReadCommaTable.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

// K marks the key in a field list; each other entry names the element or float member the next
// value fills, so a row takes as many values as its list has entries.
constexpr std::int8_t K = kKeyField;
// Nine values per row: the key, then eight corrections out of element order, so the sixth value
// lands in element 11 and the last in element 7.
constexpr std::int8_t kAngleFields[] = {K, 0, 2, 3, 4, 11, 9, 8, 7};
constexpr std::int8_t kConversionFields[] = {K, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::int8_t kKeyAndTwoFields[] = {K, 0, 1};

// A header of exactly `bytes` bytes, with GBK text and a comma in it that must
// not count.
std::string Header(size_t bytes) {
  std::string header = "\xB2\xE2\xC7\xF8,n,k";  // 测区,n,k
  // The comma in the text shows the header is skipped by its byte count, not parsed; padding to
  // bytes - 2 plus the CRLF makes exactly `bytes`, and below 10 the text itself is cut.
  header.resize(bytes - 2, ' ');
  return header + "\r\n";
}

// A vector rather than a zeroed array because ConversionRow holds a std::string; value-initialised
// rows have empty keys.
std::vector<ConversionRow> ConversionRows(size_t n) { return std::vector<ConversionRow>(n); }

}  // namespace

TEST(ReadCommaTableTest, AngleValuesGoToTheElementsOfTheirAngles) {
  AngleCorrectionTable table{};
  ReadCommaTable(Header(38) + "20,1.2,2.3,3.4,4.5,-1.0,-2.0,-3.0,-4.0,\r\n", 38, kAngleFields,
                 std::span(table));
  EXPECT_EQ(table[0].nKey, 20);
  const float expected[kAngleColumns] = {1.2f,  0,     2.3f,  3.4f, 4.5f,  0, 0,
                                         -4.0f, -3.0f, -2.0f, 0,    -1.0f, 0};
  for (int k = 0; k < kAngleColumns; ++k) EXPECT_EQ(table[0].fCorrection[k], expected[k]) << k;
  EXPECT_EQ(table[1].nKey, 0);
}

TEST(ReadCommaTableTest, ConversionKeysAreTheirOneDecimalText) {
  struct Case {
    const char* written;
    const char* key;
  } cases[] = {
      {"20", "20.0"},    {"20.0", "20.0"},  {"20.00", "20.0"}, {"\r\n  20.2", "20.2"},
      {"19.96", "20.0"}, {"20.05", "20.0"},  // 20.05f lies below 20.05
      {"abc", "0.0"},    {"", "0.0"},       {"-0.04", "-0.0"}, {"3e1", "30.0"},
  };
  // Keys are stored with one decimal whatever the file holds: 19.96 rounds up, leading CR, LF and
  // blanks are skipped, exponents are read, a non-number gives 0.0 and -0.04 keeps its sign.
  for (const Case& c : cases) {
    auto rows = ConversionRows(2);
    ReadCommaTable(Header(69) + c.written + ",0,1,2,3,4,5,6,7,8,9,10,11,12.5,", 69,
                   kConversionFields, std::span(rows));
    EXPECT_EQ(rows[0].strKey, c.key) << c.written;
    EXPECT_EQ(rows[0].fStrength[12], 12.5f) << c.written;
    EXPECT_EQ(rows[1].strKey, "") << c.written;
  }
}

// An int key keeps no fraction: 20.9 gives 20 and -3.7 gives -3, a non-number gives 0, and 1e30,
// beyond int's range, gives INT_MIN.
TEST(ReadCommaTableTest, IntKeysAreTruncatedTowardZero) {
  struct Case {
    const char* written;
    int key;
  } cases[] = {{"20", 20}, {"20.9", 20}, {"-3.7", -3}, {"x", 0}, {"1e30", INT_MIN}};
  for (const Case& c : cases) {
    std::array<LimitFactorRow, 2> rows{};
    ReadCommaTable(Header(24) + c.written + ",1.01730,2.91096,", 24, kKeyAndTwoFields,
                   std::span(rows));
    EXPECT_EQ(rows[0].nAreas, c.key) << c.written;
    EXPECT_EQ(rows[0].fUpper, 1.01730f) << c.written;
    EXPECT_EQ(rows[0].fLower, 2.91096f) << c.written;
  }
}

TEST(ReadCommaTableTest, RowsComeFromCountingValuesNotLines) {
  std::array<SurfaceCorrectionRow, 4> rows{};
  // Two rows on one line, one row over two lines, blanks and tabs before values.
  ReadCommaTable(Header(39) + "20,2.5,-3.0,21,2.4,-2.9,\r\n22,\r\n\t 2.3, -2.8,\r\n", 39,
                 kKeyAndTwoFields, std::span(rows));
  // The fourth row receives no value and stays zeroed; fSide is in no field list, so it stays 0 in
  // every row.
  const SurfaceCorrectionRow expected[] = {
      {20, 2.5f, -3.0f, 0}, {21, 2.4f, -2.9f, 0}, {22, 2.3f, -2.8f, 0}, {0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].nKey, expected[i].nKey) << i;
    EXPECT_EQ(rows[i].fTop, expected[i].fTop) << i;
    EXPECT_EQ(rows[i].fBottom, expected[i].fBottom) << i;
  }
}

TEST(ReadCommaTableTest, AShortRowShiftsEveryLaterValue) {
  std::array<SurfaceCorrectionRow, 3> rows{};
  ReadCommaTable(Header(39) + "20,2.5,\r\n21,2.4,-2.9,\r\n22,2.3,-2.8,\r\n", 39, kKeyAndTwoFields,
                 std::span(rows));
  // Values are dealt by count: 20, 2.5, 21, 2.4, -2.9, 22, 2.3, -2.8 fill row 0 with 20, 2.5 and
  // 21; row 1 takes 2.4 as key, truncated to 2, then -2.9 and 22; row 2 takes 2.3 as key 2, then
  // -2.8.
  EXPECT_EQ(rows[0].nKey, 20);
  EXPECT_EQ(rows[0].fTop, 2.5f);
  EXPECT_EQ(rows[0].fBottom, 21.0f);
  EXPECT_EQ(rows[1].nKey, 2);
  EXPECT_EQ(rows[1].fTop, -2.9f);
  EXPECT_EQ(rows[1].fBottom, 22.0f);
  // The last row lacks its last value.
  EXPECT_EQ(rows[2].nKey, 2);
  EXPECT_EQ(rows[2].fTop, -2.8f);
  EXPECT_EQ(rows[2].fBottom, 0.0f);
}

TEST(ReadCommaTableTest, AValueWithoutItsCommaIsNotStored) {
  std::array<SurfaceCorrectionRow, 2> rows{};
  rows[1] = {99, 9.0f, 9.0f, 9.0f};
  ReadCommaTable(Header(39) + "20,2.5,-3.0,\r\n21,2.4,-2.9\r\n", 39, kKeyAndTwoFields,
                 std::span(rows));
  EXPECT_EQ(rows[0].fBottom, -3.0f);
  EXPECT_EQ(rows[1].nKey, 21);
  EXPECT_EQ(rows[1].fTop, 2.4f);
  EXPECT_EQ(rows[1].fBottom, 9.0f);  // kept: "-2.9" has no comma after it
  EXPECT_EQ(rows[1].fSide, 9.0f);
}

TEST(ReadCommaTableTest, AnEmptyValueStoresZero) {
  std::array<GrubbsRow, 1> rows{};
  rows[0] = {7, 9.0f, 9.0f};
  // An empty value between two commas overwrites the preset 9.0 with zero rather than being
  // skipped.
  ReadCommaTable(Header(23) + "10,,2.482,", 23, kKeyAndTwoFields, std::span(rows));
  EXPECT_EQ(rows[0].nAreas, 10);
  EXPECT_EQ(rows[0].fStraggler, 0.0f);
  EXPECT_EQ(rows[0].fOutlier, 2.482f);
}

TEST(ReadCommaTableTest, NeverStoresBeyondTheCapacity) {
  std::array<SurfaceCorrectionRow, 11> rows{};
  std::string file = Header(53);
  for (int key = 20; key < 32; ++key) file += std::to_string(key) + ",1.0,-1.0,\r\n";
  // The span covers ten of the eleven rows: keys 20 to 29 are stored, file rows 30 and 31 are
  // dropped and rows[10] keeps its zeros.
  ReadCommaTable(file, 53, kKeyAndTwoFields, std::span(rows).first(10));
  EXPECT_EQ(rows[0].nKey, 20);
  EXPECT_EQ(rows[9].nKey, 29);
  EXPECT_EQ(rows[10].nKey, 0);
  EXPECT_EQ(rows[10].fTop, 0.0f);
}

TEST(ReadCommaTableTest, TheTextEndsAtItsHeaderOrItsFirstZeroByte) {
  struct Case {
    const char* name;
    std::string bytes;
    int rowsStored;
  } cases[] = {
      {"shorter than its header", Header(38).substr(0, 20), 0},
      {"header only", Header(38), 0},
      {"header one byte short", Header(37) + "20,1,1,1,1,1,1,1,1,", 0},
      {"zero byte",
       Header(38) + "20,1,1,1,1,1,1,1,1,\r\n" + std::string(1, '\0') + "30,1,1,1,1,1,1,1,1,\r\n",
       1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    AngleCorrectionTable table{};
    // Every case is read with the angle header length 38; with Header(37) the 38th skipped byte is
    // the 2 of "20", so that row gets key 0 and the count, which stops at the first zero key,
    // finds none.
    ReadCommaTable(c.bytes, 38, kAngleFields, std::span(table));
    int stored = 0;
    while (table[stored].nKey != 0) ++stored;
    EXPECT_EQ(stored, c.rowsStored) << c.name;
  }
}

TEST(ReadCommaTableTest, ACommaInsideADoubleByteCharacterSeparatesNothing) {
  // 0x81 is a lead byte, so "\x81," is one character, not a value and a comma.
  std::array<GrubbsRow, 1> rows{};
  // The value after the first comma runs on to the next comma, so "5.0" is swallowed by a value
  // that is no number and stores 0, and 2.5 goes to fOutlier.
  ReadCommaTable(Header(23) + "10,\x81,5.0,2.5,", 23, kKeyAndTwoFields, std::span(rows));
  EXPECT_EQ(rows[0].nAreas, 10);
  EXPECT_EQ(rows[0].fStraggler, 0.0f);
  EXPECT_EQ(rows[0].fOutlier, 2.5f);
}

TEST(ReadCommaTableTest, RowsNotReachedKeepTheirContents) {
  auto rows = ConversionRows(3);
  rows[1].strKey = "50.0";
  rows[1].fStrength[0] = 44.0f;
  ReadCommaTable(Header(69) + "20,1,2,3,4,5,6,7,8,9,10,11,12,13,", 69, kConversionFields,
                 std::span(rows));
  EXPECT_EQ(rows[0].strKey, "20.0");
  EXPECT_EQ(rows[0].fStrength[12], 13.0f);
  // The field list fills fStrength[0] to [12] only, so [13] keeps its zero.
  EXPECT_EQ(rows[0].fStrength[13], 0.0f);
  EXPECT_EQ(rows[1].strKey, "50.0");
  EXPECT_EQ(rows[1].fStrength[0], 44.0f);
}
