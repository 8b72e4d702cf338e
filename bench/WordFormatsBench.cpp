// The new-format and old-format reports for 999 selected members, generated
// and saved. The old format copies two tables per member and fills about 500
// cells each: the largest document any word-processing report writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "reports/ReportContext.h"
#include "reports/ReportNewFormat.h"
#include "reports/ReportOldFormat.h"

namespace {

void FillMembers(int count) {
  ResetAllRecords();
  MemberCount() = count;
  for (int m = 0; m < count; ++m) {
    MemberRaw[m].strName = "构件" + std::to_string(m + 1);
    MemberRaw[m].strPumped = "01";
    MemberRaw[m].strCastingFace = "00";
    MemberRaw[m].strAngleDirection = "00";
    MemberRaw[m].strAngle = "00";
    // Every calculation table from five to sixteen areas in turn.
    const int areas = 5 + m % 12;
    MemberRaw[m].nAreaCount = areas;
    for (int k = 0; k < areas; ++k) {
      for (int j = 0; j < kReadingsPerArea; ++j) MemberRaw[m].strReadings[kReadingsPerArea * k + j] = "36";
      MemberRaw[m].strCarbonation[k] = "1.5";
      MemberResult[m].fMeanRebound[k] = 36.0f;
      MemberResult[m].fStrength[k] = 30.0f + k;
    }
    MemberResult[m].fMean = 30.0f + m % 20;
    MemberResult[m].fStdDev = 1.5f;
    MemberResult[m].fEstimated = 26.5f + m % 20;
    MemberInfo[m].strTestDate = "2025-03-01";
    MemberSelection.nIndex[m] = m;
  }
  MemberSelection.nCount = count;
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = "工程信息" + std::to_string(i);
}

void RunFormat(benchmark::State& state, const char* format, void (*generator)(const ReportContext&)) {
  FillMembers(kMaxMembers);
  State().m_strAppDir = platform::ProgramDirectory();
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  ReportContext context = CurrentReportContext(format);
  context.outputDir = pattern;
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  for (auto _ : state) {
    generator(context);
    state.PauseTiming();
    if (host.openedDocuments().size() != 1) state.SkipWithError(host.texts().empty() ? "no report" : host.texts()[0].c_str());
    for (const std::string& path : host.openedDocuments()) std::filesystem::remove(path);
    host.clear();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(pattern);
}

void BM_ReportNewFormat999(benchmark::State& state) { RunFormat(state, "新版格式", ReportNewFormat); }
void BM_ReportOldFormat999(benchmark::State& state) { RunFormat(state, "旧版格式", ReportOldFormat); }
BENCHMARK(BM_ReportNewFormat999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOldFormat999)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
