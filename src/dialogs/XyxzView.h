#pragma once
// The core-correction dialog: a member's core-correction amount and factor.
#include <functional>

#include "dialogs/CoreCorrection.h"
#include "dialogs/ToolDialog.h"

class XyxzView : public ToolDialog {
 public:
  // `currentMember` tells which member the form shows; `recompute` runs the
  // form's ComputeAllMembers.
  XyxzView(QWidget* parent, std::function<int()> currentMember, std::function<void()> recompute);

  void OnBnClickedOk();
  void OnBnClickedCancel();

  // The member whose values the dialog showed and stores into.
  int Member() const { return m_target.member; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog(int currentMember);

  CoreCorrectionTarget m_target;
  std::function<void()> m_recompute;
};
