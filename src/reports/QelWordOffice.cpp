/*
 * Drives a blank word-processor document through handles the report can reach. CreateDocument must
 * run first: it adds a blank document to the shared application and points the document and
 * selection handles at it, the newest document. Later calls type text, set formats and fill tables
 * at that selection, and each returns without effect when a handle it needs is empty. Fonts are
 * changed by typing a placeholder and reading the selection's format back into m_font.
 */
#include "reports/QelWordOffice.h"

#include "app/Messages.h"
#include "platform/Host.h"

namespace {

// The writer's messages are its own: Chinese only, warning icon, the
// application's title as caption.
void ShowWriterMessage(const BilingualMessage& message) {
  platform::CurrentHost().MessageBox(message.zh, message.captionZh, platform::MB_OK | platform::MB_ICONWARNING);
}

constexpr char kPlaceholder[] = "F";

}  // namespace

office::DocxDocument& WordApplication::AddBlankDocument() {
  // Each call appends, so back() is always the newest document, which ActiveDocument returns.
  documents_.push_back(std::make_unique<office::DocxDocument>(office::DocxDocument::Blank()));
  return *documents_.back();
}

office::DocxDocument* WordApplication::ActiveDocument() {
  return documents_.empty() ? nullptr : documents_.back().get();
}

CQelWordOffice::~CQelWordOffice() {
  // Only references are given up; the documents stay with the application.
  m_table.reset();
  m_selection = nullptr;
  m_font.reset();
  m_document = nullptr;
  m_documents = nullptr;
  m_application.reset();
}

int CQelWordOffice::CreateDocument() {
  if (!m_application) {
    ShowWriterMessage(msg::kWriterNoApplication);
    return 0;
  }
  m_documents = m_application.get();
  if (!m_documents) {
    ShowWriterMessage(msg::kWriterNoDocuments);
    return 0;
  }
  m_documents->AddBlankDocument();
  m_document = m_application->ActiveDocument();
  if (!m_document) {
    ShowWriterMessage(msg::kWriterNoDocument);
    return 0;
  }
  m_selection = m_application->ActiveDocument();
  if (!m_selection) {
    ShowWriterMessage(msg::kWriterNoSelection);
    return 0;
  }
  return 1;
}

void CQelWordOffice::WriteText(const std::string& text, int count) {
  if (!m_selection) return;
  // A count of zero or below skips the loop, so only the text is typed.
  for (int i = 0; i < count; ++i) m_selection->TypeParagraph();
  m_selection->TypeText(text);
}

bool CQelWordOffice::TakeFontThroughPlaceholder() {
  if (!m_selection) {
    ShowWriterMessage(msg::kWriterFontWithoutSelection);
    return false;
  }
  m_selection->SetSelectionText(kPlaceholder);
  m_font = m_selection->SelectionFormat();
  return true;
}

void CQelWordOffice::SetFont(const std::string& name, int colour, float size) {
  if (!TakeFontThroughPlaceholder()) return;
  m_selection->SetFontSize(size);
  m_selection->SetFontName(name);
  m_selection->SetFontColor(static_cast<unsigned>(colour));
  // Read again after the setters so m_font holds the format the selection now carries.
  m_font = m_selection->SelectionFormat();
}

void CQelWordOffice::SetBold(int bold) {
  if (!TakeFontThroughPlaceholder()) return;
  m_selection->SetBold(bold != 0);
  m_selection->SetItalic(false);
  m_selection->SetUnderline(false);
  m_font = m_selection->SelectionFormat();
}

void CQelWordOffice::SetAlignment(int alignment) {
  if (m_selection) m_selection->SetAlignment(alignment);
}

void CQelWordOffice::InsertTable(int rows, int columns) {
  if (!m_application) return;
  // The document handle is refreshed, but the table goes in at the existing selection, so
  // CreateDocument must have set it.
  m_document = m_application->ActiveDocument();
  if (!m_document || !m_selection) return;
  // Default behaviour 1, auto-fit 0: fixed equal widths, single borders, no style.
  m_table = m_selection->AddTableAtSelection(rows, columns);
}

void CQelWordOffice::SetCellText(int row, int column, const std::string& text) {
  if (!m_table || !m_selection) return;
  // Row and column address the table last inserted; a later InsertTable replaces m_table, so
  // earlier tables can no longer be filled here.
  m_selection->SelectCell(*m_table, row, column);
  m_selection->TypeText(text);
}

void CQelWordOffice::SetRowPaging(int headingRows) {
  if (m_table && m_selection) m_selection->SetRowPaging(*m_table, headingRows);
}

void CQelWordOffice::MoveDown() {
  if (m_selection) m_selection->MoveDown(1);
}
