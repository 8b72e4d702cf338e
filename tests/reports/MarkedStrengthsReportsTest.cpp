// Every format written for members whose test areas lie above and below their
// curve's range: what the computation keeps there is a stand-in, so no
// document may depend on it. Each format is written twice, the second time
// with every stand-in replaced by another value outside the same limit; the
// documents must be the same byte for byte, hold no "100.0", and show the
// curve's marks where they show a member's strengths or statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../calc/CalcTestSupport.h"
#include "WordRecordSheetFixture.h"
#include "app/Messages.h"
#include "calc/BatchStatistics.h"
#include "calc/Curves.h"
#include "calc/MemberStatistics.h"
#include "calc/ShownStrengths.h"
#include "calc/StrengthComputation.h"
#include "calc/StrengthCurves.h"
#include "calc/Variant.h"
#include "platform/Format.h"
#include "platform/office/Package.h"
#include "platform/office/XlsxWorkbook.h"
#include "reports/RecordSheetLayout.h"
#include "reports/ReportFormatTable.h"
#include "tables/TableLoaders.h"

namespace {

// Other values outside the same limits, none of them a stand-in the computation makes.
constexpr float kOtherAbove = 187.6f;
constexpr float kOtherBelow = -7.3f;
constexpr float kOtherMean = 987.6f;
constexpr float kOtherDeviation = 9.87f;
constexpr float kOtherEstimate = 876.5f;

struct MarkedMember {
  const char* curve;
  const char* pumped;
  std::vector<float> strengths;  // 100.0 and 0.0 (with any core amount) are stand-ins
  float min, mean, stdDev, estimated;
  // Which statistics hold a stand-in or a value made from one that the form marks.
  bool minStandIn, meanStandIn, deviationStandIn, estimateStandIn;
  float coreAmount = 0.0f;
};

// Members 1 to 7; members 0, 8 and 9 stay inside their ranges.
const MarkedMember kMarked[] = {
    // Two areas above the national table, the least strength measured.
    {"国家统一新版", "00", {48.1f, 52.3f, 100.0f, 55.0f, 100.0f, 50.2f, 49.9f, 51.7f, 53.3f, 54.4f},
     48.1f, 61.49f, 0.0f, 100.0f, false, true, true, true},
    // One area below it.
    {"国家统一新版", "00", {0.0f, 12.5f, 14.2f, 13.3f, 15.1f, 16.1f, 12.9f, 13.8f, 14.4f, 18.6f},
     0.0f, 13.07f, 0.0f, 0.0f, true, true, true, true},
    // Every area above: even the minimum and the estimate are stand-ins.
    {"", "00", {100.0f, 100.0f, 100.0f, 100.0f, 100.0f}, 100.0f, 100.0f, 0.0f, 100.0f, true, true, true, true},
    // A curve with other limits: 75.3 lies above its 70.
    {"上海结构混凝土曲线", "00", {45.1f, 47.2f, 48.3f, 46.4f, 75.3f, 49.6f, 50.7f, 51.8f, 52.9f, 53.1f},
     45.1f, 52.04f, 0.0f, 100.0f, false, true, true, true},
    // Below 20, where the mean is not marked.
    {"甘肃庆阳预拌混凝土曲线", "00", {0.0f, 25.3f, 27.1f, 26.2f, 28.4f, 24.6f, 29.7f, 23.8f, 22.9f, 21.2f},
     0.0f, 22.92f, 0.0f, 0.0f, true, false, true, true},
    // Not pumped, above 50: the estimate takes the minimum but shows the mark.
    {"贵州曲线", "00", {40.2f, 42.1f, 100.0f, 44.3f, 41.4f, 43.6f, 45.7f, 46.8f, 47.9f, 48.2f},
     40.2f, 50.02f, 0.0f, 40.2f, false, true, true, true},
    // A core amount added to the stand-in as to any strength.
    {"国家统一新版", "00", {32.1f, 102.0001f, 33.3f, 34.4f, 36.2f, 35.6f, 37.7f, 38.8f, 39.9f, 31.2f},
     31.2f, 42.12f, 0.0f, 100.0f, false, true, true, true, 2.0f},
};

// Member 0's own values, none of them found anywhere else in the project.
constexpr float kInRangeMin = 28.3f;
constexpr float kInRangeMean = 30.7f;
constexpr float kInRangeDeviation = 1.37f;
constexpr float kInRangeEstimate = 26.4f;

void SetProject(bool otherStandIns) {
  FillProject();
  MemberResultRecord& inRange = MemberResult[0];
  static constexpr float kAreas[] = {31.1f, 31.2f, 31.3f, 31.4f, 31.6f, 31.7f, 31.8f, 31.9f, 32.1f, 32.2f};
  for (int k = 0; k < 10; ++k) inRange.fStrength[k] = inRange.fStrengthBeforeCore[k] = kAreas[k];
  inRange.fMin = kInRangeMin;
  inRange.fMax = 32.2f;
  inRange.fMean = kInRangeMean;
  inRange.fStdDev = kInRangeDeviation;
  inRange.fEstimated = kInRangeEstimate;
  MemberInfo[0].strCurve = "国家统一新版";

  for (int i = 0; i < static_cast<int>(std::size(kMarked)); ++i) {
    const MarkedMember& marked = kMarked[i];
    const int m = i + 1;
    MemberInfo[m].strCurve = marked.curve;
    MemberRaw[m].strPumped = marked.pumped;
    SetAreas(m, static_cast<int>(marked.strengths.size()));
    MemberResultRecord& result = MemberResult[m];
    result.fCoreAmount = marked.coreAmount;
    float max = marked.strengths[0];
    for (std::size_t k = 0; k < marked.strengths.size(); ++k) {
      float strength = marked.strengths[k];
      const float beforeCore = strength - marked.coreAmount;
      // 75.3 of the 上海 member is measured, but above the limit it is marked all the same.
      const bool above = std::fabs(beforeCore - 100.0f) < 0.01f || (i == 3 && k == 4);
      const bool below = beforeCore == 0.0f;
      if (otherStandIns && above) strength = kOtherAbove;
      if (otherStandIns && below) strength = kOtherBelow;
      result.fStrength[k] = strength;
      result.fStrengthBeforeCore[k] = strength - marked.coreAmount;
      max = std::max(max, strength);
    }
    result.fMax = max;
    result.fMin = marked.minStandIn && otherStandIns ? (marked.min < 50 ? kOtherBelow : kOtherAbove) : marked.min;
    result.fMean = marked.meanStandIn && otherStandIns ? kOtherMean : marked.mean;
    result.fStdDev = marked.deviationStandIn && otherStandIns ? kOtherDeviation : marked.stdDev;
    result.fEstimated = marked.estimateStandIn && otherStandIns ? kOtherEstimate : marked.estimated;
  }
}

// The texts of a written document or workbook, each run or cell value whole.
std::string Texts(const office::Package& package) {
  static const std::regex kText("<(?:w:t|t|v)(?: [^>]*)?>([^<]*)</(?:w:t|t|v)>");
  std::string texts;
  for (const std::string& name : package.PartNames()) {
    if (name.find(".xml") == std::string::npos) continue;
    const std::string& part = package.Get(name);
    for (auto it = std::sregex_iterator(part.begin(), part.end(), kText); it != std::sregex_iterator(); ++it)
      texts += (*it)[1].str() + "\n";
  }
  return texts;
}

bool Holds(const std::string& texts, const std::string& value) {
  return texts.find(value) != std::string::npos;
}

std::string Escaped(const std::string& mark) {
  std::string escaped;
  for (const char c : mark) escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return escaped;
}

struct Written {
  std::vector<std::pair<std::string, std::string>> parts;
  std::string texts;
};

// A project of kMembers members, made with its figures or with others in their place.
using ProjectMaker = void (*)(bool other);

// `format` written for every member of the project `makeProject(other)` makes.
Written Write(const ReportFormat& format, ProjectMaker makeProject, bool other, std::string& failure) {
  std::vector<int> all;
  for (int m = 0; m < kMembers; ++m) all.push_back(m);
  SheetRun run(all);
  makeProject(other);
  format.generator(run.Context(format.name));
  if (run.host.openedDocuments().size() != 1) {
    failure = run.host.texts().empty() ? "no document" : run.host.texts()[0];
    return {};
  }
  const office::Package package = office::Package::Read(run.host.openedDocuments()[0]);
  Written written;
  for (const std::string& name : package.PartNames()) written.parts.emplace_back(name, package.Get(name));
  written.texts = Texts(package);
  return written;
}

// `format` written twice, with the project's figures and with others in their
// place: the documents must be the same byte for byte, or the format prints
// one of them (`fault` says what that means). The first writing.
Written WrittenAlikeTwice(const ReportFormat& format, ProjectMaker makeProject, const char* fault) {
  std::string failure;
  const Written first = Write(format, makeProject, false, failure);
  EXPECT_EQ(failure, "");
  const Written second = Write(format, makeProject, true, failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(first.parts.size(), second.parts.size());
  for (std::size_t p = 0; p < std::min(first.parts.size(), second.parts.size()); ++p)
    EXPECT_TRUE(first.parts[p].second == second.parts[p].second) << first.parts[p].first << " " << fault;
  return first;
}

}  // namespace

TEST(MarkedStrengthsReportsTest, NoFormatPrintsAStandInAndEveryFormatPrintsTheFormsMarks) {
  // What the form shows, as the documents hold it: the fixture is what we think it is.
  SetProject(false);
  ASSERT_EQ(StatisticsTextsOf(1), (StatisticsTexts{"48.1", ">60", "--", "48.1"}));
  ASSERT_EQ(StatisticsTextsOf(2), (StatisticsTexts{"<10", "<10", "--", "<10"}));
  ASSERT_EQ(StatisticsTextsOf(3), (StatisticsTexts{">60", ">60", "--", ">60"}));
  ASSERT_EQ(StatisticsTextsOf(4), (StatisticsTexts{"45.1", ">70", "--", "45.1"}));
  ASSERT_EQ(StatisticsTextsOf(5), (StatisticsTexts{"<20", "22.9", "--", "<20"}));
  ASSERT_EQ(StatisticsTextsOf(6), (StatisticsTexts{"40.2", ">50", "--", ">50"}));
  ASSERT_EQ(StatisticsTextsOf(7), (StatisticsTexts{"31.2", ">60", "--", "31.2"}));
  ResetAllRecords();

  // Where a format prints member 0's value of a kind, the marked members'
  // values of that kind must show the form's marks.
  struct Kind {
    std::vector<std::string> witnesses;  // member 0's value, as the formats print it
    std::vector<const char*> marks;
  };
  const Kind kinds[] = {
      {{"26.4", "26.40"}, {"<10", ">60", "<20", ">50"}},  // estimate
      {{"30.7", "30.70"}, {"<10", ">60", ">70", ">50"}},  // mean
      {{"1.37"}, {"--"}},                                  // deviation
      {{"28.3", "28.30"}, {"<10", ">60", "<20"}},         // minimum
      {{"31.1", "31.10"}, {"<10", ">60", ">70", "<20", ">50"}},  // area strengths
  };

  int formats = 0, printingStrengths = 0;
  for (const ReportFormat& format : ReportFormatTable()) {
    if (!format.generator) continue;
    SCOPED_TRACE(format.name);
    const Written standIns = WrittenAlikeTwice(format, SetProject, "depends on a stand-in");
    ++formats;
    EXPECT_FALSE(Holds(standIns.texts, "100.0"));

    bool printsStrengths = false;
    for (const Kind& kind : kinds) {
      bool printed = false;
      for (const std::string& witness : kind.witnesses) printed = printed || Holds(standIns.texts, witness + "\n") ||
                                                                   Holds(standIns.texts, witness);
      if (!printed) continue;
      printsStrengths = true;
      for (const char* mark : kind.marks)
        EXPECT_TRUE(Holds(standIns.texts, Escaped(mark)) || Holds(standIns.texts, mark))
            << "prints " << kind.witnesses[0] << " but no " << mark;
    }
    if (printsStrengths) ++printingStrengths;
  }
  EXPECT_EQ(formats, 47);
  EXPECT_GE(printingStrengths, 30);
}

namespace {

// A member whose strengths spread beyond a bound of its curve, as the
// computation stores it and as every view shows it.
struct SpreadMember {
  const char* what;
  const char* curve;
  const char* pumped;
  std::vector<float> strengths;  // 100.0 and 0.0 are the curves' stand-ins
  const char* storedDeviation;   // "%.2f" of fStdDev
  const char* storedEstimate;    // "%.1f" of fEstimated
  StatisticsTexts shown;
};

const SpreadMember kSpread[] = {
    {"inside its limits", "国家统一新版", "00", {31.2f, 33.5f, 29.8f, 35.1f, 32.4f, 30.6f, 34.2f, 31.9f, 33.0f, 32.7f},
     "1.63", "29.7", {"29.8", "32.4", "1.63", "29.7"}},
    {"浙江碎石 above 60", "浙江碎石", "01", {46.4f, 46.9f, 47.0f, 48.9f, 68.9f, 49.3f, 51.0f, 50.1f, 49.6f, 50.9f},
     "6.54", "40.1", {"46.4", "50.9", "6.54", "40.1"}},
    {"4.5J between 20 and 20.6", "国家高强度4.5J", "00",
     {20.1f, 40.5f, 38.2f, 36.7f, 39.9f, 37.4f, 35.8f, 38.8f, 36.1f, 35.5f}, "5.81", "26.3",
     {"20.1", "35.9", "5.81", "26.3"}},
    {"4.5J between 108.8 and 110", "国家高强度4.5J", "00",
     {109.5f, 98.2f, 101.3f, 99.8f, 103.4f, 100.6f, 97.5f, 102.2f, 104.1f, 96.9f}, "3.75", "95.2",
     {"96.9", "101.4", "3.75", "95.2"}},
    // The template's estimate stays the mean of strengths beyond 60: shown
    // by the national marks instead.
    {"方程模板 above 60", "方程模板", "00", {59.6f, 63.2f, 77.0f, 61.5f, 66.8f, 70.3f, 72.4f, 60.0f, 68.1f, 59.9f},
     "0.00", "65.9", {"59.6", ">60", "--", "59.6"}},
    {"方程模板 below 10", "方程模板", "00", {12.5f, 9.4f, 15.3f, 14.2f, 16.8f, 13.1f, 17.6f, 15.9f, 14.4f, 16.2f},
     "0.00", "14.5", {"<10", "<10", "--", "<10"}},
    {"专业曲线 above its table", "专业曲线", "00", {35.2f, 100.0f, 38.1f, 36.4f, 40.3f, 37.7f, 39.2f, 34.8f, 36.9f, 38.6f},
     "0.00", "43.7", {"34.8", ">60", "--", "34.8"}},
    {"贵州 00 above 50 first, below 10 later", "贵州曲线", "00",
     {100.0f, 30.2f, 0.0f, 31.5f, 33.3f, 35.1f, 32.6f, 34.4f, 30.9f, 36.0f}, "0.00", "0.0", {"<10", "<10", "--", "<10"}},
    {"甘肃庆阳 without a strength", "甘肃庆阳预拌混凝土曲线", "01", std::vector<float>(10, 0.0f), "0.00", "0.0",
     {"<20", "<20", "--", "<20"}},
    // Within the widened bounds, below the limits shown: a real deviation
    // in the record, "--" on the form.
    {"浙江碎石 below 15 and above 60", "浙江碎石", "01",
     {14.2f, 30.1f, 65.3f, 40.2f, 42.5f, 38.8f, 44.1f, 39.6f, 41.0f, 43.3f}, "12.65", "0.0", {"<15", "<15", "--", "<15"}},
};

// The statistics steps of the computation for member i, as its driver runs them.
void ComputeStatistics(int i) {
  MemberResultRecord& result = MemberResult[i];
  const int n = MemberAreaCount(i);
  const Curve curve = CurveOf(MemberInfo[i].strCurve);
  ComputeMinMaxMean(result, n);
  ComputeStandardDeviation(result, n, curve);
  ComputeEstimate(result, n, curve, ChainOf(MemberRaw[i].strPumped) == Chain::NotPumped, Variant::Current);
}

std::vector<int> SetSpreadMembers(ReportRun& run) {
  const int count = static_cast<int>(std::size(kSpread));
  std::vector<int> all;
  for (int m = 0; m < count; ++m) all.push_back(m);
  run.AddMembers(count, all);
  for (int m = 0; m < count; ++m) {
    const SpreadMember& member = kSpread[m];
    MemberInfo[m].strCurve = member.curve;
    MemberRaw[m].strPumped = member.pumped;
    SetAreas(m, static_cast<int>(member.strengths.size()));
    for (std::size_t k = 0; k < member.strengths.size(); ++k)
      MemberResult[m].fStrength[k] = MemberResult[m].fStrengthBeforeCore[k] = member.strengths[k];
    ComputeStatistics(m);
  }
  return all;
}

// Member m's minimum as a two-decimal cell prints it: its number, or the form's text.
std::string AsTwoDecimalCell(const std::string& shown, int m) {
  const bool number = !shown.empty() && shown.find_first_of("<>-") == std::string::npos;
  return number ? platform::Sprintf("%.2f", static_cast<double>(MemberResult[m].fMin)) : shown;
}

// Member m's mean, deviation, minimum and estimate in the national report's
// table and on the workbook's summary sheet.
void ExpectSummaryCells(const office::DocxDocument& report, const office::XlsxWorkbook& workbook, int m,
                        const StatisticsTexts& shown) {
  const office::TableId table = report.Table(2);
  EXPECT_EQ(report.CellText(table, 3 + m, 3), shown.mean);
  EXPECT_EQ(report.CellText(table, 3 + m, 4), shown.stdDev);
  EXPECT_EQ(report.CellText(table, 3 + m, 5), shown.min);
  EXPECT_EQ(report.CellText(table, 3 + m, 6), shown.estimated);
  const office::SheetId summary = workbook.Sheet(1);
  EXPECT_EQ(workbook.CellText(summary, 13 + m, 7), shown.mean);
  EXPECT_EQ(workbook.CellText(summary, 13 + m, 8), shown.stdDev);
  EXPECT_EQ(workbook.CellText(summary, 13 + m, 9), AsTwoDecimalCell(shown.min, m));
  // No unit stands alone where the value is empty.
  EXPECT_EQ(workbook.CellText(summary, 13 + m, 10), shown.estimated.empty() ? "" : shown.estimated + "MPa ");
}

}  // namespace

TEST(MarkedStrengthsReportsTest, SpreadStrengthsGetARealDeviationOrTheFormsMarksInEveryView) {
  ReportRun run;
  const std::vector<int> members = SetSpreadMembers(run);
  // The national report's table and the workbook's summary sheet.
  for (const char* format : {"国家标准", "上海建科院报告Excel"}) FindReportFormat(format)->generator(run.Context(format));
  ASSERT_EQ(run.host.openedDocuments().size(), 2u);
  const office::DocxDocument report = office::DocxDocument::Open(run.host.openedDocuments()[0]);
  const office::XlsxWorkbook workbook = office::XlsxWorkbook::Open(run.host.openedDocuments()[1]);

  for (int m : members) {
    SCOPED_TRACE(kSpread[m].what);
    EXPECT_EQ(platform::Sprintf("%.2f", static_cast<double>(MemberResult[m].fStdDev)), kSpread[m].storedDeviation);
    EXPECT_EQ(platform::Sprintf("%.1f", static_cast<double>(MemberResult[m].fEstimated)), kSpread[m].storedEstimate);
    const StatisticsTexts& shown = kSpread[m].shown;
    EXPECT_EQ(StatisticsTextsOf(m), shown);
    ExpectSummaryCells(report, workbook, m, shown);
  }
  // The custom curve's stand-in is marked in its area grid and in the
  // workbook's block of the member as in its statistics.
  EXPECT_EQ(OneDecimalShown(ShownAreaStrength(6, 1)), ">60");
  EXPECT_EQ(workbook.CellText(workbook.Sheet(2), 44 * 6 + 36, 3 + 1), ">60");
}

namespace {

// Members 1 to 4 of the record-sheet project hold figures the computation
// never gave, or that the form shows nothing of: an area without a strength
// (member 1), a curve without statistics (member 2), no test areas (member
// 3), a deviation of nine areas (member 4). `other` replaces each such figure.
void SetProjectWithoutFigures(bool other) {
  FillProject();
  const auto figure = [other](float value, float replacement) { return other ? replacement : value; };
  MemberResultRecord& withoutStrength = MemberResult[1];
  withoutStrength.bNoStrength[3] = true;
  withoutStrength.fStrength[3] = withoutStrength.fStrengthBeforeCore[3] = figure(0.0f, 43.21f);
  withoutStrength.fMin = figure(0.0f, 12.34f);
  withoutStrength.fMax = figure(29.5f, 87.65f);
  withoutStrength.fMean = figure(24.9f, 65.43f);
  withoutStrength.fEstimated = figure(0.0f, 54.32f);

  MemberInfo[2].strCurve = "宁夏泵送";
  MemberResultRecord& nothingShown = MemberResult[2];
  for (int k = 0; k < kMaxAreas; ++k) nothingShown.fStrength[k] = figure(nothingShown.fStrength[k], 76.5f + k);
  SetAreas(3, 0);
  for (const int m : {2, 3}) {
    MemberResultRecord& result = MemberResult[m];
    result.fMin = figure(result.fMin, 11.22f);
    result.fMax = figure(result.fMax, 99.88f);
    result.fMean = figure(result.fMean, 66.77f);
    result.fStdDev = figure(result.fStdDev, 5.55f);
    result.fEstimated = figure(result.fEstimated, 44.33f);
  }
  SetAreas(4, 9);
  MemberResult[4].fStdDev = figure(0.0f, 7.77f);
}

// A member whose figures each view shows, and what the national report and
// the workbook show of it.
struct ShownMember {
  const char* what;
  const char* curve;
  std::vector<float> strengths;        // the curve's 120.0 above 5.5J's range included
  std::vector<int> withoutStrength;    // areas the curve gave no strength
  StatisticsTexts shown;               // minimum, mean, deviation, estimate
  std::vector<const char*> areaTexts;  // each area's strength as shown
};

const std::vector<float> kNineAreas = {23.3f, 41.2f, 55.1f, 30.6f, 38.4f, 44.9f, 27.5f, 50.3f, 36.8f};
const std::vector<float> kTenAreas = {31.2f, 33.5f, 29.8f, 35.1f, 32.4f, 30.6f, 34.2f, 31.9f, 33.0f, 32.7f};

const ShownMember kShownMembers[] = {
    {"nine national areas", "国家统一新版", kNineAreas, {}, {"23.3", "38.7", "--", "23.3"},
     {"23.3", "41.2", "55.1", "30.6", "38.4", "44.9", "27.5", "50.3", "36.8"}},
    {"one national area", "国家统一新版", {31.0f}, {}, {"31.0", "31.0", "--", "31.0"}, {"31.0"}},
    {"5.5J, every area above", "国家高强度5.5J", std::vector<float>(10, 120.0f), {},
     {">79.9", ">79.9", "--", ">79.9"}, std::vector<const char*>(10, ">79.9")},
    {"5.5J, one area above", "国家高强度5.5J", {70.1f, 72.0f, 120.0f, 75.2f, 71.3f, 70.0f, 74.4f, 73.3f, 72.8f, 71.9f},
     {}, {"70.0", ">79.9", "--", "70.0"},
     {"70.1", "72.0", ">79.9", "75.2", "71.3", "70.0", "74.4", "73.3", "72.8", "71.9"}},
    {"an area without a strength", "国家统一新版", kTenAreas, {3}, {"--", "--", "--", "--"},
     {"31.2", "33.5", "29.8", "--", "32.4", "30.6", "34.2", "31.9", "33.0", "32.7"}},
    {"宁夏泵送", "宁夏泵送", kTenAreas, {}, {"", "", "", ""}, std::vector<const char*>(10, "")},
    {"no test areas", "国家统一新版", {}, {}, {"", "", "", ""}, {}},
    {"every area with a strength", "国家统一新版", kTenAreas, {}, {"29.8", "32.4", "1.63", "29.7"},
     {"31.2", "33.5", "29.8", "35.1", "32.4", "30.6", "34.2", "31.9", "33.0", "32.7"}},
};

}  // namespace

TEST(MarkedStrengthsReportsTest, TheNationalReportAndTheWorkbookShowNoFigureTheComputationNeverGave) {
  ReportRun run;
  const int count = static_cast<int>(std::size(kShownMembers));
  std::vector<int> members;
  for (int m = 0; m < count; ++m) members.push_back(m);
  run.AddMembers(count, members);
  for (int m = 0; m < count; ++m) {
    const ShownMember& member = kShownMembers[m];
    MemberInfo[m].strCurve = member.curve;
    MemberInfo[m].strDesignGrade = "C30";
    SetAreas(m, static_cast<int>(member.strengths.size()));
    for (std::size_t k = 0; k < member.strengths.size(); ++k)
      MemberResult[m].fStrength[k] = MemberResult[m].fStrengthBeforeCore[k] = member.strengths[k];
    for (const int k : member.withoutStrength) MemberResult[m].fStrength[k] = 0.0f;
    ComputeStatistics(m);
    for (const int k : member.withoutStrength) MemberResult[m].bNoStrength[k] = true;
  }
  for (const char* format : {"国家标准", "上海建科院报告Excel"}) FindReportFormat(format)->generator(run.Context(format));
  ASSERT_EQ(run.host.openedDocuments().size(), 2u);
  const office::DocxDocument report = office::DocxDocument::Open(run.host.openedDocuments()[0]);
  const office::XlsxWorkbook workbook = office::XlsxWorkbook::Open(run.host.openedDocuments()[1]);
  const office::SheetId blocks = workbook.Sheet(2);

  for (int m = 0; m < count; ++m) {
    const ShownMember& member = kShownMembers[m];
    SCOPED_TRACE(member.what);
    const StatisticsTexts& shown = member.shown;
    EXPECT_EQ(StatisticsTextsOf(m), shown);
    ExpectSummaryCells(report, workbook, m, shown);
    EXPECT_EQ(workbook.CellText(blocks, 44 * m + 37, 3), "现龄期推定值 = " + shown.estimated + " 平均值 = " +
                                                             shown.mean + " 标准差 = " + shown.stdDev +
                                                             " 测区最小值 = " + shown.min);
    for (std::size_t k = 0; k < member.areaTexts.size(); ++k)
      EXPECT_EQ(workbook.CellText(blocks, 44 * m + 36, 3 + static_cast<int>(k)), member.areaTexts[k]) << k;
  }
}

TEST(MarkedStrengthsReportsTest, NoFormatPrintsAFigureTheComputationNeverGave) {
  SetProjectWithoutFigures(false);
  ASSERT_EQ(StatisticsTextsOf(1), (StatisticsTexts{"--", "--", "--", "--"}));
  ASSERT_EQ(StatisticsTextsOf(2), StatisticsTexts{});
  ASSERT_EQ(StatisticsTextsOf(3), StatisticsTexts{});
  ASSERT_EQ(StatisticsTextsOf(4).stdDev, "--");
  ResetAllRecords();

  int formats = 0;
  for (const ReportFormat& format : ReportFormatTable()) {
    if (!format.generator) continue;
    SCOPED_TRACE(format.name);
    const Written written =
        WrittenAlikeTwice(format, SetProjectWithoutFigures, "prints a figure the computation never gave");
    ++formats;
    // Where member 0's mean is printed, member 1's shows as "--".
    if (Holds(written.texts, "30.5")) {
      EXPECT_TRUE(Holds(written.texts, "--"));
    }
  }
  EXPECT_EQ(formats, 47);
}

namespace {

// A member made from its readings, as the instrument gives them, and what the
// computation lets every view show of it.
struct ReadMember {
  const char* what;
  const char* curve;
  const char* pumped;
  int areas;
  int reading;              // every reading of every area
  const char* carbonation;  // of every area
  int otherArea = -1;       // an area read at `otherReading` instead
  int otherReading = 0;
  const char* angle = "00";  // upward
  const char* face = "00";
};

const ReadMember kReadMembers[] = {
    {"national, nine areas", "国家统一新版", "00", 9, 40, "0.0"},
    {"national, one area", "国家统一新版", "00", 1, 40, "0.0"},
    {"5.5J, every area above 79.9", "国家高强度5.5J", "00", 10, 52, "0.0"},
    {"5.5J, one area above", "国家高强度5.5J", "00", 10, 46, "0.0", 2, 52},
    {"railway pumped, an area at 49.0 and carbonation 0", "铁路工程曲线", "01", 10, 45, "0.0", 3, 49},
    {"national blank at 25.0 and 6.0 mm", "国家统一新版", "00", 10, 25, "6.0"},
    {"water transport at 1.2 mm", "水运工程2.207J", "00", 10, 40, "1.2"},
    {"water transport above 50 at 2.0 mm", "水运工程2.207J", "00", 10, 46, "2.0"},
    {"河南 with the shipped table", "河南商品混凝土曲线", "00", 10, 40, "1.0"},
    {"北京 not pumped", "北京曲线", "00", 10, 40, "1.0"},
    {"宁夏泵送", "宁夏泵送", "01", 10, 40, "1.0"},
    {"no test areas", "国家统一新版", "00", 0, 40, "1.0"},
    {"custom pumped 1", "专业曲线", "01", 10, 40, "1.0"},
    {"custom pumped 2", "专业曲线", "01", 10, 38, "1.0"},
    {"custom pumped 3", "专业曲线", "01", 10, 36, "1.0"},
    {"山东 level on a side face", "山东曲线", "00", 10, 40, "1.0"},
    {"山东 slab tested from below", "山东曲线", "00", 10, 40, "1.0", -1, 0, "5A"},
    {"贵州 pumped on its bottom face", "贵州曲线", "01", 10, 40, "1.0", -1, 0, "00", "02"},
};

// What each view shows of kReadMembers, member by member: the four
// statistics and the first area's strength, then the area read otherwise.
struct ReadMemberShown {
  StatisticsTexts statistics;
  const char* firstArea;
  const char* otherArea;
};

const ReadMemberShown kReadMembersShown[] = {
    {{"41.6", "41.6", "--", "41.6"}, "41.6", nullptr},
    {{"41.6", "41.6", "--", "41.6"}, "41.6", nullptr},
    {{">79.9", ">79.9", "--", ">79.9"}, ">79.9", nullptr},
    {{"75.6", ">79.9", "--", "75.6"}, "75.6", ">79.9"},
    {{"53.4", ">60", "--", "53.4"}, "53.4", ">60"},
    {{"<10", "<10", "--", "<10"}, "<10", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"", "", "", ""}, "", nullptr},
    {{"", "", "", ""}, nullptr, nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"40.6", "40.6", "0.00", "40.6"}, "40.6", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
    {{"--", "--", "--", "--"}, "--", nullptr},
};

// The record table's statistics line of member m as printed.
std::string PrintedStatisticsLine(int m) {
  for (const SheetText& t : LayOutRecordSheet(m, 1, 1).texts)
    if (t.text.rfind("平均值=", 0) == 0) return t.text;
  return "(none)";
}

}  // namespace

TEST(MarkedStrengthsReportsTest, MembersComputedFromTheirReadingsShowOnlyWhatTheirCurveGave) {
  ReportRun run;
  ResetStandardTables();
  LoadAllStandardTables();
  const int count = static_cast<int>(std::size(kReadMembers));
  std::vector<int> members;
  for (int m = 0; m < count; ++m) {
    const ReadMember& member = kReadMembers[m];
    calctest::SetMember(m, member.curve, member.areas, member.reading, member.carbonation);
    MemberRaw[m].strPumped = member.pumped;
    MemberRaw[m].strAngle = member.angle;
    MemberRaw[m].strCastingFace = member.face;
    MemberInfo[m].strDesignGrade = "C30";
    if (member.otherArea >= 0) {
      char text[8];
      std::snprintf(text, sizeof text, "%02d", member.otherReading);
      for (int j = 0; j < 16; ++j) MemberRaw[m].strReadings[16 * member.otherArea + j] = text;
    }
    members.push_back(m);
  }
  MemberSelection.nCount = count;
  for (int m = 0; m < count; ++m) MemberSelection.nIndex[m] = m;
  ComputeAllMembers();

  // One message for the whole computation, naming every member without a
  // strength and the empty table's file, and none of the others.
  ASSERT_EQ(run.host.messages().size(), 1u);
  const std::string told = run.host.texts()[0];
  EXPECT_EQ(run.host.messages()[0].caption, "提示");
  EXPECT_NE(told.find("HEN_hntqdhsb.txt"), std::string::npos) << told;
  EXPECT_NE(told.find("SD_JDZxzb.txt"), std::string::npos) << told;
  EXPECT_NE(told.find("GZ_CSMxzb.txt"), std::string::npos) << told;
  for (int m = 0; m < count; ++m) {
    const bool lacks = kReadMembersShown[m].statistics.min == "--";
    EXPECT_EQ(told.find(MemberRaw[m].strName + "、") != std::string::npos ||
                  told.find(MemberRaw[m].strName + "\n") != std::string::npos ||
                  told.ends_with(MemberRaw[m].strName),
              lacks)
        << kReadMembers[m].what << "\n" << told;
    // The batch dialog computes nothing over such a member.
    EXPECT_EQ(CalculateBatch({m}).refusal == &msg::kBatchMembersWithoutStrength, lacks) << kReadMembers[m].what;
  }

  run.host.clear();
  for (const char* format : {"国家标准", "上海建科院报告Excel"}) FindReportFormat(format)->generator(run.Context(format));
  ASSERT_EQ(run.host.openedDocuments().size(), 2u) << (run.host.texts().empty() ? "" : run.host.texts()[0]);
  const office::DocxDocument report = office::DocxDocument::Open(run.host.openedDocuments()[0]);
  const office::XlsxWorkbook workbook = office::XlsxWorkbook::Open(run.host.openedDocuments()[1]);
  const office::SheetId blocks = workbook.Sheet(2);

  for (int m = 0; m < count; ++m) {
    const ReadMember& member = kReadMembers[m];
    const ReadMemberShown& shown = kReadMembersShown[m];
    SCOPED_TRACE(member.what);
    EXPECT_EQ(StatisticsTextsOf(m), shown.statistics);
    ExpectSummaryCells(report, workbook, m, shown.statistics);
    const StatisticsTexts& s = shown.statistics;
    EXPECT_EQ(PrintedStatisticsLine(m), "平均值=" + s.mean + "     标准差=" + s.stdDev + "     推定值=" + s.estimated);
    if (!shown.firstArea) continue;
    EXPECT_EQ(OneDecimalShown(ShownAreaStrength(m, 0)), shown.firstArea);
    EXPECT_EQ(workbook.CellText(blocks, 44 * m + 36, 3), shown.firstArea);
    if (shown.otherArea) {
      EXPECT_EQ(OneDecimalShown(ShownAreaStrength(m, member.otherArea)), shown.otherArea);
      EXPECT_EQ(workbook.CellText(blocks, 44 * m + 36, 3 + member.otherArea), shown.otherArea);
    }
  }
}
