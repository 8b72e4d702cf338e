#include "calc/AngleCorrections.h"

#include <climits>

#include "app/Records.h"
#include "calc/Rounding.h"

Direction DirectionOf(const std::string& code) {
  if (code == "00") return Direction::Up;
  if (code == "01") return Direction::Down;
  return Direction::Other;
}

Angle AngleOf(const std::string& code) {
  struct Code {
    const char* text;
    Angle angle;
  };
  static constexpr Code kCodes[] = {
      {"00", Angle::Deg0},  {"F", Angle::Deg15},  {"0F", Angle::Deg15}, {"1E", Angle::Deg30},
      {"2D", Angle::Deg45}, {"3C", Angle::Deg60}, {"4B", Angle::Deg75}, {"5A", Angle::Deg90},
  };
  for (const Code& c : kCodes)
    if (code == c.text) return c.angle;
  return Angle::Other;
}

int TruncatedKey(double value) {
  if (!(value > INT_MIN && value < INT_MAX)) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

// Table columns: upward 90, 75, 60, 45, 30, 15 are 0..5; downward 15 .. 90 are 6..11.
constexpr int kNoColumn = -1;
int UpColumn(Angle a) {
  switch (a) {
    case Angle::Deg90: return 0;
    case Angle::Deg75: return 1;
    case Angle::Deg60: return 2;
    case Angle::Deg45: return 3;
    case Angle::Deg30: return 4;
    case Angle::Deg15: return 5;
    default: return kNoColumn;
  }
}
int DownColumn(Angle a) {
  int up = UpColumn(a);
  return up == kNoColumn ? kNoColumn : 11 - up;
}
int ColumnOf(Direction d, Angle a) { return d == Direction::Up ? UpColumn(a) : DownColumn(a); }

bool InFourTableColumns(Angle a) {
  return a == Angle::Deg90 || a == Angle::Deg60 || a == Angle::Deg45 || a == Angle::Deg30;
}

enum class AngleTable { Simple, Guizhou, Custom };

// What a table reads for a member's direction and angle codes.
enum class ColumnKind {
  Column,      // `column` of the key's row
  ZeroColumn,  // a column of zeros: the key's row, or its neighbours, give 0
  Zero,        // 0 whatever the table holds: no row needed
  NoColumn,    // the table has none for the angle
  NoCodes,     // no table reads these codes
};
struct AngleColumn {
  ColumnKind kind;
  int column = kNoColumn;
};

AngleColumn AngleColumnOf(AngleTable table, Direction direction, Angle angle) {
  // Without a direction no column is known to be the right one, nor that the
  // correction is 0.
  if (direction == Direction::Other) return {ColumnKind::NoCodes};
  const int column = ColumnOf(direction, angle);
  switch (table) {
    case AngleTable::Guizhou:
      if (column != kNoColumn) return {ColumnKind::Column, column};
      return {direction == Direction::Up ? ColumnKind::ZeroColumn : ColumnKind::NoCodes};
    case AngleTable::Custom:
      // 75° has no column to lack: it needs no table.
      if (angle == Angle::Deg75) return {ColumnKind::Zero};
      if (InFourTableColumns(angle)) return {ColumnKind::Column, column};
      return {ColumnKind::NoColumn};
    case AngleTable::Simple:
      // 75°, 15° and codes outside the list: 0, which no row changes.
      if (InFourTableColumns(angle)) return {ColumnKind::Column, column};
      return {ColumnKind::Zero};
  }
  return {ColumnKind::NoCodes};
}

void SetLack(AngleLack* lack, AngleLack value) {
  if (lack) *lack = value;
}

// Whether no table reads the member's codes; sets the lack when so.
bool NoTableReadsCodes(const AngleColumn& column, AngleLack* lack) {
  if (column.kind != ColumnKind::NoCodes) return false;
  SetLack(lack, AngleLack::Codes);
  return true;
}

struct SimpleRule {
  const AngleCorrectionTable* table;
  int upper;
  double e;  // added before truncation
};

SimpleRule RuleOf(SimpleAngleTable table, Variant variant) {
  const bool current = variant == Variant::Current;
  switch (table) {
    case SimpleAngleTable::National:
      return {&NationalAngleCorrection, 50, current ? +0.0001 : 0.0};
    case SimpleAngleTable::Shandong:
      return {&ShandongAngleCorrection, current ? 56 : 50, current ? -0.0001 : 0.0};
    case SimpleAngleTable::Fujian:
      return {&FujianAngleCorrection, current ? 55 : 50, current ? -0.0001 : 0.0};
  }
  return {&NationalAngleCorrection, 50, 0.0};
}

}  // namespace

std::optional<float> AngleCorrectionSimple(SimpleAngleTable table, Variant variant,
                                           const KeyIndex& index, float x, Direction direction,
                                           Angle angle, AngleLack* lack) {
  const AngleColumn column = AngleColumnOf(AngleTable::Simple, direction, angle);
  if (NoTableReadsCodes(column, lack)) return std::nullopt;
  if (column.kind == ColumnKind::Zero) return 0.0f;

  const SimpleRule rule = RuleOf(table, variant);
  int key;
  if (x >= static_cast<float>(rule.upper))
    key = rule.upper;
  else if (x > 0.0f && x <= 20.0f)
    key = 20;
  else if (x == 0.0f)
    return 0.0f;
  else
    key = TruncatedKey(static_cast<double>(x) + 0.5 + rule.e);

  KeyIndex::Rows rows = index.Find(key);
  if (!rows) {
    SetLack(lack, AngleLack::Row);
    return std::nullopt;
  }
  return (*rule.table)[rows.last].fCorrection[column.column];
}

std::optional<float> AngleCorrectionGuizhou(Variant variant, const KeyIndex& index, float x,
                                            Direction direction, Angle angle,
                                            GuizhouAngleMemory& memory, AngleLack* lack) {
  const AngleColumn found = AngleColumnOf(AngleTable::Guizhou, direction, angle);
  if (NoTableReadsCodes(found, lack)) return std::nullopt;
  if (x == 0.0f) return 0.0f;
  const bool zeroColumn = found.kind == ColumnKind::ZeroColumn;
  const int column = found.column;

  const AngleCorrectionTable& table = GuizhouAngleCorrection;
  auto valueAt = [&](int key, float& out) {
    KeyIndex::Rows rows = index.Find(key);
    if (!rows) return false;
    out = zeroColumn ? 0.0f : table[rows.last].fCorrection[column];
    return true;
  };
  // The farthest existing neighbour within four units above and below.
  auto neighbours = [&](int key) {
    bool above = false, below = false;
    for (int j = 1; j <= 4; ++j) above |= valueAt(key + j, memory.A);
    for (int t = 1; t <= 4; ++t)
      if (valueAt(key - t, memory.B)) {
        memory.distance = t;
        below = true;
      }
    if (!(above && below)) SetLack(lack, AngleLack::Row);
  };

  if (variant == Variant::Current) {
    int h;
    if (x >= 50.0f)
      h = 50;
    else if (x > 0.0f && x <= 20.0f)
      h = 20;
    else
      h = TruncatedKey(static_cast<double>(x) + 0.5001);
    float exact;
    if (valueAt(h, exact)) return exact;
    neighbours(h);
    const float A = memory.A, B = memory.B;
    return OneDecimal(B - static_cast<float>(10 * memory.distance) * (B - A) / 50.0f);
  }

  // Earlier: interpolation by tenths of a unit, not rounded.
  int base;
  int tenths;
  if (x >= 50.0f) {
    base = 50;
    tenths = 0;
  } else if (x > 0.0f && x <= 20.0f) {
    base = 20;
    tenths = 0;
  } else {
    base = TruncatedKey(static_cast<double>(x));
    double e = x > static_cast<float>(base)
                   ? (static_cast<double>(x - static_cast<float>(base)) + 0.0001) * 10.0
                   : 0.0;
    tenths = static_cast<int>(e);
  }
  if (valueAt(base, memory.B)) {
    if (tenths == 0) return memory.B;
    // The value above comes from the row five keys up or, where the table
    // lacks it, from the farthest row within four, over that row's own
    // distance: never from what an earlier area left behind.
    int span = 5;
    if (!valueAt(base + 5, memory.A)) {
      span = 0;
      for (int j = 1; j <= 4; ++j)
        if (valueAt(base + j, memory.A)) span = j;
      if (span == 0) {
        SetLack(lack, AngleLack::Row);
        return std::nullopt;
      }
    }
    const float A = memory.A, B = memory.B;
    return B - (B - A) / static_cast<float>(10 * span) * static_cast<float>(tenths);
  }
  neighbours(base);
  const float A = memory.A, B = memory.B;
  return B - static_cast<float>(tenths + 10 * memory.distance) * (B - A) / 50.0f;
}

std::optional<float> AngleCorrectionCustom(const KeyIndex& index, float x, Direction direction,
                                           Angle angle, AngleLack* lack) {
  const AngleColumn column = AngleColumnOf(AngleTable::Custom, direction, angle);
  if (NoTableReadsCodes(column, lack)) return std::nullopt;
  if (column.kind == ColumnKind::Zero) return 0.0f;
  // The table counts as empty by its first row, the test the computation has
  // always made.
  if (CustomAngleCorrection[0].nKey == 0) {
    SetLack(lack, AngleLack::EmptyTable);
    return std::nullopt;
  }
  int key;
  if (x >= 50.0f)
    key = 50;
  else if (x <= 20.0f)
    key = 20;
  else
    key = TruncatedKey(static_cast<double>(x) + 0.5);
  KeyIndex::Rows rows = index.Find(key);
  if (!rows) {
    SetLack(lack, AngleLack::Row);
    return std::nullopt;
  }
  if (column.kind == ColumnKind::NoColumn) {
    SetLack(lack, AngleLack::Column);
    return std::nullopt;
  }
  return CustomAngleCorrection[rows.last].fCorrection[column.column];
}
