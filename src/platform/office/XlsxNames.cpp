// Defined names local to a sheet, the print area among them: found once,
// kept with their sheets while copies move the tab order, and numbered
// again when the workbook is saved.
#include <cstring>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

// ---- defined names ----
pugi::xml_node XlsxWorkbook::Impl::DefinedNames() const { return workbook->child("workbook").child("definedNames"); }

XlsxWorkbook::Impl::LocalNames& XlsxWorkbook::Impl::NamesOfSheets() const {
  if (!localNames) {
    localNames.emplace();
    const int count = static_cast<int>(order.size());
    for (pugi::xml_node n : DefinedNames().children("definedName")) {
      pugi::xml_attribute local = n.attribute("localSheetId");
      if (!local) continue;
      const int number = local.as_int();
      if (number >= count)
        localNames->beyondEnd.emplace_back(n, number - count);
      else if (number >= 0)
        localNames->bySheet[order[number]].push_back(n);
    }
  }
  return *localNames;
}

void XlsxWorkbook::Impl::NumberLocalNames() {
  if (!localNames) return;  // no sheet has moved
  std::vector<int> place(sheets.size());
  for (size_t i = 0; i < order.size(); ++i) place[order[i]] = static_cast<int>(i);
  const auto number = [](pugi::xml_node n, int value) {
    pugi::xml_attribute local = n.attribute("localSheetId");
    if (local.as_int() != value) local.set_value(value);
  };
  for (const auto& [sheet, names] : localNames->bySheet)
    for (pugi::xml_node n : names) number(n, place[sheet]);
  for (const auto& [n, past] : localNames->beyondEnd) number(n, static_cast<int>(order.size()) + past);
}

// Every strip of a thousand sheets looks for its sheet's print area.
pugi::xml_node XlsxWorkbook::Impl::PrintAreaName(SheetId sheet) const {
  Slot(sheet);
  const LocalNames& names = NamesOfSheets();
  if (const auto found = names.bySheet.find(sheet); found != names.bySheet.end())
    for (pugi::xml_node n : found->second)
      if (std::strcmp(n.attribute("name").value(), kPrintArea) == 0) return n;
  return {};
}

}  // namespace office
