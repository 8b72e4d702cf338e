// Loading the seventeen standard table files at start-up.
#include <benchmark/benchmark.h>

#include "app/AppState.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

// Each iteration reloads every table into the same globals, and ClobberMemory keeps those stores
// from being dropped. The host collects messages, and any message left after the loop fails the
// run.
static void LoadAllSeventeenTables(benchmark::State& state) {
  State().m_strAppDir = platform::ProgramDirectory();
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  for (auto _ : state) {
    LoadAllStandardTables();
    benchmark::ClobberMemory();
  }
  if (!host.messages().empty()) state.SkipWithError("a table file is missing beside the bench");
}
BENCHMARK(LoadAllSeventeenTables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
