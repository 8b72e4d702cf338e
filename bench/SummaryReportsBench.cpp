// Summary reports for 999 selected members: the split growth of
// "武汉批处理汇总表" (981 passes over eight cells) and the table copies of
// "贵州广安报告" (a hundred copies).
#include "ReportBench.h"
#include "reports/SummaryReports.h"

namespace {

void BM_WuHanBatch999(benchmark::State& state) { BenchReport(state, "武汉批处理汇总表", ReportWuHanBatch); }
BENCHMARK(BM_WuHanBatch999)->Unit(benchmark::kMillisecond);

void BM_GZGuangAn999(benchmark::State& state) { BenchReport(state, "贵州广安报告", ReportGZGuangAnBG); }
BENCHMARK(BM_GZGuangAn999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
