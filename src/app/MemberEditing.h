#pragma once
// Changes of the member records by hand: adding and deleting members, adding,
// replacing, filling and deleting test areas, the in-place editor's reading
// and carbonation rules and the member parameter fields. The form and the
// earlier view read controls and call these; every question and message goes
// through the host.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Records.h"

// ---- The last clicked grid cell ----

// The cell last right-clicked in either grid of the form or last
// double-clicked in the test-area grid; -1, -1 when the click hit no cell.
struct GridCellPosition {
  int row = 0;
  int col = 0;
  bool operator==(const GridCellPosition&) const = default;
};
extern GridCellPosition LastGridCell;

// ---- Members ----

constexpr int kNewMemberAreas = 10;
// One member is added only below this count; a batch may fill up to kMaxMembers.
constexpr int kMaxMembersForSingleAdd = 998;

// "F001" … "F009", "F010" … "F099", "F100" …: the name of member number `number`.
std::string GeneratedMemberName(int number);

// Member k as a new member: the generated name, ten test areas of sixteen
// "00" readings and carbonation "0.0", the codes "00", no grade or curve, and
// no results left from whatever stood at that index before.
void InitialiseNewMember(int k);

// Adds one member at index MemberCount; refused with a message when there are
// kMaxMembersForSingleAdd members already. Returns the new index.
std::optional<int> AddOneMember();

// Adds `count` members after the last; refused with a message when the total
// would reach kMemberRecords. A count below 1 adds nothing.
bool AddSeveralMembers(long long count);

// What a deletion asks of the form.
enum class MemberDeletion {
  NothingTicked,  // message shown, nothing deleted: refresh the member list
  Declined,       // the user answered No
  Deleted,        // members removed: rebuild the member list without ticks
  AllDeleted,     // every member removed: empty the form
};

// Deletes the ticked members (indexes in any order) after one question;
// records behind them close up, each member keeping its results, core
// correction and coefficient of variation. The current member stays where it
// was while it still exists, else it becomes the last member.
MemberDeletion DeleteMembers(const std::vector<int>& ticked);

// The members a field of the ticked scope writes: the ticked members that
// exist, or the current member when none is ticked (and it exists).
std::vector<int> TickedScope(const std::vector<int>& ticked);

// True when a member other than `current` already has this name.
bool NameTakenByAnotherMember(const std::string& name, int current);

// ---- Test areas ----

// Each shows its message and answers false when refused. `member` is the
// current member; `area` a 0-based test area.
bool AddTestArea(int member);
bool AddTestAreas(int member, long long count);
void ReplaceTestArea(int member, int area, const std::array<std::string, kReadingsPerArea>& readings,
                     const std::string& carbonation);
// Asks first; false when refused or declined.
bool DeleteTestArea(int member, int area);

// The batch change's generator: state × 214013 + 2531011 modulo 2^32, each
// draw (state >> 16) & 32767. One state for the run, 1 at start, never reseeded.
int BatchRandomDraw();
void ResetBatchRandom();
// min + (max − min + 1) × draw ÷ 32767 in whole numbers, never above max.
int GeneratedReading(int min, int max);

struct BatchChange {
  int min = 0;
  int max = 0;
  std::string carbonation;
  bool allAreas = false;
  bool allMembers = false;
};
// Fills readings with generated values between the limits: the test area
// `area` of `member` (or all its areas), then, when asked, every area of
// every member. False (after its message) when a single area does not exist.
bool ApplyBatchChange(int member, int area, const BatchChange& change);

// ---- The in-place editor's rules ----

// A reading as typed: a whole number 0 … 100, else "00" with outOfRange.
struct CellEntry {
  std::string text;
  bool outOfRange = false;
};
CellEntry ReadingEntry(std::string_view typed);
// A carbonation depth as typed: a decimal number 0 … 10, else `replacement`.
CellEntry CarbonationEntry(std::string_view typed, const char* replacement);

// Stores reading `reading` (0 … 15) of an area.
void StoreReading(int member, int area, int reading, const std::string& text);
// The core-correction column's text of table row `row` (1 … 16); it belongs to
// the row, not to a member.
void StoreCoreColumnText(int row, const std::string& text);
// Stores the carbonation of `area` and, when `laterAreasToo`, of every later area.
void StoreCarbonation(int member, int area, const std::string& text, bool laterAreasToo);

// ---- Member parameter fields ----

// Angle box item → codes, in the box's order.
struct AngleCodes {
  const char* item;
  const char* direction;
  const char* angle;
};
inline constexpr AngleCodes kAngleCodes[] = {
    {"90", "00", "5A"},  {"60", "00", "3C"},  {"45", "00", "2D"},  {"30", "00", "1E"}, {"0", "00", "00"},
    {"-30", "01", "1E"}, {"-45", "01", "2D"}, {"-60", "01", "3C"}, {"-90", "01", "5A"}, {"15", "00", "F"},
    {"75", "00", "4B"},  {"-15", "01", "F"},  {"-75", "01", "4B"},
};

// What choosing a curve item stores and forces.
struct CurveChoice {
  const char* name;  // stored as the member's curve
  bool pumped;       // "01" instead of "00"
  bool pumpedLocked;
  bool surfaceSide;      // "侧面" fixed
  bool angleHorizontal;  // "0" fixed
  // The box stays free, but the curve has a formula for pumped members only.
  bool onlyPumped = false;
};
inline constexpr CurveChoice kCurveChoices[] = {
    {"山东曲线", false, false, false, false},
    {"北京曲线", true, true, false, true},
    {"辽宁曲线", true, false, false, false, true},
    {"国家统一新版", false, false, false, false},
    {"安徽低强度", true, true, true, false},
    {"安徽高强度", true, true, true, true},
    {"方程模板", false, true, true, false},
    {"专业曲线", false, false, false, false},
    {"江苏泵送", true, true, true, true},
    {"国家高强度4.5J", false, true, true, true},
    {"国家高强度5.5J", false, true, true, true},
    {"山东高强度曲线", false, true, false, false},
    {"青岛曲线", false, false, false, false},
    {"青岛高强度曲线", false, true, false, false},
    {"浙江卵石", true, true, true, true},
    {"浙江碎石", true, true, true, true},
    {"福建卵石", false, true, false, false},
    {"福建碎石", false, true, false, false},
    {"福建泵送", true, true, false, false},
    {"河北曲线", false, false, false, false},
    {"甘肃庆阳预拌混凝土曲线", false, true, false, false},
    {"宁夏泵送", true, true, false, false},
    {"贵州曲线", false, false, false, false},
    {"河南商品混凝土曲线", false, true, false, false},
    {"四川高强度", false, true, true, true},
    {"上海结构混凝土曲线", false, true, false, false},
    {"水运工程2.207J", false, true, false, false},
    {"铁路工程曲线", false, false, false, false},
    {"陕西泵送曲线", true, true, false, false},
    {"", false, false, false, false},
};
constexpr int kCustomCurveItem = 7;

inline constexpr const char* kMemberTypes[] = {"预制梁", "预制板", "预制柱", "预制墙",   "现浇梁",
                                               "现浇板", "现浇柱", "现浇墙", "预制桁架", "其他"};
inline constexpr const char* kMoulds[] = {"钢模", "木模", "铝模", "其他"};
inline constexpr const char* kLayouts[] = {"从左至右", "从上至下", "对称布局", "其他"};
inline constexpr const char* kFinishes[] = {"光洁", "粗糙"};
inline constexpr const char* kMoistures[] = {"干燥", "潮湿"};

// "0%d" of the casting-surface item: "00", "01", "02".
std::string CastingFaceCode(int item);
// Writes the casting face or the angle codes of a box item to `members`;
// an item outside the box writes nothing.
void SetCastingFace(const std::vector<int>& members, int item);
void SetTestAngle(const std::vector<int>& members, int item);

// Chooses curve item `item` of `choices` for `member`: "专业曲线" without a
// custom table is refused with its message and changes nothing (nullptr).
// Otherwise the member's pumped, surface and angle codes are reset, its curve
// and the codes the curve forces are stored, and the choice is returned
// (nullptr for no item). The earlier view passes its own table.
struct CurveChoiceOutcome {
  bool refused = false;
  const CurveChoice* choice = nullptr;
};
CurveChoiceOutcome ChooseCurve(int member, int item, std::span<const CurveChoice> choices = kCurveChoices);
// The pumped code a curve fixes for every member it is given: the state its
// choice locks the box at, or pumped for a curve computing only pumped
// members; nullptr where the member's own code serves.
const char* RequiredPumpedCode(const CurveChoice& choice);
// Gives every member the curve name of `member` and, by that curve's entry in
// `choices` (the table of the view the choice was made in), only the codes
// the curve fixes: its pumped code, and the side face where it fixes that. A
// pumped code and a face the curve leaves free, and every test angle, stay
// each member's own.
void ApplyCurveToAllMembers(int member, std::span<const CurveChoice> choices = kCurveChoices);

// Sets a text field and marks the project modified when it changed.
void StoreField(std::string& field, const std::string& value);

// Back to the start of a run (tests): LastGridCell and the generator.
void ResetMemberEditing();
