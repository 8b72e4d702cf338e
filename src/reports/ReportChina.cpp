#include "reports/ReportChina.h"

#include <string>

#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "platform/Format.h"
#include "reports/WordReport.h"

namespace {

struct CellText {
  int row, column;
  const char* text;
};

// The heading rows as the merges leave them; the blanks are part of the form.
static constexpr CellText kHeadings[] = {
    {1, 1, "           构         件"},
    {1, 2, "         混凝土抗压强度换算值（MPa）"},
    {1, 3, "现龄期混凝土强度推定值（MPa）"},
    {1, 4, "    备       注"},
    {2, 1, "    名      称"},
    {2, 2, "    编      号"},
    {2, 3, "     平均值"},
    {2, 4, "     标准差"},
    {2, 5, "     最小值"},
};

// Each merge addresses the cells as the merges before it left them: columns 1-2
// and 3-5 of row 1 join, then columns 6 and 7 each join the cell below.
struct Merge {
  int row1, column1, row2, column2;
};
static constexpr Merge kHeadingMerges[] = {
    {1, 1, 1, 2}, {1, 2, 1, 3}, {1, 2, 1, 3}, {1, 3, 2, 6}, {1, 4, 2, 7},
};

constexpr int kSummaryColumns = 7;
constexpr int kHeadingRows = 2;
constexpr int kEmptyRowsAfterMembers = 2;

struct BookmarkText {
  const char* name;
  const std::string& text;
};

}  // namespace

void ReportChina(const ReportContext& context) {
  office::DocxDocument document = OpenWordTemplate(context, kChinaTemplate);

  // The template's second table only marks where the summary goes.
  const office::TableId placeholder = document.Table(2);
  document.SelectTable(placeholder);
  document.DeleteTable(placeholder);

  const int n = static_cast<int>(context.members.size());
  const office::TableId table =
      document.AddTableAtSelection(n + kHeadingRows + kEmptyRowsAfterMembers, kSummaryColumns);
  for (const Merge& merge : kHeadingMerges)
    document.MergeCells(table, merge.row1, merge.column1, merge.row2, merge.column2);
  for (const CellText& heading : kHeadings) WriteCell(document, table, heading.row, heading.column, heading.text);
  // The first page's heading grows to its texts; copies of it on later pages
  // keep the rows' own height, so the rows get the height of the longest.
  document.GrowRowsToFit(table, 1, kHeadingRows);
  // A hundred members run over several pages: each page opens with the
  // headings, and no member's row is torn between two.
  document.SetRowPaging(table, kHeadingRows);

  for (int k = 0; k < n; ++k) {
    const int m = context.members[k];
    const int row = kHeadingRows + 1 + k;
    WriteCell(document, table, row, 1, MemberRaw[m].strName);
    WriteCell(document, table, row, 2, platform::Sprintf("%d", k + 1));
    const ShownStatistics shown = ShownStatisticsOf(m);
    WriteCell(document, table, row, 3, OneDecimalShown(shown.mean));
    WriteCell(document, table, row, 4, TwoDecimalShown(shown.stdDev));
    WriteCell(document, table, row, 5, OneDecimalShown(shown.min));
    WriteCell(document, table, row, 6, OneDecimalShown(shown.estimated));
  }

  // The project's values come from member record 0, selected or not.
  const MemberInfoRecord& first = MemberInfo[0];
  const std::string testBasis = "回弹法检测混凝土抗压强度技术规程JGJ/T 23-2011";
  // Any code but "00" reads as pumped here.
  const std::string pumped = PumpedText(MemberRaw[0].strPumped == "00" ? "00" : "01").value_or("");
  const BookmarkText bookmarks[] = {
      {"回弹仪编号", first.strInstrumentNo},
      {"回弹仪证号", first.strCalibrationNo},
      {"委托单位", ProjectText("委托单位")},
      {"工程名称", ProjectText("工程名称")},
      {"报告日期", first.strTestDate},
      {"报告编号", ProjectText("报告编号")},
      {"施工单位", ProjectText("施工单位")},
      {"施工日期", first.strCastingDate},
      {"检测依据", testBasis},
      {"检测日期", first.strTestDate},
      {"检测单位", ProjectText("检测单位")},
      {"监理单位", ProjectText("监理单位")},
      {"监督单位", ProjectText("监督单位")},
      {"设计单位", ProjectText("设计单位")},
      {"输送方式", pumped},
  };
  for (const BookmarkText& bookmark : bookmarks) WriteBookmark(document, bookmark.name, bookmark.text);

  FinishWordReport(context, document);
}
