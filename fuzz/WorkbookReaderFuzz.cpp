// Any bytes as a spreadsheet template: refused with the layer's error, or read
// and then filled as a workbook report fills one (strips inserted, cells
// written, sheets copied, the package written out). Bytes that start with "<"
// are the first sheet of an otherwise sound workbook, so that the XML is
// reached past the zip's checksums.
#include <cstdint>
#include <string>

#include "platform/office/XlsxWorkbook.h"

#include "OfficeFuzz.h"

namespace {

// A workbook of one sheet whose part is `sheet`.
office::Package WorkbookAround(std::string sheet) {
  office::Package package;
  package.Put("[Content_Types].xml",
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>");
  package.Put("_rels/.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  package.Put("xl/workbook.xml",
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
              "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets><definedNames><definedName "
              "name=\"_xlnm.Print_Area\" localSheetId=\"0\">S!$A$1:$L$43</definedName></definedNames></workbook>");
  package.Put("xl/_rels/workbook.xml.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
  package.Put("xl/worksheets/sheet1.xml", std::move(sheet));
  return package;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    office::XlsxWorkbook workbook = office::XlsxWorkbook::FromPackage(
        size > 0 && data[0] == '<' ? WorkbookAround(std::move(bytes)) : office::Package::FromBytes(bytes, "fuzz.xlsx"));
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
