#include "form/MemberDisplay.h"

#include "app/Records.h"
#include "calc/AngleCorrections.h"
#include "calc/Curves.h"
#include "platform/Format.h"
#include "tables/StandardTables.h"

// ---- Parameter controls ----

int SurfaceItem(const std::string& code) {
  static constexpr const char* kCodes[] = {"00", "01", "02"};
  for (int item = 0; item < 3; ++item)
    if (code == kCodes[item]) return item;
  return -1;
}

const char* AngleItemText(const std::string& direction, const std::string& angle) {
  // Indexed by Angle; a downward angle of 0 names no item.
  static constexpr const char* kUpward[] = {"0", "15", "30", "45", "60", "75", "90"};
  static constexpr const char* kDownward[] = {nullptr, "-15", "-30", "-45", "-60", "-75", "-90"};
  const Angle a = AngleOf(angle);
  if (a == Angle::Other) return nullptr;
  switch (DirectionOf(direction)) {
    case Direction::Up:
      return kUpward[static_cast<int>(a)];
    case Direction::Down:
      return kDownward[static_cast<int>(a)];
    case Direction::Other:
      break;
  }
  return nullptr;
}

std::optional<bool> PumpedTick(const std::string& code) {
  if (code == "00") return false;
  if (code == "01") return true;
  return std::nullopt;
}

std::string DesignGradeItemText(const std::string& grade) { return grade.empty() ? "C--" : grade; }

namespace {

// What each curve of the curve box does to the dependent controls, in the
// order of CurveNames. A curve that fixes the pumped code shows that code's tick.
struct CurveControlRule {
  bool pumpedEnabled;
  const char* fixedPumped;
  bool surfaceEnabled;
  bool angleEnabled;
};
constexpr CurveControlRule kEnabled{true, nullptr, true, true};
constexpr CurveControlRule kPumpedDisabled{false, nullptr, true, true};
constexpr CurveControlRule kPumpedFixedYes{false, "01", true, true};
constexpr CurveControlRule kPumpedFixedNo{false, "00", true, true};
constexpr CurveControlRule kNoSurface{false, nullptr, false, true};

constexpr std::array<CurveControlRule, kCurveCount> kCurveControlRules = {{
    kEnabled,                   // 山东曲线
    kPumpedDisabled,            // 北京曲线
    kPumpedFixedYes,            // 辽宁曲线
    kEnabled,                   // 国家统一新版
    kNoSurface,                 // 安徽低强度
    kNoSurface,                 // 安徽高强度
    kEnabled,                   // 方程模板
    kEnabled,                   // 专业曲线
    kPumpedDisabled,            // 江苏泵送
    kNoSurface,                 // 国家高强度4.5J
    kNoSurface,                 // 国家高强度5.5J
    kEnabled,                   // 山东高强度曲线
    kEnabled,                   // 青岛曲线
    kPumpedDisabled,            // 青岛高强度曲线
    kNoSurface,                 // 浙江卵石
    kNoSurface,                 // 浙江碎石
    kPumpedFixedNo,             // 福建卵石
    kPumpedFixedNo,             // 福建碎石
    kPumpedFixedYes,            // 福建泵送
    kEnabled,                   // 河北曲线
    kPumpedDisabled,            // 甘肃庆阳预拌混凝土曲线
    kPumpedFixedYes,            // 宁夏泵送
    kEnabled,                   // 贵州曲线
    kPumpedDisabled,            // 河南商品混凝土曲线
    {false, "00", false, false},  // 四川高强度
    kPumpedDisabled,            // 上海结构混凝土曲线
    kPumpedDisabled,            // 水运工程2.207J
    kEnabled,                   // 铁路工程曲线
    kPumpedFixedYes,            // 陕西泵送曲线
    kEnabled,                   // " "
}};

constexpr int kBlankCurveItem = static_cast<int>(Curve::Blank);

}  // namespace

CurveControls CurveControlsOf(const std::string& curve, const std::string& pumped) {
  const Curve c = CurveOf(curve);
  // The empty name is the national curve to the computation but names no item.
  const bool listed = !curve.empty() && static_cast<int>(c) < kCurveCount;
  const int item = listed ? static_cast<int>(c) : kBlankCurveItem;
  const CurveControlRule& rule = kCurveControlRules[item];
  CurveControls controls{item, rule.pumpedEnabled, rule.fixedPumped, rule.surfaceEnabled,
                         rule.angleEnabled, false};
  // The computation drops both corrections of a pumped member cast at the
  // bottom, so the boxes show a side cast tested horizontally and stay locked.
  if (c == Curve::Hebei && pumped == "01" && CastingSideChoice == 1) {
    controls.surfaceEnabled = false;
    controls.angleEnabled = false;
    controls.hebeiCastBottom = true;
  }
  return controls;
}

namespace {

// Curves whose converted-strength column shows the strength after core
// correction: their strength before it is not kept apart.
bool ConvertedColumnAfterCore(const std::string& curve, const std::string& pumped) {
  const Curve c = CurveOf(curve);
  return c == Curve::Custom || (c == Curve::Guizhou && pumped != "00");
}

}  // namespace

// ---- Grids ----

std::array<std::string, kMemberGridColumns> MemberRowTexts(int i) {
  return {platform::Sprintf("%d", i + 1), MemberRaw[i].strName,
          platform::Sprintf("%d", MemberRaw[i].nAreaCount), MemberInfo[i].strDesignGrade,
          ProjectInfo[kProjectInfoCount - 1]};
}

std::string AreaHeading(int row) { return platform::Sprintf("测区%d", row); }

std::array<std::string, kAreaGridColumns> AreaRowTexts(int i, int k, DisplayRules rules,
                                                      const std::string* coreTexts) {
  const MemberRawRecord& raw = MemberRaw[i];
  const MemberResultRecord& result = MemberResult[i];
  std::array<std::string, kAreaGridColumns> row;
  row[0] = AreaHeading(k + 1);
  for (int j = 0; j < kReadingsPerArea; ++j) row[1 + j] = raw.strReadings[kReadingsPerArea * k + j];
  row[17] = raw.strCarbonation[k];
  row[18] = OneDecimalText(result.fMeanRebound[k]);
  const ShownCorrections corrections = ShownCorrectionsOf(i, k);
  row[19] = corrections.angle.Text(OneDecimalText);
  row[20] = corrections.surface.Text(OneDecimalText);
  row[22] = "0.0";
  const std::string& curve = MemberInfo[i].strCurve;
  // The earlier view judges the areas with a strength by its own limits.
  const char* noFigure = NoFigureMarkOf(i, k, rules);
  if (noFigure) {
    row[21] = row[23] = noFigure;
  } else if (const RangeLimits* limits = GridLimitsOf(curve, raw.strPumped, rules)) {
    const float strength = result.fStrength[k];
    if (const char* mark = RangeMarkOf(strength, *limits)) {
      row[21] = row[23] = mark;
    } else {
      const float beforeCore = result.fStrengthBeforeCore[k];
      row[21] = OneDecimalText(ConvertedColumnAfterCore(curve, raw.strPumped) ? strength : beforeCore);
      row[23] = OneDecimalText(result.fCoreAmount == 0.0f ? beforeCore : strength);
    }
  }
  row[24] = (coreTexts ? coreTexts : CoreColumnTexts)[k];
  return row;
}
