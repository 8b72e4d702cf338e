/*
 * Lays out one member's record sheet as positioned texts and lines, reading the global record
 * arrays and drawing nothing. LayOutRecordSheet checks the index, reads the member's area count n,
 * and passes one SheetBuilder first to the raw table and then to the calculation table, both
 * appending to the same sheet. Everything below the area rows moves down 25 units per area, and
 * the calculation table starts at CalculationTableTop(n), so n alone decides the vertical layout.
 * Labels come from constant tables, values from the member's raw and result records.
 */
#include "reports/RecordSheetLayout.h"

#include <optional>

#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "platform/Format.h"
#include "reports/RecordValues.h"

namespace {

using platform::Sprintf;

// Where the sheet's project and personnel texts stand in their records.
constexpr int kProjectName = 0;     // 工程名称
constexpr int kProjectBuilder = 3;  // 施工单位
constexpr int kCertificateNo = 7;   // 证书编号

constexpr SheetFont kTitle = SheetFont::Title;
constexpr SheetFont kText = SheetFont::Text;
constexpr SheetFont kSmall = SheetFont::Small;

// A label at a set position; Fixed adds a vertical offset, so one table can serve rows that move
// with the area count.
struct FixedText {
  int x;
  int y;
  SheetFont font;
  const char* text;
};

// The raw record table above its test areas.
constexpr FixedText kRawHeading[] = {
    {230, 25, kTitle, "回弹法测试原始记录表"},
    {55, 70, kText, "施工单位"},
    {410, 70, kText, "混凝土强度等级"},
    {55, 95, kText, "工程名称"},
    {410, 95, kText, "生产日期"},
    {55, 120, kText, "编    号"},
    {250, 120, kText, "回    弹    值    Ri"},
    {650, 120, kText, "碳化深度"},
    {55, 145, kText, "构件名称"},
    {130, 145, kText, "测区"},
    {621, 145, kText, "Rm"},
    {665, 145, kText, "(mm)"},
};

// The two rows below the test areas; y as for a member without test areas.
constexpr FixedText kRawLowerRows[] = {
    {55, 170, kText, "测试状态"},  {329, 170, kSmall, "回"}, {329, 185, kSmall, "弹"},
    {329, 200, kSmall, "仪"},       {358, 170, kText, "型 号"}, {495, 170, kText, "回弹仪鉴定证编号"},
    {55, 195, kText, "测试角度"},  {358, 195, kText, "编 号"}, {495, 195, kText, "人员上岗证编号"},
};

// The calculation table's fixed texts and signature lines; y from the table's top.
constexpr FixedText kCalculationTexts[] = {
    {150, 10, kText, "测  区"}, {55, 30, kText, "项  目"}, {55, 85, kText, "回"},
    {55, 135, kText, "值"},     {100, 370, kText, "测试"}, {250, 370, kText, "记录"},
    {435, 370, kText, "测试时间"}, {100, 396, kText, "计算"}, {250, 396, kText, "复核"},
    {435, 396, kText, "计算时间"},
};

// Which per-area value a calculation row shows; None gives a label with empty value columns.
enum class AreaValue {
  None,
  MeanRebound,
  AngleCorrection,
  AngleCorrected,
  SurfaceCorrection,
  CorrectedRebound,
  CarbonationAverage,
  RangeMarkedStrength,
  PumpCorrectedStrength,
};

struct CalculationRow {
  int labelX;
  int y;  // from the table's top
  const char* label;
  AreaValue value;
};

// Each row's y lies 5 units below one of the table's rules: 55 below the rule at 50, 180 below the
// rule at 175, and so on.
constexpr CalculationRow kCalculationRows[] = {
    {90, 55, "测区平均值", AreaValue::MeanRebound},
    {90, 80, "角度修正值", AreaValue::AngleCorrection},
    {90, 105, "角度修正后", AreaValue::AngleCorrected},
    {90, 130, "浇注面修正值", AreaValue::SurfaceCorrection},
    {90, 155, "浇注面修正后", AreaValue::CorrectedRebound},
    {55, 180, "平均碳化深度值(mm)", AreaValue::CarbonationAverage},
    {55, 205, "碳化换算值(Mpa)", AreaValue::RangeMarkedStrength},
    {55, 230, "泵送修正值(Mpa)", AreaValue::None},
    {55, 255, "泵送修正后(Mpa)", AreaValue::PumpCorrectedStrength},
    {55, 280, "芯样试件修正(Mpa)", AreaValue::None},
};

std::string OneDecimal(float value) { return Sprintf("%.1f", static_cast<double>(value)); }

class SheetBuilder {
 public:
  explicit SheetBuilder(RecordSheet& sheet) : sheet_(sheet) {}

  void Text(int x, int y, SheetFont font, std::string text) {
    sheet_.texts.push_back({x, y, font, std::move(text)});
  }
  // An empty optional adds no text at all, so a missing value leaves its cell blank rather than
  // placing an empty string.
  void Text(int x, int y, SheetFont font, const std::optional<std::string>& text) {
    if (text) Text(x, y, font, *text);
  }
  // dy shifts only y: the raw table passes 25 × n for its lower rows, and the calculation table
  // passes its top U.
  void Fixed(const FixedText& text, int dy) { Text(text.x, text.y + dy, text.font, std::string(text.text)); }
  void Horizontal(int y, int x1, int x2) { sheet_.lines.push_back({x1, y, x2, y}); }
  void Vertical(int x, int y1, int y2) { sheet_.lines.push_back({x, y1, x, y2}); }
  void Line(int x1, int y1, int x2, int y2) { sheet_.lines.push_back({x1, y1, x2, y2}); }

 private:
  RecordSheet& sheet_;
};

// m is the member, n its test-area count. Area k's row starts at y 170 + 25(k − 1). With n = 3 the
// area rows end at 240, the two lower rows sit at 245 and 270 (170 and 195 plus 75), and the table
// closes at RawTableBottom(3) = 290.
void LayOutRawTable(SheetBuilder& b, int m, int n, int page, int pageCount) {
  const MemberRawRecord& raw = MemberRaw[m];
  const MemberResultRecord& result = MemberResult[m];
  const MemberInfoRecord& project = MemberInfo[0];
  const int T = RawTableBottom(n);
  const int areasEnd = 165 + 25 * n;  // bottom of the last area row
  const int dy = 25 * n;

  for (const FixedText& text : kRawHeading) b.Fixed(text, 0);
  b.Text(600, 43, kText, Sprintf("共%d页，第%d页", pageCount, page));
  b.Text(130, 70, kText, ProjectInfo[kProjectBuilder]);
  b.Text(540, 70, kText, MemberInfo[m].strDesignGrade);
  b.Text(130, 95, kText, ProjectInfo[kProjectName]);
  b.Text(540, 95, kText, project.strCastingDate);
  // Reading column j starts at x 173 + 28(j − 1), and its rule is at 193 + 28(j − 1), so each
  // reading gets a 28-unit cell.
  for (int j = 1; j <= kReadingsPerArea; ++j) b.Text(173 + 28 * (j - 1), 145, kText, Sprintf("%d", j));

  // The name stands in the first area rows; a sheet without areas has no row for it.
  if (n > 0) b.Text(55, n <= 8 ? 170 : 195, kText, raw.strName);
  // Readings are stored area after area, kReadingsPerArea each, so area k reading j is at index
  // kReadingsPerArea × (k − 1) + j − 1; the other per-area arrays use k − 1.
  for (int k = 1; k <= n; ++k) {
    const int y = 170 + 25 * (k - 1);
    b.Text(140, y, kSmall, Sprintf("%d", k));
    for (int j = 1; j <= kReadingsPerArea; ++j)
      b.Text(173 + 28 * (j - 1), y, kSmall, raw.strReadings[kReadingsPerArea * (k - 1) + (j - 1)]);
    b.Text(615, y, kSmall, OneDecimal(result.fMeanRebound[k - 1]));
    b.Text(651, y, kText, CarbonationCellText(raw.strCarbonation[k - 1], MissingCarbonation::Negative));
  }

  // dy = 25n moves the lower rows below the last area row; with n = 0 they stay at their listed y
  // of 170 and 195.
  for (const FixedText& text : kRawLowerRows) b.Fixed(text, dy);
  b.Text(130, 173 + dy, kText, TestStateText(raw.strCastingFace, project.strMoisture, project.strFinish));
  b.Text(410, 170 + dy, kText, project.strInstrumentModel);
  b.Text(635, 170 + dy, kText, project.strCalibrationNo);
  b.Text(130, 198 + dy, kText,
         RecordAngleText(raw.strAngleDirection, raw.strAngle, OtherDirection::Downward));
  b.Text(410, 195 + dy, kText, project.strInstrumentNo);
  b.Text(635, 195 + dy, kText, PersonnelInfo[kCertificateNo]);

  for (int y : {65, 90, 115, 165}) b.Horizontal(y, 50, 725);
  b.Horizontal(140, 50, 641);
  // Rules go between consecutive areas only, starting at x 125 so the name column stays unbroken:
  // n areas give n − 1 rules.
  for (int k = 1; k <= n - 1; ++k) b.Horizontal(190 + 25 * (k - 1), 125, 725);
  b.Horizontal(areasEnd, 50, 725);
  b.Horizontal(190 + dy, 50, 320);
  b.Horizontal(190 + dy, 348, 725);
  b.Horizontal(T, 50, 725);
  for (int x : {50, 125, 725}) b.Vertical(x, 65, T);
  for (int x : {400, 530}) b.Vertical(x, 65, 115);
  b.Vertical(165, 140, areasEnd);
  for (int j = 1; j <= kReadingsPerArea; ++j) b.Vertical(193 + 28 * (j - 1), 140, areasEnd);
  b.Vertical(641, 115, areasEnd);
  for (int x : {320, 348, 404, 488, 628}) b.Vertical(x, areasEnd, T);
}

// k is 0-based here. Corrections come from ShownCorrectionsOf, formatted by passing OneDecimal to
// Text. The carbonation average is computed once by the caller and passed in, so every area column
// shows the same value.
std::string AreaValueText(AreaValue value, int m, int k, const std::string& carbonation) {
  const MemberResultRecord& result = MemberResult[m];
  switch (value) {
    case AreaValue::MeanRebound: return OneDecimal(result.fMeanRebound[k]);
    case AreaValue::AngleCorrection: return ShownCorrectionsOf(m, k).angle.Text(OneDecimal);
    case AreaValue::AngleCorrected: return ShownCorrectionsOf(m, k).angleCorrected.Text(OneDecimal);
    case AreaValue::SurfaceCorrection: return ShownCorrectionsOf(m, k).surface.Text(OneDecimal);
    case AreaValue::CorrectedRebound: return ShownCorrectionsOf(m, k).corrected.Text(OneDecimal);
    case AreaValue::CarbonationAverage: return carbonation;
    case AreaValue::RangeMarkedStrength: return RangeMarkedAreaStrength(m, k, StrengthNudge::Added);
    case AreaValue::PumpCorrectedStrength: return PumpCorrectedAreaStrength(m, k);
    case AreaValue::None: break;
  }
  return {};
}

// The title stands at T + 25 and the top rule at U = T + 60. Area columns share 525 units from x
// 200: with n = 4 each is 131 wide (525 / 4 truncated), and area k's number starts at 210 + 131(k
// − 1).
void LayOutCalculationTable(SheetBuilder& b, int m, int n) {
  const MemberRawRecord& raw = MemberRaw[m];
  const MemberInfoRecord& info = MemberInfo[m];
  const int T = RawTableBottom(n);
  const int U = CalculationTableTop(n);

  b.Text(230, T + 25, kTitle, std::string("回弹法混凝土强度计算表"));
  for (const FixedText& text : kCalculationTexts) b.Fixed(text, U);
  for (const CalculationRow& row : kCalculationRows) b.Text(row.labelX, U + row.y, kText, std::string(row.label));

  // No areas, no columns: the width is never divided by zero.
  if (n > 0) {
    const int w = 525 / n;
    const std::string carbonation = OneDecimal(CarbonationAverage(raw, n));
    for (int k = 1; k <= n; ++k) b.Text(210 + (k - 1) * w, U + 10, kText, Sprintf("%d", k));
    for (const CalculationRow& row : kCalculationRows) {
      if (row.value == AreaValue::None) continue;
      // The carbonation row starts 5 units further right than the other value rows, at the same x
      // as the area numbers.
      const int x0 = row.value == AreaValue::CarbonationAverage ? 210 : 205;
      for (int k = 1; k <= n; ++k)
        b.Text(x0 + (k - 1) * w, U + row.y, kSmall, AreaValueText(row.value, m, k - 1, carbonation));
    }
    for (int k = 1; k <= n - 1; ++k) b.Vertical(200 + k * w, U, U + 300);
  }

  b.Text(55, U + 305, kText, Sprintf("推定结果(Mpa)n=%d", n));
  b.Text(220, U + 305, kText, StatisticsLine(m));
  b.Text(55, U + 330, kText, CurveLine(info.strCurve));
  b.Text(410, U + 330, kText, RemarkText(raw.strPumped, EmptyPumpedCode::NotPumped));
  b.Text(515, U + 370, kText, MemberInfo[0].strTestDate);
  b.Text(515, U + 396, kText, MemberInfo[0].strTestDate);

  b.Horizontal(U, 50, 725);
  b.Horizontal(U + 50, 50, 725);
  b.Line(50, U, 200, U + 50);
  for (int dy : {75, 100, 125, 150}) b.Horizontal(U + dy, 80, 725);
  // Eight rules 25 apart, from U + 175 to U + 350, bound the carbonation, strength, result and
  // curve rows.
  for (int t = 0; t <= 7; ++t) b.Horizontal(U + 175 + 25 * t, 50, 725);
  for (int x : {50, 725}) b.Vertical(x, U, U + 350);
  b.Vertical(80, U + 50, U + 175);
  b.Vertical(200, U, U + 325);
  b.Vertical(400, U + 325, U + 350);
}

}  // namespace

RecordSheet LayOutRecordSheet(int member, int page, int pageCount) {
  RecordSheet sheet;
  // An index outside the records gives a sheet with no texts and no lines.
  if (member < 0 || member >= kMemberRecords) return sheet;
  const int n = MemberAreaCount(member);
  SheetBuilder builder(sheet);
  LayOutRawTable(builder, member, n, page, pageCount);
  LayOutCalculationTable(builder, member, n);
  return sheet;
}
