// Sheets: handles in tab order, the sheet's tree reached (a pending copy or
// pasted blocks built first), sheet copies with their names, parts, links and
// local names, and which sheet is active and selected.
#include <algorithm>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

// ---- sheets ----
// The sheet's entry, built or not.
XlsxWorkbook::Impl::SheetPart& XlsxWorkbook::Impl::Slot(SheetId sheet) {
  if (sheet < 0 || sheet >= static_cast<SheetId>(sheets.size())) throw OfficeError("工作表不存在");
  return sheets[sheet];
}

const XlsxWorkbook::Impl::SheetPart& XlsxWorkbook::Impl::Slot(SheetId sheet) const { return const_cast<Impl*>(this)->Slot(sheet); }

// The sheet with its tree, a pending copy built first.
XlsxWorkbook::Impl::SheetPart& XlsxWorkbook::Impl::Part(SheetId sheet) {
  SheetPart& part = Slot(sheet);
  if (part.pending) Build(sheet);
  if (!part.pasted.empty() && !besideBlocks) BuildBlocks(sheet);
  return part;
}

const XlsxWorkbook::Impl::SheetPart& XlsxWorkbook::Impl::Part(SheetId sheet) const { return const_cast<Impl*>(this)->Part(sheet); }

// Called before a sheet changes: copies made later start from the change.
void XlsxWorkbook::Impl::Changing(SheetId sheet) { Slot(sheet).copySource.reset(); }

std::shared_ptr<const XlsxWorkbook::Impl::CopySource> XlsxWorkbook::Impl::CopySourceOf(SheetId sheet, const std::vector<std::string>& droppedIds) {
  SheetPart& part = Part(sheet);
  if (part.copySource) return part.copySource;
  auto form = std::make_shared<CopySource>();
  form->doc.reset(*part.doc);
  // Two selected tabs would open grouped, and an edit would change both.
  for (pugi::xml_node view : form->doc.child("worksheet").child("sheetViews").children("sheetView"))
    view.remove_attribute("tabSelected");
  for (const std::string& id : droppedIds)
    for (pugi::xml_node user : ElementsWithAttribute(form->doc, "r:id", id)) user.parent().remove_child(user);
  form->merges = part.merges;
  form->lowestRow = part.rows.empty() ? 0 : part.rows.rbegin()->first;
  const std::string text = wordxml::Serialize(form->doc);
  form->holdsSlotMark = text.find(kSlotMark) != std::string::npos;
  form->textBytes = text.size();
  form->serial = ++copySources;
  part.copySource = form;
  return form;
}

int XlsxWorkbook::Impl::IndexOf(SheetId sheet) const {  // from 0
  Slot(sheet);
  return static_cast<int>(std::find(order.begin(), order.end(), sheet) - order.begin());
}

pugi::xml_node XlsxWorkbook::Impl::SheetElement(SheetId sheet) const {
  int index = IndexOf(sheet);
  for (pugi::xml_node s : workbook->child("workbook").child("sheets").children("sheet"))
    if (index-- == 0) return s;
  throw OfficeError("工作表不存在");
}

pugi::xml_node XlsxWorkbook::Impl::Worksheet(SheetId sheet) const { return Part(sheet).doc->child("worksheet"); }

pugi::xml_node XlsxWorkbook::Impl::SheetData(SheetId sheet) const { return EnsureChild(Worksheet(sheet), "sheetData", kWorksheetOrder); }

// ---- views ----
pugi::xml_node XlsxWorkbook::Impl::WorkbookView() {
  pugi::xml_node views = EnsureChild(workbook->child("workbook"), "bookViews", kWorkbookOrder);
  pugi::xml_node view = views.child("workbookView");
  return view ? view : views.append_child("workbookView");
}

// A name for a copy of sheet `source`, unique regardless of case; the
// names taken are kept as copies are made, and the numbering of each base
// name goes on where it stopped (a report makes a thousand copies).
std::string XlsxWorkbook::Impl::UniqueSheetName(const std::string& source) {
  if (takenNames.empty())
    for (pugi::xml_node s : workbook->child("workbook").child("sheets").children("sheet"))
      takenNames.insert(AsciiLower(s.attribute("name").value()));
  const std::string baseName = BaseOfCopyName(source);
  const std::vector<unsigned> base = CodePoints(baseName);
  for (int& n = nextCopyNumber.try_emplace(AsciiLower(baseName), 2).first->second;; ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    const int room = kMaxSheetNameLength - static_cast<int>(suffix.size());
    const std::string candidate = Utf16Prefix(base, std::min(room, Utf16Length(base))) + suffix;
    if (takenNames.insert(AsciiLower(candidate)).second) return candidate;
  }
}

int XlsxWorkbook::SheetCount() const { return static_cast<int>(impl_->order.size()); }

SheetId XlsxWorkbook::Sheet(int index) const {
  if (index < 1 || index > SheetCount())
    throw OfficeError("工作表不存在：第" + std::to_string(index) + "个（共" + std::to_string(SheetCount()) + "个）");
  return impl_->order[index - 1];
}

int XlsxWorkbook::SheetIndex(SheetId sheet) const { return impl_->IndexOf(sheet) + 1; }

std::string XlsxWorkbook::SheetName(SheetId sheet) const {
  return impl_->SheetElement(sheet).attribute("name").value();
}

std::vector<std::string> XlsxWorkbook::SheetNames() const {
  std::vector<std::string> names;
  for (SheetId sheet : impl_->order) names.push_back(SheetName(sheet));
  return names;
}

SheetId XlsxWorkbook::CopySheetAfter(SheetId sheet) {
  Impl& w = *impl_;
  const Impl::SheetPart& source = w.Part(sheet);
  const int sourceIndex = w.IndexOf(sheet);
  const int copyIndex = sourceIndex + 1;
  const std::string sourceName = SheetName(sheet);
  const std::string copyName = w.UniqueSheetName(sourceName);

  Impl::SheetPart copy;
  copy.partName = w.NewPartName("xl/worksheets/sheet", ".xml", static_cast<int>(w.sheets.size()) + 1);
  std::vector<std::string> droppedIds;  // relationships the copy does not keep

  // The sheet's own related parts: printer settings are duplicated; drawings,
  // comments and tables would need their own copies and are left out.
  const std::string sourceRels = RelsPartOf(source.partName);
  if (w.package.Has(sourceRels)) {
    auto rels = ParseXml(w.package.Get(sourceRels), sourceRels);
    pugi::xml_node relationships = rels->child("Relationships");
    for (pugi::xml_node r = relationships.first_child(); r;) {
      pugi::xml_node next = r.next_sibling();
      const std::string type = r.attribute("Type").value();
      const std::string target = ResolveTarget(DirectoryOf(source.partName), r.attribute("Target").value());
      if (std::string(r.attribute("TargetMode").value()) == "External") {
        // a hyperlink: shared as it is
      } else if (EndsWith(type, "/printerSettings") && w.package.Has(target)) {
        const size_t dot = target.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : target.substr(dot);
        const std::string duplicate = w.NewPartName("xl/printerSettings/printerSettings", extension, 1);
        w.package.Put(duplicate, w.package.Get(target));
        const std::string type = w.ContentTypeOf(target);
        if (!type.empty()) w.SetOverride(duplicate, type);
        r.attribute("Target").set_value(("/" + duplicate).c_str());
      } else {
        droppedIds.emplace_back(r.attribute("Id").value());
        relationships.remove_child(r);
      }
      r = next;
    }
    if (relationships.child("Relationship")) w.package.Put(RelsPartOf(copy.partName), wordxml::Serialize(*rels));
  }
  w.SetOverride(copy.partName, kWorksheetContentType);
  const std::shared_ptr<const Impl::CopySource> start = w.CopySourceOf(sheet, droppedIds);
  // Each copy is written whole and its shape held while writing: a report
  // multiplying a huge sheet ends here, before memory or the disk fills.
  w.copiedBytes += start->textBytes;
  if (w.copiedBytes > kMaxCopiedSheetBytes)
    throw OfficeError("工作簿超出写入上限（" + std::to_string(kMaxCopiedSheetBytes >> 20) + " MB），已停止复制工作表：" +
                      sourceName);
  copy.merges = start->merges;
  if (treePathOnly || start->holdsSlotMark) {
    copy.doc = std::make_unique<pugi::xml_document>();
    copy.doc->reset(start->doc);
    copy.Index();
  } else {
    copy.pending = std::make_unique<Impl::Pending>(Impl::Pending{start, {}, start->lowestRow});
  }

  pugi::xml_node relationships = w.workbookRels->child("Relationships");
  const std::string relationshipId = w.NewWorkbookRelationshipId();
  pugi::xml_node relationship = relationships.append_child("Relationship");
  relationship.append_attribute("Id") = relationshipId.c_str();
  relationship.append_attribute("Type") = kWorksheetType;
  relationship.append_attribute("Target") = ("/" + copy.partName).c_str();

  pugi::xml_node sheets = w.workbook->child("workbook").child("sheets");
  if (!w.highestSheetId)
    for (pugi::xml_node s : sheets.children("sheet"))
      w.highestSheetId = std::max(w.highestSheetId, s.attribute("sheetId").as_uint());
  const unsigned maxSheetId = w.highestSheetId++;
  pugi::xml_node element = sheets.insert_child_after("sheet", w.SheetElement(sheet));
  element.append_attribute("name") = copyName.c_str();
  element.append_attribute("sheetId") = maxSheetId + 1;
  element.append_attribute("r:id") = relationshipId.c_str();
  if (!w.workbook->child("workbook").attribute("xmlns:r"))
    w.workbook->child("workbook").append_attribute("xmlns:r") = kRelationshipsNs;

  // Sheet-local names follow their sheets; the source's own names (its print
  // area) get copies that refer to the copy.
  Impl::LocalNames& localNames = w.NamesOfSheets();
  std::vector<pugi::xml_node> copyNames;
  if (const auto found = localNames.bySheet.find(sheet); found != localNames.bySheet.end()) {
    for (pugi::xml_node n : found->second) {
      pugi::xml_node duplicate = w.DefinedNames().insert_copy_after(n, n);
      duplicate.attribute("localSheetId").set_value(copyIndex);
      duplicate.text().set(RenameSheetReferences(n.text().get(), sourceName, copyName).c_str());
      copyNames.push_back(duplicate);
    }
  }
  if (pugi::xml_node view = w.workbook->child("workbook").child("bookViews").child("workbookView")) {
    for (const char* attribute : {"activeTab", "firstSheet"}) {
      pugi::xml_attribute tab = view.attribute(attribute);
      if (tab && tab.as_int() >= copyIndex) tab.set_value(tab.as_int() + 1);
    }
  }

  const auto id = static_cast<SheetId>(w.sheets.size());
  w.sheets.push_back(std::move(copy));
  w.order.insert(w.order.begin() + copyIndex, id);
  if (!copyNames.empty()) localNames.bySheet.emplace(id, std::move(copyNames));
  return id;
}

void XlsxWorkbook::Activate(SheetId sheet) {
  const int index = impl_->IndexOf(sheet);
  pugi::xml_node view = impl_->WorkbookView();
  (view.attribute("activeTab") ? view.attribute("activeTab") : view.append_attribute("activeTab")).set_value(index);
  if (view.attribute("firstSheet").as_int() > index) view.attribute("firstSheet").set_value(index);
  for (SheetId other : impl_->order) {
    // A copy not built yet has no selected tab.
    if (other != sheet && impl_->Slot(other).pending) continue;
    impl_->Changing(other);
    pugi::xml_node worksheet = impl_->Worksheet(other);
    pugi::xml_node sheetView = worksheet.child("sheetViews").child("sheetView");
    if (other != sheet) {
      if (sheetView) sheetView.remove_attribute("tabSelected");
      continue;
    }
    if (!sheetView) {
      sheetView = EnsureChild(worksheet, "sheetViews", kWorksheetOrder).append_child("sheetView");
      sheetView.append_attribute("workbookViewId") = 0;
    }
    // The schema lists tabSelected before the other view attributes; its place
    // among attributes does not matter to readers.
    (sheetView.attribute("tabSelected") ? sheetView.attribute("tabSelected")
                                        : sheetView.prepend_attribute("tabSelected"))
        .set_value(1);
  }
}

SheetId XlsxWorkbook::ActiveSheet() const {
  const int tab =
      impl_->workbook->child("workbook").child("bookViews").child("workbookView").attribute("activeTab").as_int();
  return impl_->order[std::clamp(tab, 0, SheetCount() - 1)];
}

bool XlsxWorkbook::TabSelected(SheetId sheet) const {
  return impl_->Worksheet(sheet).child("sheetViews").child("sheetView").attribute("tabSelected").as_bool();
}

}  // namespace office
