#pragma once
// The modeless batch dialog: the user ticks members and computes the
// statistics of the batch they form.
#include "app/DialogLook.h"

class QTableWidget;

class PclView : public CDialogEx {
 public:
  explicit PclView(QWidget* parent);

  void SelectAll();
  void Calculate();
  void OnCloseButton();

  QTableWidget* m_listMembers = nullptr;  // 1332

 private:
  void OnInitDialog();
  // Colours a row by its mark: black on red for "异常".
  void ColourRow(int row);
};
