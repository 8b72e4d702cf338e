/*
 * Turns a text description into an office package: ReadLines splits it into Line records,
 * BuildTemplate takes the first record as the kind and passes the rest to that kind's builder, and
 * Refuse, Number and Twips give the builders errors that carry line numbers, and checked numbers.
 */
#include "ReportTemplates.h"

#include <cmath>
#include <sstream>

namespace report_templates {

namespace {

// Pairs the kind word that opens a description with the function that builds its package.
struct Kind {
  const char* name;
  office::Package (*build)(const std::vector<Line>&, const std::string&);
};

// One builder per kind of office file the reports start from.
constexpr Kind kKinds[] = {
    {"document", BuildDocument},
    {"workbook", BuildWorkbook},
};

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<Line> ReadLines(const std::string& description) {
  std::vector<Line> lines;
  std::istringstream in(description);
  std::string raw;
  // Numbers count every physical line, comments and blanks included, so errors point at the line
  // as written.
  for (int number = 1; std::getline(in, raw); ++number) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string trimmed = Trimmed(raw);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    Line line;
    line.number = number;
    std::string head = trimmed;
    if (const size_t bar = trimmed.find('|'); bar != std::string::npos) {
      head = trimmed.substr(0, bar);
      line.hasText = true;
      // The text is cut from the untrimmed line, so trailing spaces stay; only one space after the
      // bar is dropped.
      const size_t textStart = raw.find('|') + 1;
      line.text = raw.substr(textStart);
      if (!line.text.empty() && line.text[0] == ' ') line.text.erase(0, 1);
    }
    std::istringstream words(head);
    for (std::string word; words >> word;) {
      // The first word is the keyword even if it holds an equals sign; a repeated option key keeps
      // its last value.
      if (line.keyword.empty()) line.keyword = word;
      else if (const size_t equals = word.find('='); equals != std::string::npos)
        line.options[word.substr(0, equals)] = word.substr(equals + 1);
      else line.words.push_back(word);
    }
    lines.push_back(line);
  }
  return lines;
}

void Refuse(const Line& line, const std::string& reason) {
  throw DescriptionError("line " + std::to_string(line.number) + ": " + reason);
}

double Number(const Line& line, const std::string& text) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    // The whole string must parse and the value be zero or more; anything else, a throw from
    // std::stod included, ends in Refuse.
    if (used == text.size() && value >= 0) return value;
  } catch (const std::exception&) {
  }
  Refuse(line, "\"" + text + "\" is no number");
}

int Twips(const Line& line, const std::string& millimetres) {
  // There are 1440 twips to the inch: 10 mm gives 10 × 1440 / 25.4 ≈ 566.9, rounded to 567.
  return static_cast<int>(std::lround(Number(line, millimetres) * 1440 / 25.4));
}

office::Package BuildTemplate(const std::string& description, const std::string& fileName) {
  std::vector<Line> lines = ReadLines(description);
  if (lines.empty()) throw DescriptionError("an empty description");
  const Line kind = lines.front();
  lines.erase(lines.begin());
  for (const Kind& known : kKinds)
    if (kind.keyword == known.name) {
      if (!kind.words.empty() || !kind.options.empty() || kind.hasText) Refuse(kind, "the kind line holds more");
      return known.build(lines, fileName);
    }
  Refuse(kind, "unknown kind \"" + kind.keyword + "\"");
}

}  // namespace report_templates
