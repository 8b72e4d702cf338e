#pragma once
// The project the word-processing record sheets are tested on: ten members of
// ten test areas whose every value tells its member and area, and a run of a
// format on a selection of them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/office/DocxDocument.h"
#include "reports/ReportFormatTable.h"

inline constexpr int kMembers = 10;

inline std::string TwoDigits(int x) { return (x < 10 ? "0" : "") + std::to_string(x); }
inline std::string Whole(int x) { return std::to_string(x) + ".0"; }
inline std::string Half(int x) { return std::to_string(x) + ".5"; }

// Test area k (from 1) of member m: every value tells its member and area.
inline std::string ReadingOf(int m, int k, int j) { return std::to_string(m) + "-" + std::to_string(k) + "-" + std::to_string(j); }
inline std::string CarbonationOf(int m, int k) { return std::to_string(m) + ".c" + std::to_string(k); }

// Ten members of ten test areas "构件m", side face, horizontal, not pumped;
// the project's mould "木模", moisture "潮湿", finish "粗糙".
inline void FillProject() {
  MemberCount() = kMembers;
  const char* const labels[] = {"工程名称", "工程地址", "设计单位", "施工单位", "监理单位", "监督单位", "生产单位",
                                "建设单位", "检测单位", "委托单位", "委托编号", "委托日期", "结构类型", "试验编号",
                                "检测原因", "报告编号", "建筑面积", "环境温度", "环境湿度", "龄期"};
  for (int i = 0; i < kProjectInfoCount; ++i) ProjectInfo[i] = std::string(labels[i]) + "·值";
  ProjectInfo[17] = "25";
  ProjectInfo[19] = "28";
  PersonnelInfo[7] = "证-88";
  for (int m = 0; m < kMembers; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    raw.strName = "构件" + std::to_string(m);
    raw.nAreaCount = 10;
    raw.strAreaCount = "10";
    raw.strCastingFace = "00";
    raw.strAngleDirection = "00";
    raw.strAngle = "00";
    raw.strPumped = "00";
    MemberInfoRecord& info = MemberInfo[m];
    info.strDesignGrade = "C" + std::to_string(20 + m);
    info.strMemberType = "类型" + std::to_string(m);
    info.strCastingDate = "2026-03-" + TwoDigits(m + 1);
    info.strTestDate = "2026-06-" + TwoDigits(m + 1);
    MemberResultRecord& result = MemberResult[m];
    for (int a = 0; a < kMaxAreas; ++a) {
      for (int j = 0; j < kReadingsPerArea; ++j) raw.strReadings[kReadingsPerArea * a + j] = ReadingOf(m, a + 1, j + 1);
      raw.strCarbonation[a] = CarbonationOf(m, a + 1);
      result.fMeanRebound[a] = 41.0f + a + m;
      // Differs by area and member, so a sum of another area's or member's correction shows.
      result.fAngleCorrection[a] = -0.5f - 2 * a - 3 * m;
      result.fSurfaceCorrection[a] = 1.5f + a;
      result.fCorrectedRebound[a] = 40.0f + a + m;
      result.fStrength[a] = 20.5f + a + m;
    }
    result.fMean = 30.5f + m;
    result.fStdDev = 1.25f + m;
    result.fMin = 28.0f + m;
    result.fEstimated = 27.5f + m;
    result.fCarbonationMean = 0.5f + m;
  }
  MemberInfoRecord& project = MemberInfo[0];
  project.strInstrumentModel = "HT225";
  project.strInstrumentNo = "H-0761";
  project.strCalibrationNo = "检定-19";
  project.strMould = "木模";
  project.strMoisture = "潮湿";
  project.strFinish = "粗糙";
  project.strLayout = "单面";
}

inline void SetAreas(int m, int n) {
  MemberRaw[m].nAreaCount = n;
  MemberRaw[m].strAreaCount = std::to_string(n);
}

struct SheetRun : ReportRun {
  explicit SheetRun(const std::vector<int>& selected) {
    FillProject();
    MemberSelection.nCount = static_cast<int>(selected.size());
    for (std::size_t k = 0; k < selected.size(); ++k) MemberSelection.nIndex[k] = selected[k];
  }
  office::DocxDocument Report(const char* name) const {
    const ReportFormat* format = FindReportFormat(name);
    EXPECT_NE(format, nullptr) << name;
    if (!format || !format->generator) throw std::runtime_error(std::string("no generator for ") + name);
    format->generator(Context(name));
    EXPECT_EQ(host.openedDocuments().size(), 1u) << (host.texts().empty() ? "" : host.texts()[0]);
    return office::DocxDocument::Open(host.openedDocuments().at(0));
  }
};

inline office::DocxDocument ShippedTemplate(const std::string& file) {
  return office::DocxDocument::FromTemplate(platform::ProgramDirectory() + "Doc/" + file);
}

inline std::string Cell(const office::DocxDocument& document, int table, int row, int column) {
  return document.CellText(document.Table(table), row, column);
}
