#pragma once
// Report templates from their text descriptions (tools/report-templates/README.md):
// the description's first line names its kind, and each kind has one builder.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/office/Package.h"

namespace report_templates {

// A description that cannot be read or breaks the template rules; the text
// gives the line and the reason.
class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of a description: `keyword word… key=value… | text`.
struct Line {
  int number = 0;
  std::string keyword;
  std::vector<std::string> words;              // bare words after the keyword
  std::map<std::string, std::string> options;  // key=value words
  bool hasText = false;
  std::string text;                            // after "| ", as written
};

// The lines of a description, comments ("#" first) and blank lines left out.
std::vector<Line> ReadLines(const std::string& description);
[[noreturn]] void Refuse(const Line& line, const std::string& reason);
// A number option in millimetres, as twentieths of a point.
int Twips(const Line& line, const std::string& millimetres);
double Number(const Line& line, const std::string& text);

// The package that `description` gives for the output file `fileName`
// ("China.dotx"); its extension must suit the kind.
office::Package BuildTemplate(const std::string& description, const std::string& fileName);

// The builder of each kind; `lines` start after the kind line.
office::Package BuildDocument(const std::vector<Line>& lines, const std::string& fileName);
office::Package BuildWorkbook(const std::vector<Line>& lines, const std::string& fileName);

}  // namespace report_templates
