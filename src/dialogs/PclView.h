#pragma once
// The modeless batch dialog: the user ticks members and computes the
// statistics of the batch they form.
#include "dialogs/ToolDialog.h"

class QTableWidget;

class PclView : public ToolDialog {
 public:
  explicit PclView(QWidget* parent);

  void SelectAll();
  void Calculate();
  void OnCloseButton();

  QTableWidget* m_listMembers = nullptr;  // 1332

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  // Colours a row by its mark: black on red for "异常".
  void ColourRow(int row);
};

// The checks before the batch-statistics dialog opens, each with its message:
// members, more than nine test areas, one curve for all. Only existing members count.
bool BatchProcessChecks();
