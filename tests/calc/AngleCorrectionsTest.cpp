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
    AngleLack lack;
  };
  const Case cases[] = {
      {Direction::Up, Angle::Deg90, Cell(35, 0), AngleLack::None},
      {Direction::Up, Angle::Deg60, Cell(35, 2), AngleLack::None},
      {Direction::Up, Angle::Deg45, Cell(35, 3), AngleLack::None},
      {Direction::Up, Angle::Deg30, Cell(35, 4), AngleLack::None},
      {Direction::Down, Angle::Deg90, Cell(35, 11), AngleLack::None},
      {Direction::Down, Angle::Deg60, Cell(35, 9), AngleLack::None},
      {Direction::Down, Angle::Deg45, Cell(35, 8), AngleLack::None},
      {Direction::Down, Angle::Deg30, Cell(35, 7), AngleLack::None},
      {Direction::Up, Angle::Deg75, 0.0f, AngleLack::None},
      {Direction::Down, Angle::Deg15, 0.0f, AngleLack::None},
      {Direction::Up, Angle::Other, 0.0f, AngleLack::None},
      // Without a direction the table cannot say which column, nor that it is 0.
      {Direction::Other, Angle::Deg90, std::nullopt, AngleLack::Codes},
      {Direction::Other, Angle::Deg75, std::nullopt, AngleLack::Codes},
      {Direction::Other, Angle::Other, std::nullopt, AngleLack::Codes},
  };
  for (const Case& c : cases) {
    AngleLack lack = AngleLack::None;
    EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::National, Variant::Current, index, 35.0f,
                                    c.direction, c.angle, &lack),
              c.expected)
        << static_cast<int>(c.angle);
    EXPECT_EQ(lack, c.lack) << static_cast<int>(c.angle);
  }
  // No row for the key: nothing; a mean of 0: 0.
  EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::National, Variant::Current, index, 40.0f,
                                  Direction::Up, Angle::Deg90),
            std::nullopt);
  EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::National, Variant::Current, index, 0.0f,
                                  Direction::Up, Angle::Deg90),
            0.0f);
}

// An angle the national, Shandong and Fujian tables have no column for gets
// 0, which no row could change: it needs no row, so an empty table gives it.
TEST_F(AngleCorrectionsTest, SimpleTablesNeedNoRowForAnAngleWithoutAColumn) {
  const KeyIndex empty = IndexOf(ShandongAngleCorrection);  // every table is empty
  struct Case {
    Direction direction;
    Angle angle;
    std::optional<float> expected;
    AngleLack lack;
  };
  const Case cases[] = {
      {Direction::Up, Angle::Deg75, 0.0f, AngleLack::None},
      {Direction::Down, Angle::Deg75, 0.0f, AngleLack::None},
      {Direction::Up, Angle::Deg15, 0.0f, AngleLack::None},
      {Direction::Down, Angle::Deg15, 0.0f, AngleLack::None},
      {Direction::Down, Angle::Other, 0.0f, AngleLack::None},  // "3D"
      {Direction::Up, Angle::Deg60, std::nullopt, AngleLack::Row},
      {Direction::Down, Angle::Deg30, std::nullopt, AngleLack::Row},
      {Direction::Other, Angle::Deg15, std::nullopt, AngleLack::Codes},
  };
  for (SimpleAngleTable table :
       {SimpleAngleTable::National, SimpleAngleTable::Shandong, SimpleAngleTable::Fujian})
    for (Variant variant : {Variant::Current, Variant::Earlier})
      for (const Case& c : cases) {
        AngleLack lack = AngleLack::None;
        EXPECT_EQ(AngleCorrectionSimple(table, variant, empty, 40.0f, c.direction, c.angle, &lack),
                  c.expected)
            << "table " << static_cast<int>(table) << " angle " << static_cast<int>(c.angle);
        EXPECT_EQ(lack, c.lack) << "table " << static_cast<int>(table) << " angle "
                                << static_cast<int>(c.angle);
      }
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
    float x;
    std::optional<float> expected;
    AngleLack lack;
  };
  const Case cases[] = {
      {Direction::Up, Angle::Deg75, 35.0f, Cell(35, 1), AngleLack::None},
      {Direction::Up, Angle::Deg15, 35.0f, Cell(35, 5), AngleLack::None},
      {Direction::Down, Angle::Deg15, 35.0f, Cell(35, 6), AngleLack::None},
      {Direction::Down, Angle::Deg75, 35.0f, Cell(35, 10), AngleLack::None},
      // Upward, a code outside the list reads as a column of zeros, from the rows.
      {Direction::Up, Angle::Other, 35.0f, 0.0f, AngleLack::None},
      {Direction::Up, Angle::Other, 45.0f, 0.0f, AngleLack::Row},
      // Downward it has no column, nor has any angle without a direction.
      {Direction::Down, Angle::Other, 35.0f, std::nullopt, AngleLack::Codes},
      {Direction::Other, Angle::Deg90, 35.0f, std::nullopt, AngleLack::Codes},
      {Direction::Other, Angle::Deg75, 45.0f, std::nullopt, AngleLack::Codes},
  };
  for (const Case& c : cases)
    for (Variant variant : {Variant::Current, Variant::Earlier}) {
      GuizhouAngleMemory memory;
      AngleLack lack = AngleLack::None;
      EXPECT_EQ(AngleCorrectionGuizhou(variant, index, c.x, c.direction, c.angle, memory, &lack),
                c.expected)
          << static_cast<int>(c.angle) << " " << c.x;
      EXPECT_EQ(lack, c.lack) << static_cast<int>(c.angle) << " " << c.x;
    }
  // Only the first 30 rows are ever read.
  FillAngleRow(GuizhouAngleCorrection, 30, 44);
  KeyIndex first30 = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  GuizhouAngleMemory memory;
  EXPECT_EQ(AngleCorrectionGuizhou(Variant::Current, first30, 44.0f, Direction::Up, Angle::Deg90,
                                   memory),
            0.0f);  // no neighbour: A = B = 0
}

// The custom table cannot give a key it holds no row for, nor an angle it
// has no column for, nor anything while it is empty; no table reads a member
// without a direction. The routine says which and shows nothing.
TEST_F(AngleCorrectionsTest, CustomRoutineTellsWhatItCannotGive) {
  FillAngleRow(CustomAngleCorrection, 0, 20);
  FillAngleRow(CustomAngleCorrection, 1, 35);
  KeyIndex index = IndexOf(CustomAngleCorrection);
  struct Case {
    float x;
    Direction direction;
    Angle angle;
    std::optional<float> expected;
    AngleLack lack;
  };
  const Case cases[] = {
      {35.0f, Direction::Up, Angle::Deg45, Cell(35, 3), AngleLack::None},
      {0.0f, Direction::Down, Angle::Deg90, Cell(20, 11), AngleLack::None},  // key 20 even for 0
      {35.0f, Direction::Up, Angle::Deg75, 0.0f, AngleLack::None},
      {40.0f, Direction::Up, Angle::Deg75, 0.0f, AngleLack::None},  // 75° needs no row
      {40.0f, Direction::Up, Angle::Deg60, std::nullopt, AngleLack::Row},
      {35.0f, Direction::Up, Angle::Deg15, std::nullopt, AngleLack::Column},
      {35.0f, Direction::Down, Angle::Other, std::nullopt, AngleLack::Column},
      {35.0f, Direction::Other, Angle::Deg60, std::nullopt, AngleLack::Codes},
      {35.0f, Direction::Other, Angle::Deg75, std::nullopt, AngleLack::Codes},
  };
  for (const Case& c : cases) {
    AngleLack lack = AngleLack::None;
    EXPECT_EQ(AngleCorrectionCustom(index, c.x, c.direction, c.angle, &lack), c.expected)
        << c.x << " " << static_cast<int>(c.angle);
    EXPECT_EQ(lack, c.lack) << c.x << " " << static_cast<int>(c.angle);
  }
  EXPECT_TRUE(host.messages().empty());

  // Empty by its first row, whatever rows follow: only 75° is given.
  CustomAngleCorrection[0].nKey = 0;
  index = IndexOf(CustomAngleCorrection);
  AngleLack lack = AngleLack::None;
  EXPECT_EQ(AngleCorrectionCustom(index, 35.0f, Direction::Up, Angle::Deg45, &lack), std::nullopt);
  EXPECT_EQ(lack, AngleLack::EmptyTable);
  lack = AngleLack::None;
  EXPECT_EQ(AngleCorrectionCustom(index, 35.0f, Direction::Down, Angle::Deg75, &lack), 0.0f);
  EXPECT_EQ(lack, AngleLack::None);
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
    AngleLack lack;
  };
  const Case cases[] = {
      {35.0f, Direction::Up, Cell(35, 0), AngleLack::None},
      {40.0f, Direction::Up, std::nullopt, AngleLack::Row},
      {0.0f, Direction::Up, 0.0f, AngleLack::None},  // no readings: nothing to correct
      {35.0f, Direction::Other, std::nullopt, AngleLack::Codes},  // its row does not help
  };
  for (const Case& c : cases) {
    AngleLack lack = AngleLack::None;
    EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::Shandong, Variant::Current, shandong, c.x,
                                    c.direction, Angle::Deg90, &lack),
              c.expected)
        << c.x;
    EXPECT_EQ(lack, c.lack) << c.x;
  }
  KeyIndex empty = IndexOf(FujianAngleCorrection);
  AngleLack lack = AngleLack::None;
  EXPECT_EQ(AngleCorrectionSimple(SimpleAngleTable::Fujian, Variant::Earlier, empty, 35.0f,
                                  Direction::Down, Angle::Deg45, &lack),
            std::nullopt);
  EXPECT_EQ(lack, AngleLack::Row);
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
    AngleLack lack = AngleLack::None;
    AngleCorrectionGuizhou(c.variant, index, c.x, Direction::Up, Angle::Deg60, memory, &lack);
    EXPECT_EQ(lack, c.missing ? AngleLack::Row : AngleLack::None)
        << c.x << " variant " << static_cast<int>(c.variant);
  }
  ResetStandardTables();
  KeyIndex empty = IndexOf(GuizhouAngleCorrection, kGuizhouAngleRows);
  GuizhouAngleMemory memory;
  AngleLack lack = AngleLack::None;
  AngleCorrectionGuizhou(Variant::Current, empty, 35.0f, Direction::Down, Angle::Deg15, memory,
                         &lack);
  EXPECT_EQ(lack, AngleLack::Row);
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
      AngleLack lack = AngleLack::None;
      const std::optional<float> value = AngleCorrectionGuizhou(
          Variant::Earlier, index, c.x, Direction::Up, Angle::Deg60, memory, &lack);
      ASSERT_TRUE(value) << c.x;
      EXPECT_EQ(*value, c.expected) << c.x << " after " << left;
      EXPECT_EQ(calctest::FourDecimalText(*value), c.text) << c.x;
      EXPECT_EQ(lack, AngleLack::None) << c.x;
    }
  }
}
