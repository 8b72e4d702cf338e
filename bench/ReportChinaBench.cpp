// The national report for 999 selected members, generated and saved: the
// original took minutes; here it must stay under half a second.
#include "ReportBench.h"
#include "reports/ReportChina.h"

namespace {

void BM_ReportChina999(benchmark::State& state) { BenchReport(state, "国家标准", ReportChina); }
BENCHMARK(BM_ReportChina999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
