#pragma once
// The print road: a view's preparation, the print dialog, the job on the
// printer with one page per call of the view's renderer, the progress dialog
// with its cancel button, the end or the abort of the job. The record sheets
// of a member selection print through it.
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;
struct MemberSelectionList;

class PrintJobDialogs;

// What a job knows while it runs; the view's preparation fills the page range.
struct PrintInfo {
  QPrinter* printer = nullptr;
  PrintJobDialogs* dialogs = nullptr;
  int minPage = 1;
  int maxPage = 0;
  int currentPage = 0;
};

// The steps of a job that wait for a person: the print dialog and the
// progress dialog. Tests play them without one.
class PrintJobDialogs {
 public:
  virtual ~PrintJobDialogs() = default;
  // The print dialog on `printer`, its page range offered within
  // minPage..maxPage; false when the user cancelled.
  virtual bool ExecPrintDialog(QPrinter& printer, int minPage, int maxPage, QWidget* owner) = 0;
  virtual void BeginProgress(const QPrinter& printer, QWidget* owner) = 0;
  // Shows the page about to be drawn.
  virtual void ShowPage(int page) = 0;
  // Lets the user's input through; true once "取消" was pressed.
  virtual bool Cancelled() = 0;
  virtual void EndProgress() = 0;
};

// Qt's print dialog and a progress dialog "正在打印".
class QtPrintJobDialogs final : public PrintJobDialogs {
 public:
  ~QtPrintJobDialogs() override;
  bool ExecPrintDialog(QPrinter& printer, int minPage, int maxPage, QWidget* owner) override;
  void BeginProgress(const QPrinter& printer, QWidget* owner) override;
  void ShowPage(int page) override;
  bool Cancelled() override;
  void EndProgress() override;

 private:
  class Progress;
  Progress* progress_ = nullptr;
};

// The printer of the run: what the user chose in one job's dialog is offered
// again in the next.
QPrinter& RunPrinter();

// Without a printer on the system the print dialog offers a PDF file,
// "Output.pdf" in the home directory until the user names another.
void PrintToFileWithoutPrinters(QPrinter& printer);

// A view that prints: its preparation (false ends the command before anything
// is printed) and its renderer of info.currentPage.
struct PrintingView {
  std::function<bool(PrintInfo&)> prepare;
  std::function<void(QPainter&, const PrintInfo&)> print;
};

// The view printing of one command: the preparation with its dialog, then the
// job named `jobName`, the owner's window disabled while it runs. A job that
// cannot start says "未能启动打印作业。"; a cancel or a page that cannot be
// started aborts it without a message (a PDF file is then removed).
void RunViewPrinting(const PrintingView& view, QPrinter& printer, PrintJobDialogs& dialogs, QWidget* owner,
                     const QString& jobName);

// A view's print command: the job named after the document, with Qt's print
// and progress dialogs unless `dialogs` is given.
void PrintThroughView(const PrintingView& view, PrintJobDialogs* dialogs, QWidget* owner);

// Presets the page range to info's minPage..maxPage and shows the print
// dialog; false when it was cancelled.
bool DoPreparePrinting(PrintInfo& info, QWidget* owner);

// The preparation of the record sheets of `selection`: the offer to save
// unsaved data (`saveProject` on Yes; printing goes on whatever it did), A4
// portrait at 600 dpi on the printer, the refusal without a selection, a
// selection of every member rewritten in member order, one page per printable
// member and the print dialog.
bool PrepareRecordPrinting(PrintInfo& info, MemberSelectionList& selection, QWidget* owner,
                           const std::function<void()>& saveProject);

// Draws the record sheet of page `page` (from 1) of `selection`.
void PrintRecordPage(QPainter& painter, const MemberSelectionList& selection, int page);

