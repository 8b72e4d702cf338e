// The two largest workbook reports for 999 selected members:
// "铁路回弹记录表Excel" with a sheet per member (a quarter of them grown to
// twelve test areas) and "上海建科院报告Excel" with a block of rows per member.
#include "ReportBench.h"
#include "reports/WorkbookReports.h"

namespace {

// Readings and carbonation texts in every area; every fourth member of twelve areas.
void AddReadings() {
  for (int m = 0; m < kMaxMembers; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    if (m % 4 == 0) {
      raw.nAreaCount = 12;
      raw.strAreaCount = "12";
    }
    raw.strCastingFace = "00";
    raw.strAngleDirection = "00";
    raw.strAngle = "00";
    for (int i = 0; i < raw.nAreaCount; ++i) {
      raw.strCarbonation[i] = "1.5";
      for (int j = 0; j < kReadingsPerArea; ++j)
        raw.strReadings[kReadingsPerArea * i + j] = std::to_string(30 + (i + j) % 12);
      MemberResult[m].fMeanRebound[i] = 35.2f + i;
      MemberResult[m].fStrength[i] = 30.4f + i;
    }
  }
}

void BM_TieLuSheets999(benchmark::State& state) {
  BenchReport(state, "铁路回弹记录表Excel", ReportTieLuHTJLB, AddReadings);
}
BENCHMARK(BM_TieLuSheets999)->Unit(benchmark::kMillisecond);

void BM_ShanghaiBlocks999(benchmark::State& state) {
  BenchReport(state, "上海建科院报告Excel", ReportShanghaiBG, AddReadings);
}
BENCHMARK(BM_ShanghaiBlocks999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
