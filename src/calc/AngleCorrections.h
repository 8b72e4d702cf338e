#pragma once
// Angle corrections ΔRα of the mean rebound value when the hammer is not held
// horizontally, one routine per table and test area. A routine only computes
// the correction; the drivers add it to the corrected mean.
#include <optional>
#include <string>

#include "calc/KeyIndex.h"
#include "calc/Variant.h"

// The instrument codes of a member's test angle.
enum class Direction { Up, Down, Other };
enum class Angle { Deg0, Deg15, Deg30, Deg45, Deg60, Deg75, Deg90, Other };
Direction DirectionOf(const std::string& code);
// The instrument files write 15° as "0F"; it is the same angle as "F".
Angle AngleOf(const std::string& code);

// Why a table gave a test area no correction.
enum class AngleLack {
  None,
  // No table reads the member's codes: a direction other than upward and
  // downward, or (Guizhou) downward at an angle outside its list.
  Codes,
  EmptyTable,  // the custom table counts as empty (its first row has no key)
  Row,         // no row for the key (Guizhou: nor rows around it to interpolate)
  Column,      // the custom table has no column for the angle
};

// The national, Shandong and Fujian tables hold 90°, 60°, 45° and 30° only.
// Any other angle gives 0 whatever a row holds, so it needs no row.
enum class SimpleAngleTable { National, Shandong, Fujian };

// The correction of one test area with mean x; nothing, and *lack set, when
// the table cannot give it.
std::optional<float> AngleCorrectionSimple(SimpleAngleTable table, Variant variant,
                                           const KeyIndex& index, float x, Direction direction,
                                           Angle angle, AngleLack* lack = nullptr);

// The Guizhou routine interpolates between rows and remembers its neighbour
// values from one test area to the next.
struct GuizhouAngleMemory {
  float A = 0;
  float B = 0;
  int distance = 0;
};
// A Row lack: no row holds the key and the rows on either side within four
// units are missing too (the value would rest on the neighbour values of an
// earlier area, or 0); or, earlier variant, the key's row but none above it
// within five units where the tenths need a value above. Upward, an angle
// code outside the list reads as a column of zeros.
std::optional<float> AngleCorrectionGuizhou(Variant variant, const KeyIndex& index, float x,
                                            Direction direction, Angle angle,
                                            GuizhouAngleMemory& memory, AngleLack* lack = nullptr);

// The custom table: the national columns, and 0 for 75° whatever it holds;
// 15° and codes outside the list have no column.
std::optional<float> AngleCorrectionCustom(const KeyIndex& index, float x, Direction direction,
                                           Angle angle, AngleLack* lack = nullptr);

// Truncation toward zero of a key formed in double precision; values beyond
// int (and NaN) give a key no table holds.
int TruncatedKey(double value);
