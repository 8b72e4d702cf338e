#include "dialogs/BjqxView.h"

#include <QComboBox>
#include <QPushButton>

#include "app/AppState.h"
#include "app/Records.h"
#include "calc/CurveEditor.h"
#include "res/CurveEditorTemplates.h"

BjqxView::BjqxView(QWidget* parent, TableEditorOpener openTableEditor)
    : CDialogEx(parent, true, true), m_openTableEditor(std::move(openTableEditor)) {
  setAttribute(Qt::WA_DeleteOnClose);
  platform::BuildDialogControls(this, res::kBjqxTemplate);
  m_comboTableType = platform::GetDlgItemAs<QComboBox>(this, res::kBjqxTableTypeCombo);
  m_comboTemplate = platform::GetDlgItemAs<QComboBox>(this, res::kBjqxTemplateCombo);
  for (QComboBox* combo : {m_comboTableType, m_comboTemplate}) combo->setInsertPolicy(QComboBox::NoInsert);
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kBjqxOk), &QPushButton::clicked, this,
          [this] { OnOK(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kBjqxCancel), &QPushButton::clicked, this,
          [this] { reject(); });
}

// The texts of the language are set once, when the dialog is shown: setting
// them again on every paint would wipe the user's choice.
void BjqxView::showEvent(QShowEvent* event) {
  if (!m_textsSet) {
    res::ApplyBilingualTexts(this, res::kBjqxTexts, res::kBjqxTextCount, State().m_nLanguage);
    m_textsSet = true;
  }
  CDialogEx::showEvent(event);
}

void BjqxView::OnOK() {
  // This opening's choice, empty boxes included, so that empty boxes always
  // lead to the equation template; an English item is kept as its Chinese text.
  CurveEditorSelection[0] = CanonicalTableType(m_comboTableType->currentText().toStdString());
  CurveEditorSelection[1] = CanonicalTemplate(m_comboTemplate->currentText().toStdString());
  if (m_openTableEditor) m_openTableEditor(CurveEditorSelection[0], CurveEditorSelection[1]);
  accept();
}
