// Every report format for 999 selected members of sixteen test areas,
// generated and saved, one benchmark per format named after it. Beside each
// runs its floor: the same XML bytes copied into memory and deflated into a
// zip file, which no way of writing that report can beat. Each benchmark also
// reports the peak resident memory of its own run ("peak_MB").
#include <malloc.h>
#include <zip.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ReportBench.h"
#include "platform/office/Package.h"
#include "reports/ReportFormatTable.h"

namespace {

// The level the package writes with (platform/office/Package.cpp).
constexpr zip_uint32_t kDeflateLevel = 3;

// Sixteen test areas for every member, with readings, carbonation and angle
// codes; every third member has a core correction and every fifth is pumped.
void SixteenAreaMembers() {
  for (int m = 0; m < kMaxMembers; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    raw.nAreaCount = kMaxAreas;
    raw.strAreaCount = "16";
    raw.strCastingFace = "00";
    raw.strAngleDirection = "00";
    raw.strAngle = "00";
    raw.strPumped = m % 5 == 0 ? "00" : "01";
    for (int i = 0; i < kMaxAreas * kReadingsPerArea; ++i) raw.strReadings[i] = std::to_string(30 + (i + m) % 20);
    MemberResultRecord& result = MemberResult[m];
    for (int a = 0; a < kMaxAreas; ++a) {
      raw.strCarbonation[a] = "1.5";
      result.fMeanRebound[a] = 35.2f + a % 5;
      result.fAngleCorrection[a] = -1.6f;
      result.fSurfaceCorrection[a] = 0.4f;
      result.fCorrectedRebound[a] = 33.6f + a % 5;
      result.fStrength[a] = 28.1f + (a + m) % 9;
    }
    MemberInfo[m].strTestDate = "2025-03-01";
    MemberInfo[m].strCastingDate = "2024-12-20";
    MemberInfo[m].strCurve = "全国统一曲线";
    if (m % 3 == 0) {
      result.fCoreAmount = 1.2f;
      result.fCoreFactor = 1.05f;
      for (int a = 0; a < kMaxAreas; ++a) result.fStrengthBeforeCore[a] = result.fStrength[a] - 1.2f;
    }
  }
}

// Peak resident memory since the last reset, in MiB; the reset hands freed
// memory back first, so one format's peak does not carry into the next.
void ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}
double PeakMemoryMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The XML parts of the last report each format wrote, for its floor.
std::map<std::string, std::vector<std::pair<std::string, std::string>>>& WrittenXml() {
  static std::map<std::string, std::vector<std::pair<std::string, std::string>>> written;
  return written;
}

std::string ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_Format(benchmark::State& state, const ReportFormat* format) {
  FillBenchMembers(kMaxMembers);
  SixteenAreaMembers();
  State().m_strAppDir = platform::ProgramDirectory();
  const std::string folder = ScratchFolder();
  if (folder.empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  ReportContext context = CurrentReportContext(format->name);
  context.outputDir = folder;
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  double peak = 0;
  std::int64_t xmlBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeakMemory();
    state.ResumeTiming();
    try {
      format->generator(context);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    state.PauseTiming();
    peak = std::max(peak, PeakMemoryMiB());
    if (host.openedDocuments().size() != 1) {
      state.SkipWithError(host.texts().empty() ? "no report" : host.texts()[0].c_str());
      break;
    }
    const office::Package written = office::Package::Read(host.openedDocuments()[0]);
    auto& parts = WrittenXml()[format->name];
    parts.clear();
    xmlBytes = 0;
    for (const std::string& name : written.PartNames()) {
      if (name.ends_with(".xml") || name.ends_with(".rels")) {
        parts.emplace_back(name, written.Get(name));
        xmlBytes += static_cast<std::int64_t>(parts.back().second.size());
      }
    }
    for (const std::string& path : host.openedDocuments()) std::filesystem::remove(path);
    host.clear();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["peak_MB"] = peak;
  state.counters["xml_MB"] = static_cast<double>(xmlBytes) / (1 << 20);
}

// The floor of a format: its XML bytes printed into memory (copied, the
// cheapest printing there is) and deflated into a zip file.
void BM_Floor(benchmark::State& state, const ReportFormat* format) {
  const auto found = WrittenXml().find(format->name);
  if (found == WrittenXml().end()) {
    state.SkipWithError("the format itself has not run");
    return;
  }
  const std::string folder = ScratchFolder();
  const std::string path = folder + "/floor.zip";
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::string> printed;
    printed.reserve(found->second.size());
    for (const auto& [name, xml] : found->second) printed.emplace_back(xml.data(), xml.size());
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
      state.SkipWithError("zip_open");
      break;
    }
    bytes = 0;
    for (size_t i = 0; i < printed.size(); ++i) {
      zip_source_t* source = zip_source_buffer(archive, printed[i].data(), printed[i].size(), 0);
      const zip_int64_t index = zip_file_add(archive, found->second[i].first.c_str(), source, ZIP_FL_ENC_UTF_8);
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
      bytes += static_cast<std::int64_t>(printed[i].size());
    }
    if (zip_close(archive) != 0) {
      zip_discard(archive);
      state.SkipWithError("zip_close");
      break;
    }
  }
  std::filesystem::remove_all(folder);
  state.counters["xml_MB"] = static_cast<double>(bytes) / (1 << 20);
  WrittenXml().erase(format->name);
}

const bool registered = [] {
  for (const ReportFormat& format : ReportFormatTable()) {
    // Each format runs once: the slow ones take seconds and the figures of
    // interest are seconds or tenths.
    benchmark::RegisterBenchmark(format.name, BM_Format, &format)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark((std::string(format.name) + "/floor").c_str(), BM_Floor, &format)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
