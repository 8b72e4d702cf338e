#pragma once
// Workbook templates from a compact text description, one command a line
// ('#' starts a comment; texts in double quotes, \" and \\ inside them):
//
//   font "宋体" 11                    default font of the workbook (before any sheet)
//   style <name> [font "…"] [size N] [bold] [italic] [border] [left|center|right]
//                [top|middle|bottom] [wrap]
//   sheet "<name>"                   a new sheet in tab order; what follows is on it
//   landscape | portrait             A4 page orientation
//   fit                              print one page wide
//   margins <left> <right> <top> <bottom>   in inches
//   print A1:T30                     the sheet's print area
//   width <A or A:T> <characters>    column widths
//   height <row or 10:19> <points>   row heights
//   cell A1 [style] "text"           one cell
//   across A5 [style] "t1" "t2" …    cells to the right of A5, one text each
//   down A10 [style] "t1" "t2" …     cells below A10
//   fill A10:T19 <style>             the style on every cell of the rectangle
//   merge A1:T1                      a merged area
//   strip A10:T10                    a strip the generator inserts: checked,
//                                    no merged area may cross its edge
//
// A description that breaks these rules (an unknown command or style, a bad
// cell reference, overlapping merges, text hidden under a merge, a strip a
// merged area crosses, an unusable sheet name, no sheet) is refused with an
// OfficeError naming the line.
#include <string>

#include "platform/office/Package.h"

namespace office {

Package BuildWorkbookTemplate(const std::string& description);

}  // namespace office
