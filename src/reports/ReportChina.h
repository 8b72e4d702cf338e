#pragma once
// The national-standard test report: the header bookmarks from the project
// and member record 0, and a member summary table built afresh with one row
// per selected member. Ten format names share it.
#include "reports/ReportContext.h"

inline constexpr char kChinaTemplate[] = "China.dotx";

void ReportChina(const ReportContext& context);
