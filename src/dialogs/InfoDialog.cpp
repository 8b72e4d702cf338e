/*
 * Shared dialog for the project and personnel texts. It opens with OpeningInfoTexts, OK stores the
 * field texts through StoreInfoTexts, and the defaults button writes them through SaveInfoDefaults
 * while the dialog stays open. GcxxView and RyxxView only choose the template and the record kind.
 */
#include "dialogs/InfoDialog.h"

#include <QPushButton>

#include "app/Messages.h"
#include "res/ToolDialogTemplates.h"

// m_kind is held by reference; GcxxView and RyxxView pass inline constants that live for the whole
// program.
InfoDialog::InfoDialog(QWidget* parent, const platform::DialogTemplate& dialogTemplate, const InfoRecordKind& kind)
    : ToolDialog(parent, dialogTemplate), m_kind(kind) {
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdOk), &QPushButton::clicked, this, [this] { OnOK(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdCancel), &QPushButton::clicked, this,
          [this] { OnBnClickedCancel(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdSaveDefaults), &QPushButton::clicked, this,
          [this] { OnSaveDefaults(); });
  OnInitDialog();
}

void InfoDialog::OnInitDialog() {
  const std::vector<std::string> texts = OpeningInfoTexts(m_kind);
  // OpeningInfoTexts returns one text per field, so text i goes to the control of field i.
  for (std::size_t i = 0; i < texts.size(); ++i) SetItemText(m_kind.fields[i].controlId, texts[i]);
}

std::vector<std::string> InfoDialog::FieldTexts() const {
  std::vector<std::string> texts;
  for (const InfoField& field : m_kind.fields) texts.push_back(ItemText(field.controlId));
  return texts;
}

void InfoDialog::OnOK() {
  StoreInfoTexts(m_kind, FieldTexts());
  accept();
}

void InfoDialog::OnBnClickedCancel() { reject(); }

void InfoDialog::OnSaveDefaults() {
  if (!SaveInfoDefaults(m_kind, FieldTexts())) ShowMessage(msg::kInfoDefaultsNotSaved);
}

GcxxView::GcxxView(QWidget* parent) : InfoDialog(parent, res::kGcxxTemplate, kProjectInfoKind) {}

RyxxView::RyxxView(QWidget* parent) : InfoDialog(parent, res::kRyxxTemplate, kPersonnelInfoKind) {}
