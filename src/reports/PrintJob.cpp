#include "reports/PrintJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/AppState.h"
#include "app/CVelmoraApp.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "reports/PrintPages.h"
#include "reports/RecordSheetLayout.h"
#include "reports/RecordSheetPainter.h"

namespace {

constexpr int kPrintQuality = 600;

// A4 portrait at 600 dpi, written before every dialog; the user's other
// choices on the printer stay.
void SetRecordSheetPaper(QPrinter& printer) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setResolution(kPrintQuality);
}

// The pages the dialog asked for: a chosen range, else every page.
std::vector<int> ChosenPages(const QPrinter& printer, const PrintInfo& info) {
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
    return PageSequence(printer.fromPage(), printer.toPage(), info.maxPage);
  return PageSequence(info.minPage, info.maxPage, info.maxPage);
}

// A printer abort drops the pages sent so far. A PDF file cannot abort: it is
// closed and removed, so no cut document is left behind.
void AbortJob(QPrinter& printer, QPainter& painter) {
  if (printer.abort()) return;
  painter.end();
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    QFile::remove(printer.outputFileName());
}

// Qt's PDF engine, which also feeds the system's printers, takes and frees two
// 10 MB buffers for every page. glibc would give them back to the system and
// map them afresh for the next page, which doubles the time of a long job; for
// the job's length freed memory is kept for reuse.
class KeepFreedMemory {
 public:
#ifdef __GLIBC__
  KeepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
  }
  ~KeepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, kGlibcDefault);
    mallopt(M_TRIM_THRESHOLD, kGlibcDefault);
  }

 private:
  static constexpr int kGlibcDefault = 128 * 1024;
#endif
};

QPrinter* runPrinter = nullptr;
void DeleteRunPrinter() {
  delete runPrinter;
  runPrinter = nullptr;
}

}  // namespace

// ---- Qt's dialogs ----

class QtPrintJobDialogs::Progress : public QProgressDialog {
 public:
  using QProgressDialog::QProgressDialog;
  QString heading;
};

QtPrintJobDialogs::~QtPrintJobDialogs() { EndProgress(); }

bool QtPrintJobDialogs::ExecPrintDialog(QPrinter& printer, int minPage, int maxPage, QWidget* owner) {
  QPrintDialog dialog(&printer, owner);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(minPage, maxPage);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrintJobDialogs::BeginProgress(const QPrinter& printer, QWidget* owner) {
  EndProgress();
  // Not a child of the owner's window: that window is disabled while the job
  // runs, and its children with it.
  progress_ = new Progress;
  progress_->setWindowTitle(QStringLiteral("正在打印"));
  progress_->setCancelButtonText(QStringLiteral("取消"));
  progress_->setRange(0, 0);
  progress_->setMinimumDuration(0);
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  const QString output = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                       : printer.printerName();
  progress_->heading = printer.docName() + QLatin1Char('\n') + output;
  if (owner) {
    QWidget* window = owner->window();
    progress_->move(window->geometry().center() - progress_->rect().center());
    // Kept above the window it reports on.
    progress_->winId();
    if (progress_->windowHandle() && window->windowHandle())
      progress_->windowHandle()->setTransientParent(window->windowHandle());
  }
  progress_->show();
}

void QtPrintJobDialogs::ShowPage(int page) {
  if (!progress_) return;
  progress_->setLabelText(progress_->heading + QLatin1Char('\n') + QStringLiteral("第 %1 页").arg(page));
  QCoreApplication::processEvents();
}

bool QtPrintJobDialogs::Cancelled() {
  if (!progress_) return false;
  QCoreApplication::processEvents();
  return progress_->wasCanceled();
}

void QtPrintJobDialogs::EndProgress() {
  delete progress_;
  progress_ = nullptr;
}

// ---- The job ----

QPrinter& RunPrinter() {
  if (!runPrinter) {
    runPrinter = new QPrinter(QPrinter::HighResolution);
    qAddPostRoutine(DeleteRunPrinter);
    PrintToFileWithoutPrinters(*runPrinter);
  }
  return *runPrinter;
}

void PrintToFileWithoutPrinters(QPrinter& printer) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) return;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir::home().filePath(QStringLiteral("Output.pdf")));
}

void RunViewPrinting(const PrintingView& view, QPrinter& printer, PrintJobDialogs& dialogs, QWidget* owner,
                     const QString& jobName) {
  PrintInfo info;
  info.printer = &printer;
  info.dialogs = &dialogs;
  if (!view.prepare(info)) return;
  const std::vector<int> pages = ChosenPages(printer, info);
  if (pages.empty()) return;
  printer.setDocName(jobName);

  QWidget* window = owner ? owner->window() : nullptr;
  if (window) window->setEnabled(false);
  dialogs.BeginProgress(printer, owner);
  const auto finish = [&] {
    if (window) window->setEnabled(true);
    dialogs.EndProgress();
  };

  const KeepFreedMemory keepFreedMemory;
  QPainter painter;
  if (!painter.begin(&printer)) {
    finish();
    ShowMessage(msg::kPrintJobNotStarted);
    return;
  }
  bool aborted = false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !printer.newPage()) {
      aborted = true;
      break;
    }
    info.currentPage = pages[i];
    dialogs.ShowPage(info.currentPage);
    view.print(painter, info);
    if (dialogs.Cancelled()) {
      aborted = true;
      break;
    }
  }
  if (aborted)
    AbortJob(printer, painter);
  else
    painter.end();
  finish();
}

void PrintThroughView(const PrintingView& view, PrintJobDialogs* dialogs, QWidget* owner) {
  QtPrintJobDialogs qtDialogs;
  RunViewPrinting(view, RunPrinter(), dialogs ? *dialogs : qtDialogs, owner, QString::fromUtf8(CVelmoraDoc::GetTitle()));
}

bool DoPreparePrinting(PrintInfo& info, QWidget* owner) {
  QPrinter& printer = *info.printer;
  // Every job offers all its pages first, whatever range the last one printed.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(info.minPage, info.maxPage);
  return info.dialogs->ExecPrintDialog(printer, info.minPage, info.maxPage, owner);
}

bool PrepareRecordPrinting(PrintInfo& info, MemberSelectionList& selection, QWidget* owner,
                           const std::function<void()>& saveProject) {
  if (MemberCount() == 0) {
    ShowMessage(msg::kAddMembersToPrint);
    return false;
  }
  if (State().m_bModified && ShowMessage(msg::kSaveBeforePrinting, platform::MB_YESNO) == platform::IDYES)
    saveProject();
  SetRecordSheetPaper(*info.printer);
  if (selection.nCount <= 0) {
    ShowMessage(msg::kChooseMembersToPrint);
    return false;
  }
  RewriteFullSelectionInMemberOrder(selection);
  const int pages = static_cast<int>(PrintableMembers(selection).size());
  // Entries left from a larger member set only: nothing to print either.
  if (pages == 0) {
    ShowMessage(msg::kChooseMembersToPrint);
    return false;
  }
  info.minPage = 1;
  info.maxPage = pages;
  return DoPreparePrinting(info, owner);
}

void PrintRecordPage(QPainter& painter, const MemberSelectionList& selection, int page) {
  const std::vector<int> members = PrintableMembers(selection);
  if (page < 1 || page > static_cast<int>(members.size())) return;
  const RecordSheet sheet = LayOutRecordSheet(members[page - 1], page, static_cast<int>(members.size()));
  PaintRecordSheet(painter, sheet, PageScale(*painter.device()));
}
