/*
 * Fills the batch dialog's list from the member records, lets the user tick rows and hands the
 * ticked row indices to CalculateBatch. The figures go into the dialog's edits, and rows of
 * members the result marks abnormal turn red. A refusal blanks every figure and shows its message
 * box. Texts, rows and reports appear only when m_nLanguage is 0 or 1. BatchProcessChecks is the
 * gate the form runs before it constructs the dialog.
 */
#include "dialogs/PclView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "calc/BatchStatistics.h"
#include "dialogs/ReportListView.h"
#include "platform/Host.h"
#include "res/PclTemplate.h"

namespace {

const QColor kListBackground(198, 223, 223);
const QColor kRowBackground(131, 175, 155);
const QColor kAbnormalBackground(255, 0, 0);
const char* const kAbnormal = "异常";

// "K005,u" and "K005,l" read the same in both languages.
constexpr ControlTexts kPclTexts[] = {
    {res::kPclSelectionLabel, "构件选择", "Component selection"},
    {res::kPclAreaCountLabel, "测区数量n", "Number of survey areas n"},
    {res::kPclEstimateLabel, "强度推定值", "Strength estimate"},
    {res::kPclMinimumLabel, "强度最小值", "Minimum strength"},
    {res::kPclStdDevLabel, "强度标准差", "Standard deviation of strength"},
    {res::kPclMeanLabel, "强度平均值", "Average strength"},
    {res::kPclCvLabel, "变异系数", "Coefficient of variation"},
    {res::kPclUpperLimitLabel, "强度推定上限值", "Upper limit of strength estimation"},
    {res::kPclLowerLimitLabel, "强度推定下限值", "Lower limit of strength estimation"},
    {res::kPclSelectAll, "全选", "Select all"},
    {res::kPclCalculate, "计算", "calculation"},
    {res::kPclClose, "关闭", "close"},
};

// The reports speak only in the two languages the program has.
bool Speaks() {
  // Any other language value silences every report and message box of this dialog.
  const int language = State().m_nLanguage;
  return language == 0 || language == 1;
}

void Report(const BilingualMessage& message) {
  if (Speaks()) ShowMessage(message);
}

}  // namespace

PclView::PclView(QWidget* parent) : ToolDialog(parent, res::kPclTemplate) {
  // Must come before OnInitDialog, which fills m_listMembers with its rows.
  m_listMembers = CreateReportListView(this, res::kPclList);

  auto button = [this](int id) { return platform::GetDlgItemAs<QPushButton>(this, id); };
  connect(button(res::kPclSelectAll), &QPushButton::clicked, this, [this] { SelectAll(); });
  connect(button(res::kPclCalculate), &QPushButton::clicked, this, [this] { Calculate(); });
  connect(button(res::kPclClose), &QPushButton::clicked, this, [this] { OnCloseButton(); });
  OnInitDialog();
}

void PclView::OnInitDialog() {
  QPalette palette = m_listMembers->palette();
  palette.setColor(QPalette::Base, kListBackground);
  m_listMembers->setPalette(palette);

  const int language = State().m_nLanguage;
  // With any other language the list keeps only its background: no columns and no rows, so
  // Calculate sees zero rows and, through Report, shows nothing.
  if (language != 0 && language != 1) return;
  m_listMembers->setColumnCount(2);
  m_listMembers->setHorizontalHeaderLabels(
      {QString::fromUtf8(Bilingual("控件名称", "Control name")), QString::fromUtf8(Bilingual("结果", "result"))});
  m_listMembers->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_listMembers->setColumnWidth(0, 120);
  m_listMembers->setColumnWidth(1, 40);
  // Clamped to 0..kMaxMembers, and row i stands for member i, the index Calculate passes on; three
  // members give rows 0 to 2.
  const int count = std::max(0, std::min(MemberCount(), kMaxMembers));
  m_listMembers->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    auto* name = new QTableWidgetItem(QString::fromStdString(MemberRaw[i].strName));
    // Only the name column can be ticked; column 1 holds the abnormal mark.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    name->setCheckState(Qt::Unchecked);
    m_listMembers->setItem(i, 0, name);
    auto* mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_listMembers->setItem(i, 1, mark);
    ColourRow(i);
  }
}

void PclView::showEvent(QShowEvent* event) {
  const int language = State().m_nLanguage;
  if (language == 0 || language == 1) SetLanguageTexts({"批处理", "Batch processing", kPclTexts});
  ToolDialog::showEvent(event);
}

void PclView::ColourRow(int row) {
  QTableWidgetItem* mark = m_listMembers->item(row, 1);
  // The whole mark text must match; a missing item counts as normal.
  const bool abnormal = mark && mark->text() == QString::fromUtf8(kAbnormal);
  for (int c = 0; c < m_listMembers->columnCount(); ++c) {
    if (QTableWidgetItem* item = m_listMembers->item(row, c)) {
      item->setBackground(abnormal ? kAbnormalBackground : kRowBackground);
      item->setForeground(Qt::black);
    }
  }
}

void PclView::SelectAll() {
  for (int r = 0; r < m_listMembers->rowCount(); ++r)
    if (QTableWidgetItem* item = m_listMembers->item(r, 0)) item->setCheckState(Qt::Checked);
}

void PclView::Calculate() {
  const int rows = m_listMembers->rowCount();
  // An empty list has nothing to tick; with rows but no ticks the empty index list still goes to
  // CalculateBatch.
  if (rows == 0) {
    Report(msg::kBatchSelectMembers);
    return;
  }
  std::vector<int> ticked;
  for (int r = 0; r < rows; ++r) {
    const QTableWidgetItem* item = m_listMembers->item(r, 0);
    if (item && item->checkState() == Qt::Checked) ticked.push_back(r);
  }
  const BatchResult result = CalculateBatch(ticked);

  // Pairs each result edit with its optional text: an empty optional keeps that edit's earlier
  // text, while a refusal blanks all ten.
  const std::pair<int, const std::optional<std::string>*> edits[] = {
      {res::kPclAreaCount, &result.areaCount},   {res::kPclMinimum, &result.minimum},
      {res::kPclStdDev, &result.stdDev},         {res::kPclMean, &result.mean},
      {res::kPclEstimate, &result.estimate},     {res::kPclCv, &result.cv},
      {res::kPclUpperLimit, &result.upperLimit}, {res::kPclLowerLimit, &result.lowerLimit},
      {res::kPclUpperFactor, &result.upperFactor}, {res::kPclLowerFactor, &result.lowerFactor},
  };
  // A refused batch has no figures: the previous batch's beside the refusal
  // would read as this one's.
  for (const auto& [id, text] : edits) {
    if (result.refusal)
      SetItemText(id, "");
    else if (text->has_value())
      SetItemText(id, **text);
  }

  // A mark of an earlier batch is wrong for a member now left out.
  for (int r = 0; r < rows; ++r) {
    if (QTableWidgetItem* mark = m_listMembers->item(r, 1)) mark->setText(QString());
  }
  // The abnormal indices are row numbers; an index with no row item is skipped.
  for (int i : result.abnormalMembers)
    if (QTableWidgetItem* mark = m_listMembers->item(i, 1)) mark->setText(QString::fromUtf8(kAbnormal));
  // Every row is recoloured, so rows whose marks were cleared lose their red as well.
  for (int r = 0; r < rows; ++r) ColourRow(r);

  // The marks are already updated here, so a refused batch still shows its abnormal members.
  if (result.refusal) {
    if (Speaks())
      platform::CurrentHost().MessageBox(RefusalText(result), MessageCaption(*result.refusal), platform::MB_OK);
    return;
  }
  // Reports come only for an accepted batch, each through Report and so only in a known language.
  for (const BilingualMessage* report : result.reports) Report(*report);
}

void PclView::OnCloseButton() { close(); }

// These messages go out whatever m_nLanguage is, unlike the dialog's own reports.
bool BatchProcessChecks() {
  const int count = std::min(MemberCount(), kMaxMembers);
  if (count <= 0) {
    ShowMessage(msg::kBatchTooFewMembers);
    return false;
  }
  int areas = 0;
  for (int i = 0; i < count; ++i) areas += MemberAreaCount(i);
  // The areas of all counted members are summed: members with 4 and 5 areas give 9 and are
  // refused, 4 and 6 give 10 and pass.
  if (areas <= 9) {
    ShowMessage(msg::kBatchTooFewAreas);
    return false;
  }
  // Comparing each member with the next is enough: equal neighbours all the way down mean one
  // curve for every member.
  for (int i = 0; i + 1 < count; ++i) {
    if (MemberInfo[i].strCurve != MemberInfo[i + 1].strCurve) {
      ShowMessage(msg::kBatchDifferentCurves);
      return false;
    }
  }
  return true;
}
