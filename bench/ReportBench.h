#pragma once
// A report generated and saved for 999 selected members, timed whole: the
// original took minutes for what must stay well under a second here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "reports/ReportContext.h"

// `count` members, all selected, with names, ten test areas and results.
inline void FillBenchMembers(int count) {
  ResetAllRecords();
  MemberCount() = count;
  for (int m = 0; m < count; ++m) {
    MemberRaw[m].strName = "构件" + std::to_string(m + 1);
    MemberRaw[m].nAreaCount = 10;
    MemberRaw[m].strAreaCount = "10";
    MemberRaw[m].strPumped = "01";
    MemberInfo[m].strDesignGrade = "C30";
    MemberInfo[m].strMemberType = "梁";
    MemberResult[m].fMean = 30.0f + m % 20;
    MemberResult[m].fStdDev = 1.5f + m % 7 * 0.1f;
    MemberResult[m].fMin = 27.0f + m % 20;
    MemberResult[m].fEstimated = 26.5f + m % 20;
    MemberResult[m].fCarbonationMean = 1.0f + m % 5;
    for (int a = 0; a < 10; ++a) MemberResult[m].fStrength[a] = 25.0f + (m + a) % 15;
    MemberSelection.nIndex[m] = m;
  }
  MemberSelection.nCount = count;
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = "工程信息" + std::to_string(i);
  MemberInfo[0].strTestDate = "2025-03-01";
  MemberInfo[0].strCastingDate = "2024-12-20";
}

// Times `generator` on 999 members with the shipped templates; each report is
// written to a scratch folder and removed outside the timing. `prepare`, when
// given, changes the members before the run.
inline void BenchReport(benchmark::State& state, const char* formatName, void (*generator)(const ReportContext&),
                        void (*prepare)() = nullptr) {
  FillBenchMembers(kMaxMembers);
  if (prepare) prepare();
  State().m_strAppDir = platform::ProgramDirectory();
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  ReportContext context = CurrentReportContext(formatName);
  context.outputDir = pattern;
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  for (auto _ : state) {
    generator(context);
    state.PauseTiming();
    if (host.openedDocuments().size() != 1)
      state.SkipWithError(host.texts().empty() ? "no report" : host.texts()[0].c_str());
    for (const std::string& path : host.openedDocuments()) std::filesystem::remove(path);
    host.clear();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(pattern);
}
