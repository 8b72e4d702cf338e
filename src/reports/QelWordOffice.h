#pragma once
// The document writer: composes a document from nothing at the word
// processor's moving selection, for the one report that uses no template.
// Its handles are open to the report, which types headings and paragraph
// marks through `m_selection` between the writer's own steps. A handle may be
// empty; a call through an empty handle does nothing, as the word processor's
// automation layer ignores calls on an empty object.
#include <memory>
#include <optional>
#include <vector>

#include "platform/office/DocxDocument.h"

// The running word processor as the writer sees it: the documents it holds,
// the last one added being the active one. It outlives the writer, so the
// composed document is still there when the writer has let go of it.
class WordApplication {
 public:
  // Documents.Add of a blank document; the new one becomes active.
  office::DocxDocument& AddBlankDocument();
  office::DocxDocument* ActiveDocument();

 private:
  std::vector<std::unique_ptr<office::DocxDocument>> documents_;
};

class CQelOffice {
 public:
  virtual ~CQelOffice() = default;
};

class CQelWordOffice : public CQelOffice {
 public:
  ~CQelWordOffice() override;

  // 1 when a blank document, the active document and the selection were got;
  // 0 after a message.
  int CreateDocument();
  // `count` paragraph marks (none when below 1), then the text.
  void WriteText(const std::string& text, int count);
  // Through the placeholder "F": the next text, mark or table replaces it and
  // takes the format set here.
  void SetFont(const std::string& name, int colour, float size);
  // Also turns italic and underline off.
  void SetBold(int bold);
  void SetAlignment(int alignment);  // 0 left, 1 centred
  void InsertTable(int rows, int columns);
  void SetCellText(int row, int column, const std::string& text);  // of the last inserted table
  // Of the last inserted table: no row torn over two pages, the first
  // `headingRows` repeated at the top of each page it runs on.
  void SetRowPaging(int headingRows);
  void MoveDown();

  std::shared_ptr<WordApplication> m_application;
  WordApplication* m_documents = nullptr;
  office::DocxDocument* m_document = nullptr;
  std::optional<office::CharFormat> m_font;
  office::DocxDocument* m_selection = nullptr;  // the selection lives in its document
  std::optional<office::TableId> m_table;

 private:
  // Selection.Text "F", then the selection's font taken; false without a selection.
  bool TakeFontThroughPlaceholder();
};
