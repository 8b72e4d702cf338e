// The national report for 999 selected members, generated and saved: the
// original took minutes; here it must stay under half a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "reports/ReportChina.h"
#include "reports/ReportContext.h"

namespace {

void FillMembers(int count) {
  ResetAllRecords();
  MemberCount() = count;
  for (int m = 0; m < count; ++m) {
    MemberRaw[m].strName = "构件" + std::to_string(m + 1);
    MemberRaw[m].strPumped = "01";
    MemberResult[m].fMean = 30.0f + m % 20;
    MemberResult[m].fStdDev = 1.5f + m % 7 * 0.1f;
    MemberResult[m].fMin = 27.0f + m % 20;
    MemberResult[m].fEstimated = 26.5f + m % 20;
    MemberSelection.nIndex[m] = m;
  }
  MemberSelection.nCount = count;
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = "工程信息" + std::to_string(i);
  MemberInfo[0].strTestDate = "2025-03-01";
  MemberInfo[0].strCastingDate = "2024-12-20";
}

void BM_ReportChina999(benchmark::State& state) {
  FillMembers(kMaxMembers);
  State().m_strAppDir = platform::ProgramDirectory();
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  ReportContext context = CurrentReportContext("国家标准");
  context.outputDir = pattern;
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  for (auto _ : state) {
    ReportChina(context);
    state.PauseTiming();
    if (host.openedDocuments().size() != 1) state.SkipWithError(host.texts().empty() ? "no report" : host.texts()[0].c_str());
    for (const std::string& path : host.openedDocuments()) std::filesystem::remove(path);
    host.clear();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ReportChina999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
