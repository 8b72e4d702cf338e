#pragma once
// The road every word-processing report walks: a new document from the
// format's template, texts written into bookmarks and table cells, the
// finished file handed to the desktop, and the wordings of the member codes.
#include <optional>
#include <span>
#include <string>

#include "app/Messages.h"
#include "platform/office/DocxDocument.h"
#include "reports/ReportContext.h"

// Tick boxes of the report forms. A ticked box is "☑" wherever a form shows a
// choice; "雄安云筑报告" ticks with "√". A blank stands between items where a
// form lists several choices in one text.
inline constexpr char kBoxTicked[] = "☑";
inline constexpr char kBoxUnticked[] = "□";
inline constexpr char kBoxTickedXiongan[] = "√";
inline constexpr char kBetweenItems[] = " ";

// The program's "Doc" folder, where the templates lie.
std::string ReportTemplateDir(const ReportContext& context);

// A new document from `templateFile` in ReportTemplateDir. Throws
// office::OfficeError when the template is missing or no usable document.
office::DocxDocument OpenWordTemplate(const ReportContext& context, const char* templateFile);

// Puts `text` into cell (row, column) of `table`, replacing what it held. Texts
// go in as they are: a "%" in a project name prints as typed.
void WriteCell(office::DocxDocument& document, office::TableId table, int row, int column,
               const std::string& text);

// Puts `text` at the bookmark `name`; the bookmark then holds exactly the text.
void WriteBookmark(office::DocxDocument& document, const std::string& name, const std::string& text);

// Ends a report: the document is written to a new file, handed to the
// desktop's word processor, and the success message follows by language.
// True when the document was handed over.
bool FinishWordReport(const ReportContext& context, const office::DocxDocument& document);
// The same end with a message of the format's own, shown in every language.
bool FinishWordReport(const ReportContext& context, const office::DocxDocument& document,
                      const BilingualMessage& everyLanguage);

// The wordings of a member's codes; nothing for a code the table lacks, so
// that a cell taking the wording alone keeps what the template holds there.
// Angle codes are read as the computation reads them ("0F" is 15°).
std::optional<std::string> AngleText(const std::string& directionCode, const std::string& angleCode);
std::optional<std::string> SurfaceText(const std::string& castingFaceCode);
std::optional<std::string> PumpedText(const std::string& pumpedCode);

// The workbook forms call every face but the top and the bottom a side face.
std::string WorkbookSurfaceText(const std::string& castingFaceCode);

// The test angle as signed degrees ("-45" downward, "0.0" horizontal), from
// the same code table as AngleText; nothing for a pair without wording.
std::optional<std::string> SignedAngleText(const std::string& directionCode, const std::string& angleCode);

// The stored text of the greatest carbonation depth, each text read as the
// computation reads it (an empty text is 0); among equal depths the
// byte-wise greater text. Nothing when there are no texts.
std::optional<std::string> GreatestCarbonationText(std::span<const std::string> carbonationTexts);
