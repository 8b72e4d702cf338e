/*
 * Records, for each curve setting, the origin of every part in one static array and moves those
 * origins through the run. The editor marks rows or template parts Editor, and a companion restore
 * marks them Companion. Opening another project clears every Companion part's value together with
 * its origin. A table uses one slot per row; the template uses the first kTemplatePartCount slots,
 * indexed by TemplatePart. std::visit over each entry's value variant picks the table or template
 * overload.
 */
#include "tables/CurveSettingOrigins.h"

#include <algorithm>

namespace {

// One origin per part: a row of a table, or a TemplatePart of the template.
struct OriginRecord {
  // Sized for the largest table; the template uses slots 0 to 4 only. Value-initialised slots are
  // 0, which is NotSet.
  std::array<SettingOrigin, kTableRows> parts{};
};

// Indexed by the enum's value, Template 0 to Surface 4. Being function-local, it is built on first
// use whatever order other files initialise in.
OriginRecord& RecordOf(CurveSetting setting) {
  static std::array<OriginRecord, kCurveSettingCount> records;
  return records[static_cast<size_t>(setting)];
}

// The non-template overload wins for the template (5 parts); a table counts its size, 300 rows.
int PartCount(const EquationTemplateSettings&) { return kTemplatePartCount; }
template <class Table>
int PartCount(const Table& table) {
  return static_cast<int>(table.size());
}

SettingOrigin& PartOrigin(OriginRecord& record, TemplatePart part) {
  return record.parts[static_cast<size_t>(part)];
}

// Only Companion rows are emptied; Editor rows keep both value and origin. For example, with rows
// 0 to 9 Companion and rows 0 to 3 later saved by the editor, rows 4 to 9 are cleared.
template <class Table>
void Forget(OriginRecord& record, Table& table) {
  for (int r = 0; r < PartCount(table); ++r) {
    if (record.parts[r] != SettingOrigin::Companion) continue;
    table[r] = {};
    record.parts[r] = SettingOrigin::NotSet;
  }
}

// Example: form 3 uses D. If the form, A, B and C were typed but D came from the companion, the
// whole template is reset. For form 0 the same state keeps the formula and zeroes D alone.
void Forget(OriginRecord& record, EquationTemplateSettings& equation) {
  const auto begin = record.parts.begin();
  const auto end = begin + kTemplatePartCount;
  // Nothing came from a companion, so there is nothing to forget.
  if (std::find(begin, end, SettingOrigin::Companion) == end) return;
  bool wholeFormulaTyped = PartOrigin(record, TemplatePart::Form) == SettingOrigin::Editor;
  for (const TemplateParameter& p : kTemplateParameters)
    if (TemplateFormUses(equation.nTemplate, p.part) && PartOrigin(record, p.part) != SettingOrigin::Editor)
      wholeFormulaTyped = false;
  if (!wholeFormulaTyped) {
    equation = {};
    std::fill(begin, end, SettingOrigin::NotSet);
    return;
  }
  // The formula is the run's; a parameter its form does not use may still be
  // the project's.
  for (const TemplateParameter& p : kTemplateParameters) {
    SettingOrigin& origin = PartOrigin(record, p.part);
    if (origin != SettingOrigin::Companion) continue;
    equation.*p.field = 0;
    origin = SettingOrigin::NotSet;
  }
}

// The companion replaced the table whole, so even rows the editor had saved become Companion when
// they hold anything, and NotSet when empty.
template <class Table>
void Restored(OriginRecord& record, const Table& table) {
  for (int r = 0; r < PartCount(table); ++r)
    record.parts[r] = RowHoldsNothing(table[r]) ? SettingOrigin::NotSet : SettingOrigin::Companion;
}

// All five parts become Companion whatever their values.
void Restored(OriginRecord& record, const EquationTemplateSettings&) {
  std::fill(record.parts.begin(), record.parts.begin() + kTemplatePartCount, SettingOrigin::Companion);
}

}  // namespace

// Companion outranks Editor. Example: rows 0 to 2 Editor and row 5 Companion gives Companion. Only
// the setting's own part count is scanned.
SettingOrigin OriginOf(CurveSetting setting) {
  const OriginRecord& record = RecordOf(setting);
  const int count = std::visit([](auto* value) { return PartCount(*value); }, CurveSettingEntryOf(setting).value);
  const auto begin = record.parts.begin();
  const auto end = begin + count;
  for (SettingOrigin origin : {SettingOrigin::Companion, SettingOrigin::Editor})
    if (std::find(begin, end, origin) != end) return origin;
  return SettingOrigin::NotSet;
}

// The template and any row outside 0 to 299 give NotSet.
SettingOrigin OriginOfRow(CurveSetting table, int row) {
  if (table == CurveSetting::Template || row < 0 || row >= kTableRows) return SettingOrigin::NotSet;
  return RecordOf(table).parts[row];
}

SettingOrigin OriginOfPart(TemplatePart part) { return PartOrigin(RecordOf(CurveSetting::Template), part); }

// A rowCount of 350 becomes 300 and -1 becomes 0. Rows past the count keep their earlier origin.
void MarkRowsWrittenInThisRun(CurveSetting table, int rowCount) {
  if (table == CurveSetting::Template) return;
  OriginRecord& record = RecordOf(table);
  const int rows = std::clamp(rowCount, 0, kTableRows);
  std::fill(record.parts.begin(), record.parts.begin() + rows, SettingOrigin::Editor);
}

void MarkTemplatePartTyped(TemplatePart part) {
  PartOrigin(RecordOf(CurveSetting::Template), part) = SettingOrigin::Editor;
}

void ForgetCompanionCurveSettings() {
  for (const CurveSettingEntry& entry : kCurveSettings)
    std::visit([&](auto* value) { Forget(RecordOf(entry.setting), *value); }, entry.value);
}

void MarkRestoredFromCompanion(CurveSetting setting) {
  std::visit([&](auto* value) { Restored(RecordOf(setting), *value); }, CurveSettingEntryOf(setting).value);
}

// Only origins are reset; ResetStandardTables empties the values.
void ResetCurveSettingOrigins() {
  for (const CurveSettingEntry& entry : kCurveSettings) RecordOf(entry.setting) = {};
}
