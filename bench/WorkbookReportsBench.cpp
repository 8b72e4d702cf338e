// The two largest workbook reports for 999 selected members, generated and
// saved: "铁路回弹记录表Excel" with a sheet per member and "上海建科院报告Excel"
// with a block of rows per member. The original took minutes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "reports/ReportContext.h"
#include "reports/ReportFormatTable.h"

namespace {

void FillMembers(int count) {
  ResetAllRecords();
  MemberCount() = count;
  for (int m = 0; m < count; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    raw.strName = "构件" + std::to_string(m + 1);
    raw.nAreaCount = m % 4 == 0 ? 12 : 10;  // a quarter of the sheets grow
    raw.strAreaCount = std::to_string(raw.nAreaCount);
    raw.strCastingFace = "00";
    raw.strAngleDirection = "00";
    raw.strAngle = "00";
    raw.strPumped = "00";
    for (int i = 0; i < raw.nAreaCount; ++i) {
      raw.strCarbonation[i] = "1.5";
      for (int j = 0; j < kReadingsPerArea; ++j) raw.strReadings[kReadingsPerArea * i + j] = std::to_string(30 + (i + j) % 12);
      MemberResult[m].fMeanRebound[i] = 35.2f + i;
      MemberResult[m].fStrength[i] = 30.4f + i;
    }
    MemberResult[m].fMean = 30.0f + m % 20;
    MemberResult[m].fStdDev = 1.5f + m % 7 * 0.1f;
    MemberResult[m].fMin = 27.0f + m % 20;
    MemberResult[m].fEstimated = 26.5f + m % 20;
    MemberSelection.nIndex[m] = m;
  }
  MemberSelection.nCount = count;
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = "工程信息" + std::to_string(i);
}

void RunFormat(benchmark::State& state, const char* format) {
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
  const ReportGenerator generator = FindReportFormat(format)->generator;
  for (auto _ : state) {
    generator(context);
    state.PauseTiming();
    if (host.openedDocuments().size() != 1)
      state.SkipWithError(host.texts().empty() ? "no report" : host.texts()[0].c_str());
    for (const std::string& path : host.openedDocuments()) std::filesystem::remove(path);
    host.clear();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(pattern);
}

void BM_TieLuSheets999(benchmark::State& state) { RunFormat(state, "铁路回弹记录表Excel"); }
void BM_ShanghaiBlocks999(benchmark::State& state) { RunFormat(state, "上海建科院报告Excel"); }
BENCHMARK(BM_TieLuSheets999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShanghaiBlocks999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
