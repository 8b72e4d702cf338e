#include "calc/SurfaceCorrections.h"

#include <gtest/gtest.h>

#include <optional>

#include "CalcTestSupport.h"

class SurfaceCorrectionsTest : public calctest::CalcTest {};

namespace {

// Row values that name their key: top −K, bottom +K.
template <class Table>
void FillSurfaceRow(Table& table, int row, int key) {
  table[row].nKey = key;
  table[row].fTop = -static_cast<float>(key);
  table[row].fBottom = static_cast<float>(key);
  table[row].fSide = 1000.0f;  // never read
}

template <class Table>
KeyIndex IndexOf(const Table& table) {
  KeyIndex index;
  index.BuildIntKeys(table.data(), static_cast<int>(table.size()));
  return index;
}

}  // namespace

TEST_F(SurfaceCorrectionsTest, SimpleRoutinesFormTheirKeysByFace) {
  for (int key : {20, 30, 31, 50, 55, 56}) {
    FillSurfaceRow(NationalSurfaceCorrection, key, key);
    FillSurfaceRow(ShandongPumpedSurfaceCorrection, key, key);
  }
  KeyIndex national = IndexOf(NationalSurfaceCorrection);
  KeyIndex shandong = IndexOf(ShandongPumpedSurfaceCorrection);
  struct Case {
    SimpleSurfaceTable table;
    Variant variant;
    float mean;
    float angle;
    Face face;
    std::optional<float> expected;
  };
  const auto N = SimpleSurfaceTable::National;
  const auto S = SimpleSurfaceTable::ShandongPumped;
  const Case cases[] = {
      // 30.5 + 0.5 − 0.0001 stays below 31 on the top face only.
      {N, Variant::Current, 30.5f, 0.0f, Face::Top, -30.0f},
      {N, Variant::Current, 30.5f, 0.0f, Face::Bottom, 31.0f},
      {N, Variant::Earlier, 30.5f, 0.0f, Face::Bottom, 30.0f},
      {N, Variant::Current, 29.0f, 1.5f, Face::Bottom, 31.0f},  // mean + angle
      {N, Variant::Current, 18.0f, 0.0f, Face::Top, -20.0f},
      {N, Variant::Current, 52.0f, 0.0f, Face::Top, -50.0f},
      {N, Variant::Current, 0.0f, 0.0f, Face::Top, 0.0f},
      {N, Variant::Current, 40.0f, 0.0f, Face::Top, std::nullopt},  // no row 40
      {N, Variant::Current, 30.0f, 0.0f, Face::Side, 0.0f},
      {N, Variant::Current, 30.0f, 0.0f, Face::Other, std::nullopt},
      {S, Variant::Current, 55.6f, 0.0f, Face::Top, -56.0f},
      {S, Variant::Current, 30.5f, 0.0f, Face::Top, -31.0f},
      {S, Variant::Current, 30.5f, 0.0f, Face::Bottom, 30.0f},
      {S, Variant::Earlier, 55.6f, 0.0f, Face::Top, -50.0f},
      {S, Variant::Earlier, 30.5f, 0.0f, Face::Bottom, 31.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SurfaceCorrectionSimple(c.table, c.variant, c.table == N ? national : shandong,
                                      c.mean, c.angle, c.face),
              c.expected)
        << "mean " << c.mean << " face " << static_cast<int>(c.face);
}

TEST_F(SurfaceCorrectionsTest, GuizhouInterpolatesWithinItsTenRows) {
  int row = 0;
  for (int key : {20, 25, 30, 35, 40, 45, 50}) FillSurfaceRow(GuizhouSurfaceCorrection, row++, key);
  GuizhouSurfaceCorrection[3].fTop = -1.2f;  // row 35
  GuizhouSurfaceCorrection[4].fTop = -0.7f;  // row 40
  KeyIndex index = IndexOf(GuizhouSurfaceCorrection);

  // Current, top, c = 37.2: a = 37, upper row 40, lower row 35.
  GuizhouSurfaceMemory memory;
  auto value = SurfaceCorrectionGuizhou(Variant::Current, index, 37.2f, 0.0f, Face::Top, memory);
  const float factor = static_cast<float>(2 * 10 + 0.001);
  EXPECT_EQ(value, factor * (-0.7f - -1.2f) / 50.0f + -1.2f);
  // Earlier: B + (a − KB)·(A − B)/5.
  GuizhouSurfaceMemory earlier;
  value = SurfaceCorrectionGuizhou(Variant::Earlier, index, 37.2f, 0.0f, Face::Top, earlier);
  EXPECT_EQ(value, -1.2f + 2.0f * (-0.7f - -1.2f) / 5.0f);
  // Bottom face of the current variant adds 0.0001 before truncating: 34.4999 → 35.
  EXPECT_EQ(SurfaceCorrectionGuizhou(Variant::Current, index, 34.4999f, 0.0f, Face::Bottom, memory),
            35.0f);
  // The earlier one does not: a = 34 lies between rows 30 and 35, 30 + 4·(35 − 30)/5.
  EXPECT_EQ(SurfaceCorrectionGuizhou(Variant::Earlier, index, 34.4999f, 0.0f, Face::Bottom, memory),
            34.0f);
  EXPECT_EQ(SurfaceCorrectionGuizhou(Variant::Current, index, 0.0f, 0.0f, Face::Top, memory), 0.0f);
}

TEST_F(SurfaceCorrectionsTest, GuizhouWithoutLowerNeighbourTakesKeyZero) {
  FillSurfaceRow(GuizhouSurfaceCorrection, 0, 48);
  KeyIndex index = IndexOf(GuizhouSurfaceCorrection);
  GuizhouSurfaceMemory memory;  // A = 48 from row 48 … but B stays 0 with KB 0
  auto value = SurfaceCorrectionGuizhou(Variant::Current, index, 44.2f, 0.0f, Face::Bottom, memory);
  const float factor = static_cast<float>(44 * 10 + 0.001);
  EXPECT_EQ(value, factor * (48.0f - 0.0f) / 50.0f + 0.0f);
}

// The custom table reads the mean alone. A key it holds no row for, an empty
// table, or a face code no table reads is told to the caller, never shown per
// area.
TEST_F(SurfaceCorrectionsTest, CustomRoutineReadsTheMeanAloneAndTellsWhatItCannotGive) {
  FillSurfaceRow(CustomSurfaceCorrection, 0, 20);
  FillSurfaceRow(CustomSurfaceCorrection, 1, 36);
  KeyIndex index = IndexOf(CustomSurfaceCorrection);
  struct Case {
    float mean;
    Face face;
    std::optional<float> expected;
    SurfaceLack lack;
  };
  const Case cases[] = {
      {35.5f, Face::Top, -36.0f, SurfaceLack::None},
      {0.0f, Face::Bottom, 20.0f, SurfaceLack::None},  // key 20 even for 0
      {35.5f, Face::Side, 0.0f, SurfaceLack::None},
      {40.0f, Face::Side, 0.0f, SurfaceLack::None},  // the side face needs no row
      {40.0f, Face::Bottom, std::nullopt, SurfaceLack::Row},
      {35.5f, Face::Other, std::nullopt, SurfaceLack::Codes},
      {40.0f, Face::Other, std::nullopt, SurfaceLack::Codes},
  };
  for (const Case& c : cases) {
    SurfaceLack lack = SurfaceLack::None;
    EXPECT_EQ(SurfaceCorrectionCustom(index, c.mean, c.face, &lack), c.expected)
        << c.mean << " " << static_cast<int>(c.face);
    EXPECT_EQ(lack, c.lack) << c.mean << " " << static_cast<int>(c.face);
  }
  EXPECT_TRUE(host.messages().empty());

  // Empty by its first row: the side face still needs nothing, and a face
  // code no table reads is that, whatever the table holds.
  CustomSurfaceCorrection[0].fTop = 0.0f;
  for (const Case& c : {Case{35.5f, Face::Top, std::nullopt, SurfaceLack::EmptyTable},
                        Case{35.5f, Face::Side, 0.0f, SurfaceLack::None},
                        Case{35.5f, Face::Other, std::nullopt, SurfaceLack::Codes}}) {
    SurfaceLack lack = SurfaceLack::None;
    EXPECT_EQ(SurfaceCorrectionCustom(index, c.mean, c.face, &lack), c.expected)
        << static_cast<int>(c.face);
    EXPECT_EQ(lack, c.lack) << static_cast<int>(c.face);
  }
}

TEST_F(SurfaceCorrectionsTest, RoutinesTellWhenTheTableHoldsNoRowForTheKey) {
  FillSurfaceRow(ShandongPumpedSurfaceCorrection, 0, 35);
  KeyIndex shandong = IndexOf(ShandongPumpedSurfaceCorrection);
  int row = 0;
  for (int key : {25, 30, 45}) FillSurfaceRow(GuizhouSurfaceCorrection, row++, key);
  KeyIndex guizhou = IndexOf(GuizhouSurfaceCorrection);
  struct Case {
    bool isGuizhou;
    float mean;
    float angle;
    Face face;
    SurfaceLack lack;
  };
  const Case cases[] = {
      {false, 35.0f, 0.0f, Face::Top, SurfaceLack::None},
      {false, 36.0f, -1.0f, Face::Bottom, SurfaceLack::None},  // the key of mean + angle
      {false, 40.0f, 0.0f, Face::Top, SurfaceLack::Row},
      {true, 30.0f, 0.0f, Face::Bottom, SurfaceLack::None},
      {true, 27.0f, 0.0f, Face::Top, SurfaceLack::None},  // rows 25 and 30 around it
      {true, 37.0f, 0.0f, Face::Top, SurfaceLack::Row},    // nothing above within four
      {true, 22.0f, 0.0f, Face::Bottom, SurfaceLack::Row},  // nothing below
  };
  for (const Case& c : cases) {
    SurfaceLack lack = SurfaceLack::None;
    GuizhouSurfaceMemory memory;
    if (c.isGuizhou)
      SurfaceCorrectionGuizhou(Variant::Current, guizhou, c.mean, c.angle, c.face, memory, &lack);
    else
      SurfaceCorrectionSimple(SimpleSurfaceTable::ShandongPumped, Variant::Current, shandong, c.mean,
                              c.angle, c.face, &lack);
    EXPECT_EQ(lack, c.lack) << c.mean << (c.isGuizhou ? " guizhou" : " shandong");
  }
}

// A face code none of "00", "01", "02" is read by no table, in either
// variant: whether the key's row is there, the mean is 0, or the table is
// empty. Nothing is given, not even 0, and the neighbour values of the
// Guizhou routine are left as they were.
TEST_F(SurfaceCorrectionsTest, AFaceCodeNoTableReadsGetsNoCorrection) {
  for (int key = 20; key <= 56; ++key) {
    FillSurfaceRow(NationalSurfaceCorrection, key - 20, key);
    FillSurfaceRow(ShandongPumpedSurfaceCorrection, key - 20, key);
  }
  int row = 0;
  for (int key : {20, 25, 30, 35, 40, 45, 50}) FillSurfaceRow(GuizhouSurfaceCorrection, row++, key);
  const KeyIndex national = IndexOf(NationalSurfaceCorrection);
  const KeyIndex shandong = IndexOf(ShandongPumpedSurfaceCorrection);
  const KeyIndex guizhou = IndexOf(GuizhouSurfaceCorrection);
  const SurfaceCorrectionTable emptyTable{};
  const KeyIndex none = IndexOf(emptyTable);
  for (const Variant variant : {Variant::Current, Variant::Earlier})
    for (const float mean : {40.0f, 37.2f, 0.0f}) {
      SCOPED_TRACE(std::to_string(mean) + (variant == Variant::Current ? " current" : " earlier"));
      SurfaceLack lack = SurfaceLack::None;
      EXPECT_EQ(SurfaceCorrectionSimple(SimpleSurfaceTable::National, variant, national, mean, 0.0f,
                                        Face::Other, &lack),
                std::nullopt);
      EXPECT_EQ(lack, SurfaceLack::Codes);
      lack = SurfaceLack::None;
      EXPECT_EQ(SurfaceCorrectionSimple(SimpleSurfaceTable::ShandongPumped, variant, shandong, mean,
                                        -1.0f, Face::Other, &lack),
                std::nullopt);
      EXPECT_EQ(lack, SurfaceLack::Codes);
      lack = SurfaceLack::None;
      GuizhouSurfaceMemory memory{1.5f, 2.5f};
      EXPECT_EQ(SurfaceCorrectionGuizhou(variant, guizhou, mean, 0.0f, Face::Other, memory, &lack),
                std::nullopt);
      EXPECT_EQ(lack, SurfaceLack::Codes);
      EXPECT_EQ(memory.A, 1.5f);
      EXPECT_EQ(memory.B, 2.5f);
      lack = SurfaceLack::None;
      EXPECT_EQ(SurfaceCorrectionSimple(SimpleSurfaceTable::National, variant, none, mean, 0.0f,
                                        Face::Other, &lack),
                std::nullopt);
      EXPECT_EQ(lack, SurfaceLack::Codes);
    }
}
