#include "calc/NoStrengthNotice.h"

#include "app/Messages.h"
#include "app/Records.h"
#include "calc/CurveEditor.h"
#include "platform/Format.h"
#include "tables/TableLoaders.h"

using platform::Sprintf;

namespace {

struct ReasonLine {
  NoStrengthReason reason;
  const BilingualMessage* line;
};

// The reasons an empty table does not cover; "四川高强度"'s depth above two
// millimetres keeps a message of its own.
constexpr ReasonLine kReasonLines[] = {
    {NoStrengthReason::NoFormula, &msg::kNoStrengthNoFormula},
    {NoStrengthReason::SettingNotListed, &msg::kNoStrengthSettingNotListed},
    {NoStrengthReason::NoTemplate, &msg::kNoStrengthNoTemplate},
    {NoStrengthReason::CarbonationNotListed, &msg::kNoStrengthCarbonationNotListed},
    {NoStrengthReason::BeyondTable, &msg::kNoStrengthBeyondTable},
};

// Where the user fills an empty table: its file beside the program, or the
// curve editor's table for the custom curve.
std::string EmptyTableLine(const ConversionTable& table) {
  if (const char* file = ConversionTableFileName(table))
    return Sprintf(MessageText(msg::kNoStrengthEmptyTableFile), file);
  const CurveTableKind kind = &table == &CustomCurveTables.pumpedConversion
                                  ? CurveTableKind::PumpedConversion
                                  : CurveTableKind::Conversion;
  for (const CurveTableLayout& layout : kCurveTableLayouts)
    if (layout.kind == kind)
      return Sprintf(MessageText(msg::kNoStrengthEmptyCustomTable),
                     Bilingual(layout.tableType, layout.tableTypeEn));
  return {};
}

std::string MemberName(int member) {
  const std::string& name = MemberRaw[member].strName;
  return name.empty() ? Sprintf(MessageText(msg::kNoStrengthUnnamedMember), member + 1) : name;
}

}  // namespace

std::string MemberNamesLine(const std::vector<int>& members) {
  std::string text;
  const int count = static_cast<int>(members.size());
  const int listed = count < kNoStrengthNamesListed ? count : kNoStrengthNamesListed;
  for (int j = 0; j < listed; ++j) {
    if (j > 0) text += Bilingual("、", ", ");
    text += MemberName(members[j]);
  }
  if (count > listed) text += Sprintf(MessageText(msg::kNoStrengthMoreMembers), count - listed);
  return text;
}

void NoStrengthNotice::Note(int member, const AreaStrength& s) {
  const ConversionTable* table = s.reason == NoStrengthReason::EmptyTable ? s.table : nullptr;
  for (Group& group : groups_) {
    if (group.reason != s.reason || group.table != table) continue;
    if (group.members.back() != member) group.members.push_back(member);
    return;
  }
  groups_.push_back({s.reason, table, {member}});
}

std::string NoStrengthNotice::Text() const {
  if (groups_.empty()) return {};
  std::string text = MessageText(msg::kNoStrengthHeading);
  for (const Group& group : groups_) {
    text += "\n\n";
    if (group.reason == NoStrengthReason::EmptyTable && group.table) {
      text += EmptyTableLine(*group.table);
    } else {
      for (const ReasonLine& line : kReasonLines)
        if (line.reason == group.reason) text += MessageText(*line.line);
    }
    text += "\n" + MemberNamesLine(group.members);
  }
  return text;
}

void NoStrengthNotice::Show() const {
  if (groups_.empty()) return;
  platform::CurrentHost().MessageBox(Text(), MessageCaption(msg::kNoStrengthHeading), platform::MB_OK);
}
