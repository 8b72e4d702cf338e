/*
 * Shows and stores the core correction of the member that was current when the dialog was built.
 * The constructor reads the current member once through the callback, fixes the target with
 * CoreCorrectionTargetFor and fills both edits from CoreCorrectionShown. OK stores the two edited
 * texts into that target, runs the form's recomputation and closes.
 */
#include "dialogs/XyxzView.h"

#include <QPushButton>

#include "res/ToolDialogTemplates.h"

namespace {

constexpr ControlTexts kXyxzTexts[] = {
    {res::kXyxzAmountLabel, "芯样修正量", "Correction of core sample"},
    {res::kXyxzFactorLabel, "芯样修正系数", "Core sample correction factor"},
    {res::kIdOk, "确定", "Ok"},
    {res::kIdCancel, "取消", "cancel"},
};

}  // namespace

XyxzView::XyxzView(QWidget* parent, std::function<int()> currentMember, std::function<void()> recompute)
    : ToolDialog(parent, res::kXyxzTemplate), m_recompute(std::move(recompute)) {
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdOk), &QPushButton::clicked, this,
          [this] { OnBnClickedOk(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kIdCancel), &QPushButton::clicked, this,
          [this] { OnBnClickedCancel(); });
  // Without a callback the member is -1, and that index goes to CoreCorrectionTargetFor like any
  // other.
  OnInitDialog(currentMember ? currentMember() : -1);
}

void XyxzView::OnInitDialog(int currentMember) {
  // The dialog stays open while other members are clicked; what it shows
  // and stores belongs to this member.
  m_target = CoreCorrectionTargetFor(currentMember);
  const CoreCorrectionTexts shown = CoreCorrectionShown(currentMember);
  SetItemText(res::kXyxzAmountEdit, shown.amount);
  SetItemText(res::kXyxzFactorEdit, shown.factor);
}

void XyxzView::showEvent(QShowEvent* event) {
  SetLanguageTexts({"芯样修正", "Core sample correction", kXyxzTexts});
  ToolDialog::showEvent(event);
}

void XyxzView::OnBnClickedOk() {
  StoreCoreCorrection(m_target, {ItemText(res::kXyxzAmountEdit), ItemText(res::kXyxzFactorEdit)});
  // Storing comes first so the recomputation sees the new values; an empty callback only skips the
  // recomputation.
  if (m_recompute) m_recompute();
  accept();
}

void XyxzView::OnBnClickedCancel() { reject(); }
