/*
 * Gathers, during one computation, the members that got no strength for a test area, and turns
 * them into a single message. Each note becomes a member in a group whose reason, table, file,
 * custom layout and unread-code kind all match, and the groups keep the order in which they were
 * first noted. Text writes the heading, then one explanatory line and one line of names for each
 * group. Show displays Text in a box, but only when something was noted. Members that `told_`
 * marks true are dropped before any grouping takes place.
 */
#include "calc/NoStrengthNotice.h"

#include <cstring>

#include "app/Messages.h"
#include "app/Records.h"
#include "calc/CurveEditor.h"
#include "platform/Format.h"
#include "tables/TableLoaders.h"

using platform::Sprintf;

namespace {

// Pairs a reason with its message line for the last branch of Text, used when no table, file,
// layout or code kind gives a more specific line.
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

const CurveTableLayout* LayoutOf(CurveSetting table) { return &CurveSettingEntryOf(table).layout; }

// A line about a table of the curve editor, named as its selection dialog
// names it (without the space one English item ends with).
std::string CustomTableLine(const BilingualMessage& message, const CurveTableLayout& layout) {
  std::string name = Bilingual(layout.tableType, layout.tableTypeEn);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return Sprintf(MessageText(message), name.c_str());
}

// Where the user fills an empty table: its file beside the program, or the
// curve editor's table for the custom curve.
std::string EmptyTableLine(const ConversionTable& table) {
  // A table that has no file of its own belongs to the curve editor. Its address picks the pumped
  // conversion layout, and every other such table takes the plain conversion layout.
  if (const char* file = ConversionTableFileName(table))
    return Sprintf(MessageText(msg::kNoStrengthEmptyTableFile), file);
  const CurveTableLayout* layout = LayoutOf(&table == &CustomCurveTables.pumpedConversion
                                                ? CurveSetting::PumpedConversion
                                                : CurveSetting::Conversion);
  return layout ? CustomTableLine(msg::kNoStrengthEmptyCustomTable, *layout) : std::string();
}

std::string MemberName(int member) {
  const std::string& name = MemberRaw[member].strName;
  // Unnamed members are numbered from 1, so member 0 is shown as 1.
  return name.empty() ? Sprintf(MessageText(msg::kNoStrengthUnnamedMember), member + 1) : name;
}

std::string MemberNameWithAngleCodes(int member) {
  const MemberRawRecord& raw = MemberRaw[member];
  return MemberName(member) + Sprintf(Bilingual("（%s，%s）", " (%s, %s)"),
                                      raw.strAngleDirection.c_str(), raw.strAngle.c_str());
}

std::string MemberNameWithFaceCode(int member) {
  return MemberName(member) +
         Sprintf(Bilingual("（%s）", " (%s)"), MemberRaw[member].strCastingFace.c_str());
}

std::string NamesLine(const std::vector<int>& members, std::string (*name)(int)) {
  std::string text;
  const int count = static_cast<int>(members.size());
  // With 25 members, 20 names are joined and then "5" more are counted.
  const int listed = count < kNoStrengthNamesListed ? count : kNoStrengthNamesListed;
  for (int j = 0; j < listed; ++j) {
    if (j > 0) text += Bilingual("、", ", ");
    text += name(members[j]);
  }
  if (count > listed) text += Sprintf(MessageText(msg::kNoStrengthMoreMembers), count - listed);
  return text;
}

}  // namespace

std::string MemberNamesLine(const std::vector<int>& members) { return NamesLine(members, MemberName); }

bool NoStrengthNotice::Tells(int member) const {
  // Indexes outside `told_` count as not yet told, so a notice built with the default constructor
  // tells of every member.
  return member < 0 || static_cast<std::size_t>(member) >= told_.size() || !told_[member];
}

void NoStrengthNotice::Note(int member, const AreaStrength& s) {
  // The table is kept only for an empty table, so other reasons group without regard to which
  // table the area used.
  Add(member, s.reason, s.reason == NoStrengthReason::EmptyTable ? s.table : nullptr, nullptr);
}

void NoStrengthNotice::NoteCorrectionNotInTable(int member, const char* file) {
  Add(member, NoStrengthReason::CorrectionNotInTable, nullptr, file);
}

void NoStrengthNotice::NoteCorrectionNotInCustomTable(int member, CurveSetting kind, bool empty) {
  // The layout separates the custom tables' groups from those of file tables with the same reason.
  Add(member, empty ? NoStrengthReason::EmptyTable : NoStrengthReason::CorrectionNotInTable,
      nullptr, nullptr, LayoutOf(kind));
}

void NoStrengthNotice::NoteAngleCodesNotRead(int member) {
  Add(member, NoStrengthReason::CorrectionNotInTable, nullptr, nullptr, nullptr, CodesNotRead::Angle);
}

void NoStrengthNotice::NoteFaceCodeNotRead(int member) {
  Add(member, NoStrengthReason::CorrectionNotInTable, nullptr, nullptr, nullptr, CodesNotRead::Face);
}

void NoStrengthNotice::Add(int member, NoStrengthReason reason, const ConversionTable* table,
                           const char* file, const CurveTableLayout* layout, CodesNotRead codes) {
  if (!Tells(member)) return;
  for (Group& group : groups_) {
    // Files are compared by their text as well as by pointer, so equal names reached through
    // different pointers join one group.
    const bool sameFile = group.file == file || (group.file && file && std::strcmp(group.file, file) == 0);
    if (group.reason != reason || group.table != table || !sameFile || group.layout != layout ||
        group.codes != codes)
      continue;
    // Checking only the last member collapses the consecutive notes one member makes, one for each
    // test area, into a single entry.
    if (group.members.back() != member) group.members.push_back(member);
    return;
  }
  // A new group is appended at the end, so Text lists the reasons in the order they first
  // occurred.
  groups_.push_back({reason, table, {member}, file, layout, codes});
}

std::string NoStrengthNotice::Text() const {
  if (groups_.empty()) return {};
  std::string text = MessageText(msg::kNoStrengthHeading);
  for (const Group& group : groups_) {
    text += "\n\n";
    // Unread codes take precedence over the reason, and a table is checked before a layout, so
    // each group gets exactly one line.
    if (group.codes == CodesNotRead::Angle) {
      text += MessageText(msg::kNoStrengthAngleCodesNotRead);
    } else if (group.codes == CodesNotRead::Face) {
      text += MessageText(msg::kNoStrengthFaceCodeNotRead);
    } else if (group.reason == NoStrengthReason::EmptyTable && group.table) {
      text += EmptyTableLine(*group.table);
    } else if (group.reason == NoStrengthReason::EmptyTable && group.layout) {
      text += CustomTableLine(msg::kNoStrengthEmptyCustomTable, *group.layout);
    } else if (group.reason == NoStrengthReason::CorrectionNotInTable && group.layout) {
      text += CustomTableLine(msg::kNoStrengthCustomCorrectionLacking, *group.layout);
    } else if (group.reason == NoStrengthReason::CorrectionNotInTable && group.file) {
      text += Sprintf(MessageText(msg::kNoStrengthCorrectionTableFile), group.file);
    } else {
      for (const ReasonLine& line : kReasonLines)
        if (line.reason == group.reason) text += MessageText(*line.line);
    }
    // Groups of unread codes name each member together with its codes, so the user can see which
    // codes were not read.
    text += "\n" + NamesLine(group.members, group.codes == CodesNotRead::Angle  ? MemberNameWithAngleCodes
                                            : group.codes == CodesNotRead::Face ? MemberNameWithFaceCode
                                                                                : MemberName);
  }
  return text;
}

void NoStrengthNotice::Show() const {
  if (groups_.empty()) return;
  // The caption comes from the heading message, so the box and the text's first line follow the
  // same language.
  platform::CurrentHost().MessageBox(Text(), MessageCaption(msg::kNoStrengthHeading), platform::MB_OK);
}
