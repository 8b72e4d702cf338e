#pragma once
// How much room a text takes when the word processor or the spreadsheet sets
// it in a box of a given width: an estimate from the kind of each character,
// for giving rows the height their wrapped texts need. It errs towards one
// line too many, never one too few.
#include <string>

namespace office {

// The lines `text` fills when wrapped in a box `widthEm` ems of its font wide:
// a line feed starts a line; lines break between East-Asian characters and at
// blanks, a Latin word breaking only when a whole line cannot hold it.
int WrappedLines(const std::string& text, double widthEm);

// The height in points of one single-spaced line of `points`-point text.
double LineHeight(double points);

}  // namespace office
