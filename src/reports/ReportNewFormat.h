#pragma once
// "新版格式": the one word-processing report typed from nothing through the
// document writer: title page, project table, four sections of fixed
// wording, the selected members' results and the closing notes table. It
// ends without a message.
#include "reports/ReportContext.h"

void ReportNewFormat(const ReportContext& context);
