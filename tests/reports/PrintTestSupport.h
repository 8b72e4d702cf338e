#pragma once
// A print job without a person: the print dialog answers from a script and
// writes a PDF file, the progress dialog records the pages and cancels on cue.
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "reports/PrintJob.h"

class ScriptedPrintDialogs : public PrintJobDialogs {
 public:
  // ---- the script ----
  bool accept = true;        // false: the print dialog is cancelled
  QString outputFile;        // the PDF file the job writes
  std::optional<std::pair<int, int>> range;  // from and to chosen in the dialog
  bool choosesOtherPaper = false;  // A3 landscape at 300 dpi
  int cancelAfterPage = 0;   // "取消" after this many pages; 0: never

  // ---- what the job showed ----
  int dialogsShown = 0;
  int minPage = 0;
  int maxPage = 0;
  QPageLayout layoutAtDialog;
  int resolutionAtDialog = 0;
  std::vector<int> pagesShown;
  bool windowEnabledDuringPages = false;  // the owner's window took input while a page was drawn
  bool progressBegun = false;
  bool progressEnded = false;

  bool ExecPrintDialog(QPrinter& printer, int min, int max, QWidget*) override {
    ++dialogsShown;
    minPage = min;
    maxPage = max;
    layoutAtDialog = printer.pageLayout();
    resolutionAtDialog = printer.resolution();
    if (!accept) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFile);
    if (range) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(range->first, range->second);
    }
    if (choosesOtherPaper) {
      printer.setPageSize(QPageSize(QPageSize::A3));
      printer.setPageOrientation(QPageLayout::Landscape);
      printer.setResolution(300);
    }
    return true;
  }
  void BeginProgress(const QPrinter&, QWidget* owner) override {
    progressBegun = true;
    owner_ = owner;
  }
  void ShowPage(int page) override {
    pagesShown.push_back(page);
    if (owner_ && owner_->window()->isEnabled()) windowEnabledDuringPages = true;
  }
  bool Cancelled() override {
    return cancelAfterPage > 0 && static_cast<int>(pagesShown.size()) >= cancelAfterPage;
  }
  void EndProgress() override { progressEnded = true; }

 private:
  QWidget* owner_ = nullptr;
};
