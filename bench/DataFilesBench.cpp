// The data files at full size: 999 members of 16 test areas. Opening a project
// (read, compute) and saving it again, and decoding the newer instrument's
// file, each well below what a user notices (target: 30 ms); parsing and
// formatting the project file each under 3 ms, so the whole keeps its margin on
// a loaded machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

#include "app/AppState.h"
#include "app/Records.h"
#include "calc/StrengthComputation.h"
#include "datafiles/DataFileFlows.h"
#include "datafiles/FileContents.h"
#include "datafiles/InstrumentFile.h"
#include "datafiles/ProjectFile.h"
#include "datafiles/RawDataFile.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "platform/Text.h"
#include "tables/TableLoaders.h"

namespace {

// The fixed seed 2024 makes the file identical on each run. Names are three hex digits,
// carbonation is 0.0 to 4.0, curves cycle through the four names, and positions change every 50
// members (member 998 is "20层").
std::vector<FileMember> FullMembers() {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> reading(25, 48), carbonation(0, 40);
  const char* curves[] = {"国家统一新版", "山东曲线", "上海结构混凝土曲线", "陕西泵送曲线"};
  std::vector<FileMember> members(kMaxMembers);
  for (int i = 0; i < kMaxMembers; ++i) {
    FileMember& m = members[i];
    m.strName = platform::Sprintf("F%03X", i);
    m.nAreaCount = kMaxAreas;
    m.strAreaCount = "16";
    m.strCastingFace = m.strAngleDirection = m.strAngle = "00";
    m.strPumped = i % 2 ? "01" : "00";
    m.hasDescription = m.hasCurve = m.hasTestDate = true;
    m.strCurve = curves[i % 4];
    m.strTestDate = "2024/6/18";
    m.strMemberType = "梁";
    m.strPosition = platform::Sprintf("%d层", i / 50 + 1);
    for (int k = 0; k < kMaxAreas; ++k)
      m.strCarbonation.push_back(platform::Sprintf("%.1f", carbonation(random) / 10.0));
    for (int j = 0; j < kMaxAreas * kReadingsPerArea; ++j)
      m.strReadings.push_back(platform::Sprintf("%02d", reading(random)));
  }
  return members;
}

// Built once: it installs the recording host, loads the tables, applies and computes the members,
// and writes the project file. The process id in the path keeps simultaneous runs apart. The
// process aborts if RefreshSaveCopy returns a non-negative value or the write fails.
class Setup {
 public:
  Setup() {
    platform::SetHost(&host_);
    State().m_strAppDir = platform::ProgramDirectory();
    LoadAllStandardTables();
    FileContents contents;
    contents.hasProject = true;
    contents.project.projectInfo[0] = "滨江花园三期住宅楼";
    contents.members = FullMembers();
    ApplyFileContents(contents);
    ComputeAllMembers();
    projectPath_ = platform::Sprintf("/tmp/velmora-bench-%d.REC", static_cast<int>(::getpid()));
    if (RefreshSaveCopy() >= 0 || !WriteProjectFile(projectPath_)) std::abort();
    newerFile_ = FormatRawData(EncodeInstrumentBytes(contents.members, InstrumentFormat::Newer));
  }
  // Runs when the static is destroyed at exit, removing the project file.
  ~Setup() { std::remove(projectPath_.c_str()); }
  const std::string& projectPath() const { return projectPath_; }
  const std::string& newerFile() const { return newerFile_; }
  platform::RecordingHost& host() { return host_; }

 private:
  platform::RecordingHost host_;
  std::string projectPath_;
  std::string newerFile_;
};

// A function-local static is built on first use, so benchmarks that are filtered out never pay for
// the setup.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_OpenComputeSaveProject(benchmark::State& state) {
  Setup& setup = TheSetup();
  for (auto _ : state) {
    setup.host().pushAnswer(platform::IDNO);  // the members in memory need no saving
    const LoadOutcome outcome = LoadDataFile(setup.projectPath());
    if (!outcome.computed || MemberCount() != kMaxMembers) state.SkipWithError("not loaded");
    if (!SaveProjectFile()) state.SkipWithError("not saved");
  }
  // After the loop, any last message other than the save prompt fails the run with that message's
  // text.
  if (!setup.host().messages().empty() && setup.host().messages().back().text != "是否保存原始文件？")
    state.SkipWithError(setup.host().messages().back().text.c_str());
  setup.host().clear();
}
BENCHMARK(BM_OpenComputeSaveProject)->Unit(benchmark::kMillisecond);

// The parts of the above, to see where the time goes.
void BM_ParseProject(benchmark::State& state) {
  std::string bytes;
  // The file is read before the loop, so only parsing is timed.
  platform::ReadFileBytes(TheSetup().projectPath(), bytes);
  for (auto _ : state) {
    FileContents contents;
    ParseProjectFile(bytes, contents);
    benchmark::DoNotOptimize(contents.members.data());
  }
}
BENCHMARK(BM_ParseProject)->Unit(benchmark::kMillisecond);

void BM_FormatProject(benchmark::State& state) {
  // Called only for its effect: the records are loaded and computed before formatting.
  TheSetup();
  for (auto _ : state) {
    std::string bytes;
    RefreshSaveCopyAndFormat(bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_FormatProject)->Unit(benchmark::kMillisecond);


void BM_DecodeNewerInstrumentFile(benchmark::State& state) {
  const std::string& file = TheSetup().newerFile();
  for (auto _ : state) {
    FileContents contents;
    if (!DecodeInstrumentFile(file, InstrumentFormat::Newer, contents).ok() ||
        contents.members.size() != static_cast<size_t>(kMaxMembers))
      state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(contents.members.data());
  }
}
BENCHMARK(BM_DecodeNewerInstrumentFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
