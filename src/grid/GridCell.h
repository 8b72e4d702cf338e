#pragma once
// The ordinary text cell, and the default cells a grid keeps for each kind of
// cell (normal, fixed row, fixed column, fixed corner).
#include <QFont>

#include <memory>
#include <string>

#include "grid/GridCellBase.h"

class CGridCell : public CGridCellBase {
 public:
  CGridCell();
  ~CGridCell() override;
  using CGridCellBase::operator=;

  void SetText(const std::string& text) override { m_strText = text; }
  void SetImage(int image) override { m_nImage = image; }
  void SetData(LPARAM data) override { m_lParam = data; }
  void SetFormat(UINT format) override { m_nFormat = format; }
  void SetTextClr(COLORREF color) override { m_crFgClr = color; }
  void SetBackClr(COLORREF color) override { m_crBkClr = color; }
  void SetFont(const QFont* font) override;
  void SetMargin(int margin) override { m_nMargin = margin; }
  void SetGrid(CGridCtrl* grid) override { m_pGrid = grid; }
  void SetCoords(int /*row*/, int /*col*/) override {}

  std::string GetText() const override { return m_strText; }
  int GetImage() const override { return m_nImage; }
  LPARAM GetData() const override { return m_lParam; }
  UINT GetFormat() const override;
  COLORREF GetTextClr() const override { return m_crFgClr; }
  COLORREF GetBackClr() const override { return m_crBkClr; }
  const QFont* GetFont() const override;
  const QFont* GetFontObject() const override;
  CGridCtrl* GetGrid() const override { return m_pGrid; }
  CInPlaceEdit* GetEditWnd() const override { return m_pEditWnd; }
  int GetMargin() const override;

  bool IsDefaultFont() const override { return m_plfFont == nullptr; }
  bool IsEditing() const override { return m_bEditing; }

  void Reset() override;

  // Opens the in-place editor, or feeds the open one the character.
  bool Edit(int nRow, int nCol, CRect rect, QPoint point, UINT nID, UINT nChar) override;
  void EndEdit() override;
  void OnEndEdit() override;

 protected:
  std::string m_strText;
  LPARAM m_lParam = 0;
  int m_nImage = -1;
  UINT m_nFormat = kFormatDefault;
  COLORREF m_crFgClr = kColorNotSet;
  COLORREF m_crBkClr = kColorNotSet;
  std::unique_ptr<QFont> m_plfFont;
  int m_nMargin = -1;
  bool m_bEditing = false;
  CGridCtrl* m_pGrid = nullptr;
  // The open editor; it deletes itself, the cell never does.
  CInPlaceEdit* m_pEditWnd = nullptr;
};

class CGridDefaultCell : public CGridCell {
 public:
  CGridDefaultCell();
  using CGridCellBase::operator=;

  // Default cells hold no user data and no state of their own: they always
  // report read-only.
  void SetData(LPARAM /*data*/) override {}
  void SetState(UINT /*state*/) override {}
  UINT GetState() const override { return CGridCell::GetState() | kCellReadOnly; }

  // Takes the font and derives the default width, height and margin from it.
  void SetFont(const QFont* font) override;
  const QFont* GetFont() const override { return m_plfFont.get(); }
  const QFont* GetFontObject() const override { return &m_Font; }

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  void SetWidth(int width) { m_nWidth = width; }
  void SetHeight(int height) { m_nHeight = height; }

 protected:
  int m_nWidth = 30;
  int m_nHeight = 10;
  QFont m_Font;
};
