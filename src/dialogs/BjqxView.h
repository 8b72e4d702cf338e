#pragma once
// The curve editor's first step: which table type and template to edit. Its
// OK opens a table editor beside the form and ends this dialog.
#include <functional>
#include <string>

#include "dialogs/ToolDialog.h"

class QComboBox;

class BjqxView : public ToolDialog {
 public:
  // Opens a table editor for the chosen table type and template; the form
  // passes one that makes the editor its own child.
  using TableEditorOpener =
      std::function<void(const std::string& tableType, const std::string& templateText)>;

  BjqxView(QWidget* parent, TableEditorOpener openTableEditor);

  void OnOK();

  QComboBox* m_comboTableType = nullptr;  // 1320
  QComboBox* m_comboTemplate = nullptr;   // 1321

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TableEditorOpener m_openTableEditor;
  bool m_textsSet = false;
};
