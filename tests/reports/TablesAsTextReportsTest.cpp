// Every word-processing format written for a mixed project with copied tables
// kept as text and on the tree: the two documents are the same, part by part
// and byte for byte. Both runs use the same templates, so restyled templates
// keep the comparison meaningful.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "WordRecordSheetFixture.h"
#include "platform/office/DocxDocument.h"
#include "platform/office/Package.h"
#include "reports/ReportFormatTable.h"

namespace {

// Members of the mixed project. Within these twenty, every 18th wraps back to zero areas.
constexpr int kMixedMembers = 20;

// Area counts 0 to 16 and one beyond; texts with markup characters, tabs and
// line breaks; empty readings and carbonation; some members core-corrected.
void MixProject() {
  // FillProject sets the shared fields first. The loop then overrides each of the twenty members'
  // own values.
  FillProject();
  MemberCount() = kMixedMembers;
  for (int m = 0; m < kMixedMembers; ++m) {
    MemberRawRecord& raw = MemberRaw[m];
    MemberInfoRecord& info = MemberInfo[m];
    MemberResultRecord& result = MemberResult[m];
    // Members 0 to 17 get that many areas, and 18 and 19 wrap to 0 and 1.
    const int n = m % 18;
    raw.nAreaCount = n;
    raw.strAreaCount = std::to_string(n);
    // Every fourth member from 1 gets markup characters, and every fourth from 2 gets a tab and a
    // line break.
    raw.strName = m % 4 == 1 ? "梁<" + std::to_string(m) + "> & 柱" : m % 4 == 2 ? "甲\t乙\r\n丙" : "构件" + std::to_string(m);
    raw.strCastingFace = m % 3 == 0 ? "00" : m % 3 == 1 ? "01" : "02";
    raw.strAngleDirection = m % 2 ? "01" : "00";
    raw.strAngle = m % 5 == 0 ? "00" : "2D";
    raw.strPumped = m % 2 ? "01" : "00";
    info.strDesignGrade = m % 7 == 3 ? "" : "C" + std::to_string(20 + m);
    info.strCastingDate = "2026-03-" + TwoDigits(m % 28 + 1);
    info.strTestDate = "2026-06-" + TwoDigits(m % 28 + 1);
    info.strCurve = m % 3 ? "国家统一新版" : "";
    for (int a = 0; a < kMaxAreas; ++a) {
      for (int j = 0; j < kReadingsPerArea; ++j)
        raw.strReadings[kReadingsPerArea * a + j] = (m + a + j) % 11 == 0 ? "" : std::to_string(30 + (m + a + j) % 20);
      raw.strCarbonation[a] = (m + a) % 6 == 0 ? "" : std::to_string((m + a) % 4) + ".5";
      result.fMeanRebound[a] = 35.2f + static_cast<float>((m + a) % 9);
      result.fStrength[a] = 20.5f + static_cast<float>((m * a) % 13);
      result.fStrengthBeforeCore[a] = result.fStrength[a] - 1.0f;
    }
    // Members 3, 7, 11, 15 and 19 carry core correction. All others have zero amount and factor.
    result.fCoreAmount = m % 4 == 3 ? 2.5f : 0.0f;
    result.fCoreFactor = m % 4 == 3 ? 1.1f : 0.0f;
  }
  ProjectInfo[0] = "工程<A&B>\t二期\r\n南区";
  MemberInfo[0].strInstrumentModel = "HT<225>";
  MemberInfo[0].strMoisture = "";
}

// Every part name with its bytes, in the package's listed order.
std::vector<std::pair<std::string, std::string>> Parts(const std::string& path) {
  const office::Package package = office::Package::Read(path);
  std::vector<std::pair<std::string, std::string>> parts;
  for (const std::string& name : package.PartNames()) parts.emplace_back(name, package.Get(name));
  return parts;
}

// Disables tables kept as text for its lifetime and re-enables them when destroyed.
struct TreeOnly {
  TreeOnly() { office::DocxDocument::AllowTablesAsText(false); }
  ~TreeOnly() { office::DocxDocument::AllowTablesAsText(true); }
};

}  // namespace

TEST(TablesAsTextReportsTest, EveryWordFormatWritesTheSameDocumentEitherWay) {
  std::vector<int> selected;
  // Reverse order, so selection positions differ from member indices.
  for (int m = kMixedMembers - 1; m >= 0; --m) selected.push_back(m);
  int compared = 0;
  for (const ReportFormat& format : ReportFormatTable()) {
    // Workbook formats and entries without a generator are skipped.
    if (format.kind == ReportKind::ExcelWorkbook || !format.generator) continue;
    SCOPED_TRACE(format.name);
    std::vector<std::pair<std::string, std::string>> written[2];
    for (const bool asText : {true, false}) {
      SheetRun run(selected);
      // After the run's constructor, which refills the project through FillProject.
      MixProject();
      std::optional<TreeOnly> treeOnly;
      if (!asText) treeOnly.emplace();
      format.generator(run.Context(format.name));
      // On failure, the first host text shows why no document was opened.
      ASSERT_EQ(run.host.openedDocuments().size(), 1u) << (run.host.texts().empty() ? "" : run.host.texts()[0]);
      written[asText ? 0 : 1] = Parts(run.host.openedDocuments()[0]);
    }
    ASSERT_EQ(written[0].size(), written[1].size());
    for (size_t i = 0; i < written[0].size(); ++i) {
      EXPECT_EQ(written[0][i].first, written[1][i].first);
      // A plain comparison, so a mismatch prints only the part's name, not its bytes.
      EXPECT_TRUE(written[0][i].second == written[1][i].second) << written[1][i].first;
    }
    ++compared;
  }
  // At least thirty formats must have been compared, so a format table that loses entries fails.
  EXPECT_GE(compared, 30);
}
