#include "reports/ReportOldFormat.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "platform/Format.h"
#include "reports/RecordValues.h"
#include "reports/ReportOutput.h"
#include "reports/WordReport.h"

namespace {

using office::DocxDocument;
using office::TableId;

constexpr char kRawTitle[] = "回弹法测试原始记录表";
constexpr char kCalculationTitle[] = "回弹法混凝土强度计算表";
constexpr char kTesterLine[] = "测试                         记录                     \t测试时间：";
constexpr char kCalculatorLine[] = "计算                         复核                     \t计算时间：";

constexpr double kTitleSize = 15.0;
constexpr double kTextSize = 10.5;

// The template's calculation tables serve 5 to 16 test areas; the one for v
// areas is table v - 3. Fewer areas use the table for five.
constexpr int kFewestTableAreas = 5;
constexpr int kCalculationTables = kMaxAreas - kFewestTableAreas + 1;
constexpr int kRawHeadingRows = 4;

int TableAreas(int n) { return std::max(n, kFewestTableAreas); }

constexpr int kCentred = 1, kLeft = 0;
// The tester's and the calculator's lines below each calculation table.
constexpr int kSignatureLines = 2;

// A title centred like the template's own; `newPage` starts a member's pages.
// The paragraph after it goes back to plain text.
void TypeTitle(DocxDocument& document, const char* title, bool newPage) {
  document.SetFontSize(kTitleSize);
  document.SetBold(true);
  document.TypeText(title);
  document.SetAlignment(kCentred);
  document.SetPageBreakBefore(newPage);
  document.SetFontSize(kTextSize);
  document.SetBold(false);
  document.TypeParagraph();
  document.SetAlignment(kLeft);
  document.SetPageBreakBefore(false);
}

// One member's two tables, by the handles that stay theirs whatever is
// inserted or deleted before them.
struct TablePair {
  TableId raw, calculation;
};

// The raw and calculation tables of the q-th selected member (q from 2) after
// `last`, the document's last table, copied unfilled. Each member starts on a
// page of its own, its title, record and calculation tables together; below
// the tables before it stand only their signature lines.
TablePair CopyPair(DocxDocument& document, TableId last, int q, int n) {
  document.SelectTable(document.Table(1));
  document.Copy();
  document.SelectTable(last);  // table 2q + 9
  document.MoveDown(1);
  if (q == 2) {
    for (int i = 0; i < kSignatureLines; ++i) document.TypeParagraph();
  } else {
    document.MoveDown(kSignatureLines);
  }
  TypeTitle(document, kRawTitle, true);
  document.Paste();

  document.SelectTable(document.Table(n < kFewestTableAreas ? 2 : n - 3));
  document.Copy();
  const TablePair pair{document.Table(2 * q + 10), 0};
  document.SelectTable(pair.raw);
  document.MoveDown(1);
  document.TypeParagraph();
  TypeTitle(document, kCalculationTitle, false);
  document.Paste();
  // The signature lines, and the paragraph the next member's title goes into.
  document.MoveDown(1);
  for (int i = 0; i < kSignatureLines; ++i) document.TypeParagraph();
  return {pair.raw, document.Table(2 * q + 11)};
}

// Of the template's calculation tables only the one for N areas stays, as
// table 2, with the empty paragraphs that stood between the others removed.
void TrimCalculationTables(DocxDocument& document, int tableAreas) {
  const int before = tableAreas - kFewestTableAreas;
  const int after = kMaxAreas - tableAreas;
  for (int i = 0; i < before; ++i) document.DeleteTable(document.Table(2));
  for (int i = 0; i < after; ++i) document.DeleteTable(document.Table(3));
  for (int i = 0; i < before; ++i) {
    document.SelectTable(document.Table(2));
    document.MoveUp(1);
    document.Delete();
  }
  for (int i = 0; i < after; ++i) {
    document.SelectTable(document.Table(2));
    document.MoveDown(1);
    document.Delete();
  }
}

// A merged cell's text goes in at 10.5 points; no text leaves the cell empty.
struct MergedCell {
  int row;  // 1: the upper lower row, 2: the lower one
  int cell, mergeWith;
  std::optional<std::string> text;
};

void FillRawTable(DocxDocument& document, TableId table, int m, int n) {
  const MemberRawRecord& raw = MemberRaw[m];
  const MemberResultRecord& result = MemberResult[m];
  const MemberInfoRecord& first = MemberInfo[0];
  int rows = document.RowCount(table);
  // A member without test areas still gets one (empty) area row, to carry its name.
  for (int k = 1; k <= std::max(n, 1); ++k) {
    document.AppendRow(table);
    rows = document.RowCount(table);
    if (k > n) break;
    const int row = rows - 2;
    WriteCell(document, table, row, 2, platform::Sprintf("%d", k));
    for (int j = 0; j < kReadingsPerArea; ++j)
      WriteCell(document, table, row, 3 + j, raw.strReadings[kReadingsPerArea * (k - 1) + j]);
    WriteCell(document, table, row, 19, platform::Sprintf("%2.1f", result.fMeanRebound[k - 1]));
    WriteCell(document, table, row, 20, CarbonationCellText(raw.strCarbonation[k - 1], MissingCarbonation::Empty));
  }

  const int r1 = rows - 1;
  const int r2 = rows;
  WriteCell(document, table, r1, 1, "测试状态");
  WriteCell(document, table, r2, 1, "测试角度");
  const MergedCell cells[] = {
      {r1, 2, 5, TestStateText(raw.strCastingFace, first.strMoisture, first.strFinish)},
      {r1, 5, 6, "型号"},
      {r1, 6, 8, first.strInstrumentModel},
      {r1, 7, 11, "回弹仪鉴定证编号"},
      {r1, 8, 10, first.strCalibrationNo},
      {r2, 2, 5, RecordAngleText(raw.strAngleDirection, raw.strAngle, OtherDirection::NoText)},
      {r2, 5, 6, "编号"},
      {r2, 6, 8, first.strInstrumentNo},
      {r2, 7, 11, "人员上岗证编号"},
      {r2, 8, 10, PersonnelText("证书编号")},
  };
  const auto fill = [&document, table](int row, int cell, const std::optional<std::string>& text) {
    document.SelectCell(table, row, cell);
    document.SetFontSize(kTextSize);
    if (text) document.TypeText(*text);
  };
  for (const MergedCell& merged : cells) {
    document.MergeCells(table, merged.row, merged.cell, merged.row, merged.mergeWith);
    fill(merged.row, merged.cell, merged.text);
  }
  document.MergeCells(table, r1, 3, r2, 4);
  fill(r1, 3, "回弹仪");

  const int lastAreaRow = rows - 2;
  if (lastAreaRow > kRawHeadingRows + 1) document.MergeCells(table, kRawHeadingRows + 1, 1, lastAreaRow, 1);
  document.SelectCell(table, kRawHeadingRows + 1, 1);
  document.TypeText(raw.strName);
}

std::string Tenths(float value) { return platform::Sprintf("%.1f", static_cast<double>(value)); }

// The calculation table's rows of an area's corrections and what is formed from them.
struct CorrectionRow {
  int row;
  ShownRebound ShownCorrections::*figure;
};
constexpr CorrectionRow kCorrectionRows[] = {
    {3, &ShownCorrections::angle},
    {4, &ShownCorrections::angleCorrected},
    {5, &ShownCorrections::surface},
    {6, &ShownCorrections::corrected},
};

void FillCalculationTable(DocxDocument& document, TableId table, int m, int n) {
  const MemberResultRecord& result = MemberResult[m];
  const MemberInfoRecord& info = MemberInfo[m];
  for (int k = 1; k <= n; ++k) WriteCell(document, table, 2, k + 2, Tenths(result.fMeanRebound[k - 1]));
  // Row after row, each for every area before the next.
  for (const CorrectionRow& row : kCorrectionRows)
    for (int k = 1; k <= n; ++k)
      WriteCell(document, table, row.row, k + 2, (ShownCorrectionsOf(m, k - 1).*row.figure).Text(Tenths));
  for (int k = 1; k <= n; ++k) WriteCell(document, table, 7, k + 1, Tenths(result.fCarbonationMean));
  for (int k = 1; k <= n; ++k)
    WriteCell(document, table, 8, k + 1, RangeMarkedAreaStrength(m, k - 1, StrengthNudge::None));
  WriteCell(document, table, 12, 2, StatisticsLine(m));
  WriteCell(document, table, 13, 1, info.strCurve);
  if (const auto remark = RemarkText(MemberRaw[m].strPumped, EmptyPumpedCode::NoRemark))
    WriteCell(document, table, 13, 2, *remark);
}

// Below the calculation table, where the selection stands in its last row.
void TypeSignatureLines(DocxDocument& document, int m) {
  const std::string& testDate = MemberInfo[m].strTestDate;
  document.MoveDown(1);
  document.SetFontSize(kTextSize);
  document.SetBold(false);
  document.TypeText(kTesterLine + testDate);
  document.MoveDown(1);
  // The member count the project save keeps in record 0.
  if (MemberInfo[0].nSavedCount == 1) document.TypeParagraph();
  document.SetFontSize(kTextSize);
  document.SetBold(false);
  document.TypeText(kCalculatorLine + testDate);
}

}  // namespace

void ReportOldFormat(const ReportContext& context) {
  DocxDocument document = OpenWordTemplate(context, kOldFormatTemplate);
  document.SetZoom(100);
  // A thousand pairs of tables differ only in their texts, by area count.
  document.KeepCopiedTablesAsText();

  const int s = static_cast<int>(context.members.size());
  std::vector<TablePair> pairs;
  for (int q = 2; q <= s; ++q)
    pairs.push_back(CopyPair(document, q == 2 ? document.Table(13) : pairs.back().calculation, q,
                             MemberAreaCount(context.members[q - 1])));
  TrimCalculationTables(document, TableAreas(s > 0 ? MemberAreaCount(context.members[0]) : 0));
  // The first member keeps the template's tables 1 and 2; the q-th member's
  // pair is now tables 2q - 1 and 2q.
  pairs.insert(pairs.begin(), TablePair{document.Table(1), document.Table(2)});

  for (int q = 1; q <= s; ++q) {
    const int m = context.members[q - 1];
    const int n = MemberAreaCount(m);
    const auto [raw, calculation] = pairs[static_cast<std::size_t>(q - 1)];
    FillRawTable(document, raw, m, n);
    FillCalculationTable(document, calculation, m, n);
    TypeSignatureLines(document, m);
    WriteCell(document, raw, 1, 2, ProjectText("施工单位"));
    WriteCell(document, raw, 1, 4, MemberInfo[m].strDesignGrade);
    WriteCell(document, raw, 2, 2, ProjectText("工程名称"));
    WriteCell(document, raw, 2, 4, MemberInfo[0].strCastingDate);
  }
  // The word processor's two closing calls on the last table and the document
  // change nothing in the content.
  DeliverReport(
      context, ".docx", [&document](const std::string& path) { document.Save(path); }, kNoReportMessage);
}
