// The print command for 999 selected members of 16 test areas, laid out and
// painted into a PDF file at 600 dpi through the whole print road (target:
// under 5 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "reports/PrintJob.h"

namespace {

// The print dialog accepted at once, writing to `path`; no progress shown.
class PdfWithoutDialogs : public PrintJobDialogs {
 public:
  explicit PdfWithoutDialogs(QString path) : path_(std::move(path)) {}
  // The page-range arguments are ignored. Output goes to the PDF file, and returning true acts as
  // if the dialog was accepted.
  bool ExecPrintDialog(QPrinter& printer, int, int, QWidget*) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    return true;
  }
  void BeginProgress(const QPrinter&, QWidget*) override {}
  void ShowPage(int) override {}
  // Never cancelled, so every page is printed.
  bool Cancelled() override { return false; }
  void EndProgress() override {}

 private:
  QString path_;
};

// Every member is selected in order, but only member 0 gets dates. The modified flag is cleared
// after filling.
void FillMembers() {
  ResetAllRecords();
  MemberCount() = kMaxMembers;
  for (int m = 0; m < kMaxMembers; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    raw.strName = "KZ-" + std::to_string(m + 1);
    raw.nAreaCount = kMaxAreas;
    raw.strCastingFace = "00";
    raw.strAngleDirection = "00";
    raw.strAngle = "4B";
    raw.strPumped = "01";
    for (int k = 0; k < kMaxAreas; ++k) {
      raw.strCarbonation[k] = "1.5";
      for (int j = 0; j < kReadingsPerArea; ++j)
        raw.strReadings[kReadingsPerArea * k + j] = std::to_string(30 + (j * 7 + k + m) % 20);
      MemberResult[m].fMeanRebound[k] = 38.4f;
      MemberResult[m].fAngleCorrection[k] = -3.1f;
      MemberResult[m].fCorrectedRebound[k] = 35.3f;
      MemberResult[m].fStrength[k] = 31.7f + static_cast<float>(k);
    }
    MemberInfo[m].strDesignGrade = "C30";
    MemberInfo[m].strCurve = "国家统一新版";
    MemberSelection.nIndex[m] = m;
  }
  MemberSelection.nCount = kMaxMembers;
  MemberInfo[0].strCastingDate = "2026-01-05";
  MemberInfo[0].strTestDate = "2026-03-01";
  State().m_bModified = false;
}

void BM_PrintRecordSheetsToPdf(benchmark::State& state) {
  FillMembers();
  QTemporaryDir dir;
  // The temporary folder and its PDF are removed when dir leaves scope at the end of the function,
  // after the file size has been read.
  const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
  PdfWithoutDialogs dialogs(path);
  // Preparation gets a null parent and a callback that does nothing. Each page is painted from
  // info.currentPage over the same selection.
  const PrintingView view{
      [](PrintInfo& info) { return PrepareRecordPrinting(info, MemberSelection, nullptr, [] {}); },
      [](QPainter& painter, const PrintInfo& info) {
        PrintRecordPage(painter, MemberSelection, info.currentPage);
      }};
  for (auto _ : state) {
    // A new high-resolution printer each iteration, so no state carries over from the previous
    // run.
    QPrinter printer(QPrinter::HighResolution);
    RunViewPrinting(view, printer, dialogs, nullptr, QStringLiteral("Velmora"));
  }
  const QFileInfo written(path);
  // The page count is set from the member count, not read from the PDF.
  state.counters["pages"] = kMaxMembers;
  state.counters["MB"] = static_cast<double>(written.size()) / 1e6;
  if (written.size() == 0) state.SkipWithError("no PDF written");
  ResetAllRecords();
}
// Two iterations, each printing every selected member.
BENCHMARK(BM_PrintRecordSheetsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// Uses the offscreen platform when none is set, so the benchmark runs without a display. The
// QApplication has to exist before any printing, which is why main is written out here rather than
// taken from BENCHMARK_MAIN.
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
