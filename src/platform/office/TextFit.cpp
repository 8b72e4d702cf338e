#include "platform/office/TextFit.h"

#include <vector>

#include "platform/office/XlsxXml.h"

namespace office {

namespace {

// ASCII is set at a little over half an em, since fonts standing in for the
// form's own set Latin letters wider than it does; every other character a
// text of the program holds is set a whole em wide by the forms' fonts.
constexpr double kWideEm = 1.0;
constexpr double kNarrowEm = 0.6;

double WidthOf(unsigned cp) { return cp < 0x80 ? kNarrowEm : kWideEm; }

// Characters a line may break before and after.
bool IsEastAsian(unsigned cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000;
}

// Marks that never start a line, and marks that never end one.
bool ClosesPhrase(unsigned cp) {
  for (const unsigned mark : {0xFF09u, 0xFF0Cu, 0xFF0Eu, 0xFF1Au, 0xFF1Bu, 0xFF01u, 0xFF1Fu, 0x3001u, 0x3002u,
                              0x300Bu, 0x300Du, 0x300Fu, 0x3011u, 0x3009u, 0x201Du, 0x2019u, 0x29u})
    if (cp == mark) return true;
  return false;
}
bool OpensPhrase(unsigned cp) {
  for (const unsigned mark : {0xFF08u, 0x300Au, 0x300Cu, 0x300Eu, 0x3010u, 0x3008u, 0x201Cu, 0x2018u, 0x28u})
    if (cp == mark) return true;
  return false;
}

// A run that stays on one line where it can: an East-Asian character with
// the marks held to it, or a Latin word; then the blanks after it.
struct Piece {
  std::vector<double> widths;
  double blanks = 0;
  double Width() const {
    double sum = 0;
    for (const double w : widths) sum += w;
    return sum;
  }
};

std::vector<Piece> Pieces(const std::vector<unsigned>& line) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned cp = line[i];
    if (cp == ' ' || cp == '\t') {
      if (pieces.empty()) pieces.emplace_back();
      pieces.back().blanks += kNarrowEm;
      continue;
    }
    const unsigned before = i > 0 ? line[i - 1] : ' ';
    const bool joins = !pieces.empty() && pieces.back().blanks == 0 && !pieces.back().widths.empty() &&
                       (ClosesPhrase(cp) || OpensPhrase(before) || (!IsEastAsian(cp) && !IsEastAsian(before)));
    if (!joins) pieces.emplace_back();
    pieces.back().widths.push_back(WidthOf(cp));
  }
  return pieces;
}

}  // namespace

int WrappedLines(const std::string& text, double widthEm) {
  if (widthEm <= kWideEm) widthEm = kWideEm;
  int lines = 0;
  std::vector<unsigned> line;
  const std::vector<unsigned> points = xlsx::CodePoints(text + "\n");
  for (const unsigned cp : points) {
    if (cp == '\r') continue;
    if (cp != '\n') {
      line.push_back(cp);
      continue;
    }
    ++lines;
    double x = 0;
    for (const Piece& piece : Pieces(line)) {
      const double width = piece.Width();
      if (x > 0 && x + width > widthEm) {
        ++lines;
        x = 0;
      }
      // A piece no line can hold breaks where the line is full.
      for (const double w : piece.widths) {
        if (x > 0 && x + w > widthEm) {
          ++lines;
          x = 0;
        }
        x += w;
      }
      x += piece.blanks;  // blanks at the end of a line hang past it
    }
    line.clear();
  }
  return lines;
}

double LineHeight(double points) { return points * 1.35; }

}  // namespace office
