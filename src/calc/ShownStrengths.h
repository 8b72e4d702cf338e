#pragma once
// What the program shows of a member's strengths and statistics, wherever it
// shows them: the main form, the earlier view, the printed record tables and
// every report. Outside its curve's range the computation keeps only a
// stand-in (100.0 above, 0 below, and estimates and means made from them), so
// there the curve's mark is shown instead of the number. Where the curve gave
// an area no strength, or no deviation was formed, "--" stands instead; where
// the form shows nothing of a member, nothing does. One set of rules, so the
// screen and the paper never tell two stories about one member; the batch
// dialog shows a batch's test areas by the same statistics rule.
#include <optional>
#include <string>

#include "calc/MemberStatistics.h"

// A strength below `lower` or above `upper` (strictly) is shown as the
// curve's mark instead of a number. Limits are compared in double precision:
// the whole ones are exact in single precision too.
struct RangeLimits {
  double lower;
  const char* lowerMark;
  double upper;
  const char* upperMark;
};

// The mark of `strength` against `limits`, or nullptr inside them.
const char* RangeMarkOf(double strength, const RangeLimits& limits);

// The main form's rules, or those of the earlier member view, whose grid
// limits and statistics marks differ.
enum class DisplayRules { Form, Earlier };

// One shown value: `number` in the caller's format ("%.1f", "%.2f"), unless
// `mark` stands in its place. A member's figures are floats; a batch's are
// formed in double.
struct ShownValue {
  double number = 0.0;
  const char* mark = nullptr;
  bool operator==(const ShownValue&) const = default;
};
std::string OneDecimalShown(const ShownValue& value);
std::string TwoDecimalShown(const ShownValue& value);

// What stands for a figure the computation never gave: an area's strength its
// curve gave none, a deviation of fewer than ten areas, the statistics of a
// member with such an area.
inline constexpr char kNoFigureMark[] = "--";
// What stands for every figure of a member the form shows nothing of (a curve
// without statistics, no test areas): an empty text, never a plain 0.0.
inline constexpr char kNothingShownMark[] = "";

// ---- Test areas ----

// The limits the test-area grid marks area strengths by, or nullptr for a
// curve whose strength columns stay empty (the earlier view gives "专业曲线"
// limits that mark nothing).
const RangeLimits* GridLimitsOf(const std::string& curve, const std::string& pumped,
                                DisplayRules rules = DisplayRules::Form);

// What stands for test area k of member i in every view and format, whatever
// marks of its own a printed row has: kNothingShownMark where the area grid
// shows nothing of the member's curve, kNoFigureMark where the curve gave the
// area no strength; nullptr where the area has a strength to show.
const char* NoFigureMarkOf(int i, int k, DisplayRules rules = DisplayRules::Form);

// The converted strength of test area k of member i: `fStrength`, or the mark
// the area grid shows for it (NoFigureMarkOf first).
ShownValue ShownAreaStrength(int i, int k);

// The member's largest strength, marked as the grid marks its area; "--" when
// an area has no strength (the largest is then unknown), nothing where the
// form shows nothing of the member.
ShownValue ShownMaximum(int i);

// ---- Corrections ----

// One of an area's rebound figures: the single-precision number the
// computation formed, or kNoFigureMark where it could not be formed. Each
// view keeps its own number format, so the text is made by the caller's.
struct ShownRebound {
  float number = 0.0f;
  const char* mark = nullptr;
  bool operator==(const ShownRebound&) const = default;
  std::string Text(std::string (*format)(float)) const { return mark ? std::string(mark) : format(number); }
};

// The corrections of test area k of member i, and what is formed from them.
// A correction the computation could not give (its table lacks the row, or
// its key needed the correction that was missing) is no zero: it shows "--",
// and so does every figure formed from it. A correction that was given keeps
// its value, though the area has no strength for the other one. The mean
// rebound needs no correction and is shown as it is.
struct ShownCorrections {
  ShownRebound angle;           // the angle correction
  ShownRebound angleCorrected;  // the mean rebound plus this area's angle correction, one float sum
  ShownRebound surface;         // the casting-face correction
  ShownRebound corrected;       // the corrected rebound
  bool operator==(const ShownCorrections&) const = default;
};
ShownCorrections ShownCorrectionsOf(int i, int k);

// ---- Statistics ----

// The minimum, mean, standard deviation and estimated strength of member i as
// the form's statistics edits show them. `shown` is false where the form
// leaves the edits empty (a curve without statistics, a member without test
// areas); every value is then kNothingShownMark, and a report prints nothing
// either. A member with an area its curve gave no strength shows kNoFigureMark
// in all four; one of fewer than ten areas in its deviation.
struct ShownStatistics {
  bool shown = true;
  ShownValue min, mean, stdDev, estimated;
};
ShownStatistics ShownStatisticsOf(int i);

// The same rule for any set of n test areas whose curve gave every one a
// strength (a batch's, in ticked order and area order): `figures` as the
// member computation forms them, judged by the limits of `curve` (with the
// pumped code "贵州曲线" depends on) in the order of `strengths`.
ShownStatistics ShownStatisticsOfAreas(const std::string& curve, const std::string& pumped, const float* strengths,
                                       int n, const AreaFigures& figures);

// The four statistics texts of the form for member i: one decimal, the
// deviation two; all empty where the form shows nothing.
struct StatisticsTexts {
  std::string min, mean, stdDev, estimated;
  bool operator==(const StatisticsTexts&) const = default;
};
StatisticsTexts StatisticsTextsOf(int i);
StatisticsTexts StatisticsTextsOf(const ShownStatistics& shown);

// The earlier view's statistics of member i: each value judged on its own
// against the curve's limits, the standard deviation two decimals, "--" where
// its computation formed none (fewer than ten areas, or areas outside the
// range a deviation is formed in); "--" in all four for a member with an area
// its curve gave no strength, as on the form; nothing for a curve without
// statistics (the boxes keep what they show).
std::optional<StatisticsTexts> EarlierStatisticsTextsOf(int i);

// ---- Coefficient of variation ----

// The coefficient-of-variation edit, and whether the coefficient lies above
// the limit for its mean strength.
struct CvDisplay {
  std::string text;  // empty for a curve that keeps no coefficient
  bool aboveLimit = false;
};

// A coefficient `cv` formed from the deviation and the mean of `shown`: a
// figure ("%.2f") judged against the limit for `mean` only where both are
// shown as numbers; otherwise kNoFigureMark, and no limit is judged. A
// member's and a batch's coefficient alike.
CvDisplay CvDisplayOf(const ShownStatistics& shown, double cv, double mean);

// Member i's coefficient by its statistics as the view shows them: the
// form's computation's (MemberCV) by the form's statistics, or the earlier
// view's (EarlierMemberCV) by the earlier view's; empty for a curve that
// keeps none.
CvDisplay CvDisplayOf(int i, DisplayRules rules = DisplayRules::Form);
