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

// Why a table gave a test area no casting-face correction.
enum class SurfaceLack {
  None,
  // No table reads the member's face code: none of "00", "01", "02", whatever
  // the table holds.
  Codes,
  EmptyTable,  // the custom table counts as empty (its first row has no top value)
  Row,         // no row for the key (Guizhou: nor rows around it to interpolate)
};

enum class SimpleSurfaceTable { National, ShandongPumped };

// One test area with mean rebound `mean` and angle correction `angle`;
// nothing, and *lack set, when the table cannot give it.
std::optional<float> SurfaceCorrectionSimple(SimpleSurfaceTable table, Variant variant,
                                             const KeyIndex& index, float mean, float angle,
                                             Face face, SurfaceLack* lack = nullptr);

// The Guizhou routine interpolates between its ten rows and remembers its
// neighbour values from one test area to the next.
struct GuizhouSurfaceMemory {
  float A = 0;
  float B = 0;
};
// A Row lack: no row holds the key and the rows on either side within four
// units are missing too.
std::optional<float> SurfaceCorrectionGuizhou(Variant variant, const KeyIndex& index, float mean,
                                              float angle, Face face, GuizhouSurfaceMemory& memory,
                                              SurfaceLack* lack = nullptr);

// The custom table reads the mean alone. The side face needs no table.
std::optional<float> SurfaceCorrectionCustom(const KeyIndex& index, float mean, Face face,
                                             SurfaceLack* lack = nullptr);
