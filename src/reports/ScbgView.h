#pragma once
// The report dialog: the user picks one of the report formats (or types a
// name) and OK runs that format's generator once the dialog has gone.
#include <QComboBox>

#include "app/Records.h"
#include "dialogs/ToolDialog.h"

class ScbgView : public ToolDialog {
 public:
  // The generators print `selection`: the main form's MemberSelection unless
  // another view opens the dialog with its own list.
  explicit ScbgView(QWidget* parent = nullptr, const MemberSelectionList* selection = nullptr);

  void OnBnClickedOk();
  void OnBnClickedCancel();

  QComboBox* FormatCombo() const { return m_comboFormat; }

 protected:
  // Escape and the window's close box are Cancel.
  void reject() override;

 private:
  bool OnInitDialog();

  QComboBox* m_comboFormat = nullptr;
  const MemberSelectionList* selection_ = nullptr;
};
