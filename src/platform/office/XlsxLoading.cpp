// The workbook's package: content types and relationships, new part names,
// loading a workbook with every sheet's rows and cells checked and numbered,
// and the shared string table.
#include <algorithm>
#include <cstring>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

pugi::xml_node XlsxWorkbook::Impl::OverrideOf(const std::string& absolute) const {
  if (!overrides) {
    overrides.emplace();
    for (pugi::xml_node o : contentTypes->child("Types").children("Override"))
      overrides->try_emplace(o.attribute("PartName").value(), o);
  }
  const auto found = overrides->find(absolute);
  return found == overrides->end() ? pugi::xml_node() : found->second;
}

std::string XlsxWorkbook::Impl::ContentTypeOf(const std::string& partName) const {
  const std::string absolute = "/" + partName;
  if (pugi::xml_node o = OverrideOf(absolute)) return o.attribute("ContentType").value();
  const size_t dot = partName.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : AsciiLower(partName.substr(dot + 1));
  for (pugi::xml_node d : contentTypes->child("Types").children("Default"))
    if (AsciiLower(d.attribute("Extension").value()) == extension) return d.attribute("ContentType").value();
  return "";
}

void XlsxWorkbook::Impl::SetOverride(const std::string& partName, const std::string& type) {
  const std::string absolute = "/" + partName;
  if (pugi::xml_node o = OverrideOf(absolute)) {
    o.attribute("ContentType").set_value(type.c_str());
    return;
  }
  pugi::xml_node o = contentTypes->child("Types").append_child("Override");
  o.append_attribute("PartName") = absolute.c_str();
  o.append_attribute("ContentType") = type.c_str();
  overrides->emplace(absolute, o);
}

void XlsxWorkbook::Impl::RemoveOverride(const std::string& partName) {
  const std::string absolute = "/" + partName;
  pugi::xml_node types = contentTypes->child("Types");
  for (pugi::xml_node o : types.children("Override")) {
    if (o.attribute("PartName").value() == absolute) {
      types.remove_child(o);
      overrides.reset();
      return;
    }
  }
}

// A part name not yet used, counting from `from` (a hint that is usually free).
std::string XlsxWorkbook::Impl::NewPartName(const std::string& prefix, const std::string& extension, int from) const {
  for (int n = from;; ++n) {
    const std::string candidate = prefix + std::to_string(n) + extension;
    bool used = package.Has(candidate);
    for (const SheetPart& s : sheets) used = used || s.partName == candidate;
    if (!used) return candidate;
  }
}

std::string XlsxWorkbook::Impl::NewWorkbookRelationshipId() {
  if (highestWorkbookRelationship < 0)
    highestWorkbookRelationship = std::stol(NewRelationshipId(workbookRels->child("Relationships")).substr(3)) - 1;
  return "rId" + std::to_string(++highestWorkbookRelationship);
}

// "rId" and a number above every number in use.
std::string XlsxWorkbook::Impl::NewRelationshipId(pugi::xml_node relationships) {
  long highest = 0;
  for (pugi::xml_node r : relationships.children("Relationship")) {
    const char* id = r.attribute("Id").value();
    if (std::strncmp(id, "rId", 3) == 0) highest = std::max(highest, std::strtol(id + 3, nullptr, 10));
  }
  return "rId" + std::to_string(highest + 1);
}

void XlsxWorkbook::Impl::Load() {
  const wordxml::XmlMemoryBudget budget(wordxml::kXmlLoadBudget);
  contentTypes = ParseXml(package.Get("[Content_Types].xml"), "[Content_Types].xml");
  if (!package.Has("_rels/.rels")) throw OfficeError("不是工作簿文件：" + name);
  const auto rootRels = ParseXml(package.Get("_rels/.rels"), "_rels/.rels");
  for (pugi::xml_node r : rootRels->child("Relationships").children("Relationship"))
    if (std::string(r.attribute("Type").value()) == kOfficeDocumentType)
      workbookPart = ResolveTarget("", r.attribute("Target").value());
  const std::string type = workbookPart.empty() ? "" : ContentTypeOf(workbookPart);
  if ((type != kWorkbookContentType && type != kTemplateContentType) || !package.Has(workbookPart))
    throw OfficeError("不是工作簿文件：" + name);
  // A template saved as a workbook is a workbook.
  SetOverride(workbookPart, kWorkbookContentType);
  workbook = ParseXml(package.Get(workbookPart), workbookPart);
  const std::string relsPart = RelsPartOf(workbookPart);
  workbookRels = ParseXml(package.Get(relsPart), relsPart);

  std::map<std::string, std::string> targets;  // relationship id → part
  const std::string baseDir = DirectoryOf(workbookPart);
  pugi::xml_node relationships = workbookRels->child("Relationships");
  for (pugi::xml_node r = relationships.first_child(); r;) {
    pugi::xml_node next = r.next_sibling();
    const std::string relType = r.attribute("Type").value();
    const std::string target = ResolveTarget(baseDir, r.attribute("Target").value());
    if (EndsWith(relType, "/calcChain")) {
      // The calculation chain lists formula cells by position; cells move
      // here, and the spreadsheet rebuilds the chain when it is absent. A
      // relationship aimed at some other part takes only itself away.
      if (ContentTypeOf(target) == kCalcChainContentType) {
        package.Remove(target);
        RemoveOverride(target);
      }
      relationships.remove_child(r);
    } else if (EndsWith(relType, "/styles")) {
      stylesPart = target;
    } else if (EndsWith(relType, "/sharedStrings") && package.Has(target)) {
      sharedStringsPart = target;
      sharedStringsDoc = ParseXml(package.Get(target), target);
      for (pugi::xml_node si : sharedStringsDoc->child("sst").children("si")) {
        const std::string text = StringItemText(si);
        if (!si.child("r") && !si.child("rPh"))
          sharedStringIndex.emplace(text, static_cast<int>(sharedStrings.size()));
        sharedStrings.push_back(text);
        if (sharedStrings.size() > kMaxSharedStrings) throw OfficeError("工作簿的共享字符串过多：" + name);
      }
    }
    targets[r.attribute("Id").value()] = target;
    r = next;
  }
  // Each part below is written anew from its own tree: two of them at one
  // part would leave only one written, the others' contents lost.
  std::set<std::string> writtenParts;  // in lower case: part names ignore case
  const auto writtenOnce = [&](const std::string& part) {
    if (!writtenParts.insert(AsciiLower(part)).second) throw OfficeError("文档部件重复（" + part + "）：" + name);
  };
  writtenOnce("[Content_Types].xml");
  writtenOnce(workbookPart);
  writtenOnce(relsPart);
  writtenOnce(sharedStringsDoc ? sharedStringsPart : NewSharedStringsPart());
  // Kept as it came, but a sheet written over it would take the looks away.
  if (!stylesPart.empty()) writtenOnce(stylesPart);
  pugi::xml_node sheetList = workbook->child("workbook").child("sheets");
  for (pugi::xml_node s : sheetList.children("sheet")) {
    const std::string target = targets[s.attribute("r:id").value()];
    if (target.empty() || !package.Has(target))
      throw OfficeError("工作簿缺少工作表：" + std::string(s.attribute("name").value()));
    writtenOnce(target);
    SheetPart part;
    part.partName = target;
    part.doc = ParseXml(package.Get(target), target);
    if (!part.doc->child("worksheet")) throw OfficeError("不是工作表：" + std::string(s.attribute("name").value()));
    NumberRowsAndCells(*part.doc, s.attribute("name").value());
    part.Index();
    order.push_back(static_cast<SheetId>(sheets.size()));
    sheets.push_back(std::move(part));
  }
  if (sheets.empty()) throw OfficeError("工作簿没有工作表：" + name);
}

// Rows and cells may leave their positions implicit; every operation here
// finds them by position, so each gets it written out. Positions must rise
// strictly and stay within the sheet: a damaged sheet holding a row or a
// cell twice, or out of order, is refused rather than guessed at, since
// moving cells down would otherwise meet the same cell twice.
void XlsxWorkbook::Impl::NumberRowsAndCells(pugi::xml_document& doc, const std::string& sheetName) {
  int previousRow = 0;
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
    int number = previousRow + 1;
    if (pugi::xml_attribute r = row.attribute("r")) {
      const auto parsed = ParseRowNumber(r.value());
      if (!parsed) throw OfficeError("工作表的行号无效：" + sheetName + "，第" + std::to_string(previousRow) + "行之后");
      number = *parsed;
    } else if (number > kMaxRows) {
      throw OfficeError("工作表的行超出范围：" + sheetName);
    } else {
      row.append_attribute("r") = number;
    }
    if (number <= previousRow)
      throw OfficeError("工作表的行重复或顺序错乱：" + sheetName + "，第" + std::to_string(number) + "行");
    previousRow = number;
    int previousColumn = 0;
    for (pugi::xml_node cell : row.children("c")) {
      int column = previousColumn + 1;
      if (pugi::xml_attribute r = cell.attribute("r")) {
        const auto parsed = ParseCell(r.value());
        if (!parsed || parsed->row != number)
          throw OfficeError("工作表的单元格位置无效：" + sheetName + "，第" + std::to_string(number) + "行");
        column = parsed->column;
      } else if (column > kMaxColumns) {
        throw OfficeError("工作表的单元格超出范围：" + sheetName + "，第" + std::to_string(number) + "行");
      } else {
        cell.append_attribute("r") = CellName(number, column).c_str();
      }
      if (column <= previousColumn)
        throw OfficeError("工作表的单元格重复或顺序错乱：" + sheetName + "，" + CellName(number, column));
      previousColumn = column;
    }
  }
}

// Where a workbook without shared strings gets them once a text is written.
std::string XlsxWorkbook::Impl::NewSharedStringsPart() const {
  return ResolveTarget(DirectoryOf(workbookPart), "sharedStrings.xml");
}

// The index of `text` in the shared string table, added when new.
int XlsxWorkbook::Impl::SharedString(const std::string& typed) {
  // Most texts are numbers a report writes again and again: found as typed.
  if (IsStoredAsTyped(typed))
    if (const auto found = sharedStringIndex.find(typed); found != sharedStringIndex.end()) return found->second;
  // What the cell will read back: the typed text less what XML cannot hold.
  const std::string stored = CellStorageText(typed);
  const std::string text = stored == typed ? typed : DecodeStoredText(stored);
  if (const auto found = sharedStringIndex.find(text); found != sharedStringIndex.end()) return found->second;
  if (!sharedStringsDoc) {
    sharedStringsPart = NewSharedStringsPart();
    sharedStringsDoc = std::make_unique<pugi::xml_document>();
    sharedStringsDoc->append_child("sst").append_attribute("xmlns") = kMainNs;
    SetOverride(sharedStringsPart, kSharedStringsContentType);
    pugi::xml_node relationships = workbookRels->child("Relationships");
    const std::string id = NewWorkbookRelationshipId();
    pugi::xml_node relationship = relationships.append_child("Relationship");
    relationship.append_attribute("Id") = id.c_str();
    relationship.append_attribute("Type") = kSharedStringsType;
    relationship.append_attribute("Target") = ("/" + sharedStringsPart).c_str();
  }
  pugi::xml_node t = sharedStringsDoc->child("sst").append_child("si").append_child("t");
  t.append_attribute("xml:space") = "preserve";
  t.text().set(stored.c_str());
  const int index = static_cast<int>(sharedStrings.size());
  sharedStrings.push_back(text);
  sharedStringIndex.emplace(text, index);
  return index;
}

}  // namespace office
