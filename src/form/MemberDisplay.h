#pragma once
// What the main form shows for a member, decided from the records alone: the
// parameter controls, the statistics with the range marks of the member's
// curve, the coefficient-of-variation check and the rows of both grids. The
// form only puts these texts and states into its widgets.
#include <array>
#include <optional>
#include <string>

#include "calc/CvLimitNotice.h"
#include "calc/ShownStrengths.h"
#include "datafiles/NumberText.h"

// Strengths, rebound values and corrections show one decimal (OneDecimalText);
// the standard deviation, carbonation mean and coefficient of variation two
// (TwoDecimalText).

// DisplayRules also choose the coefficient of variation each view shows.

// ---- Parameter controls ----

// Item of the casting-surface box ("侧面", "表面", "底面"), or -1 for an unknown code.
int SurfaceItem(const std::string& code);

// Text of the test-angle item for the member's direction and angle codes
// ("90", "-15", ...), or nullptr when the codes name no item.
const char* AngleItemText(const std::string& direction, const std::string& angle);

// The four angles the angle box offers only while the member uses "贵州曲线",
// in the order they are appended after the other nine.
inline constexpr std::array<const char*, 4> kGuizhouOnlyAngles = {"15", "75", "-15", "-75"};
inline constexpr int kAngleItemsWithGuizhou = 13;
inline constexpr int kAngleItemsWithoutGuizhou = 9;
inline constexpr int kFirstGuizhouOnlyAngleItem = 9;

// Tick of the pumped box for a pumped code; nothing for an unknown code.
std::optional<bool> PumpedTick(const std::string& code);

// The design-grade item text a member's grade selects: "C--" for an empty grade.
std::string DesignGradeItemText(const std::string& grade);

// What the member's curve does to the curve box and the controls that depend on it.
struct CurveControls {
  int curveItem;           // item of the curve box; the " " item for unknown names
  bool pumpedEnabled;      // the pumped box can be ticked
  const char* fixedPumped; // the pumped code the curve fixes, or nullptr
  bool surfaceEnabled;     // casting-surface box
  bool angleEnabled;       // test-angle box
  // "河北曲线", pumped, cast bottom: the boxes show "侧面" and "0" whatever the codes.
  bool hebeiCastBottom;
};
// `pumped` is the member's pumped code; CastingSideChoice is read for "河北曲线".
CurveControls CurveControlsOf(const std::string& curve, const std::string& pumped);

// ---- Statistics ----

// StatisticsTextsOf and EarlierStatisticsTextsOf (calc/ShownStrengths.h) give
// the statistics edits' texts, reports print the same; CvDisplayOf gives the
// coefficient-of-variation edit, and CvLimitNotice (calc/CvLimitNotice.h)
// when its limit is told.

// ---- Grids ----

inline constexpr int kMemberGridColumns = 5;
inline constexpr int kAreaGridColumns = 25;

// Row i + 1 of the member grid: number, name, test areas, grade, age.
std::array<std::string, kMemberGridColumns> MemberRowTexts(int i);

// Row k + 1 of the test-area grid of member i.
// `coreTexts` are the 16 texts of the core-correction column.
std::array<std::string, kAreaGridColumns> AreaRowTexts(int i, int k, DisplayRules rules = DisplayRules::Form,
                                                      const std::string* coreTexts = nullptr);

// "测区%d" of a 1-based row number.
std::string AreaHeading(int row);
