// Saving: every part a save writes besides the stored ones, produced in
// pieces while the package is written: a sheet's text as it stands, a copy
// as its shape with its values, a sheet with pasted blocks as its own text
// with the blocks' text spliced in.
#include <algorithm>
#include <charconv>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

// The worksheet's text as saved: stale span hints gone, the dimension and
// the merged areas as they stand.
std::string XlsxWorkbook::Impl::SheetText(SheetPart& part, const std::optional<CellRange>& alsoHolding) {
  pugi::xml_node worksheet = part.doc->child("worksheet");
  int top = 0, left = 0, bottom = 0, right = 0;
  if (alsoHolding) {
    top = alsoHolding->row1, left = alsoHolding->column1;
    bottom = alsoHolding->row2, right = alsoHolding->column2;
  }
  for (pugi::xml_node row : worksheet.child("sheetData").children("row")) {
    // Span hints name the columns a row used to hold; they go stale as cells move.
    row.remove_attribute("spans");
    for (pugi::xml_node cell : row.children("c")) {
      const int r = RowOf(row), c = ColumnOfCell(cell);
      top = top ? std::min(top, r) : r;
      bottom = std::max(bottom, r);
      left = left ? std::min(left, c) : c;
      right = std::max(right, c);
    }
  }
  if (pugi::xml_node dimension = worksheet.child("dimension")) {
    const std::string ref = top ? RangeText(CellRange{top, left, bottom, right}) : "A1";
    dimension.attribute("ref") ? dimension.attribute("ref").set_value(ref.c_str())
                               : dimension.append_attribute("ref").set_value(ref.c_str());
  }
  pugi::xml_node list;
  std::string areas;  // the merged areas' elements, printed here
  const char* const areasStandIn = "\x7F" "mergeCell";
  if (!part.merges.empty()) {
    const std::vector<CellRange> merges = SortedByTopLeft(part.merges);
    const bool fresh = !worksheet.child("mergeCells");
    list = EnsureChild(worksheet, "mergeCells", kWorksheetOrder);
    list.append_attribute("count") = static_cast<int>(merges.size());
    if (fresh) {
      // A sheet of a thousand pasted blocks merges tens of thousands of
      // areas: printed straight, not made elements first.
      list.append_child(areasStandIn);
      areas.reserve(merges.size() * 28);
      for (const CellRange& m : merges) {
        areas += "<mergeCell ref=\"";
        areas += RangeText(m);
        areas += "\"/>";
      }
    } else {
      for (const CellRange& m : merges)
        list.append_child("mergeCell").append_attribute("ref") = RangeText(m).c_str();
    }
  }
  std::string text = wordxml::Serialize(*part.doc);
  if (!areas.empty()) {
    const std::string standIn = std::string("<") + areasStandIn + "/>";
    const size_t at = text.find(standIn);
    if (at == std::string::npos || text.find(standIn, at + 1) != std::string::npos) {
      // Something else printed alike: the areas become elements after all.
      list.remove_child(areasStandIn);
      for (const CellRange& m : SortedByTopLeft(part.merges))
        list.append_child("mergeCell").append_attribute("ref") = RangeText(m).c_str();
      text = wordxml::Serialize(*part.doc);
    } else {
      text.replace(at, standIn.size(), areas);
    }
  }
  if (list) worksheet.remove_child(list);
  return text;
}

void XlsxWorkbook::Impl::AppendNumber(std::string& out, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// A part made whole when its writing starts (the workbook's own parts,
// each one sheet of the template's), handed over in pieces.
PartProducer XlsxWorkbook::Impl::WholeText(std::function<std::string()> make) {
  return [make = std::move(make)]() -> PartPieces {
    auto text = std::make_shared<const std::string>(make());
    return [text, at = size_t(0)](std::string& piece) mutable {
      const size_t take = std::min(kPieceBytes, text->size() - at);
      piece.append(*text, at, take);
      at += take;
      return at < text->size();
    };
  };
}

// A copy not built yet, written as its shape with its values.
PartProducer XlsxWorkbook::Impl::PendingProducer(SheetId sheet) {
  const Shape* shape = &PendingShape(sheet);
  return [this, sheet, shape]() -> PartPieces {
    return [this, sheet, shape, i = size_t(0)](std::string& piece) mutable {
      const std::vector<int>& values = sheets[sheet].pending->trail.values;
      while (i < shape->slots.size()) {
        piece += shape->pieces[i];
        AppendNumber(piece, values[shape->slots[i]]);
        if (++i % 64 == 0 && piece.size() >= kPieceBytes) return true;
      }
      piece += shape->pieces.back();
      return false;
    };
  };
}

// A sheet's own text with its pasted blocks written in place of their stand-ins.
PartProducer XlsxWorkbook::Impl::BlocksProducer(SheetId sheet) {
  auto prepared = std::make_shared<const BlocksText>(PrepareBlocks(sheet));
  return [this, sheet, prepared]() -> PartPieces {
    auto block = sheets[sheet].pasted.cbegin();
    return [this, sheet, prepared, block, k = size_t(0), from = size_t(0)](std::string& piece) mutable {
      const BlocksText& text = *prepared;
      for (; block != sheets[sheet].pasted.cend(); ++block, ++k) {
        if (piece.size() >= kPieceBytes) return true;
        const auto& [top, pasted] = *block;
        piece.append(text.own, from, text.standIns[k].first - from);
        from = text.standIns[k].second;
        const Shape& shape = text.shapes[k]->text;
        for (size_t i = 0; i < shape.slots.size(); ++i) {
          piece += shape.pieces[i];
          const int slot = shape.slots[i];
          AppendNumber(piece, slot >= 0 ? pasted.trail.values[slot] : top - 1 - slot);
        }
        piece += shape.pieces.back();
      }
      piece.append(text.own, from);
      return false;
    };
  };
}

// The parts a save writes besides the stored ones, each produced while the
// package is written so that no sheet's text stands whole beside another's.
// New shapes are built here, before writing starts: a shape's scratch sheet
// would move the sheets under a part being produced.
std::vector<ProducedPart> XlsxWorkbook::Impl::SavedParts() {
  NumberLocalNames();
  std::vector<ProducedPart> parts;
  parts.push_back({"[Content_Types].xml", WholeText([this] { return wordxml::Serialize(*contentTypes); })});
  parts.push_back({workbookPart, WholeText([this] { return wordxml::Serialize(*workbook); })});
  parts.push_back({RelsPartOf(workbookPart), WholeText([this] { return wordxml::Serialize(*workbookRels); })});
  if (sharedStringsDoc) {
    // The count of references is optional and would go stale; the count of items is kept true.
    pugi::xml_node sst = sharedStringsDoc->child("sst");
    sst.remove_attribute("count");
    (sst.attribute("uniqueCount") ? sst.attribute("uniqueCount") : sst.append_attribute("uniqueCount"))
        .set_value(sharedStrings.size());
    parts.push_back({sharedStringsPart, WholeText([this] { return wordxml::Serialize(*sharedStringsDoc); })});
  }
  const size_t count = sheets.size();
  sheets.reserve(count + 1);  // the scratch sheet of a new shape moves nothing
  for (size_t sheet = 0; sheet < count; ++sheet) {
    const auto id = static_cast<SheetId>(sheet);
    PartProducer producer = sheets[sheet].pending          ? PendingProducer(id)
                            : !sheets[sheet].pasted.empty() ? BlocksProducer(id)
                                                            : WholeText([this, id] { return SheetText(sheets[id]); });
    parts.push_back({sheets[sheet].partName, std::move(producer)});
  }
  return parts;
}

}  // namespace office
