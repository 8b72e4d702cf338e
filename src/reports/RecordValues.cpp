/*
 * Turns a member's stored codes, texts and computed strengths into the words and figures its two
 * record tables print. The code tables below map each code by exact string match; an unknown code
 * yields nullopt, and the caller decides what to print then. The enum parameters choose between
 * the sheet's and the report's rules.
 */
#include "reports/RecordValues.h"

#include "app/Records.h"
#include "calc/AngleCorrections.h"
#include "calc/ShownStrengths.h"
#include "calc/TextNumbers.h"
#include "platform/Format.h"

namespace {

// Pairs a casting-face code with the word printed in the test-state cell.
struct FaceWord {
  const char* code;
  const char* word;
};
constexpr FaceWord kFaceWords[] = {{"00", "侧面"}, {"01", "表面"}, {"02", "底面"}};

// Held horizontally the hammer is neither up nor down: "00" with a downward
// direction has no wording.
struct AngleWording {
  Angle angle;
  const char* upward;
  const char* downward;
};
constexpr AngleWording kAngleWordings[] = {
    {Angle::Deg0, "水平0", nullptr},
    {Angle::Deg90, "向上90", "向下90"},
    {Angle::Deg75, "向上75", "向下75"},
    {Angle::Deg60, "向上60", "向下60"},
    {Angle::Deg45, "向上45", "向下45"},
    {Angle::Deg30, "向上30", "向下30"},
    {Angle::Deg15, "向上15", "向下15"},
};

struct CurveWording {
  const char* curve;
  const char* line;
};
constexpr CurveWording kCurveLines[] = {
    {"北京曲线", "测区强度换算表名:北京曲线"},
    {"山东曲线", "测区强度换算表名:山东曲线"},
    {"辽宁曲线", "测区强度换算表名:辽宁曲线"},
    {"国家统一新版", "测区强度换算表名:国家统一新版"},
    {"国家高强度", "测区强度换算表名:国家高强度"},
    {"安徽低强度", "测区强度换算表名:安徽低强度"},
    {"安徽高强度", "测区强度换算表名:安徽高强度"},
};

// Placed in a carbonation cell where no depth is shown.
constexpr const char* kNoDepth = "—";

}  // namespace

std::optional<std::string> TestStateText(const std::string& castingFaceCode, const std::string& moisture,
                                         const std::string& finish) {
  for (const FaceWord& face : kFaceWords)
    if (castingFaceCode == face.code) return std::string(face.word) + " " + moisture + " " + finish;
  return std::nullopt;
}

std::optional<std::string> RecordAngleText(const std::string& directionCode, const std::string& angleCode,
                                           OtherDirection other) {
  const Direction direction = DirectionOf(directionCode);
  if (direction == Direction::Other && other == OtherDirection::NoText) return std::nullopt;
  const Angle angle = AngleOf(angleCode);
  for (const AngleWording& wording : kAngleWordings) {
    if (wording.angle != angle) continue;
    // An Other direction reaching here was allowed through with OtherDirection::Downward, and
    // since it is not Up it takes the downward wording: "01" with Deg45 gives "向下45".
    const char* text = direction == Direction::Up ? wording.upward : wording.downward;
    // Only the Deg0 row lacks a downward text, so a downward horizontal reading gives nothing.
    if (!text) return std::nullopt;
    return std::string(text);
  }
  return std::nullopt;
}

float CarbonationAverage(const MemberRawRecord& raw, int areaCount) {
  const int n = ClampedAreaCount(areaCount);
  float sum = 0.0f;
  int counted = 0;
  for (int k = 0; k < n; ++k) {
    const double depth = DecimalValueFast(raw.strCarbonation[k]);
    // Texts "1.0", "-1", "2.0" give sum 3 over 2 counted areas, so 1.5.
    if (!(depth >= 0.0)) continue;  // negative (and not-a-number) depths stay out
    sum += static_cast<float>(depth);
    ++counted;
  }
  return counted == 0 ? 0.0f : sum / static_cast<float>(counted);
}

std::string CarbonationCellText(const std::string& text, MissingCarbonation rule) {
  const bool missing = rule == MissingCarbonation::Empty ? text.empty() : DecimalValueFast(text) < 0.0;
  return missing ? std::string(kNoDepth) : text;
}

std::string RangeMarkedStrength(float strength, StrengthNudge nudge) {
  // The range checks use the unnudged value, so 59.96 is below 60 and prints "60.0", not ">60".
  if (strength <= 10.0f) return "<10";
  if (strength >= 60.0f) return ">60";
  const double value = static_cast<double>(strength) + (nudge == StrengthNudge::Added ? 0.00001 : 0.0);
  return platform::Sprintf("%.1f", value);
}

std::string PumpCorrectedStrength(float strength) {
  // Exactly 80 still prints "80.0"; this row has no lower mark.
  if (strength > 80.0f) return ">80";
  return platform::Sprintf("%.1f", static_cast<double>(strength));
}

std::string RangeMarkedAreaStrength(int member, int k, StrengthNudge nudge) {
  // The mark is checked first, so fStrength is never read for an area that has one.
  if (const char* mark = NoFigureMarkOf(member, k)) return mark;
  return RangeMarkedStrength(MemberResult[member].fStrength[k], nudge);
}

std::string PumpCorrectedAreaStrength(int member, int k) {
  if (const char* mark = NoFigureMarkOf(member, k)) return mark;
  return PumpCorrectedStrength(MemberResult[member].fStrength[k]);
}

std::optional<std::string> CurveLine(const std::string& curveName) {
  for (const CurveWording& curve : kCurveLines)
    if (curveName == curve.curve) return std::string(curve.line);
  return std::nullopt;
}

std::optional<std::string> RemarkText(const std::string& pumpedCode, EmptyPumpedCode empty) {
  // "01" is tested before the empty case, so the EmptyPumpedCode rule only matters for an empty
  // code.
  if (pumpedCode == "01") return std::string("备注:泵送混凝土");
  if (pumpedCode == "00" || (pumpedCode.empty() && empty == EmptyPumpedCode::NotPumped))
    return std::string("备注:非泵送混凝土");
  return std::nullopt;
}

std::string StatisticsLine(int member) {
  const ShownStatistics shown = ShownStatisticsOf(member);
  // The three figures are separated by five spaces each.
  return "平均值=" + OneDecimalShown(shown.mean) + "     标准差=" + TwoDecimalShown(shown.stdDev) +
         "     推定值=" + OneDecimalShown(shown.estimated);
}
