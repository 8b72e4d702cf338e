#pragma once
// A report run on fresh records: a scratch folder for the written reports, a
// recording host, and members with names and results to report.
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "reports/ReportContext.h"

// A folder of its own, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-report-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

// Curves the form judges by the national limits (10 to 60), one for each
// member of a fixture: the curve a report prints tells its member, and
// strengths inside those limits print as numbers.
inline constexpr const char* kNationalLimitCurves[] = {"国家统一新版", "山东曲线", "青岛曲线", "辽宁曲线",
                                                       "河北曲线",     "福建卵石", "福建碎石", "铁路工程曲线",
                                                       "江苏泵送",     "陕西泵送曲线"};
inline const char* NationalLimitCurve(int m) { return kNationalLimitCurves[m % std::size(kNationalLimitCurves)]; }

class ReportRun {
 public:
  ReportRun() {
    ResetAllRecords();
    ResetAppState();
    // The templates the build writes beside the test program.
    State().m_strAppDir = platform::ProgramDirectory();
  }
  ~ReportRun() {
    ResetAllRecords();
    ResetAppState();
  }

  // `count` members "构件1" … with distinct results; `selected` ticked in order.
  // Each has ten test areas inside the national range, so that a report shows
  // its statistics as numbers.
  void AddMembers(int count, const std::vector<int>& selected) {
    MemberCount() = count;
    for (int m = 0; m < count; ++m) {
      MemberRaw[m].strName = "构件" + std::to_string(m + 1);
      MemberRaw[m].strPumped = "00";
      MemberRaw[m].nAreaCount = 10;
      MemberRaw[m].strAreaCount = "10";
      for (int k = 0; k < kMaxAreas; ++k) MemberResult[m].fStrength[k] = 30.0f + m % 20;
      MemberResult[m].fMean = 30.0f + m;
      MemberResult[m].fStdDev = 1.25f + m / 100.0f;
      MemberResult[m].fMin = 28.0f + m;
      MemberResult[m].fEstimated = 27.5f + m;
    }
    MemberSelection.nCount = static_cast<int>(selected.size());
    for (std::size_t k = 0; k < selected.size(); ++k) MemberSelection.nIndex[k] = selected[k];
  }

  // The context of a run of `format`, writing into the scratch folder.
  ReportContext Context(const std::string& format = "国家标准") const {
    ReportContext context = CurrentReportContext(format);
    context.outputDir = out.path();
    return context;
  }

  ScratchDir out;
  platform::RecordingHost host;

 private:
  platform::ScopedHost scopedHost_{host};
};
