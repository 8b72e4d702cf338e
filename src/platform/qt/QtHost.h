#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/Host.h"

namespace platform {

// Message boxes and file dialogs of the running Qt application.
class QtHost : public Host {
 public:
  // Dialogs are owned by this window (may be null).
  void setOwner(QWidget* owner) { owner_ = owner; }

  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override;
  bool OpenDocument(const std::string& path) override;

 private:
  QPointer<QWidget> owner_;
};

// "描述(*.VKR)|*.VKR|全部|*.*||" → "描述(*.VKR) (*.VKR);;全部 (*.*)"
QString QtFileFilter(const std::string& windowsFilter);

}  // namespace platform
