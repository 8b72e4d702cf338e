// A full recomputation of 999 members of 16 test areas: it runs after every
// edit, so it must stay well below what a user notices (target: 5 ms).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>

#include "app/AppState.h"
#include "app/Records.h"
#include "calc/StrengthComputation.h"
#include "tables/StandardTables.h"

// Heap allocations of the whole program, to show that the computation makes
// none per test area. The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> allocations{0};
// Every allocation in the program is counted here, including zero-size requests, which become
// malloc(1) so each one still gets its own non-null pointer. A failed malloc throws
// std::bad_alloc, as operator new must. Relaxed ordering is enough because only the final total is
// read.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both the unsized and the sized delete are replaced, so every block that came from the malloc
// above goes back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Fills rows with keys from 20.0 to 60.0 in steps of 0.2, which is 201 keys, and stops early if
// the table has fewer than kTableRows rows. For example, tenths 200 gives row 0 the key "20.0",
// and its column firstColumn + c gets 18.0 - 0.4c.
void FillConversion(ConversionTable& table, int firstColumn, int columns) {
  int row = 0;
  for (int tenths = 200; tenths <= 600 && row < kTableRows; tenths += 2, ++row) {
    char key[16];
    std::snprintf(key, sizeof key, "%.1f", tenths / 10.0);
    table[row].strKey = key;
    for (int c = 0; c < columns; ++c)
      table[row].fStrength[firstColumn + c] = tenths / 10.0f * 0.9f - c * 0.4f;
  }
}

// Synthetic tables let the computation run without the table files beside the program. Each angle
// and surface table gets rows 0 to 30, with keys 20 to 50.
void FillTables() {
  ResetStandardTables();
  for (ConversionTable* t : {&NationalConversion, &CustomConversion, &CustomPumpedConversion,
                             &ZhejiangPebbleConversion, &HenanConversion})
    FillConversion(*t, 0, 13);
  // This table is filled from column 2 onward, across 15 columns, unlike the others, which start
  // at column 0 with 13.
  FillConversion(GuizhouNonPumpedConversion, 2, 15);
  for (AngleCorrectionTable* t : {&NationalAngleCorrection, &ShandongAngleCorrection,
                                  &FujianAngleCorrection, &GuizhouAngleCorrection,
                                  &CustomAngleCorrection})
    for (int row = 0; row <= 30; ++row) {
      (*t)[row].nKey = 20 + row;
      for (int c = 0; c < 12; ++c) (*t)[row].fCorrection[c] = -4.0f + row * 0.1f + c * 0.05f;
    }
  for (SurfaceCorrectionTable* t :
       {&NationalSurfaceCorrection, &ShandongPumpedSurfaceCorrection, &CustomSurfaceCorrection})
    for (int row = 0; row <= 30; ++row) {
      (*t)[row].nKey = 20 + row;
      (*t)[row].fTop = 2.5f - row * 0.08f;
      (*t)[row].fBottom = -3.0f + row * 0.1f;
    }
  for (int row = 0; row < kGuizhouSurfaceRows; ++row) {
    // Keys step by 5 here (20, 25, 30, …), not by 1 as in the other surface tables.
    GuizhouSurfaceCorrection[row].nKey = 20 + 5 * row;
    GuizhouSurfaceCorrection[row].fTop = 2.0f - row * 0.2f;
    GuizhouSurfaceCorrection[row].fBottom = -2.0f + row * 0.2f;
  }
  EquationTemplate = {0, 0.034488f, 1.94f, -0.0173f, 0.0f};
}

// 999 members of 16 areas; `curve` < 0 cycles through every curve name.
void FillMembers(int curve, bool pumped) {
  ResetAllRecords();
  // The fixed seed gives every run and every benchmark the same readings, so their timings compare
  // the same data.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> reading(22, 52);
  const char* carbonations[] = {"0.0", "0.5", "1.0", "1.5", "2.0", "3.0", "0.8", "6.0"};
  const char* angles[] = {"00", "3C", "5A", "1E"};
  const char* faces[] = {"00", "01", "02"};
  for (int i = 0; i < kMaxMembers; ++i) {
    MemberRawRecord& raw = MemberRaw[i];
    raw.strName = "M" + std::to_string(i + 1);
    raw.nAreaCount = 16;
    raw.strAreaCount = "16";
    raw.strAngleDirection = i % 2 ? "00" : "01";
    raw.strAngle = angles[i % 4];
    raw.strCastingFace = faces[i % 3];
    // The conditional operator binds more loosely than ||, so the whole condition picks the code.
    // Either every member is pumped, or, in mixed mode only, every odd member is.
    raw.strPumped = pumped || (curve < 0 && i % 2) ? "01" : "00";
    for (int k = 0; k < 16; ++k) {
      raw.strCarbonation[k] = carbonations[(i + k) % 8];
      for (int j = 0; j < 16; ++j) {
        char text[4];
        // Readings run from 22 to 52 and always print as two digits, so with the terminator they
        // fit the four-byte buffer.
        std::snprintf(text, sizeof text, "%02d", reading(random));
        raw.strReadings[16 * k + j] = text;
      }
    }
    // With curve < 0, member i takes curve i % kCurveCount, so all curves are used in turn.
    MemberInfo[i].strCurve = CurveNames[curve >= 0 ? curve : i % kCurveCount];
  }
  MemberCount() = kMaxMembers;
}

void Run(benchmark::State& state, int curve, bool pumped) {
  FillTables();
  FillMembers(curve, pumped);
  // An untimed call first, so anything done only on a first computation stays out of both the
  // timing and the allocation count.
  ComputeAllMembers();
  // The baseline is taken after setup. kAvgIterations then divides the growth by the number of
  // iterations, which gives allocations per recomputation.
  long before = allocations.load();
  for (auto _ : state) {
    ComputeEffects effects = ComputeAllMembers();
    benchmark::DoNotOptimize(effects);
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["areas"] = kMaxMembers * 16;
}

constexpr int kNational = 3;   // "国家统一新版": table lookup
constexpr int kShanghai = 25;  // "上海结构混凝土曲线": power law

void BM_NationalTableCurve(benchmark::State& state) { Run(state, kNational, false); }
void BM_PowerLawCurve(benchmark::State& state) { Run(state, kShanghai, false); }
void BM_NationalPumpedPowerLaw(benchmark::State& state) { Run(state, kNational, true); }
void BM_AllCurvesMixed(benchmark::State& state) { Run(state, -1, false); }

}  // namespace

BENCHMARK(BM_NationalTableCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerLawCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NationalPumpedPowerLaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllCurvesMixed)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
