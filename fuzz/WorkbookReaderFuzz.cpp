// Any bytes as a spreadsheet template: refused with the layer's error, or read
// and then filled as a workbook report fills one (strips inserted, cells
// written, sheets copied, the package written out).
#include <cstdint>
#include <string>

#include "platform/office/XlsxWorkbook.h"

namespace {

template <typename F>
void Try(F&& step) {
  try {
    step();
  } catch (const office::OfficeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    office::XlsxWorkbook workbook = office::XlsxWorkbook::FromPackage(
        office::Package::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xlsx"));
    const office::SheetId sheet = workbook.Sheet(1);
    (void)workbook.CellTexts(sheet);
    Try([&] { workbook.InsertStrip(sheet, office::CellRange{3, 1, 5, 12}); });
    Try([&] { workbook.WriteCell(sheet, 4, 2, "二十"); });
    Try([&] { workbook.Merge(sheet, office::CellRange{4, 2, 5, 3}); });
    Try([&] {
      workbook.CopyRange(sheet, office::CellRange{1, 1, 6, 8});
      workbook.Paste(sheet, office::CellRange{10, 1, 10, 1});
    });
    Try([&] {
      const office::SheetId copy = workbook.CopySheetAfter(sheet);
      workbook.Activate(copy);
    });
    (void)workbook.PrintArea(sheet);
    (void)workbook.ToPackage().ToBytes();
  } catch (const office::OfficeError&) {
  }
  return 0;
}
