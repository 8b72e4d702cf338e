/*
 * Computes the casting-face correction of one test area from one of three tables. FaceOf maps the
 * face code first; each routine turns away Face::Other, builds an integer key from the mean (plus
 * the angle correction, except in the custom table), finds the key's rows through the KeyIndex,
 * and reads the top or bottom value, giving 0 for the side face. The Guizhou routine falls back on
 * neighbouring rows and keeps their values in the caller's memory from one area to the next. A
 * lack is written only when the caller passes a pointer.
 */
#include "calc/SurfaceCorrections.h"

#include "app/Records.h"
#include "calc/AngleCorrections.h"

Face FaceOf(const std::string& code) {
  if (code == "00") return Face::Side;
  if (code == "01") return Face::Top;
  if (code == "02") return Face::Bottom;
  return Face::Other;
}

namespace {

void SetLack(SurfaceLack* lack, SurfaceLack value) {
  if (lack) *lack = value;
}

// Whether no table reads the face code; sets the lack when so.
bool NoTableReadsFace(Face face, SurfaceLack* lack) {
  if (face != Face::Other) return false;
  SetLack(lack, SurfaceLack::Codes);
  return true;
}

template <class Row>
float FaceValue(const Row& row, Face face) {
  return face == Face::Top ? row.fTop : face == Face::Bottom ? row.fBottom : 0.0f;
}

struct SimpleRule {
  const SurfaceCorrectionTable* table;
  int upper;
  double eTop;
  double eBottom;
};

// National clamps keys at 50 and offsets top keys by -0.0001, and bottom keys only in the earlier
// variant; ShandongPumped clamps at 56 in the current variant, else 50, and offsets only bottom
// keys, only in the current variant.
SimpleRule RuleOf(SimpleSurfaceTable table, Variant variant) {
  const bool current = variant == Variant::Current;
  if (table == SimpleSurfaceTable::National)
    return {&NationalSurfaceCorrection, 50, -0.0001, current ? 0.0 : -0.0001};
  return {&ShandongPumpedSurfaceCorrection, current ? 56 : 50, 0.0, current ? -0.0001 : 0.0};
}

}  // namespace

std::optional<float> SurfaceCorrectionSimple(SimpleSurfaceTable table, Variant variant,
                                             const KeyIndex& index, float mean, float angle,
                                             Face face, SurfaceLack* lack) {
  if (NoTableReadsFace(face, lack)) return std::nullopt;
  const SimpleRule rule = RuleOf(table, variant);
  const float c = mean + angle;
  int key;
  // Sums above the upper key take the upper row, and sums in (0, 20] take row 20. A sum of exactly
  // 0 needs no table and gives 0; negative sums fall through to the rounded key.
  if (c >= static_cast<float>(rule.upper))
    key = rule.upper;
  else if (c > 0.0f && c <= 20.0f)
    key = 20;
  else if (c == 0.0f)
    return 0.0f;
  else
    key = TruncatedKey(static_cast<double>(c) + 0.5 + (face == Face::Bottom ? rule.eBottom
                                                       : face == Face::Top  ? rule.eTop
                                                                            : 0.0));
  KeyIndex::Rows rows = index.Find(key);
  if (!rows) {
    SetLack(lack, SurfaceLack::Row);
    return std::nullopt;
  }
  return FaceValue((*rule.table)[rows.last], face);
}

std::optional<float> SurfaceCorrectionGuizhou(Variant variant, const KeyIndex& index, float mean,
                                              float angle, Face face, GuizhouSurfaceMemory& memory,
                                              SurfaceLack* lack) {
  if (NoTableReadsFace(face, lack)) return std::nullopt;
  const float c = mean + angle;
  int a;
  if (c >= 50.0f)
    a = 50;
  else if (c > 0.0f && c <= 20.0f)
    a = 20;
  else if (c == 0.0f)
    return 0.0f;
  else
    a = TruncatedKey(static_cast<double>(c) + 0.5 +
                     (variant == Variant::Current && face == Face::Bottom ? 0.0001 : 0.0));

  const GuizhouSurfaceCorrectionTable& table = GuizhouSurfaceCorrection;
  auto valueAt = [&](int key, float& out) {
    KeyIndex::Rows rows = index.Find(key);
    if (!rows) return false;
    out = FaceValue(table[rows.last], face);
    return true;
  };
  float exact;
  if (valueAt(a, exact)) return exact;

  // The farthest existing neighbour within four units above and below.
  int lowerKey = 0;
  bool above = false, below = false;
  // Each neighbour found overwrites memory.A or memory.B, so the farthest one within four units is
  // kept. When none is found, the value left by an earlier test area stays.
  for (int j = 1; j <= 4; ++j) above |= valueAt(a + j, memory.A);
  for (int t = 1; t <= 4; ++t)
    if (valueAt(a - t, memory.B)) {
      lowerKey = a - t;
      below = true;
    }
  // A value is still returned from whatever the memory holds.
  if (!(above && below)) SetLack(lack, SurfaceLack::Row);
  const float A = memory.A, B = memory.B;
  if (variant == Variant::Current) {
    // For a = 33 and lowerKey = 31 the factor is 20.001, giving B + 0.40002·(A − B).
    float factor = static_cast<float>((a - lowerKey) * 10 + 0.001);
    return factor * (A - B) / 50.0f + B;
  }
  return B + static_cast<float>(a - lowerKey) * (A - B) / 5.0f;
}

std::optional<float> SurfaceCorrectionCustom(const KeyIndex& index, float mean, Face face,
                                             SurfaceLack* lack) {
  // The side face returns 0 before the face check or the empty-table test.
  if (face == Face::Side) return 0.0f;
  if (NoTableReadsFace(face, lack)) return std::nullopt;
  // The table counts as empty by its first row, the test the computation has
  // always made.
  if (CustomSurfaceCorrection[0].fTop == 0) {
    SetLack(lack, SurfaceLack::EmptyTable);
    return std::nullopt;
  }
  int key;
  if (mean >= 50.0f)
    key = 50;
  else if (mean <= 20.0f)
    key = 20;
  else
    key = TruncatedKey(static_cast<double>(mean) + 0.5);
  KeyIndex::Rows rows = index.Find(key);
  if (!rows) {
    SetLack(lack, SurfaceLack::Row);
    return std::nullopt;
  }
  return FaceValue(CustomSurfaceCorrection[rows.last], face);
}
