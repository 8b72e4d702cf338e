#pragma once
// The printed record sheet of one member: the raw record table above and the
// strength calculation table below, as texts and lines in units of 1/96 inch
// from the top-left corner of the printable area. The painter only scales and
// draws them.
#include <string>
#include <vector>

enum class SheetFont { Title, Text, Small };

// A text placed by the top-left corner of its first character.
struct SheetText {
  int x = 0;
  int y = 0;
  SheetFont font = SheetFont::Text;
  std::string text;
  bool operator==(const SheetText&) const = default;
};

struct SheetLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool operator==(const SheetLine&) const = default;
};

struct RecordSheet {
  std::vector<SheetText> texts;
  std::vector<SheetLine> lines;
};

// The sheet of `member` as page `page` of `pageCount`, from the records as they
// stand. Every sheet shows member 0's casting and test dates.
RecordSheet LayOutRecordSheet(int member, int page, int pageCount);

// The bottom line of the raw record table and the top line of the
// calculation table for n test areas.
constexpr int RawTableBottom(int n) { return 215 + 25 * n; }
constexpr int CalculationTableTop(int n) { return RawTableBottom(n) + 60; }
