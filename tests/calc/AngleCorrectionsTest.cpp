#include "calc/AngleCorrections.h"

#include <gtest/gtest.h>

#include <optional>

#include "CalcTestSupport.h"

class AngleCorrectionsTest : public calctest::CalcTest {};

namespace {

// Row values that name their key and column: key K, column c holds −(K + c/100).
void FillAngleRow(AngleCorrectionTable& table, int row, int key) {
  table[row].nKey = key;
  for (int c = 0; c < 12; ++c) table[row].fCorrection[c] = -(key + c / 100.0f);
}
float Cell(int key, int column) { return -(key + column / 100.0f); }

KeyIndex IndexOf(const AngleCorrectionTable& table, int rows = kTableRows) {
  KeyIndex index;
  index.BuildIntKeys(table.data(), rows);
  return index;
}

}  // namespace

TEST(AngleCodesTest, FifteenDegreesFromTheFormAndFromInstrumentFiles) {
  EXPECT_EQ(AngleOf("F"), Angle::Deg15);
  EXPECT_EQ(AngleOf("0F"), Angle::Deg15);
  EXPECT_EQ(AngleOf("5A"), Angle::Deg90);
  EXPECT_EQ(AngleOf("00"), Angle::Deg0);
  EXPECT_EQ(AngleOf("5a"), Angle::Other);
  EXPECT_EQ(DirectionOf("01"), Direction::Down);
  EXPECT_EQ(DirectionOf("1"), Direction::Other);
}

TEST_F(AngleCorrectionsTest, SimpleRoutinesFormTheirKeys) {
  for (int key : {20, 34, 35, 50, 55, 56}) {
    FillAngleRow(NationalAngleCorrection, key, key);
    FillAngleRow(ShandongAngleCorrection, key, key);
    FillAngleRow(FujianAngleCorrection, key, key);
  }
  struct Case {
    SimpleAngleTable table;
    Variant variant;
    float x;
    int key;
  };
  const float stored345 = static_cast<float>(34.5f + 0.0001);  // 34.500099…
  const Case cases[] = {
      {SimpleAngleTable::National, Variant::Current, stored345, 35},
      {SimpleAngleTable::National, Variant::Current, 34.4998f, 34},
      {SimpleAngleTable::National, Variant::Current, 55.7f, 50},
      {SimpleAngleTable::National, Variant::Current, 12.0f, 20},
      {SimpleAngleTable::National, Variant::Earlier, stored345, 35},
      {SimpleAngleTable::Shandong, Variant::Current, stored345, 34},
      {SimpleAngleTable::Shandong, Variant::Current, 55.7f, 56},
      {SimpleAngleTable::Shandong, Variant::Earlier, stored345, 35},
      {SimpleAngleTable::Shandong, Variant::Earlier, 55.7f, 50},
      {SimpleAngleTable::Fujian, Variant::Current, 60.0f, 55},
      {SimpleAngleTable::Fujian, Variant::Current, stored345, 34},
      {SimpleAngleTable::Fujian, Variant::Earlier, 60.0f, 50},
  };
  for (const Case& c : cases) {
    const AngleCorrectionTable& table = c.table == SimpleAngleTable::National ? NationalAngleCorrection
                                        : c.table == SimpleAngleTable::Shandong
                                            ? ShandongAngleCorrection
                                            : FujianAngleCorrection;
    KeyIndex index = IndexOf(table);
    auto value = AngleCorrectionSimple(c.table, c.variant, index, c.x, Direction::Up, Angle::Deg60);
    ASSERT_TRUE(value.has_value()) << c.x;
    EXPECT_EQ(*value, Cell(c.key, 2)) << "x " << c.x << " table " << static_cast<int>(c.table);
  }
}

TEST_F(AngleCorrectionsTest, SimpleRoutinesColumnsByDirectionAndAngle) {
  FillAngleRow(NationalAngleCorrection, 0, 35);
  KeyIndex index = IndexOf(NationalAngleCorrection);
  struct Case {
    Direction direction;
    Angle angle;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {Direction::Up, Angle::Deg90, Cell(35, 0)},   {Direction::Up, Angle::Deg60, Cell(35, 2)},
      {Direction::Up, Angle::Deg45, Cell(35, 3)},   {Direction::Up, Angle::Deg30, Cell(35, 4)},
      {Direction::Down, Angle::Deg90, Cell(35, 11)}, {Direction::Down, Angle::Deg60, Cell(35, 9)},
      {Direction::Down, Angle::Deg45, Cell(35, 8)}, {Direction::Down, Angle::Deg30, Cell(35, 7)},
      {Direction::Up, Angle::Deg75, 0.0f},          {Direction::Down, Angle::Deg15, 0.0f},
      {Direction::Up, Angle::Other, 0.0f},          {Direction::Other, Angle::Deg90, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::National, Variant::Current, index, 35.0f,
                                    c.direction, c.angle),
              c.expected);
  // No row for the key: nothing; a mean of 0: 0.
  EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::National, Variant::Current, index, 40.0f,
                                  Direction::Up, Angle::Deg90),
            std::nullopt);
  EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::National, Variant::Current, index, 0.0f,
                                  Direction::Up, Angle::Deg90),
            0.0f);
}

TEST_F(AngleCorrectionsTest, GuizhouInterpolatesBetweenRows) {
  for (int key : {20, 25, 30, 35, 40}) FillAngleRow(GuizhouAngleCorrection, key / 5, key);
  GuizhouAngleCorrection[6].fCorrection[2] = -1.5f;   // row 30, up 60°
  GuizhouAngleCorrection[7].fCorrection[2] = -1.05f;  // row 35
  KeyIndex index = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);

  // Current: h = 32, A from row 35, B from row 30 with t = 2, to one decimal.
  GuizhouAngleMemory memory;
  auto value = AngleCorrectionGuizhou(Variant::Current, index, 32.3f, Direction::Up, Angle::Deg60,
                                      memory);
  EXPECT_EQ(value, -1.3f);  // −1.5 − 20·(−0.45)/50 = −1.32
  // No neighbours within four units: the values of the previous area are used.
  value = AngleCorrectionGuizhou(Variant::Current, index, 47.0f, Direction::Up, Angle::Deg60, memory);
  EXPECT_EQ(value, -1.3f);
  // A row with the key: its value as it stands.
  EXPECT_EQ(AngleCorrectionGuizhou(Variant::Current, index, 35.0001f, Direction::Up, Angle::Deg60,
                                   memory),
            -1.05f);

  // Earlier: tenths of a unit, not rounded. x = 32.3: d = 32, e = 3.
  GuizhouAngleMemory earlier;
  value = AngleCorrectionGuizhou(Variant::Earlier, index, 32.3f, Direction::Up, Angle::Deg60, earlier);
  EXPECT_EQ(value, -1.5f - static_cast<float>(3 + 20) * (-1.5f - -1.05f) / 50.0f);
  // Row d exists: B from it, A from row d + 5. x = 30.4: e = 4.
  value = AngleCorrectionGuizhou(Variant::Earlier, index, 30.4f, Direction::Up, Angle::Deg60, earlier);
  EXPECT_EQ(value, -1.5f - (-1.5f - -1.05f) / 50.0f * 4.0f);
}

TEST_F(AngleCorrectionsTest, GuizhouColumnsIncludingFifteenAndSeventyFive) {
  FillAngleRow(GuizhouAngleCorrection, 0, 35);
  KeyIndex index = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  struct Case {
    Direction direction;
    Angle angle;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {Direction::Up, Angle::Deg75, Cell(35, 1)},  {Direction::Up, Angle::Deg15, Cell(35, 5)},
      {Direction::Down, Angle::Deg15, Cell(35, 6)}, {Direction::Down, Angle::Deg75, Cell(35, 10)},
      {Direction::Up, Angle::Other, 0.0f},         {Direction::Down, Angle::Other, std::nullopt},
      {Direction::Other, Angle::Deg90, std::nullopt},
  };
  for (const Case& c : cases) {
    GuizhouAngleMemory memory;
    EXPECT_EQ(AngleCorrectionGuizhou(Variant::Current, index, 35.0f, c.direction, c.angle, memory),
              c.expected);
  }
  // Only the first 30 rows are ever read.
  FillAngleRow(GuizhouAngleCorrection, 30, 44);
  KeyIndex first30 = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  GuizhouAngleMemory memory;
  EXPECT_EQ(AngleCorrectionGuizhou(Variant::Current, first30, 44.0f, Direction::Up, Angle::Deg90,
                                   memory),
            0.0f);  // no neighbour: A = B = 0
}

// The custom table cannot give a key it holds no row for, nor an angle or
// direction it has no column for: the routine says so and shows nothing.
TEST_F(AngleCorrectionsTest, CustomRoutineTellsWhatItCannotGive) {
  FillAngleRow(CustomAngleCorrection, 0, 20);
  FillAngleRow(CustomAngleCorrection, 1, 35);
  KeyIndex index = IndexOf(CustomAngleCorrection);
  struct Case {
    float x;
    Direction direction;
    Angle angle;
    std::optional<float> expected;
    bool notGiven;
  };
  const Case cases[] = {
      {35.0f, Direction::Up, Angle::Deg45, Cell(35, 3), false},
      {0.0f, Direction::Down, Angle::Deg90, Cell(20, 11), false},  // key 20 even for 0
      {35.0f, Direction::Up, Angle::Deg75, 0.0f, false},
      {40.0f, Direction::Up, Angle::Deg75, 0.0f, false},  // 75° needs no row
      {40.0f, Direction::Up, Angle::Deg60, std::nullopt, true},
      {35.0f, Direction::Up, Angle::Deg15, std::nullopt, true},
      {35.0f, Direction::Down, Angle::Other, std::nullopt, true},
      {35.0f, Direction::Other, Angle::Deg60, std::nullopt, true},
  };
  for (const Case& c : cases) {
    bool notGiven = false;
    EXPECT_EQ(AngleCorrectionCustom(index, c.x, c.direction, c.angle, &notGiven), c.expected)
        << c.x << " " << static_cast<int>(c.angle);
    EXPECT_EQ(notGiven, c.notGiven) << c.x << " " << static_cast<int>(c.angle);
  }
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(AngleCorrectionsTest, RoutinesWriteTheirRangeOfTestAreas) {
  FillAngleRow(NationalAngleCorrection, 0, 35);
  FillAngleRow(GuizhouAngleCorrection, 0, 35);
  MemberRaw[0].nAreaCount = 2;
  MemberRaw[0].strAngleDirection = "00";
  MemberRaw[0].strAngle = "5A";
  for (int k = 0; k < 16; ++k) {
    MemberResult[0].fMeanRebound[k] = 35.0f;
    MemberResult[0].fAngleCorrection[k] = 9.0f;
  }
  CorrectAngleNational(0);  // all sixteen
  EXPECT_EQ(MemberResult[0].fAngleCorrection[15], Cell(35, 0));
  for (int k = 0; k < 16; ++k) MemberResult[0].fAngleCorrection[k] = 9.0f;
  MemberRaw[0].strAngle = "0F";
  CorrectAngleGuizhou(0);  // the member's test areas only
  EXPECT_EQ(MemberResult[0].fAngleCorrection[1], Cell(35, 5));
  EXPECT_EQ(MemberResult[0].fAngleCorrection[2], 9.0f);
}

// A regional table that cannot give an area its correction says so, so the
// computation does not take the mean as if the hammer had been level.
TEST_F(AngleCorrectionsTest, RoutinesTellWhenTheTableHoldsNoRowForTheKey) {
  FillAngleRow(ShandongAngleCorrection, 0, 35);
  KeyIndex shandong = IndexOf(ShandongAngleCorrection);
  struct Case {
    float x;
    Direction direction;
    std::optional<float> expected;
    bool missing;
  };
  const Case cases[] = {
      {35.0f, Direction::Up, Cell(35, 0), false},
      {40.0f, Direction::Up, std::nullopt, true},
      {0.0f, Direction::Up, 0.0f, false},                 // no readings: nothing to correct
      {40.0f, Direction::Other, std::nullopt, false},     // a code the system never writes
  };
  for (const Case& c : cases) {
    bool missing = false;
    EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::Shandong, Variant::Current, shandong, c.x,
                                    c.direction, Angle::Deg90, &missing),
              c.expected)
        << c.x;
    EXPECT_EQ(missing, c.missing) << c.x;
  }
  KeyIndex empty = IndexOf(FujianAngleCorrection);
  bool missing = false;
  EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::Fujian, Variant::Earlier, empty, 35.0f,
                                  Direction::Down, Angle::Deg45, &missing),
            std::nullopt);
  EXPECT_TRUE(missing);
}

TEST_F(AngleCorrectionsTest, GuizhouNeedsItsRowOrANeighbourOnEachSide) {
  for (int key : {25, 30, 45}) FillAngleRow(GuizhouAngleCorrection, key / 5, key);
  KeyIndex index = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  struct Case {
    Variant variant;
    float x;
    bool missing;
  };
  const Case cases[] = {
      {Variant::Current, 30.0f, false},  // its row
      {Variant::Current, 27.0f, false},  // rows 25 and 30 around it
      {Variant::Current, 37.0f, true},   // row 40 missing: nothing above within four
      {Variant::Current, 48.0f, true},   // nothing above 48
      {Variant::Current, 22.0f, true},   // nothing below 22
      {Variant::Earlier, 25.4f, false},  // rows 25 and 30
      {Variant::Earlier, 30.0f, false},  // row 30; no tenths to carry further
      {Variant::Earlier, 30.4f, true},   // row 30, but none above within five
      {Variant::Earlier, 27.3f, false},
      {Variant::Earlier, 37.3f, true},
  };
  for (const Case& c : cases) {
    GuizhouAngleMemory memory;
    bool missing = false;
    AngleCorrectionGuizhou(c.variant, index, c.x, Direction::Up, Angle::Deg60, memory, &missing);
    EXPECT_EQ(missing, c.missing) << c.x << " variant " << static_cast<int>(c.variant);
  }
  ResetStandardTables();
  KeyIndex empty = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  GuizhouAngleMemory memory;
  bool missing = false;
  AngleCorrectionGuizhou(Variant::Current, empty, 35.0f, Direction::Down, Angle::Deg15, memory,
                         &missing);
  EXPECT_TRUE(missing);
}

// Earlier: where the row five keys above the area's own is missing, the value
// above comes from the farthest row within four, over its real distance.
// Rows 40 to 50 hold −(K + 0.02) at up 60°, a straight line, so the
// interpolation lands on it: −(x + 0.02).
TEST_F(AngleCorrectionsTest, GuizhouEarlierInterpolatesOverTheRowsItHasAbove) {
  for (int key = 40; key <= 50; ++key) FillAngleRow(GuizhouAngleCorrection, key - 40, key);
  KeyIndex index = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  const float B47 = Cell(47, 2), B49 = Cell(49, 2), A50 = Cell(50, 2);
  struct Case {
    float x;
    float expected;
    const char* text;  // worked out by hand
  };
  const Case cases[] = {
      // Row 52 missing: row 50, three keys up, thirty tenths away.
      {47.5f, B47 - (B47 - A50) / 30.0f * 5.0f, "-47.5200"},
      // Row 50, one key up.
      {49.3f, B49 - (B49 - A50) / 10.0f * 3.0f, "-49.3200"},
      // Row 50 five keys up: the full span as ever.
      {45.5f, Cell(45, 2) - (Cell(45, 2) - A50) / 50.0f * 5.0f, "-45.5200"},
      {50.0f, A50, "-50.0200"},
  };
  for (const Case& c : cases) {
    // What an earlier area left must not matter.
    for (float left : {0.0f, 9.0f, -30.0f}) {
      GuizhouAngleMemory memory{left, left, 3};
      bool missing = false;
      const std::optional<float> value = AngleCorrectionGuizhou(
          Variant::Earlier, index, c.x, Direction::Up, Angle::Deg60, memory, &missing);
      ASSERT_TRUE(value) << c.x;
      EXPECT_EQ(*value, c.expected) << c.x << " after " << left;
      EXPECT_EQ(calctest::FourDecimalText(*value), c.text) << c.x;
      EXPECT_FALSE(missing) << c.x;
    }
  }
}
