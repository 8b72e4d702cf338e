#pragma once
// The values a report writes into its bookmarks and cells, described as data
// so that a format can list them in a `static constexpr` table, and the one
// function that gives their texts from the records as they stand.
//
//   static constexpr ReportValue kColumns[] = {
//       MemberValue(Value::Name), MemberValue(Value::Mean), FirstRecordValue(Value::TestDate),
//       ProjectValue("工程名称"), AreaStrengthValue(3), MemberValue(Value::GradePercent)};
//   if (auto text = ValueText(kColumns[i], {member, position})) WriteCell(…, *text);
//
// A value without a text ("not written") leaves the cell or bookmark as the
// template holds it: a code without wording, a percentage of a grade without a
// number, a test area the member does not have.
#include <cstdint>
#include <optional>
#include <string>

enum class Value : std::uint8_t {
  Literal,    // the fixed text given
  Project,    // a project text by its label (工程名称, 委托单位, …, 龄期)
  Personnel,  // a personnel text by its label (检测人1, …, 证书编号)

  // Stored texts of the member (or of member record 0), as they are.
  Name,             // 构件名称
  AreaCountText,    // the test-area count as stored ("10")
  DesignGrade,      // 设计强度 ("C30")
  MemberType,       // 构件类型
  CastingDate,      // 浇筑日期
  TestDate,         // 检测日期
  Curve,            // 曲线
  PositionInfo,     // 位置信息
  InstrumentModel,  // 回弹仪型号 (kept in record 0)
  InstrumentNo,     // 回弹仪编号 (kept in record 0)
  CalibrationNo,    // 检定证号 (kept in record 0)
  ConcreteNo,       // (kept in record 0)
  Mould, Layout, Moisture, Finish, Coordinates,  // (kept in record 0)

  // Counts and positions, "%d".
  AreaCountNumber,  // the stored test-area count
  Sequence0,        // the position k in the selection, from 0
  Sequence1,        // k + 1

  // Wordings of codes; no text for a code without wording.
  Pumped,   // PumpedText of the pumped code: "泵送" / "非泵送"
  Surface,  // SurfaceText of the casting face
  Angle,    // AngleText of the angle direction and angle

  // Results, "%.1f" (statistics and strengths) or "%.2f" (the deviation), or
  // what the form shows in their place (calc/ShownStrengths.h): the curve's
  // mark, "--" for a figure never computed, an empty text where the form
  // shows nothing of the member.
  Mean, StdDev, Min, Max, Estimated, CarbonationMean,
  AreaStrength,  // the converted strength of test area `area` (from 1); none beyond the member's areas
  GradePercent,  // the estimated strength as a percentage of the design grade, "%.1f%%"; none for an
                 // estimate shown as a mark, "--" or nothing

  // Project texts combined: 环境温度 and 环境湿度.
  TemperatureHumidityWords,    // "25℃，湿度60"
  TemperatureHumidityPercent,  // "25℃，60%"
  TemperatureHumiditySpaced,   // "25℃ 60%"
};

// Whose record a member value comes from: the member reported in the row, or
// member record 0, which holds what a report shows once for the whole project.
enum class Whose : std::uint8_t { Member, Record0 };

struct ReportValue {
  Value value = Value::Literal;
  Whose whose = Whose::Member;
  const char* text = "";  // the label of a project or personnel text, or the literal
  int area = 0;           // AreaStrength: the test area, from 1
};

constexpr ReportValue LiteralValue(const char* text) { return {Value::Literal, Whose::Member, text, 0}; }
constexpr ReportValue ProjectValue(const char* label) { return {Value::Project, Whose::Member, label, 0}; }
constexpr ReportValue PersonnelValue(const char* label) { return {Value::Personnel, Whose::Member, label, 0}; }
constexpr ReportValue MemberValue(Value value) { return {value, Whose::Member, "", 0}; }
constexpr ReportValue FirstRecordValue(Value value) { return {value, Whose::Record0, "", 0}; }
constexpr ReportValue AreaStrengthValue(int area) { return {Value::AreaStrength, Whose::Member, "", area}; }

// The member a row reports and its position in the selection (from 0).
struct ValueRow {
  int member = 0;
  int position = 0;
};

// The text of `value` for `row`, or nothing when the value is not written.
// Values of no member (project texts, literals, record-0 values) ignore `row`.
std::optional<std::string> ValueText(const ReportValue& value, const ValueRow& row = {});

// The estimated strength as a percentage of the design grade's number: the
// grade's last two bytes in the project file's GBK form (all of it when it is
// no longer), their leading digits as g. Nothing when g is 0 ("C--", a grade
// ending in a Chinese character), so no "inf%" or "nan%" reaches a report.
std::optional<std::string> GradePercentText(float estimated, const std::string& designGrade);
