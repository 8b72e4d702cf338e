// Any bytes as a word-processing template: refused with the layer's error, or
// read and then filled as a report fills one. Bytes that start with "<" are
// the document part of an otherwise sound template, so that the XML is reached
// past the zip's checksums. Nothing else may happen: no
// crash, no other exception, nothing beyond the layer's memory bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/office/DocxDocument.h"
#include "platform/office/WordXml.h"

#include "OfficeFuzz.h"

namespace {

// The template reader takes a path, as a report gives it.
const std::string& InputPath() {
  static const std::string path = "/tmp/velmora-document-fuzz-" + std::to_string(::getpid()) + ".dotx";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    if (size > 0 && data[0] == '<') {
      office::wordxml::NewPackage(std::string(reinterpret_cast<const char*>(data), size), office::wordxml::kTemplateType)
          .Write(InputPath());
    } else {
      std::FILE* file = std::fopen(InputPath().c_str(), "wb");
      if (!file) return 0;
      std::fwrite(data, 1, size, file);
      std::fclose(file);
    }
    office::DocxDocument document = office::DocxDocument::FromTemplate(InputPath());
    for (const std::string& name : document.BookmarkNames()) {
      Try([&] { document.SetBookmarkText(name, "一\r\n二"); });
      Try([&] { (void)document.BookmarkText(name); });
    }
    const int tables = document.TableCount();
    for (int t = 1; t <= tables && t <= 4; ++t) {
      Try([&] {
        const office::TableId table = document.Table(t);
        const int rows = document.RowCount(table);
        for (int r = 1; r <= rows && r <= 8; ++r)
          for (int c = 1; c <= document.CellCount(table, r) && c <= 8; ++c) {
            Try([&] { document.WriteCell(table, r, c, "12.3"); });
            Try([&] { (void)document.CellText(table, r, c); });
          }
        Try([&] { document.AppendRow(table); });
        Try([&] { document.MergeCells(table, 1, 1, 2, 2); });
        Try([&] { document.SplitCell(table, 1, 1); });
      });
    }
    Try([&] {
      document.SelectAll();
      document.Copy();
      document.MoveDown(3);
      document.Paste();
      document.TypeText("文本\t");
      document.SetBold(true);
      document.MoveUp(100);
    });
    (void)document.Paragraphs();
  } catch (const office::OfficeError&) {
  }
  return 0;
}
