// "河北格式" for 999 selected members of sixteen test areas: 999 table copies,
// six split passes over 22 cells in each, and 23 cells of every area row.
#include "ReportBench.h"
#include "reports/RecordSheets.h"

namespace {

void BM_Hebei999Of16Areas(benchmark::State& state) {
  BenchReport(state, "河北格式", ReportHebei, [] {
    for (int m = 0; m < kMaxMembers; ++m) {
      MemberRaw[m].nAreaCount = kMaxAreas;
      MemberRaw[m].strAreaCount = "16";
      for (int i = 0; i < kMaxAreas * kReadingsPerArea; ++i) MemberRaw[m].strReadings[i] = std::to_string(30 + i % 20);
      for (int a = 0; a < kMaxAreas; ++a) {
        MemberRaw[m].strCarbonation[a] = "1.5";
        MemberResult[m].fMeanRebound[a] = 35.2f + a % 5;
        MemberResult[m].fAngleCorrection[a] = -1.6f;
        MemberResult[m].fCorrectedRebound[a] = 33.6f + a % 5;
        MemberResult[m].fStrength[a] = 28.1f + a % 9;
      }
    }
  });
}
BENCHMARK(BM_Hebei999Of16Areas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
