// The new-format and old-format reports for 999 selected members, generated
// and saved. The old format copies two tables per member and fills some 500
// cells in each pair: the largest document a word-processing report writes.
#include "ReportBench.h"
#include "reports/ReportNewFormat.h"
#include "reports/ReportOldFormat.h"

namespace {

// Readings, carbonation and angle codes for the raw tables, and every
// calculation table from five to sixteen areas in turn.
void RecordTableMembers() {
  for (int m = 0; m < kMaxMembers; ++m) {
    const int areas = 5 + m % 12;
    MemberRaw[m].nAreaCount = areas;
    MemberRaw[m].strCastingFace = "00";
    MemberRaw[m].strAngleDirection = "00";
    MemberRaw[m].strAngle = "00";
    MemberInfo[m].strTestDate = "2025-03-01";
    for (int k = 0; k < areas; ++k) {
      for (int j = 0; j < kReadingsPerArea; ++j) MemberRaw[m].strReadings[kReadingsPerArea * k + j] = "36";
      MemberRaw[m].strCarbonation[k] = "1.5";
      MemberResult[m].fMeanRebound[k] = 36.0f;
    }
  }
}

void BM_ReportNewFormat999(benchmark::State& state) { BenchReport(state, "新版格式", ReportNewFormat); }
void BM_ReportOldFormat999(benchmark::State& state) {
  BenchReport(state, "旧版格式", ReportOldFormat, RecordTableMembers);
}
BENCHMARK(BM_ReportNewFormat999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOldFormat999)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
