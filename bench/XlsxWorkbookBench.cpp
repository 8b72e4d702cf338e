// The workbook layer under the load of the largest workbook reports: 999
// members as 999 blocks pasted on one sheet, and as 999 copied sheets that
// grow by two strips each; everything written cell by cell and saved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ReportTemplates.h"
#include "platform/office/XlsxWorkbook.h"

namespace {

constexpr int kMembers = 999;

// A member block of 43 rows over A–L with its headings and merges, on the
// second sheet, and a record sheet of twelve area rows over A–T.
std::string Description() {
  std::string d = "workbook\nstyle grid border center\nsheet | 汇总\nfill A13:J40 grid\nsheet | 构件\n";
  d += "fill A1:L43 grid\nmerge A1:L1\nmerge A2:L2\n";
  for (int row = 3; row <= 43; ++row) d += "merge A" + std::to_string(row) + ":B" + std::to_string(row) + "\n";
  d += "merge C37:L37\nmerge C38:L38\n";
  d += "sheet | 记录\nfill A1:T30 grid\nmerge A1:T1\nmerge A10:A19\nmerge C25:T25\nstrip A10:T10\n";
  return d;
}

std::string OutputPath() { return (std::filesystem::temp_directory_path() / "velmora-xlsx-bench.xlsx").string(); }

void BM_BlocksPastedOnOneSheet(benchmark::State& state) {
  const office::Package templ = report_templates::BuildTemplate(Description(), "Bench.xlsx");
  for (auto _ : state) {
    office::XlsxWorkbook workbook = office::XlsxWorkbook::FromPackage(templ);
    const office::SheetId summary = workbook.Sheet(1), blocks = workbook.Sheet(2);
    workbook.Activate(blocks);
    workbook.CopyRange(blocks, office::ParseRange("A1:L43"));
    for (int j = 1; j < kMembers; ++j) workbook.Paste(blocks, office::CellRange{44 * j + 1, 1, 44 * j + 44, 12});
    for (int k = 0; k < kMembers; ++k) {
      for (int column = 1; column <= 10; ++column) workbook.WriteCell(summary, 13 + k, column, "32.5");
      const int b = 4 + 44 * k;
      for (int row = b - 1; row <= b + 34; ++row)
        for (int column = 3; column <= 12; ++column) workbook.WriteCell(blocks, row, column, "41");
    }
    workbook.Save(OutputPath());
  }
  std::remove(OutputPath().c_str());
}
BENCHMARK(BM_BlocksPastedOnOneSheet)->Unit(benchmark::kMillisecond);

void BM_SheetCopiesGrownByStrips(benchmark::State& state) {
  const office::Package templ = report_templates::BuildTemplate(Description(), "Bench.xlsx");
  for (auto _ : state) {
    office::XlsxWorkbook workbook = office::XlsxWorkbook::FromPackage(templ);
    for (int k = 1; k < kMembers; ++k) workbook.CopySheetAfter(workbook.Sheet(3));
    for (int k = 0; k < kMembers; ++k) {
      const office::SheetId sheet = workbook.Sheet(3 + k);
      workbook.InsertStrip(sheet, office::ParseRange("A10:T10"));
      workbook.InsertStrip(sheet, office::ParseRange("A10:T10"));
      workbook.Merge(sheet, office::ParseRange("A10:A21"));
      for (int row = 10; row <= 21; ++row)
        for (int column = 1; column <= 20; ++column) workbook.WriteCell(sheet, row, column, "45");
    }
    workbook.Save(OutputPath());
  }
  std::remove(OutputPath().c_str());
}
BENCHMARK(BM_SheetCopiesGrownByStrips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
