#pragma once
// The wording of the two record tables of a member: the printed sheet and the
// record-table report show the same values, with a few rules of their own.
// Where the two differ, the rule is a parameter.
#include <optional>
#include <string>

struct MemberRawRecord;

// "侧面 干燥 光洁": the word of the member's casting-face code, then the surface
// moisture and finish of the project; nothing for an unknown face code.
std::optional<std::string> TestStateText(const std::string& castingFaceCode, const std::string& moisture,
                                         const std::string& finish);

// What an angle-direction code other than "00" (upward) and "01" (downward)
// means: the sheet reads it as downward, the report shows nothing.
enum class OtherDirection { Downward, NoText };

// "水平0", "向上75", "向下15" … from the member's angle-direction and angle
// codes; the angle codes are read as the computation reads them, so "0F" is
// 15°. Nothing for an angle code without wording.
std::optional<std::string> RecordAngleText(const std::string& directionCode, const std::string& angleCode,
                                           OtherDirection other);

// The mean carbonation depth of the member's own test areas: each text read as
// a decimal (empty counts as 0), negative depths left out, summed in single
// precision; 0 when no area counts.
float CarbonationAverage(const MemberRawRecord& raw, int areaCount);

// Which carbonation texts a cell shows as "—": the sheet marks a negative
// depth, the report an empty text. Any other text is shown as stored.
enum class MissingCarbonation { Negative, Empty };
std::string CarbonationCellText(const std::string& text, MissingCarbonation rule);

// "<10" at 10 or less, ">60" at 60 or more, else "%.1f". The sheet formats
// v + 0.00001 so that a float just below a half rounds up as it was typed.
enum class StrengthNudge { None, Added };
std::string RangeMarkedStrength(float strength, StrengthNudge nudge);

// The pump-corrected row: ">80" above 80, else "%.1f".
std::string PumpCorrectedStrength(float strength);

// Those two rows for test area k of member `member`: what stands there in
// every view where the area has no strength to show (NoFigureMarkOf: "--", or
// nothing for a curve the form shows nothing of), else the row's own text.
std::string RangeMarkedAreaStrength(int member, int k, StrengthNudge nudge);
std::string PumpCorrectedAreaStrength(int member, int k);

// "测区强度换算表名:北京曲线" for the curves the sheet names; nothing for the others.
std::optional<std::string> CurveLine(const std::string& curveName);

// What an empty pumped code means: the sheet reads it as not pumped, the
// report writes no remark.
enum class EmptyPumpedCode { NotPumped, NoRemark };

// "备注:泵送混凝土" for "01", "备注:非泵送混凝土" for "00"; nothing for any other code.
std::optional<std::string> RemarkText(const std::string& pumpedCode, EmptyPumpedCode empty);

// "平均值=30.2     标准差=2.10     推定值=26.7", with the marks the form shows
// for the member's statistics and nothing after "=" where it shows none.
std::string StatisticsLine(int member);
