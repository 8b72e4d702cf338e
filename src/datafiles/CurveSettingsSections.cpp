/*
 * Turns the curve editor's settings into companion-file sections and back.
 * CurveSettingsSectionsText walks kCurveSettings, dispatches on each entry's pointer to its live
 * value, and writes a header line followed by that value's lines whenever it has any.
 * RestoreCurveSettings matches each header against kCurveSettings and reads the lines up to the
 * next '[' line into a new value kept in a variant. Only after every section has read does Apply
 * copy those values into the live settings; the first fault returns its 1-based line number
 * instead.
 */
#include "datafiles/CurveSettingsSections.h"

#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "calc/TextNumbers.h"
#include "datafiles/NumberText.h"
#include "platform/Format.h"
#include "tables/CurveSettingOrigins.h"
#include "tables/StandardTables.h"

namespace {

// The form number followed by the four parameters A to D.
constexpr int kTemplateFields = 5;

// ---- the rows of the three table kinds ----

int ValueCount(const ConversionRow&) { return kConversionColumns; }
int ValueCount(const AngleCorrectionRow&) { return kAngleColumns; }
int ValueCount(const SurfaceCorrectionRow&) { return 3; }

float& ValueAt(ConversionRow& row, int c) { return row.fStrength[c]; }
float& ValueAt(AngleCorrectionRow& row, int c) { return row.fCorrection[c]; }
// Only c from 0 to 2 is meaningful: top, bottom and side, in the order a row line lists them.
float& ValueAt(SurfaceCorrectionRow& row, int c) {
  float* values[] = {&row.fTop, &row.fBottom, &row.fSide};
  return *values[c];
}

// A key typed into the editor may hold anything but a line break; a tab or a
// control byte would end its field or its line.
std::string KeyText(const ConversionRow& row) {
  std::string text;
  for (char c : row.strKey) {
    // With bytes below 0x20 and the backslash escaped, a key never holds a tab, CR or LF. The hex
    // digits are upper case because that is all HexDigit accepts.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
      text += platform::Sprintf("\\x%02X", static_cast<unsigned char>(c));
    else
      text += c;
  }
  return text;
}
std::string KeyText(const AngleCorrectionRow& row) { return std::to_string(row.nKey); }
std::string KeyText(const SurfaceCorrectionRow& row) { return std::to_string(row.nKey); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadKey(std::string_view text, ConversionRow& row) {
  std::string key;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      key += text[i];
      continue;
    }
    // An escape needs three more characters after the backslash. For "\x41" (size 4) at i = 0, i +
    // 3 = 3 is in range; a key ending in "\x4" is refused.
    if (i + 3 >= text.size()) return false;
    const int high = HexDigit(text[i + 2]), low = HexDigit(text[i + 3]);
    if (text[i + 1] != 'x' || high < 0 || low < 0) return false;
    // For example "\x5C" gives 5 * 16 + 12 = 92, and i then skips past the escape.
    key += static_cast<char>(high * 16 + low);
    i += 3;
  }
  row.strKey = std::move(key);
  return true;
}
bool ReadWholeKey(std::string_view text, int& key) {
  // Only the digits a save writes: no blanks around them.
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  // On failure `key` keeps its previous value.
  const std::optional<int> value = TypedWholeNumber(text);
  if (value) key = *value;
  return value.has_value();
}
bool ReadKey(std::string_view text, AngleCorrectionRow& row) { return ReadWholeKey(text, row.nKey); }
bool ReadKey(std::string_view text, SurfaceCorrectionRow& row) { return ReadWholeKey(text, row.nKey); }

// ---- writing ----

std::string SectionLines(EquationTemplateSettings& t) {
  // An unset template yields no lines, so CurveSettingsSectionsText writes no header for it
  // either.
  if (!EquationTemplateIsSet(t)) return {};
  std::string line = std::to_string(t.nTemplate);
  for (float p : {t.fA, t.fB, t.fC, t.fD}) line += '\t' + ShortestFloatText(p);
  return line + "\r\n";
}

template <class Table>
std::string SectionLines(Table& table) {
  std::string lines;
  // The table index is written as the row number, so reading puts each row back at the same place.
  // Rows that hold nothing are left out and keep the fresh table's default when read.
  for (int r = 0; r < kTableRows; ++r) {
    auto& row = table[r];
    if (RowHoldsNothing(row)) continue;
    lines += std::to_string(r) + '\t' + KeyText(row);
    for (int c = 0; c < ValueCount(row); ++c) lines += '\t' + ShortestFloatText(ValueAt(row, c));
    lines += "\r\n";
  }
  return lines;
}

// ---- reading ----

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    // A line with no tab yields one field, and a trailing tab yields an empty last field. The
    // vector is therefore never empty, so fields[0] can always be indexed.
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool ReadTemplate(std::string_view line, EquationTemplateSettings& equation) {
  const std::vector<std::string_view> fields = Fields(line);
  if (static_cast<int>(fields.size()) != kTemplateFields) return false;
  int form = 0;
  // -1: the editor's combo box had no selection.
  if (!ReadWholeKey(fields[0], form) || form < -1 || form > 3) return false;
  float* parameters[] = {&equation.fA, &equation.fB, &equation.fC, &equation.fD};
  for (int p = 0; p < 4; ++p) {
    // The parameters are written into the scratch value before the whole line has read; a failure
    // discards that value, so the run never sees a partial template.
    const std::optional<float> value = ShortestFloatValue(fields[p + 1]);
    if (!value) return false;
    *parameters[p] = *value;
  }
  equation.nTemplate = form;
  return true;
}

// One row line into the table; rows come in ascending order, after `lastRow`.
template <class Table>
bool ReadRow(std::string_view line, Table& table, int& lastRow) {
  const std::vector<std::string_view> fields = Fields(line);
  int r = 0;
  // The row number must be strictly above the previous row, so repeated or out-of-order rows fail.
  // With lastRow starting at -1, row 0 is allowed first.
  if (!ReadWholeKey(fields[0], r) || r <= lastRow || r >= kTableRows) return false;
  // This is a copy of the row: it reaches the table only once every field has read.
  auto row = table[r];
  // The field count is checked before fields[c + 2] is indexed.
  if (static_cast<int>(fields.size()) != 2 + ValueCount(row) || !ReadKey(fields[1], row)) return false;
  for (int c = 0; c < ValueCount(row); ++c) {
    const std::optional<float> value = ShortestFloatValue(fields[c + 2]);
    if (!value) return false;
    ValueAt(row, c) = *value;
  }
  table[r] = std::move(row);
  lastRow = r;
  return true;
}

// The lines from..to of one section into its value; false with badLine set
// when one cannot be read.
bool ReadSection(const std::vector<std::string_view>& lines, size_t from, size_t to,
                 EquationTemplateSettings& equation, size_t& badLine) {
  if (!ReadTemplate(lines[from], equation)) {
    badLine = from;
    return false;
  }
  // One template: a second line is not a file a save wrote.
  if (to - from > 1) {
    badLine = from + 1;
    return false;
  }
  return true;
}

template <class Table>
bool ReadSection(const std::vector<std::string_view>& lines, size_t from, size_t to, Table& table,
                 size_t& badLine) {
  int lastRow = -1;
  for (size_t i = from; i < to; ++i) {
    if (!ReadRow(lines[i], table, lastRow)) {
      badLine = i;
      return false;
    }
  }
  return true;
}

// A section read whole, waiting until every section has read.
using SectionValue =
    std::variant<EquationTemplateSettings, ConversionTable, AngleCorrectionTable, SurfaceCorrectionTable>;
struct ReadSectionValue {
  const CurveSettingEntry* entry;
  SectionValue value;
};

// The run takes each section's value, restored from the companion.
void Apply(const std::vector<ReadSectionValue>& sections) {
  for (const ReadSectionValue& section : sections) {
    std::visit(
        [&](auto* live) { *live = std::get<std::remove_pointer_t<decltype(live)>>(section.value); },
        section.entry->value);
    MarkRestoredFromCompanion(section.entry->setting);
  }
}

CompanionProblem Problem(CompanionFault fault, size_t lineIndex) {
  return {fault, static_cast<int>(lineIndex) + 1};
}

}  // namespace

std::string CurveSettingsSectionsText() {
  std::string text;
  for (const CurveSettingEntry& entry : kCurveSettings) {
    // The visit picks the template overload or the table overload of SectionLines for this entry.
    const std::string lines = std::visit([](auto* value) { return SectionLines(*value); }, entry.value);
    if (!lines.empty()) text += std::string(entry.section) + "\r\n" + lines;
  }
  return text;
}

CompanionProblem RestoreCurveSettings(const std::vector<std::string_view>& lines, size_t first) {
  // Four tables of 300 rows: kept off the stack.
  std::vector<ReadSectionValue> sections;
  size_t i = first;
  while (i < lines.size()) {
    const CurveSettingEntry* known = nullptr;
    for (const CurveSettingEntry& entry : kCurveSettings)
      if (lines[i] == entry.section) known = &entry;
    if (!known) return Problem(CompanionFault::UnknownSection, i);
    for (const ReadSectionValue& read : sections)
      if (read.entry == known) return Problem(CompanionFault::RepeatedSection, i);
    size_t end = i + 1;
    while (end < lines.size() && !IsSectionLine(lines[end])) ++end;
    // This is a header followed directly by another header or by the end of the file.
    if (end == i + 1) return Problem(CompanionFault::EmptySection, i);
    ReadSectionValue& read = sections.emplace_back();
    read.entry = known;
    size_t badLine = 0;
    const bool ok = std::visit(
        [&](auto* live) {
          // Reading starts from a default-constructed value of the live setting's type, not from
          // what the run holds.
          auto& value = read.value.emplace<std::remove_pointer_t<decltype(live)>>();
          return ReadSection(lines, i + 1, end, value, badLine);
        },
        known->value);
    if (!ok) return Problem(CompanionFault::DamagedLine, badLine);
    i = end;
  }
  // This is reached only when no section failed, so any fault leaves every live setting unchanged.
  Apply(sections);
  return {};
}
