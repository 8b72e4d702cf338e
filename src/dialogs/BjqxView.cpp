#include "dialogs/BjqxView.h"

#include <QComboBox>
#include <QPushButton>

#include "app/Messages.h"
#include "app/Records.h"
#include "calc/CurveEditor.h"
#include "res/CurveEditorTemplates.h"

namespace {

constexpr ControlTexts kBjqxTexts[] = {
    {res::kBjqxTableTypeLabel, "表格类型", "Table type"},
    {res::kBjqxTemplateLabel, "选择模板", "Select template"},
    {res::kBjqxOk, "确定", "Ok"},
    {res::kBjqxCancel, "取消", "Cancel"},
};

// The items of the two boxes, separated by '\n'. The English table-type item
// keeps its trailing blank: it is the item's text.
constexpr ControlTexts kBjqxItems[] = {
    {res::kBjqxTableTypeCombo, "测区混凝土强度换算表\n泵送混凝土强度换算表\n角度修正表\n测试面修正表",
     "Concrete strength conversion table\nPumping concrete strength conversion table\n"
     "Angle correction table\nTest surfaceCorrection table "},
    {res::kBjqxTemplateCombo, kCurveTemplate, kCurveTemplateEn},
};

}  // namespace

BjqxView::BjqxView(QWidget* parent, TableEditorOpener openTableEditor)
    : ToolDialog(parent, res::kBjqxTemplate), m_openTableEditor(std::move(openTableEditor)) {
  m_comboTableType = platform::GetDlgItemAs<QComboBox>(this, res::kBjqxTableTypeCombo);
  m_comboTemplate = platform::GetDlgItemAs<QComboBox>(this, res::kBjqxTemplateCombo);
  for (QComboBox* combo : {m_comboTableType, m_comboTemplate}) combo->setInsertPolicy(QComboBox::NoInsert);
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kBjqxOk), &QPushButton::clicked, this,
          [this] { OnOK(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kBjqxCancel), &QPushButton::clicked, this,
          [this] { reject(); });
}

// The texts and items of the language are set when the dialog is shown, once:
// setting the items again on every paint would wipe the user's choice.
void BjqxView::showEvent(QShowEvent* event) {
  if (!m_textsSet) {
    SetLanguageTexts({"编辑曲线", "Edit curve", kBjqxTexts});
    for (const ControlTexts& items : kBjqxItems) {
      auto* combo = platform::GetDlgItemAs<QComboBox>(this, items.id);
      combo->clear();
      combo->addItems(QString::fromUtf8(Bilingual(items.zh, items.en)).split(QLatin1Char('\n')));
      combo->setCurrentIndex(-1);
    }
    m_textsSet = true;
  }
  ToolDialog::showEvent(event);
}

void BjqxView::OnOK() {
  // This opening's choice, empty boxes included, so that empty boxes always
  // lead to the equation template; an English item is kept as its Chinese text.
  CurveEditorSelection[0] = CanonicalTableType(m_comboTableType->currentText().toStdString());
  CurveEditorSelection[1] = CanonicalTemplate(m_comboTemplate->currentText().toStdString());
  if (m_openTableEditor) m_openTableEditor(CurveEditorSelection[0], CurveEditorSelection[1]);
  accept();
}
