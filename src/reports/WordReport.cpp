/*
 * Shared helpers for the Word reports. They open a template from the program's Doc folder, write
 * cells and bookmarks, and save through DeliverReport with a success message. They also turn
 * stored codes into the wordings the forms show. Wordings come from small constexpr tables by
 * exact match, and a code with no row yields no text, which callers leave unwritten.
 */
#include "reports/WordReport.h"

#include "app/Messages.h"
#include "calc/AngleCorrections.h"
#include "calc/TextNumbers.h"
#include "reports/ReportOutput.h"

namespace {

// One row of a direction-and-angle lookup; both the worded table and the signed table use this
// shape.
struct AngleWording {
  Direction direction;
  Angle angle;
  const char* text;
};

// Direction "00" with angle "00" is the horizontal hold.
static constexpr AngleWording kAngleWordings[] = {
    {Direction::Up, Angle::Deg0, "水平0"},
    {Direction::Up, Angle::Deg90, "向上90°"},   {Direction::Up, Angle::Deg75, "向上75°"},
    {Direction::Up, Angle::Deg60, "向上60°"},   {Direction::Up, Angle::Deg45, "向上45°"},
    {Direction::Up, Angle::Deg30, "向上30°"},   {Direction::Up, Angle::Deg15, "向上15°"},
    {Direction::Down, Angle::Deg90, "向下90°"}, {Direction::Down, Angle::Deg75, "向下75°"},
    {Direction::Down, Angle::Deg60, "向下60°"}, {Direction::Down, Angle::Deg45, "向下45°"},
    {Direction::Down, Angle::Deg30, "向下30°"}, {Direction::Down, Angle::Deg15, "向下15°"},
};

// The signed degrees the workbook forms show for the same codes.
static constexpr AngleWording kSignedAngles[] = {
    {Direction::Up, Angle::Deg0, "0.0"},
    {Direction::Up, Angle::Deg90, "90"},     {Direction::Up, Angle::Deg75, "75"},
    {Direction::Up, Angle::Deg60, "60"},     {Direction::Up, Angle::Deg45, "45"},
    {Direction::Up, Angle::Deg30, "30"},     {Direction::Up, Angle::Deg15, "15"},
    {Direction::Down, Angle::Deg90, "-90"},  {Direction::Down, Angle::Deg75, "-75"},
    {Direction::Down, Angle::Deg60, "-60"},  {Direction::Down, Angle::Deg45, "-45"},
    {Direction::Down, Angle::Deg30, "-30"},  {Direction::Down, Angle::Deg15, "-15"},
};

// Converts both codes with DirectionOf and AngleOf, then returns the text of the first row that
// matches both. A pair with no row, such as Down with Deg0, gives no text.
template <std::size_t N>
std::optional<std::string> AngleWordingOf(const AngleWording (&table)[N], const std::string& directionCode,
                                          const std::string& angleCode) {
  const Direction direction = DirectionOf(directionCode);
  const Angle angle = AngleOf(angleCode);
  for (const AngleWording& row : table)
    if (row.direction == direction && row.angle == angle) return std::string(row.text);
  return std::nullopt;
}

struct CodeWording {
  const char* code;
  const char* text;
};

// Codes must match exactly, so "1" or " 01" find no row.
static constexpr CodeWording kSurfaceWordings[] = {{"00", "侧面"}, {"01", "表面"}, {"02", "底面"}};
static constexpr CodeWording kPumpedWordings[] = {{"00", "非泵送"}, {"01", "泵送"}};

// Scans the rows in order and returns the first wording whose code equals `code`.
template <std::size_t N>
std::optional<std::string> WordingOf(const CodeWording (&table)[N], const std::string& code) {
  for (const CodeWording& row : table)
    if (code == row.code) return std::string(row.text);
  return std::nullopt;
}

}  // namespace

// Template files are looked up under "Doc/", appended directly to programDir.
std::string ReportTemplateDir(const ReportContext& context) { return context.programDir + "Doc/"; }

office::DocxDocument OpenWordTemplate(const ReportContext& context, const char* templateFile) {
  return office::DocxDocument::FromTemplate(ReportTemplateDir(context) + templateFile);
}

void WriteCell(office::DocxDocument& document, office::TableId table, int row, int column,
               const std::string& text) {
  document.WriteCell(table, row, column, text);
}

void WriteBookmark(office::DocxDocument& document, const std::string& name, const std::string& text) {
  document.SetBookmarkText(name, text);
}

// The standard ending: saves as .docx through DeliverReport with kReportGenerated, in the run's
// language.
bool FinishWordReport(const ReportContext& context, const office::DocxDocument& document) {
  return DeliverReport(
      context, ".docx", [&document](const std::string& path) { document.Save(path); }, msg::kReportGenerated);
}

bool FinishWordReport(const ReportContext& context, const office::DocxDocument& document,
                      const BilingualMessage& everyLanguage) {
  // The run's language picks only which text of the success message shows.
  ReportContext chinese = context;
  // With language 0, the language-0 text of everyLanguage shows whatever language the run uses.
  chinese.language = 0;
  return DeliverReport(
      chinese, ".docx", [&document](const std::string& path) { document.Save(path); }, everyLanguage);
}

std::optional<std::string> AngleText(const std::string& directionCode, const std::string& angleCode) {
  return AngleWordingOf(kAngleWordings, directionCode, angleCode);
}

std::optional<std::string> SurfaceText(const std::string& castingFaceCode) {
  return WordingOf(kSurfaceWordings, castingFaceCode);
}

std::optional<std::string> PumpedText(const std::string& pumpedCode) {
  return WordingOf(kPumpedWordings, pumpedCode);
}

// Unlike SurfaceText, this always has a text. "01" and "02" keep their own wording, and any other
// code, empty included, reads as "00"'s 侧面, so each dereference finds a row.
std::string WorkbookSurfaceText(const std::string& castingFaceCode) {
  if (castingFaceCode == "01" || castingFaceCode == "02") return *SurfaceText(castingFaceCode);
  return *SurfaceText("00");
}

// The same lookup over kSignedAngles; the horizontal pair gives "0.0".
std::optional<std::string> SignedAngleText(const std::string& directionCode, const std::string& angleCode) {
  return AngleWordingOf(kSignedAngles, directionCode, angleCode);
}

// Returns the original text of the deepest reading, not a reformatted number. When two texts read
// the same depth, the one that compares greater wins, so their order does not matter; for example,
// if "2" and "2.0" read the same, "2.0" is returned.
std::optional<std::string> GreatestCarbonationText(std::span<const std::string> carbonationTexts) {
  if (carbonationTexts.empty()) return std::nullopt;
  const std::string* greatest = &carbonationTexts.front();
  double greatestDepth = DecimalValue(*greatest);
  for (const std::string& text : carbonationTexts.subspan(1)) {
    const double depth = DecimalValue(text);
    if (depth > greatestDepth || (depth == greatestDepth && text > *greatest)) {
      greatest = &text;
      greatestDepth = depth;
    }
  }
  return *greatest;
}
