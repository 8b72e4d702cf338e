#pragma once
// "旧版格式": the two record tables of every selected member, the raw record
// table and the strength calculation table, in a copy of the template
// document. The tables are copied once per further member, the calculation
// tables for other area counts thrown away, and everything filled cell by
// cell. It ends without a message.
#include "reports/ReportContext.h"

inline constexpr char kOldFormatTemplate[] = "原始记录报告文档.docx";

void ReportOldFormat(const ReportContext& context);
