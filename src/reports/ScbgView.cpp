#include "reports/ScbgView.h"

#include <QApplication>
#include <QPushButton>

#include <string>

#include "app/AppState.h"
#include "app/Messages.h"
#include "reports/ReportFormatTable.h"
#include "reports/ReportOutput.h"
#include "res/ScbgTemplate.h"

namespace {

constexpr ControlTexts kScbgTexts[] = {
    {res::kScbgFormatLabel, "选择格式", "Select Format"},
    {res::kIdOk, "确定", "OK"},
    {res::kIdCancel, "取消", "CANCEL"},
};

// The busy cursor for the length of a report run: a large report takes a
// while, and the form cannot answer meanwhile.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

ScbgView::ScbgView(QWidget* parent, const MemberSelectionList* selection)
    : ToolDialog(parent, res::kScbgTemplate), selection_(selection) {
  m_comboFormat = platform::GetDlgItemAs<QComboBox>(this, res::kScbgFormatCombo);
  // A typed name is only a choice, never a new list entry; the list keeps the table's order.
  m_comboFormat->setInsertPolicy(QComboBox::NoInsert);
  for (const ReportFormat& format : ReportFormatTable()) m_comboFormat->addItem(QString::fromUtf8(format.name));
  m_comboFormat->setCurrentIndex(-1);
  m_comboFormat->setEditText(QString());
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdOk), &QPushButton::clicked, this,
          [this] { OnBnClickedOk(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdCancel), &QPushButton::clicked, this,
          [this] { OnBnClickedCancel(); });
  OnInitDialog();
}

bool ScbgView::OnInitDialog() {
  // Any other language keeps the template's Chinese texts.
  const int language = State().m_nLanguage;
  if (language == 0 || language == 1) SetLanguageTexts({"生成报告", "Generating reports", kScbgTexts});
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
  const BusyCursor busy;
  if (!selection_ || selection_ == &MemberSelection) {
    RunReport(choice);
    return;
  }
  // The generators read MemberSelection; they get the opener's list for this
  // run and the main form gets its own back afterwards.
  const MemberSelectionList formSelection = MemberSelection;
  MemberSelection = *selection_;
  RunReport(choice);
  MemberSelection = formSelection;
}

void ScbgView::OnBnClickedCancel() { QDialog::reject(); }

void ScbgView::reject() { OnBnClickedCancel(); }
