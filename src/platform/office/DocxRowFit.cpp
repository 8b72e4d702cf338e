// Rows given the height their texts need: the word processor grows a row to
// its wrapped text as it lays a page out, but an office suite repeating a
// table's heading on later pages keeps the rows at their set height, cutting
// off a heading that needs more lines than its rows were given.
#include <algorithm>
#include <cmath>

#include "platform/office/DocxImpl.h"
#include "platform/office/TextFit.h"
#include "platform/office/WordXml.h"

namespace office {

using pugi::xml_node;
using namespace wordxml;

namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kDefaultCellMargin = 108;  // left and right, when the table names none
constexpr double kDefaultTextPoints = 10;  // a document that names no size

// The size, in points, a paragraph's text is set in: its first run's own,
// else its style's (through the styles it is based on), else the document's.
class TextSizes {
 public:
  explicit TextSizes(const Package& package, const std::string& mainPart) {
    const size_t slash = mainPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : mainPart.substr(0, slash + 1);
    const std::string rels = folder + "_rels/" + mainPart.substr(folder.size()) + ".rels";
    if (!package.Has(rels)) return;
    pugi::xml_document relationships;
    relationships.load_string(package.Get(rels).c_str());
    for (xml_node r : relationships.first_child().children("Relationship")) {
      const std::string type = r.attribute("Type").as_string();
      if (type.size() < 7 || type.compare(type.size() - 7, 7, "/styles") != 0) continue;
      std::string target = r.attribute("TargetMode").as_string()[0] ? "" : r.attribute("Target").as_string();
      target = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
      if (package.Has(target)) styles_.load_string(package.Get(target).c_str());
    }
  }

  double Of(xml_node paragraph) const {
    if (const double own = Size(paragraph.child("w:r").child("w:rPr"))) return own;
    const xml_node root = styles_.child("w:styles");
    std::string id = paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").as_string();
    for (int depth = 0; !id.empty() && depth < 16; ++depth) {
      const xml_node style = root.find_child_by_attribute("w:style", "w:styleId", id.c_str());
      if (const double size = Size(style.child("w:rPr"))) return size;
      id = style.child("w:basedOn").attribute("w:val").as_string();
    }
    const double document = Size(root.child("w:docDefaults").child("w:rPrDefault").child("w:rPr"));
    return document ? document : kDefaultTextPoints;
  }

 private:
  static double Size(xml_node rPr) { return rPr.child("w:sz").attribute("w:val").as_int(0) / 2.0; }
  pugi::xml_document styles_;
};

int CellMargin(xml_node table, const char* side) {
  const xml_node margin = table.child("w:tblPr").child("w:tblCellMar").child(side);
  return margin ? IntAttr(margin, "w:w", kDefaultCellMargin) : kDefaultCellMargin;
}

}  // namespace

void DocxDocument::GrowRowsToFit(TableId id, int firstRow, int lastRow) {
  Impl& d = *impl_;
  const xml_node table = d.RealTable(id);
  const std::vector<xml_node>& rows = d.IndexedRows(table);
  lastRow = std::min(lastRow, static_cast<int>(rows.size()));
  if (firstRow < 1 || firstRow > lastRow) return;
  const TextSizes sizes(d.package, d.mainPart);
  const std::vector<int> grid = Impl::GridWidths(table);
  const int margins = CellMargin(table, "w:left") + CellMargin(table, "w:right");

  // Per row: the height its texts need and that of one line of its texts, in points.
  std::vector<double> needed(rows.size() + 1, 0), oneLine(rows.size() + 1, 0);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (const Impl::Cell& cell : Impl::Cells(rows[static_cast<size_t>(row - 1)])) {
      if (cell.continues) continue;
      int width = -margins;
      for (int c = cell.column; c < cell.column + cell.span && c < static_cast<int>(grid.size()); ++c)
        width += grid[static_cast<size_t>(c)];
      double height = 0;
      for (xml_node p : cell.tc.children("w:p")) {
        const double points = sizes.Of(p);
        const double widthEm = std::max(width, 0) / static_cast<double>(kTwipsPerPoint) / points;
        height += WrappedLines(ParagraphText(p), widthEm) * LineHeight(points);
        oneLine[static_cast<size_t>(row)] = std::max(oneLine[static_cast<size_t>(row)], LineHeight(points));
      }
      // A cell over several rows shares its lines among them.
      const int last = std::min(Impl::LastMergedRow(rows, row, cell), lastRow);
      for (int r = row; r <= last; ++r)
        needed[static_cast<size_t>(r)] = std::max(needed[static_cast<size_t>(r)], height / (last - row + 1));
    }
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    if (needed[static_cast<size_t>(row)] <= oneLine[static_cast<size_t>(row)] * 1.01) continue;
    const int twips = static_cast<int>(std::ceil(needed[static_cast<size_t>(row)] * kTwipsPerPoint));
    xml_node tr = rows[static_cast<size_t>(row - 1)];
    xml_node properties = RowProperties(tr);
    xml_node height = Child(properties, "w:trHeight");
    if (IntAttr(height, "w:val", 0) >= twips) continue;
    height.remove_attributes();
    height.append_attribute("w:val") = twips;
    height.append_attribute("w:hRule") = "atLeast";
  }
}

}  // namespace office
