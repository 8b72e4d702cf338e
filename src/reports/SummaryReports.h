#pragma once
// The member summary reports: project values in a template's bookmarks or
// header cells and one row per selected member in its summary table. Eleven
// formats are rows of one table of descriptions walked by one runner; the
// grouped report gives every ten members a copy of its table.
#include <span>

#include "reports/ReportContext.h"
#include "reports/ReportValues.h"

// How a summary table makes room for more members than the template has rows.
enum class SummaryGrowth : unsigned char {
  AppendRows,           // n − C rows added at the end
  AppendRowPerMember,   // n rows added at the end, one per member, once n > C
  SplitRow,             // n − C split passes over one row's columns
};

struct SummaryTable {
  int table;         // the template's table, from 1
  int firstRow;      // R: the row of the first member
  int templateRows;  // C: member rows the template holds
  SummaryGrowth growth;
  int splitRow = 0, firstColumn = 0, lastColumn = 0;  // SplitRow only
};

struct SummaryBookmark {
  const char* name;
  ReportValue value;
};

struct SummaryCell {
  int table, row, column;
  ReportValue value;
};

// A cell of member row R + k of the summary table `table`.
struct SummaryColumn {
  int table, column;
  ReportValue value;
};

struct SummaryFormat {
  const char* templateFile;
  std::span<const SummaryTable> tables;          // grown in this order
  std::span<const SummaryBookmark> bookmarks;    // written first, in order
  std::span<const SummaryCell> fixedCells;       // then these, before any growth
  std::span<const SummaryColumn> memberColumns;  // per member, in order
};

// Fills `format`'s template for the selected members and ends the report.
// A value without a text leaves its cell or bookmark as the template holds it.
void RunSummaryReport(const ReportContext& context, const SummaryFormat& format);

void ReportAHFuYangJL(const ReportContext& context);
void ReportBeijing(const ReportContext& context);
void ReportShandong(const ReportContext& context);
void ReportWuHanBatch(const ReportContext& context);
void ReportHNChengJian(const ReportContext& context);
void ReportJXNanFengBG(const ReportContext& context);
void ReportHLJHanDiBG(const ReportContext& context);
void ReportYNXiShuangBanNa(const ReportContext& context);
void ReportGSJianZhuKeXueJL(const ReportContext& context);
void ReportSXGaoPingBG(const ReportContext& context);
void ReportSXXiAnJiKan(const ReportContext& context);

// "贵州广安报告": one copy of the template's table per ten members.
void ReportGZGuangAnBG(const ReportContext& context);

inline constexpr char kAHFuYangTemplate[] = "AHFuYang_JL.dotx";
inline constexpr char kBeijingTemplate[] = "Beijing.dotx";
inline constexpr char kShandongTemplate[] = "Shandong.dotx";
inline constexpr char kWuHanBatchTemplate[] = "WuHan-Batch.dotx";
inline constexpr char kHNChengJianTemplate[] = "HNChengJian.dotx";
inline constexpr char kJXNanFengTemplate[] = "JXNanFeng_BG.dotx";
inline constexpr char kHLJHanDiTemplate[] = "HLJHanDi_BG.dotx";
inline constexpr char kYNXiShuangBanNaTemplate[] = "YNXiShuangBanNa.dotx";
inline constexpr char kGSJianZhuKeXueTemplate[] = "GSJianZhuKeXue_JL.dotx";
inline constexpr char kSXGaoPingTemplate[] = "SXGaoPing-BG.dotx";
inline constexpr char kSXXiAnJiKanTemplate[] = "SXXiAnJiKan.dotx";
inline constexpr char kGZGuangAnTemplate[] = "GZGuangAn_BG.dotx";
