#pragma once
// Casting-surface corrections ΔRa of the (angle-corrected) mean rebound value
// on the top or bottom face as cast, one routine per table. A routine only
// computes the correction of one test area; the drivers add it to the
// corrected mean.
#include <optional>
#include <string>

#include "calc/KeyIndex.h"
#include "calc/Variant.h"

enum class Face { Side, Top, Bottom, Other };  // "00", "01", "02"
Face FaceOf(const std::string& code);

enum class SimpleSurfaceTable { National, ShandongPumped };

// One test area with mean rebound `mean` and angle correction `angle`;
// nothing when no row holds the key (then *rowMissing is set) or the face is
// unknown.
std::optional<float> SurfaceCorrectionSimple(SimpleSurfaceTable table, Variant variant,
                                             const KeyIndex& index, float mean, float angle,
                                             Face face, bool* rowMissing = nullptr);

// The Guizhou routine interpolates between its ten rows and remembers its
// neighbour values from one test area to the next.
struct GuizhouSurfaceMemory {
  float A = 0;
  float B = 0;
};
// *rowMissing is set when no row holds the key and the rows on either side
// within four units are missing too.
std::optional<float> SurfaceCorrectionGuizhou(Variant variant, const KeyIndex& index, float mean,
                                              float angle, Face face, GuizhouSurfaceMemory& memory,
                                              bool* rowMissing = nullptr);

// The custom table reads the mean alone; nothing, and *notGiven set, when it
// holds no row for the key or the face is none of its columns. The side face
// needs no table.
std::optional<float> SurfaceCorrectionCustom(const KeyIndex& index, float mean, Face face,
                                             bool* notGiven = nullptr);
