#pragma once
// The curve editor's table and equation-template editor: a copy of a national
// table to edit and save into the custom curve, or the parameters of an
// equation template; OK gives the current member the curve and recomputes.
#include <functional>
#include <string>

#include "calc/CurveEditor.h"
#include "dialogs/ToolDialog.h"

class QComboBox;
class QPlainTextEdit;
class QTableWidget;

class Bjqx_TxView : public ToolDialog {
 public:
  // `recompute` runs the editor's computation on the form once OK is accepted.
  Bjqx_TxView(QWidget* parent, const std::string& tableType, const std::string& templateText,
              std::function<void()> recompute);

  void SaveToCustomCurve();
  void AddTableRow();
  void ClearTable();
  void BeginCellEdit(int row, int column);
  void EndCellEdit();
  void OnEquationCloseUp(int index);
  void OnOK();

  const CurveTableEditor& Editor() const { return m_editor; }

  QTableWidget* m_listTable = nullptr;     // 1323
  QComboBox* m_comboEquation = nullptr;    // 1392
  QPlainTextEdit* m_editCell = nullptr;    // 1331

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  // Shows the editor's rows in the list.
  void ShowRows();

  CurveTableEditor m_editor;
  std::function<void()> m_recompute;
  int m_editRow = -1;  // the cell last double-clicked
  int m_editColumn = -1;
};
