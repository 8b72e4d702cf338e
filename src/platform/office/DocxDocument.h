#pragma once
// One word-processing document held in memory, with the operations the report
// generators drive: bookmarks, tables and cells addressed as the word
// processor addresses them after merges and splits, one selection with its
// character format, typing, fonts and alignment, a private clipboard for
// copies of tables and of the whole content, and line moves. A call the word
// processor would refuse throws OfficeError naming what is missing.
//
// Tables are reached through TableId handles: a handle names one table until
// that table is deleted, whatever is inserted or deleted before it.
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Package.h"

namespace office {

using TableId = int;

// A character format as the selection carries it; unset members keep what the
// text had.
struct CharFormat {
  std::string fontName;  // Latin and East-Asian
  double size = 0;       // points; 0: not set
  bool bold = false, italic = false, underline = false;
  unsigned color = 0;    // 0x00BBGGRR; 0 black
};

// What a report test reads back.
struct ParagraphView {
  std::string text;       // tabs as '\t'
  int alignment = 0;      // 0 left, 1 centre, 2 right, 3 justified
  CharFormat format;      // direct format of the first character, else of the paragraph mark
};

class DocxDocument {
 public:
  DocxDocument(DocxDocument&&) noexcept;
  DocxDocument& operator=(DocxDocument&&) noexcept;
  ~DocxDocument();

  // A new document from a template (.dotx/.docx): the template is only read,
  // the document gets the document's content type. Throws when the file is
  // missing or no word-processing package.
  static DocxDocument FromTemplate(const std::string& path);
  // A blank document: one empty paragraph, A4 portrait, default styles.
  static DocxDocument Blank();
  // Reads a saved document back (tests); as FromTemplate.
  static DocxDocument Open(const std::string& path);

  // Writes the document to `path` (complete or not at all).
  void Save(const std::string& path) const;

  // From here on, a table pasted again and again is kept as text with slots
  // for what is typed into it: each kind of copy (what its splits, merges and
  // rows make of it) is built once on the tree, and every copy is written as
  // that markup with its own texts when the document is saved. The document
  // is the same, byte for byte; only the time and memory differ.
  void KeepCopiedTablesAsText();
  // Whether KeepCopiedTablesAsText takes effect (tests compare both ways).
  static void AllowTablesAsText(bool allowed);

  // ---- bookmarks ----
  // Replaces everything the bookmark encloses by `text` (CR LF, CR and LF end a
  // paragraph); the bookmark then encloses exactly the new text.
  void SetBookmarkText(const std::string& name, const std::string& text);
  std::string BookmarkText(const std::string& name) const;  // paragraphs joined by "\r"
  bool HasBookmark(const std::string& name) const;
  std::vector<std::string> BookmarkNames() const;  // in document order

  // ---- tables ----
  int TableCount() const;                      // top-level tables of the body
  TableId Table(int index) const;              // from 1; throws beyond the count
  int RowCount(TableId table) const;
  int CellCount(TableId table, int row) const; // cell elements of the row
  // The cell's text, paragraphs joined by "\r" (a continued cell: throws).
  std::string CellText(TableId table, int row, int column) const;
  // Cell.Select then Selection.TypeText: the cell's whole content replaced.
  void WriteCell(TableId table, int row, int column, const std::string& text);
  void SelectCell(TableId table, int row, int column);
  void MergeCells(TableId table, int row1, int column1, int row2, int column2);
  // Cell.Split(2 rows, 1 column): a cell of one row gets a new row below it
  // (the row's other cells merge down over it); a cell over exactly two rows
  // is parted again. Other cells are refused.
  void SplitCell(TableId table, int row, int column);
  // Rows.Add: one row after the last, in the last row's format, empty.
  void AppendRow(TableId table);
  // Rows.AllowBreakAcrossPages = false and Rows(1..headingRows).HeadingFormat:
  // no row of the table is torn over two pages, and its first `headingRows`
  // rows repeat at the top of every page it runs on. Rows added later take it.
  void SetRowPaging(TableId table, int headingRows);
  // Rows firstRow..lastRow whose texts wrap to more lines than one get at
  // least the height those lines need (a cell over several rows shares its
  // lines among them), so a heading repeated on later pages shows whole.
  void GrowRowsToFit(TableId table, int firstRow, int lastRow);
  void SelectTable(TableId table);
  void DeleteTable(TableId table);
  // Tables.Add at the selection: fixed equal widths, single borders; the point
  // goes to cell (1, 1).
  TableId AddTableAtSelection(int rows, int columns);
  // Grid columns a cell spans and the rows of its vertical merge (tests).
  int CellGridSpan(TableId table, int row, int column) const;
  int CellWidth(TableId table, int row, int column) const;  // twentieths of a point
  bool CellContinuesMerge(TableId table, int row, int column) const;
  // What is wrong with the table's grid, "" when every row's cells fill it and
  // every vertical continuation has its start above (tests).
  std::string GridProblem(TableId table) const;

  // ---- selection and typing ----
  void TypeText(const std::string& text);
  void TypeParagraph();
  void SetSelectionText(const std::string& text);  // Selection.Text put
  void SelectAll();
  // Copies the selected table, or every block of the whole document, with the
  // bookmarks wholly inside; a point or text range is refused.
  void Copy();
  // At the point: before its paragraph, or between the halves of a split one.
  // A bookmark whose name exists already comes without its mark.
  void Paste();
  // Delete(character, 1).
  void Delete();
  // A line is a paragraph (in a table: of a cell, then the next row's cell).
  void MoveDown(int lines);
  void MoveUp(int lines);

  // ---- fonts and alignment, on the selection ----
  CharFormat SelectionFormat() const;
  void SetFontName(const std::string& name);
  void SetFontSize(double points);
  void SetFontColor(unsigned color);
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetUnderline(bool on);
  void SetAlignment(int alignment);
  // ParagraphFormat.PageBreakBefore of the selected paragraphs.
  void SetPageBreakBefore(bool on);
  // The stored view zoom, where the package stores settings (else nothing).
  void SetZoom(int percent);

  // ---- reading back (tests) ----
  // Top-level paragraphs in order, with their direct formatting.
  std::vector<ParagraphView> Paragraphs() const;
  std::vector<std::string> BlockKinds() const;    // "p" or "t" per top-level block

 private:
  struct Impl;
  explicit DocxDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace office
