#pragma once
// Angle corrections ΔRα of the mean rebound value when the hammer is not held
// horizontally, one routine per table. A routine only computes the corrections;
// the drivers add them to the corrected mean.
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

// The national, Shandong and Fujian tables hold 90°, 60°, 45° and 30° only.
enum class SimpleAngleTable { National, Shandong, Fujian };

// The correction of one test area with mean x; nothing when no row holds the
// key (then *rowMissing is set) or the direction is unknown.
std::optional<float> AngleCorrectionSimple(SimpleAngleTable table, Variant variant,
                                           const KeyIndex& index, float x, Direction direction,
                                           Angle angle, bool* rowMissing = nullptr);

// The Guizhou routine interpolates between rows and remembers its neighbour
// values from one test area to the next.
struct GuizhouAngleMemory {
  float A = 0;
  float B = 0;
  int distance = 0;
};
// *rowMissing is set when no row holds the key and the rows on either side
// within four units are missing too: the value then rests on the neighbour
// values of an earlier area (or 0). The earlier variant, with the key's row
// but without one above it within five units, sets it as well where the
// tenths need a value above (and gives nothing).
std::optional<float> AngleCorrectionGuizhou(Variant variant, const KeyIndex& index, float x,
                                            Direction direction, Angle angle,
                                            GuizhouAngleMemory& memory, bool* rowMissing = nullptr);

// The custom table; nothing, and *notGiven set, when it holds no row for the
// key or no column for the direction and angle (15° and codes outside the
// list have none). 75° is 0 whatever the table holds.
std::optional<float> AngleCorrectionCustom(const KeyIndex& index, float x, Direction direction,
                                           Angle angle, bool* notGiven = nullptr);

// The routines of member i: each writes fAngleCorrection of its range of test
// areas from their current means.
void CorrectAngleNational(int i);
void CorrectAngleNationalEarlier(int i);
void CorrectAngleShandong(int i);
void CorrectAngleShandongEarlier(int i);
void CorrectAngleFujian(int i);
void CorrectAngleFujianEarlier(int i);
void CorrectAngleGuizhou(int i);
void CorrectAngleGuizhouEarlier(int i);
void CorrectAngleCustom(int i);

// Truncation toward zero of a key formed in double precision; values beyond
// int (and NaN) give a key no table holds.
int TruncatedKey(double value);
