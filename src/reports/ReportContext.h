#pragma once
// What a report generator reads besides the records: the members it reports,
// the language of its messages, where its template lies and what its finished
// file is called.
#include <string>
#include <string_view>
#include <vector>

struct ReportContext {
  std::vector<int> members;  // the selected members in selection order, each below MemberCount
  int language = 0;          // m_nLanguage: 0 Chinese, 1 English, others show no bilingual message
  std::string programDir;    // m_strAppDir, with its trailing '/'
  std::string formatName;    // the chosen format; the written file is named after it
  std::string outputDir;     // where finished reports are written: the system's temporary directory
};

// The context of a run of `formatName` from the records and the application
// state as they stand. A selection entry that names no member (a stale index
// left by a shorter project) is left out.
ReportContext CurrentReportContext(const std::string& formatName);

// The project and personnel texts by their labels (工程名称, 委托单位, …, 检测人1,
// …), as they stand. A label of neither list gives an empty text.
const std::string& ProjectText(std::string_view label);
const std::string& PersonnelText(std::string_view label);
