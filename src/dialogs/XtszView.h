#pragma once
// The settings dialog: the interface language, the About box and, in hidden
// mode, the operator password.
#include "dialogs/ToolDialog.h"

class QComboBox;
class QLineEdit;

class XtszView : public ToolDialog {
 public:
  explicit XtszView(QWidget* parent);

  void OnBnClickedOk();
  void OnBnClickedCancel();
  // Opens another About box at every click.
  void OnAbout();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QComboBox* m_comboLanguage = nullptr;  // 1346, no selection at first
  QLineEdit* m_editPassword = nullptr;   // 1347
  // Whether the password row showed: only then can a password be given.
  bool m_passwordShown = false;
};
