/*
 * Runs the settings dialog. showEvent sets the texts and shows the password row only in hidden
 * mode. OK applies the chosen language, switches the Qt translations and sets the main window's
 * caption, then tries the password if its row was shown, and closes. The About button opens an
 * About box owned by the form.
 */
#include "dialogs/XtszView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/AboutView.h"
#include "app/AppState.h"
#include "app/ProgramIcon.h"
#include "app/QtTranslations.h"
#include "dialogs/OperatorMode.h"
#include "res/ToolDialogTemplates.h"

namespace {

constexpr ControlTexts kXtszTexts[] = {
    {res::kXtszLanguageLabel, "语言选择", "Language selection"},
    {res::kXtszPasswordLabel, "操作员密码", "Operator password"},
    {res::kIdOk, "确定", "OK"},
    {res::kIdCancel, "取消", "CANCEL"},
};

}  // namespace

XtszView::XtszView(QWidget* parent) : ToolDialog(parent, res::kXtszTemplate) {
  ShowProgramIcon(this, res::kAboutIconId);
  m_comboLanguage = platform::GetDlgItemAs<QComboBox>(this, res::kXtszLanguageCombo);
  m_editPassword = platform::GetDlgItemAs<QLineEdit>(this, res::kXtszPasswordEdit);
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdOk), &QPushButton::clicked, this,
          [this] { OnBnClickedOk(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdCancel), &QPushButton::clicked, this,
          [this] { OnBnClickedCancel(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kXtszAbout), &QPushButton::clicked, this,
          [this] { OnAbout(); });
}

void XtszView::showEvent(QShowEvent* event) {
  SetLanguageTexts({"系统设置", "System settings", kXtszTexts});
  // Taken again at every show, and OK reads this value rather than the state, so a password is
  // tried only when its row was visible.
  m_passwordShown = State().m_bHiddenMode == 1;
  m_editPassword->setVisible(m_passwordShown);
  platform::GetDlgItem(this, res::kXtszPasswordLabel)->setVisible(m_passwordShown);
  ToolDialog::showEvent(event);
}

void XtszView::OnBnClickedOk() {
  // With no selection currentIndex is -1, which ApplyLanguageChoice rejects, so the language, the
  // translations and the caption stay as they were.
  if (ApplyLanguageChoice(m_comboLanguage->currentIndex())) {
    UseQtTranslations(State().m_nLanguage);
    // The caption goes to the form's top-level window, not to the form itself.
    if (QWidget* form = parentWidget()) form->window()->setWindowTitle(QString::fromUtf8(kCompanyCaption));
  }
  if (m_passwordShown) AcceptOperatorPassword(m_editPassword->text().toStdString());
  accept();
}

void XtszView::OnBnClickedCancel() { reject(); }

void XtszView::OnAbout() {
  // The About box belongs to the form, so it outlives this dialog but not the
  // main window.
  auto* about = new AboutView(parentWidget());
  about->show();
}
