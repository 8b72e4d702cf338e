/*
 * Provides the fallback host, the single unowned pointer that CurrentHost reads, the scripted test
 * host and a scope guard. SetHost and ScopedHost write that pointer, and a ScopedHost restores
 * whatever host was current when it was made.
 */
#include "platform/Host.h"

namespace platform {
namespace {

class SilentHost : public Host {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned type) override {
    // Only the low four bits carry the button kind. For example, MB_YESNO | MB_ICONQUESTION is
    // 0x24, which gives 0x4 and so IDYES.
    unsigned buttons = type & 0xF;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
  }
  std::optional<std::string> ChooseOpenFile(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const FileChoice&) override { return std::nullopt; }
  bool OpenDocument(const std::string&) override { return false; }
};

SilentHost silentHost;
Host* installedHost = nullptr;

}  // namespace

Host& CurrentHost() { return installedHost ? *installedHost : silentHost; }

void SetHost(Host* host) { installedHost = host; }

int RecordingHost::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
  // The message is logged before it is answered, so messages() also holds boxes that got the
  // default answer.
  messages_.push_back({text, caption, type});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  unsigned buttons = type & 0xF;
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

std::optional<std::string> RecordingHost::ChooseOpenFile(const FileChoice& choice) {
  fileRequests_.push_back(choice);
  if (files_.empty()) return std::nullopt;
  auto path = files_.front();
  files_.pop_front();
  return path;
}

std::optional<std::string> RecordingHost::ChooseSaveFile(const FileChoice& choice) {
  // Save requests share the open log and the file script, so one queue of pushFile answers serves
  // both dialogs in call order.
  return ChooseOpenFile(choice);
}

bool RecordingHost::OpenDocument(const std::string& path) {
  openedDocuments_.push_back(path);
  return openDocumentResult_;
}

std::vector<std::string> RecordingHost::texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages_) out.push_back(m.text);
  return out;
}

void RecordingHost::clear() {
  messages_.clear();
  fileRequests_.clear();
  openedDocuments_.clear();
  openDocumentResult_ = true;
  answers_.clear();
  files_.clear();
}

ScopedHost::ScopedHost(Host& host) : previous_(&CurrentHost()) { SetHost(&host); }
ScopedHost::~ScopedHost() { SetHost(previous_); }

}  // namespace platform
