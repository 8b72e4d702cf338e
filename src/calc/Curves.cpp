#include "calc/Curves.h"

#include "tables/StandardTables.h"

static_assert(kCurveCount == static_cast<int>(Curve::Blank) + 1,
              "Curve follows CurveNames one to one");

Curve CurveOf(const std::string& name) {
  // The empty name counts as the national curve in every step.
  if (name.empty()) return Curve::National;
  for (int i = 0; i < kCurveCount; ++i)
    if (name == CurveNames[i]) return static_cast<Curve>(i);
  if (name == "宁夏曲线") return Curve::NingxiaCurve;
  return Curve::Other;
}
