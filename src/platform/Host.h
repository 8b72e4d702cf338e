#pragma once
// The one way GUI-free code asks the user something. The Qt application
// installs the real host; tests install a RecordingHost with scripted answers.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Message box types and answers, with the values the Windows program uses.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,  // the second button is the default
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A file dialog request. `filter` keeps the Windows form
// "描述(*.VKR)|*.VKR|描述2|*.REC||"; the host converts it.
struct FileChoice {
  std::string title;
  std::string filter;
  std::string initialDir;
  std::string defaultName;
  std::string defaultExt;  // without the dot, e.g. "REC"
  // Save dialogs: the dialog itself asks before an existing file is chosen.
  // Off where the caller asks its own question.
  bool overwritePrompt = true;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
  virtual std::optional<std::string> ChooseOpenFile(const FileChoice& choice) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileChoice& choice) = 0;
  // Hands a written document to the desktop's default program; false when no
  // program took it.
  virtual bool OpenDocument(const std::string& path) = 0;
};

// The installed host; a silent host answering OK/Yes and cancelling file choices
// until one is installed.
Host& CurrentHost();
// Installs a host (nullptr restores the silent default). The host is not owned.
void SetHost(Host* host);

// Test double: logs every request and answers from a script.
class RecordingHost : public Host {
 public:
  struct Message {
    std::string text;
    std::string caption;
    unsigned type;
  };

  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override;
  bool OpenDocument(const std::string& path) override;

  // Next message box answers, in order; when the script is empty the answer is
  // IDOK for MB_OK/MB_OKCANCEL and IDYES for the Yes/No kinds.
  void pushAnswer(int answer) { answers_.push_back(answer); }
  // Next file dialog answers; std::nullopt means the user cancelled.
  void pushFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

  const std::vector<Message>& messages() const { return messages_; }
  const std::vector<FileChoice>& fileRequests() const { return fileRequests_; }
  // Documents handed to the desktop, in order; setOpenDocumentResult(false)
  // plays a desktop without a program for them.
  const std::vector<std::string>& openedDocuments() const { return openedDocuments_; }
  void setOpenDocumentResult(bool result) { openDocumentResult_ = result; }
  std::vector<std::string> texts() const;
  void clear();

 private:
  std::vector<Message> messages_;
  std::vector<FileChoice> fileRequests_;
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> files_;
  std::vector<std::string> openedDocuments_;
  bool openDocumentResult_ = true;
};

// Installs a host for the lifetime of the object and restores the previous one.
class ScopedHost {
 public:
  explicit ScopedHost(Host& host);
  ~ScopedHost();
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  Host* previous_;
};

}  // namespace platform
