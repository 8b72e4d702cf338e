/*
 * Tests how a strength conversion table is read from a corrected mean and a carbonation text.
 * Means past the bounds give 100 above and 0 below. Otherwise the mean picks a row by its key text
 * and the carbonation picks a column. When the exact key is missing, the two neighbour rows are
 * averaged. Blank cells place a reading above, below or nowhere. The fixture holds one test area,
 * and Strength builds a KeyIndex over the lookup's table on each read, so rows filled in a test
 * body are always indexed. The last test checks the indexed lookup against a plain scan of the key
 * texts over random tables.
 */
#include "calc/ConversionLookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "CalcTestSupport.h"
#include "calc/TextNumbers.h"
#include "platform/Format.h"

// Holds one test area at a time; Area must be called before Strength so the reading uses that mean
// and carbonation.
class ConversionLookupsTest : public calctest::CalcTest {
 protected:
  // A test area with corrected mean r and carbonation text t.
  void Area(float r, const std::string& t) {
    r_ = r;
    carbonation_ = t;
  }
  // The value the lookup reads for that area.
  float Strength(const ConversionLookup& lookup) const {
    // The index is rebuilt from the table on every call, so rows written to the global tables
    // after the previous read are seen; only the value field v of the reading is returned, not its
    // place.
    KeyIndex index;
    index.BuildTextKeys(*lookup.table);
    return ReadConversionTable(lookup, index, r_, DecimalValue(carbonation_)).v;
  }

 private:
  float r_ = 0.0f;
  std::string carbonation_;
};

using calctest::SetConversionRow;

namespace {

// Standard row: column c holds key + c/100, so a value names its row and column.
void FillStandardRow(ConversionTable& table, int row, double key) {
  SetConversionRow(table, row, key, {});
  // Columns 0..12 are filled, so key 35.2 gives 35.2 in column 0 and 35.32 in column 12, and an
  // expected value tells which row and column were read.
  for (int c = 0; c < 13; ++c) table[row].fStrength[c] = static_cast<float>(key) + c / 100.0f;
}

}  // namespace

TEST_F(ConversionLookupsTest, NationalBoundsExactRowAndNeighbours) {
  FillStandardRow(NationalConversion, 0, 20.0);
  FillStandardRow(NationalConversion, 1, 35.2);
  NationalConversion[1].fStrength[2] = 28.0f;
  FillStandardRow(NationalConversion, 2, 35.4);
  NationalConversion[2].fStrength[2] = 28.5f;
  FillStandardRow(NationalConversion, 3, 60.0);
  struct Case {
    float r;
    const char* carbonation;
    float expected;
  };
  // Traced: 60.0 is the top key itself and reads its row, 60.01 is above the bound and gives 100,
  // 19.99 below gives 0; carbonation 6.0 reads column 12, giving 20.12; 35.3001 prints as 35.3,
  // which has no row, so column 2 of rows 35.2 and 35.4 averages to (28.5 - 28.0) * 0.5 + 28.0 =
  // 28.25.
  const Case cases[] = {
      {60.0f, "0.0", 60.0f},
      {60.01f, "0.0", 100.0f},
      {19.99f, "0.0", 0.0f},
      {20.0f, "6.0", 20.12f},
      {35.2001f, "1.0", 28.0f},
      {35.3001f, "1.0", 28.25f},  // no row 35.3: the mean of 35.2 and 35.4
      {35.5f, "1.0", 0.0f},       // only the lower neighbour exists
      {40.0f, "1.0", 0.0f},       // no row at all
  };
  for (const Case& c : cases) {
    Area(c.r, c.carbonation);
    EXPECT_EQ(Strength(kNationalLookup), c.expected) << c.r << " " << c.carbonation;
  }
}

TEST_F(ConversionLookupsTest, CarbonationOffTheTableStepsToTheNearestColumn) {
  FillStandardRow(NationalConversion, 0, 35.2);
  struct Case {
    const char* carbonation;
    int column;  // -1: nothing
  };
  // Columns step by 0.5 mm and off-grid texts round to the nearest one, halves going up: 0.75 is
  // 1.5 steps and reads column 2, 0.25 is 0.5 steps and reads column 1, 0.24 reads column 0.
  // Anything past 6.0 stays at column 12, empty or negative text reads column 0, and nan reads
  // nothing.
  const Case cases[] = {
      {"1.0", 2}, {"0.8", 2}, {"0.7", 1},  {"0.75", 2}, {"0.25", 1}, {"0.24", 0}, {"00", 0},
      {"", 0},    {"6.0", 12}, {"7.0", 12}, {"12.5", 12}, {"5.8", 12}, {"-1.0", 0}, {"nan", -1},
  };
  for (const Case& c : cases) {
    Area(35.2001f, c.carbonation);
    // The expected value is rebuilt from the column the same way FillStandardRow wrote it, or 0
    // when no column is read.
    float expected = c.column < 0 ? 0.0f : 35.2f + c.column / 100.0f;
    EXPECT_EQ(Strength(kNationalLookup), expected) << '"' << c.carbonation << '"';
  }
}

TEST_F(ConversionLookupsTest, FirstRowForTheKeyLastRowForANeighbour) {
  FillStandardRow(NationalConversion, 0, 30.0);
  FillStandardRow(NationalConversion, 1, 30.0);
  NationalConversion[1].fStrength[0] = 99.0f;
  FillStandardRow(NationalConversion, 2, 30.2);
  FillStandardRow(NationalConversion, 3, 30.2);
  NationalConversion[3].fStrength[0] = 32.0f;
  NationalConversion[4].strKey = "30.10";  // not a text "%.1f" prints: never matches
  NationalConversion[4].fStrength[0] = 77.0f;
  // Key 30.0 is in rows 0 and 1 and the first wins, giving 30 rather than 99. Key 30.1 has no row,
  // so each neighbour is taken from its last row: 99 from row 1 and 32 from row 3, averaged to (32
  // - 99) * 0.5 + 99 = 65.5.
  Area(30.0f, "0.0");
  EXPECT_EQ(Strength(kNationalLookup), 30.0f);
  Area(30.1f, "0.0");
  EXPECT_EQ(Strength(kNationalLookup), (32.0f - 99.0f) * 0.5f + 99.0f);  // rows 1 and 3
}

TEST_F(ConversionLookupsTest, HenanBoundsOfBothVariants) {
  FillStandardRow(HenanConversion, 0, 25.5);
  FillStandardRow(HenanConversion, 1, 76.6);
  // The two Henan variants differ at 25.5: kHenanLookup gives 0 there, while the earlier variant
  // reads the row and gives 25.5.
  Area(25.5f, "0.0");
  EXPECT_EQ(Strength(kHenanLookup), 0.0f);
  EXPECT_EQ(Strength(kHenanEarlierLookup), 25.5f);
  // A mean past the upper key 76.6 gives 100 from the bound, before any row is looked at.
  Area(76.7f, "0.0");
  EXPECT_EQ(Strength(kHenanLookup), 100.0f);
  Area(76.6f, "0.0");  // 76.599998… as float, inside in double precision
  EXPECT_EQ(Strength(kHenanLookup), 76.6f);
}

TEST_F(ConversionLookupsTest, GuizhouLayoutColumnsAndQuarters) {
  SetConversionRow(GuizhouNonPumpedConversion, 0, 30.0, {});
  // Columns 2..16 (up to 1.0 mm, 1.5 .. 6.0, 7.0 .. 10.0) hold 40, 39, …, 26.
  for (int c = 2; c <= 16; ++c) GuizhouNonPumpedConversion[0].fStrength[c] = 42.0f - c;
  // col(c) is what the loop above put in column c, and between moves a fraction q from a toward b.
  // For example, 6.25 mm lies a quarter of the way from 6.0 mm (column 12, 30) to 7.0 mm (column
  // 13, 29), giving 30 - 1 * 0.25 = 29.75.
  auto col = [](int c) { return 42.0f - c; };
  auto between = [](float a, float b, float q) { return a - (a - b) * q; };
  struct Case {
    const char* carbonation;
    float expected;
  };
  // Carbonation up to 1.0 mm reads column 2. From 1.5 to 6.0 mm columns step by 0.5 mm, so 5.0 is
  // column 10 and 6.0 is column 12. From 7.0 to 10.0 mm they step by 1.0 mm, so 10.0 is column 16.
  const Case cases[] = {
      {"0.0", col(2)},  {"0.25", col(2)}, {"1.0", col(2)},   {"1.5", col(3)},
      {"5.0", col(10)}, {"6.0", col(12)}, {"7.0", col(13)},  {"10.0", col(16)},
      {"1.25", between(col(2), col(3), 0.5f)},   {"5.75", between(col(11), col(12), 0.5f)},
      {"6.25", between(col(12), col(13), 0.25f)}, {"6.5", between(col(12), col(13), 0.5f)},
      {"6.75", between(col(12), col(13), 0.75f)}, {"9.75", between(col(15), col(16), 0.75f)},
      // Off the listed values: the nearest quarter, capped at 10.0 mm.
      {"6.3", between(col(12), col(13), 0.25f)},  {"0.1", col(2)}, {"12", col(16)},
      {"00", col(2)},
  };
  for (const Case& c : cases) {
    Area(30.0f, c.carbonation);
    EXPECT_EQ(Strength(kGuizhouLookup), c.expected) << c.carbonation;
  }
  // Past the bounds the row does not matter: 49.45 reads 100 and 19.55 reads 0.
  Area(49.45f, "0.0");
  EXPECT_EQ(Strength(kGuizhouLookup), 100.0f);
  Area(49.4f, "0.0");  // 49.400002 as float: above 49.4 in double precision
  EXPECT_EQ(Strength(kGuizhouLookup), 100.0f);
  Area(19.55f, "0.0");
  EXPECT_EQ(Strength(kGuizhouLookup), 0.0f);
}

namespace {

// Same read as the fixture's Strength but returning the whole TableReading, so a test can check
// the place as well as the value.
TableReading Read(const ConversionLookup& lookup, float r, const char* carbonation) {
  KeyIndex index;
  index.BuildTextKeys(*lookup.table);
  return ReadConversionTable(lookup, index, r, DecimalValue(carbonation));
}

// One expected reading; in every case below Above comes with 100 and Below or Unplaced with 0.
struct PlaceCase {
  float r;
  const char* carbonation;
  TablePlace place;
  float v;
};

}  // namespace

TEST_F(ConversionLookupsTest, BlankCellTellsWhichSideOfTheTable) {
  // Rows 30.0 and 30.2 as the national table has them: blank above 60 MPa up
  // to 0.5 mm, blank below 10 MPa from 5.5 mm.
  SetConversionRow(NationalConversion, 0, 30.0, {0, 0, 58, 55, 50, 45, 40, 35, 30, 25, 20, 0, 0});
  SetConversionRow(NationalConversion, 1, 30.2, {0, 0, 59, 56, 51, 46, 41, 36, 31, 26, 21, 0, 0});
  SetConversionRow(NationalConversion, 2, 31.0, {40, 39, 38, 37, 36, 35, 0, 33, 32, 31, 30, 29, 28});
  SetConversionRow(NationalConversion, 3, 32.0, {});
  // Blank at 3.0 mm: above the one row, below the other.
  SetConversionRow(NationalConversion, 4, 33.0, {0, 0, 0, 0, 0, 0, 0, 50, 45, 40, 35, 30, 25});
  SetConversionRow(NationalConversion, 5, 33.2, {60, 55, 50, 45, 40, 35, 0, 0, 0, 0, 0, 0, 0});
  // Traced: column 2 holds 58 in row 30.0 and 59 in row 30.2, so 30.1 at 1.0 mm reads their mean
  // 58.5. Row 31.0 is blank only at column 6 (3.0 mm), between values, so that cell is Unplaced,
  // and row 32.0 has no value at all.
  const PlaceCase cases[] = {
      {30.0f, "0.0", TablePlace::Above, 100.0f},
      {30.0f, "0.5", TablePlace::Above, 100.0f},
      {30.0f, "1.0", TablePlace::Inside, 58.0f},
      {30.0f, "5.5", TablePlace::Below, 0.0f},
      {30.0f, "6.0", TablePlace::Below, 0.0f},
      {31.0f, "3.0", TablePlace::Unplaced, 0.0f},  // a gap between values
      {32.0f, "1.0", TablePlace::Unplaced, 0.0f},  // a row without any value
      // Between two rows: their mean, or the side a blank beside the key tells.
      {30.1f, "1.0", TablePlace::Inside, 58.5f},
      {30.1f, "0.0", TablePlace::Above, 100.0f},
      {30.1f, "6.0", TablePlace::Below, 0.0f},
      {30.3f, "0.0", TablePlace::Above, 100.0f},  // no row 30.4: row 30.2 decides
      {30.3f, "1.0", TablePlace::Unplaced, 0.0f},
      {31.9f, "1.0", TablePlace::Unplaced, 0.0f},
      {33.1f, "3.0", TablePlace::Unplaced, 0.0f},  // the blanks beside it disagree
      {33.1f, "0.0", TablePlace::Above, 100.0f},   // row 33.2 holds 60, row 33.0 says above
      // The bounds come first.
      {60.1f, "1.0", TablePlace::Above, 100.0f},
      {19.9f, "1.0", TablePlace::Below, 0.0f},
  };
  for (const PlaceCase& c : cases) {
    const TableReading reading = Read(kNationalLookup, c.r, c.carbonation);
    EXPECT_EQ(reading.place, c.place) << c.r << " " << c.carbonation;
    EXPECT_EQ(reading.v, c.v) << c.r << " " << c.carbonation;
  }
}

TEST_F(ConversionLookupsTest, GuizhouQuarterTouchingABlankLiesOffTheTable) {
  // Columns 2..16: blank up to 1.5 mm (above), values 2.0 .. 8.0 mm, blank from
  // 9.0 mm (below).
  SetConversionRow(GuizhouNonPumpedConversion, 0, 30.0, {});
  // Columns 4..14 (2.0 to 8.0 mm) get 60 - 2c, so 2.0 mm reads 52 and 8.0 mm reads 32. 2.25 mm
  // lies halfway to 2.5 mm (column 5, 50), giving 51.
  for (int c = 4; c <= 14; ++c) GuizhouNonPumpedConversion[0].fStrength[c] = 60.0f - 2.0f * c;
  const PlaceCase cases[] = {
      {30.0f, "1.0", TablePlace::Above, 100.0f},
      {30.0f, "1.25", TablePlace::Above, 100.0f},  // both columns blank
      {30.0f, "1.75", TablePlace::Above, 100.0f},  // between a blank and a value
      {30.0f, "2.0", TablePlace::Inside, 52.0f},
      {30.0f, "2.25", TablePlace::Inside, 51.0f},
      {30.0f, "8.0", TablePlace::Inside, 32.0f},
      {30.0f, "8.5", TablePlace::Below, 0.0f},     // between a value and a blank
      {30.0f, "9.0", TablePlace::Below, 0.0f},
      {30.0f, "10.0", TablePlace::Below, 0.0f},
  };
  for (const PlaceCase& c : cases) {
    const TableReading reading = Read(kGuizhouLookup, c.r, c.carbonation);
    EXPECT_EQ(reading.place, c.place) << c.carbonation;
    EXPECT_EQ(reading.v, c.v) << c.carbonation;
  }
}

TEST_F(ConversionLookupsTest, MissingTableGivesZeroInsideTheBounds) {
  // A mean of 35 is inside every lookup's bounds, so none of them can answer with 100 or 0 from a
  // bound; with no row for that key or its neighbours, each reads 0.
  Area(35.0f, "0.0");
  for (const ConversionLookup* lookup : {&kNationalLookup, &kZhejiangPebbleLookup, &kCustomLookup,
                                         &kCustomPumpedLookup, &kHenanLookup, &kGuizhouLookup})
    EXPECT_EQ(Strength(*lookup), 0.0f);
}

namespace {

// The lookup as a plain scan of the rows by their key texts.
float ScanLookup(const ConversionTable& table, float r, int column) {
  // Bounds come first, as in the lookup. Then the first row whose key text equals r printed with
  // one decimal wins. Failing that, the last rows matching the texts one tenth below and above are
  // averaged.
  if (r > 60.0f) return 100.0f;
  if (r < 20.0f) return 0.0f;
  std::string key = platform::Sprintf("%.1f", static_cast<double>(r));
  for (const ConversionRow& row : table)
    if (row.strKey == key) return row.fStrength[column];
  double v = platform::StrToD(key.c_str());
  // Each neighbour is computed in double from the parsed key, narrowed to float and printed again,
  // so key 35.3 looks for 35.2 and 35.4.
  std::string lo = platform::Sprintf("%.1f", static_cast<double>(static_cast<float>(v - 0.1)));
  std::string hi = platform::Sprintf("%.1f", static_cast<double>(static_cast<float>(v + 0.1)));
  float lower = 0, upper = 0;
  for (const ConversionRow& row : table) {
    if (row.strKey == lo) lower = row.fStrength[column];
    if (row.strKey == hi) upper = row.fStrength[column];
  }
  // A neighbour reading 0 counts as absent, so a single found or non-zero neighbour yields 0.
  return lower != 0 && upper != 0 ? (upper - lower) * 0.5f + lower : 0.0f;
}

}  // namespace

TEST_F(ConversionLookupsTest, IndexedLookupAnswersAsAScanOfTheTexts) {
  // The fixed seed makes every run build the same tables and areas.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> tenths(190, 610);
  std::uniform_int_distribution<int> oddKey(0, 9);
  std::uniform_int_distribution<int> column(0, 12);
  std::uniform_real_distribution<float> value(5.0f, 70.0f);
  std::uniform_real_distribution<float> mean(19.0f, 61.0f);
  const char* odd[] = {"", "20", "35.25", "035.2", "-0.0", "nan", "35.2 ", "1e2", "40.", "+40.0"};
  for (int round = 0; round < 20; ++round) {
    ResetStandardTables();
    for (int row = 0; row < kTableRows; ++row) {
      // From row 3, every seventh row gets one of the odd texts. Rows from 280 on keep the key
      // ResetStandardTables left. Every row gets random values, so duplicate keys and blanks that
      // read 0 both occur.
      if (row % 7 == 3) {
        NationalConversion[row].strKey = odd[oddKey(random)];
      } else if (row < 280) {
        SetConversionRow(NationalConversion, row, tenths(random) / 10.0, {});
      }
      for (int c = 0; c < 13; ++c) NationalConversion[row].fStrength[c] = value(random);
    }
    for (int n = 0; n < 500; ++n) {
      // Odd draws take any mean in 19..61, bounds included. Even draws sit just above a tenth so
      // that they print as that tenth, e.g. 35.2001 prints as 35.2.
      float r = n % 2 ? mean(random) : tenths(random) / 10.0f + 0.0001f;
      int c = column(random);
      char carbonation[8];
      // c * 0.5 printed with one decimal is the carbonation that names column c exactly, e.g. c =
      // 7 gives "3.5".
      std::snprintf(carbonation, sizeof carbonation, "%.1f", c * 0.5);
      Area(r, carbonation);
      float expected = ScanLookup(NationalConversion, r, c);
      float actual = Strength(kNationalLookup);
      // The bytes are compared so that the indexed result must match the scan bit for bit, down to
      // the sign of a zero.
      ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << r << " " << carbonation;
    }
  }
}
