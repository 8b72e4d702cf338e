/*
 * Builds the report context from the current member selection and application state, and looks up
 * project and personnel texts by their fixed labels. The member list keeps the selection's order
 * and drops indices outside the records.
 */
#include "reports/ReportContext.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/AppState.h"
#include "app/Records.h"

namespace {

// Uses the error_code overload so a failed query cannot throw; it falls back to "/tmp" instead.
std::string TemporaryDirectory() {
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : dir.string();
}

}  // namespace

ReportContext CurrentReportContext(const std::string& formatName) {
  ReportContext context;
  // Clamping keeps a negative or oversized count from reading past nIndex; indices outside 0 to
  // MemberCount() are skipped, while duplicates are kept.
  const int count = std::clamp(MemberSelection.nCount, 0, kMemberRecords);
  const int members = MemberCount();
  for (int k = 0; k < count; ++k) {
    const int m = MemberSelection.nIndex[k];
    if (m >= 0 && m < members) context.members.push_back(m);
  }
  context.language = State().m_nLanguage;
  context.programDir = State().m_strAppDir;
  context.formatName = formatName;
  context.outputDir = TemporaryDirectory();
  return context;
}

namespace {

// The fixed order of the project and personnel texts in the records.
static constexpr std::string_view kProjectLabels[kProjectInfoCount] = {
    "工程名称", "工程地址", "设计单位", "施工单位", "监理单位", "监督单位", "生产单位",
    "建设单位", "检测单位", "委托单位", "委托编号", "委托日期", "结构类型", "试验编号",
    "检测原因", "报告编号", "建筑面积", "环境温度", "环境湿度", "龄期",
};
static constexpr std::string_view kPersonnelLabels[kPersonnelInfoCount] = {
    "检测人1", "检测人2", "计算人", "见证人", "审核人", "批准人", "负责人", "证书编号",
};

// Returned by reference for unknown labels, so it must outlive every caller.
const std::string kNoText;

// Linear search where labels[i] names texts[i]; texts must hold at least N entries. For example,
// "委托单位" is at index 9, so ProjectInfo[9] is returned.
template <std::size_t N>
const std::string& TextByLabel(const std::string_view (&labels)[N], const std::string* texts,
                               std::string_view label) {
  for (std::size_t i = 0; i < N; ++i)
    if (labels[i] == label) return texts[i];
  return kNoText;
}

}  // namespace

const std::string& ProjectText(std::string_view label) {
  return TextByLabel(kProjectLabels, ProjectInfo, label);
}

const std::string& PersonnelText(std::string_view label) {
  return TextByLabel(kPersonnelLabels, PersonnelInfo, label);
}
