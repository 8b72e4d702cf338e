#pragma once
// The 47 report formats the report dialog offers, in the order it lists them:
// the name the user picks, the generator that produces the report and the
// template it fills.
#include <span>
#include <string>

#include "reports/ReportContext.h"

// How a format's generator produces its report.
enum class ReportKind {
  WordTypedFromScratch,  // a word-processing document typed from nothing
  WordDocument,          // a word-processing document used as template (.docx)
  WordTemplate,          // a word-processing template (.dotx)
  ExcelWorkbook,         // a workbook (.xlsx)
};

// A generator reads the context and the records, writes its document and ends
// with its message; it throws office::OfficeError when the document layer
// refuses a call.
using ReportGenerator = void (*)(const ReportContext& context);

struct ReportFormat {
  const char* name;           // compared byte for byte with the chosen text
  ReportGenerator generator;
  const char* templateFile;   // file name inside the program's "Doc" folder; "" for none
  ReportKind kind;
};

inline constexpr int kReportFormatCount = 47;

// Every row in the dialog's order.
std::span<const ReportFormat> ReportFormatTable();

// The first row whose name equals `name` exactly (no trimming), or nullptr.
const ReportFormat* FindReportFormat(const std::string& name);

// The dialog's OK: runs the generator of the format named `name` on the
// current records. A name of no row does nothing. A refusal of the document layer ends the run with a message
// holding the layer's text; no document is left and no success is claimed.
void RunReport(const std::string& name);
