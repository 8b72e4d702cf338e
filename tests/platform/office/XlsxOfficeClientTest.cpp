// A filled workbook opens in an office suite nobody here wrote: converted to
// PDF, its texts are all there.
#include <gtest/gtest.h>

#include <filesystem>

#include "OfficeConverter.h"
#include "XlsxFixtures.h"
#include "platform/office/XlsxWorkbook.h"

using office::ParseRange;
using office::SheetId;
using office::XlsxWorkbook;

TEST(XlsxOfficeClientTest, AFilledWorkbookConvertsWithItsTexts) {
  office_fixtures::TempDir dir("velmora-xlsx-client");
  XlsxWorkbook workbook = office_fixtures::RecordSheetWorkbook();
  // As a record-sheet report fills it: one sheet per member, the area rows
  // grown for twelve areas, the first column merged over them.
  workbook.CopySheetAfter(workbook.Sheet(1));
  workbook.CopySheetAfter(workbook.Sheet(1));
  const char* names[] = {"构件甲", "构件乙", "构件丙"};
  for (int k = 0; k < 3; ++k) {
    const SheetId sheet = workbook.Sheet(k + 1);
    workbook.WriteCell(sheet, 2, 6, names[k]);
  }
  const SheetId grown = workbook.Sheet(2);
  workbook.InsertStrip(grown, ParseRange("A4:F4"));
  workbook.InsertStrip(grown, ParseRange("A4:F4"));
  workbook.Merge(grown, ParseRange("F3:F8"));
  workbook.WriteCell(grown, 3, 6, "合并后的名称");
  workbook.WriteCell(grown, 4, 5, "2.50");
  workbook.WriteCell(grown, 5, 5, "80/80");
  workbook.WriteCell(grown, 10, 2, "推定强度= 35.2MPa");
  workbook.CopyRange(workbook.Sheet(4), ParseRange("A1:C3"));
  workbook.Paste(workbook.Sheet(4), ParseRange("B2"));  // inside the sheet's print area
  workbook.WriteCell(workbook.Sheet(4), 2, 2, "第二块");
  workbook.Activate(workbook.Sheet(4));
  const std::string path = dir.File("filled.xlsx");
  workbook.Save(path);

  const office_client::Conversion run =
      office_client::ConvertToPdf({path}, dir.Path().string(), (dir.Path() / "profile").string(), 180);
  ASSERT_TRUE(run.finished) << "the converter ran out of time\n" << run.log;
  const std::string pdf = dir.File("filled.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << "no PDF; the converter said:\n" << run.log;
  const std::string text = office_client::WithoutBlanks(office_client::PdfText(pdf));
  for (const char* expected : {"回弹记录表", "测区", "构件甲", "构件乙", "构件丙", "合并后的名称", "2.50", "80/80",
                               "推定强度=35.2MPa", "结果", "汇总表", "第二块"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
}
