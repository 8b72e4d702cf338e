#include "reports/ScbgView.h"

#include <QLabel>
#include <QPushButton>

#include <string>

#include "app/AppState.h"
#include "app/Messages.h"
#include "platform/qt/DialogTemplate.h"
#include "reports/ReportFormatTable.h"
#include "reports/ReportOutput.h"
#include "res/ScbgTemplate.h"

namespace {

struct DialogTexts {
  const char* caption;
  const char* label;
  const char* ok;
  const char* cancel;
};

static constexpr DialogTexts kTextsByLanguage[] = {
    {"生成报告", "选择格式", "确定", "取消"},
    {"Generating reports", "Select Format", "OK", "CANCEL"},
};

}  // namespace

ScbgView::ScbgView(QWidget* parent) : CDialogEx(parent, true, true) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  platform::BuildDialogControls(this, res::kScbgTemplate);
  m_comboFormat = platform::GetDlgItemAs<QComboBox>(this, res::kScbgFormatCombo);
  // A typed name is only a choice, never a new list entry; the list keeps the table's order.
  m_comboFormat->setInsertPolicy(QComboBox::NoInsert);
  for (const ReportFormat& format : ReportFormatTable()) m_comboFormat->addItem(QString::fromUtf8(format.name));
  m_comboFormat->setCurrentIndex(-1);
  m_comboFormat->setEditText(QString());
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kScbgOk), &QPushButton::clicked, this,
          [this] { OnBnClickedOk(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kScbgCancel), &QPushButton::clicked, this,
          [this] { OnBnClickedCancel(); });
  OnInitDialog();
}

bool ScbgView::OnInitDialog() {
  const int language = State().m_nLanguage;
  if (language != 0 && language != 1) return true;
  const DialogTexts& texts = kTextsByLanguage[language];
  setWindowTitle(QString::fromUtf8(texts.caption));
  platform::GetDlgItemAs<QLabel>(this, res::kScbgFormatLabel)->setText(QString::fromUtf8(texts.label));
  platform::GetDlgItemAs<QPushButton>(this, res::kScbgOk)->setText(QString::fromUtf8(texts.ok));
  platform::GetDlgItemAs<QPushButton>(this, res::kScbgCancel)->setText(QString::fromUtf8(texts.cancel));
  return true;
}

void ScbgView::OnBnClickedOk() {
  const std::string choice = m_comboFormat->currentText().toStdString();
  // The dialog goes first (its opener's flag with it), so the report and its
  // messages appear without it.
  QDialog::accept();
  if (choice.empty()) {
    ShowReportMessage(msg::kSelectReportFormat, State().m_nLanguage);
    return;
  }
  RunReport(choice);
}

void ScbgView::OnBnClickedCancel() { QDialog::reject(); }

void ScbgView::reject() { OnBnClickedCancel(); }
