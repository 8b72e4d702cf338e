// One press of "计算" in the batch dialog on 山东曲线, whose interval and
// Grubbs verdicts need the limit factors and critical values of the batch
// size: looked up for sizes the tables hold (300 areas), computed for sizes
// beyond them (2,000 areas, and the largest batch a project can hold).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/AppState.h"
#include "app/Records.h"
#include "calc/BatchStatistics.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

// `areas` test areas in members of sixteen, strengths 30 to 45.
std::vector<int> SetBatch(int areas) {
  ResetAllRecords();
  std::vector<int> members;
  for (int i = 0; areas > 0; ++i) {
    const int n = areas < kMaxAreas ? areas : kMaxAreas;
    MemberRaw[i].nAreaCount = n;
    MemberInfo[i].strCurve = "山东曲线";
    MemberResultRecord& r = MemberResult[i];
    float sum = 0;
    for (int k = 0; k < n; ++k) {
      r.fStrength[k] = 30.0f + static_cast<float>((i * 7 + k) % 16);
      sum += r.fStrength[k];
    }
    r.fMin = 30.0f;
    r.fMax = 45.0f;
    r.fMean = sum / static_cast<float>(n);
    members.push_back(i);
    areas -= n;
  }
  MemberCount() = static_cast<int>(members.size());
  return members;
}

void CalculateBatchOfAreas(benchmark::State& state) {
  State().m_strAppDir = platform::ProgramDirectory();
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  LoadAllStandardTables();
  const std::vector<int> members = SetBatch(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BatchResult result = CalculateBatch(members);
    benchmark::DoNotOptimize(result);
  }
  if (!host.messages().empty()) state.SkipWithError("a table file is missing beside the bench");
}

}  // namespace

BENCHMARK(CalculateBatchOfAreas)->Arg(300)->Arg(2000)->Arg(kMaxMembers * kMaxAreas)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
