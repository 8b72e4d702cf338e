/*
 * Fills a workbook template from a WorkbookFormat description. RunWorkbookReport opens the
 * template and first multiplies the member page, by copying sheets or pasting row blocks. It then
 * fills each member's page through FillMemberPage, writes the summary rows, and hands the file to
 * FinishExcelReport. Every text comes from WorkbookValueText, which reads MemberRaw and
 * MemberResult by member index. Positions come from the format's offsets plus the member position,
 * area and reading carried in a CellRow. A value without text leaves the template's cell
 * untouched.
 */
#include "reports/WorkbookReports.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "datafiles/NumberText.h"
#include "platform/Format.h"
#include "reports/ReportOutput.h"
#include "reports/WordReport.h"

using office::CellRange;
using office::SheetId;
using office::XlsxWorkbook;

namespace {

// These are the area rows the template provides. Rows are inserted only for areas past these, and
// cells below the areas are placed from max(n, this).
constexpr int kTemplateAreaRows = 10;

// Each "%s" takes the next part's text, or nothing when the part has none. With the parts "干燥" and
// no text, "%s，%s" yields "干燥，". A "%s" left over after the last part is copied as it stands.
std::string Joined(const WorkbookValue& value, const CellRow& row) {
  std::string text;
  int part = 0;
  for (const char* c = value.text; *c; ++c) {
    if (c[0] == '%' && c[1] == 's' && part < value.partCount) {
      text += WorkbookValueText(value.parts[part++], row).value_or("");
      // Skips the 's' of the "%s" just replaced.
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

void WriteValue(XlsxWorkbook& workbook, SheetId sheet, int row, int column, const WorkbookValue& value,
                const CellRow& cellRow) {
  // A value without text writes nothing, so the template's own content stays.
  if (const auto text = WorkbookValueText(value, cellRow)) WriteSheetCell(workbook, sheet, row, column, *text);
}

void WriteCells(XlsxWorkbook& workbook, SheetId sheet, int rowOffset, std::span<const WorkbookCell> cells,
                const CellRow& row) {
  for (const WorkbookCell& cell : cells) WriteValue(workbook, sheet, rowOffset + cell.row, cell.column, cell.value, row);
}

// Sheet 2's block pasted once per further member, before anything is written.
void CopyMemberBlocks(XlsxWorkbook& workbook, const WorkbookFormat& format, int count) {
  // A single member uses the block already in the template.
  if (count <= 1) return;
  const SheetId sheet = workbook.Sheet(2);
  workbook.Activate(sheet);
  const CellRange block = office::ParseRange(format.block);
  workbook.CopyRange(sheet, block);
  for (int j = 1; j < count; ++j) {
    // Block j starts at row blockPitch·j + 1. For A1:L43 with pitch 44, block 1 covers rows 45 to
    // 87 and block 2 starts at row 89.
    const int top = format.blockPitch * j + 1;
    workbook.Paste(sheet, {top, block.column1, top + block.Rows() - 1, block.column2});
  }
}

void FillMemberPage(XlsxWorkbook& workbook, const WorkbookFormat& format, const CellRow& row) {
  const bool blocks = format.pages == MemberPages::BlockPerMember;
  // All blocks lie on sheet 2. Otherwise member k fills sheet k + 1, which CopyTemplateSheet
  // created.
  const SheetId sheet = workbook.Sheet(blocks ? 2 : row.position + 1);
  const int rowOffset = blocks ? format.blockPitch * row.position : 0;
  const int n = MemberAreaCount(row.member);
  WriteCells(workbook, sheet, rowOffset, format.header, row);

  // Growth needs both a strip and more than ten areas. With 12 areas at firstArea 9, two strips
  // are inserted and the merged columns span rows 9 to 20.
  if (*format.strip && n > kTemplateAreaRows) {
    InsertAreaRows(workbook, sheet, format.strip, n);
    const int lastArea = format.firstArea + n - 1;
    for (const int column : format.mergedColumns) workbook.Merge(sheet, {format.firstArea, column, lastArea, column});
    // The strip moves the template's numbers 1 to 10 down and leaves the new rows empty.
    if (format.areaNumberColumn)
      for (int i = 0; i < n; ++i)
        WriteSheetCell(workbook, sheet, format.firstArea + i, format.areaNumberColumn, platform::Sprintf("%d", i + 1));
  }
  // After the merges, so that a text in a merged column's top cell stays.
  WriteCells(workbook, sheet, rowOffset, format.afterGrowth, row);

  for (int i = 0; i < n; ++i) {
    CellRow area = row;
    area.area = i;
    for (const LineCell& cell : format.areaCells) {
      // Readings occupy 16 consecutive places from the cell's position. These are rows in block
      // formats, where areas are columns, and columns in sheet formats.
      const int places = cell.value.cell == Cell::Readings ? kReadingsPerArea : 1;
      for (int j = 0; j < places; ++j) {
        area.reading = j;
        if (blocks)
          WriteValue(workbook, sheet, rowOffset + cell.at + j, format.firstArea + i, cell.value, area);
        else
          WriteValue(workbook, sheet, format.firstArea + i, cell.at + j, cell.value, area);
      }
    }
  }
  // Cells below the areas start after the last area row, and never above the template's tenth.
  WriteCells(workbook, sheet, std::max(n, kTemplateAreaRows), format.belowAreas, row);
}

// Rows of members beyond the template's formatted rows get their borders,
// alignment, font and height from its last one, before anything is written.
void FormatAddedSummaryRows(XlsxWorkbook& workbook, SheetId sheet, const WorkbookFormat& format, int count) {
  // An empty model means the template formats every member row itself.
  if (!*format.summaryRowFormat) return;
  const CellRange model = office::ParseRange(format.summaryRowFormat);
  const int lastRow = format.firstSummaryRow + count - 1;
  // With firstSummaryRow 13 and model row 62, 50 members end on row 62, so nothing is copied.
  if (lastRow <= model.row1) return;
  workbook.CopyRange(sheet, model);
  for (int row = model.row1 + 1; row <= lastRow; ++row)
    workbook.Paste(sheet, {row, model.column1, row, model.column2});
}

}  // namespace

XlsxWorkbook OpenExcelTemplate(const ReportContext& context, const char* templateFile) {
  return XlsxWorkbook::FromTemplate(ReportTemplateDir(context) + templateFile);
}

void CopyTemplateSheet(XlsxWorkbook& workbook, int count) {
  if (count <= 1) return;
  const SheetId first = workbook.Sheet(1);
  // Each copy is placed directly after sheet 1. The count − 1 copies together with sheet 1 give
  // one sheet per member.
  for (int copy = 1; copy < count; ++copy) workbook.CopySheetAfter(first);
}

void InsertAreaRows(XlsxWorkbook& workbook, SheetId sheet, const char* strip, int n) {
  const CellRange range = office::ParseRange(strip);
  // This makes n − 10 insertions, and none when n ≤ 10.
  for (int insertion = kTemplateAreaRows; insertion < n; ++insertion) workbook.InsertStrip(sheet, range);
}

void WriteSheetCell(XlsxWorkbook& workbook, SheetId sheet, int row, int column, const std::string& text) {
  workbook.WriteCell(sheet, row, column, text);
}

bool FinishExcelReport(const ReportContext& context, const XlsxWorkbook& workbook) {
  // The result of DeliverReport is returned, but RunWorkbookReport ignores it.
  return DeliverReport(
      context, ".xlsx", [&workbook](const std::string& path) { workbook.Save(path); }, msg::kReportGenerated);
}

void RunWorkbookReport(const ReportContext& context, const WorkbookFormat& format) {
  XlsxWorkbook workbook = OpenExcelTemplate(context, format.templateFile);
  const int count = static_cast<int>(context.members.size());
  // Sheets and blocks are multiplied before anything is written, so every copy starts from the
  // unwritten template.
  if (format.pages == MemberPages::SheetPerMember) CopyTemplateSheet(workbook, count);
  if (format.pages == MemberPages::BlockPerMember) CopyMemberBlocks(workbook, format, count);

  if (format.pages != MemberPages::None)
    for (int k = 0; k < count; ++k) FillMemberPage(workbook, format, {context.members[k], k, count, 0});

  if (format.summary != SummarySheet::None) {
    // With AfterMembers, the summary is the sheet following the count member sheets.
    const SheetId sheet = workbook.Sheet(format.summary == SummarySheet::First ? 1 : count + 1);
    // Formats are pasted before the texts, so a paste cannot overwrite a written value.
    FormatAddedSummaryRows(workbook, sheet, format, count);
    // Header cells are written with member 0's row data and the selection count.
    WriteCells(workbook, sheet, 0, format.summaryHeader, {0, 0, count, 0});
    for (int k = 0; k < count; ++k) {
      const CellRow row{context.members[k], k, count, 0};
      for (const LineCell& cell : format.summaryColumns)
        WriteValue(workbook, sheet, format.firstSummaryRow + k, cell.at, cell.value, row);
    }
    // A long name wraps in its cell: its row must hold the lines.
    workbook.GrowRowsToFit(sheet, format.firstSummaryRow, format.firstSummaryRow + count - 1);
  }
  // The runner does not check whether delivery succeeded.
  FinishExcelReport(context, workbook);
}

std::optional<std::string> WorkbookValueText(const WorkbookValue& value, const CellRow& row) {
  const MemberRawRecord& raw = MemberRaw[row.member];
  const MemberResultRecord& result = MemberResult[row.member];
  const int i = row.area;
  switch (value.cell) {
    case Cell::Shared: {
      // Shared values see only the member and its position, never the area or reading.
      auto text = ValueText(value.shared, {row.member, row.position});
      // A unit after a value the form shows nothing of would stand alone.
      if (text && !text->empty()) *text += value.text;
      return text;
    }
    case Cell::Composite: return Joined(value, row);
    case Cell::SelectionCount: return platform::Sprintf("%d", row.count);
    case Cell::AreaCount: return platform::Sprintf("%d", MemberAreaCount(row.member));
    case Cell::MinTwoDecimals: return TwoDecimalShown(ShownStatisticsOf(row.member).min);
    case Cell::SignedAngle: return SignedAngleText(raw.strAngleDirection, raw.strAngle);
    case Cell::Surface: return WorkbookSurfaceText(raw.strCastingFace);
    case Cell::GreatestCarbonation:
      return GreatestCarbonationText(std::span(raw.strCarbonation, MemberAreaCount(row.member)));

    case Cell::AreaNumber: return platform::Sprintf("%d", i + 1);
    // Reading j of area i is stored at index 16·i + j.
    case Cell::Readings: return raw.strReadings[kReadingsPerArea * i + row.reading];
    case Cell::Carbonation: return raw.strCarbonation[i];
    case Cell::MeanRebound: return OneDecimalText(result.fMeanRebound[i]);
    case Cell::AngleCorrection: return ShownCorrectionsOf(row.member, i).angle.Text(OneDecimalText);
    case Cell::AngleCorrected: return ShownCorrectionsOf(row.member, i).angleCorrected.Text(OneDecimalText);
    case Cell::SurfaceCorrection: return ShownCorrectionsOf(row.member, i).surface.Text(OneDecimalText);
    case Cell::CorrectedRebound: return ShownCorrectionsOf(row.member, i).corrected.Text(OneDecimalText);
    case Cell::Strength: return OneDecimalShown(ShownAreaStrength(row.member, i));
    case Cell::StrengthIfPumped:
      // The strength is written only for a member whose stored pumped code equals the cell's
      // `text` exactly. A member with any other code gets no text in that column.
      if (raw.strPumped != value.text) return std::nullopt;
      return OneDecimalShown(ShownAreaStrength(row.member, i));
  }
  // This is reached only for a value outside the listed cases, and writes nothing.
  return std::nullopt;
}
