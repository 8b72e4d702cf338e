/*
 * Tests how the curve-editor settings (the equation template and four custom tables) are written
 * as companion sections and read back. CurveSettingsSectionsText renders the global
 * EquationTemplate and Custom* tables into bracketed sections. Restore feeds that text, behind the
 * companion's header line, to RestoreCurveSettings. That call either replaces each setting whose
 * section is present or, on a fault, leaves every setting as it was and reports the fault with its
 * line. All settings are globals, so each test resets the standard tables before and after, and
 * the fault cases reset them again per case.
 */
#include "datafiles/CurveSettingsSections.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "tables/StandardTables.h"

namespace {

class CurveSettingsSectionsTest : public ::testing::Test {
 protected:
  // The settings are process-wide globals, so both ends reset them; otherwise one test's rows
  // would show up in the next test's expected text.
  void SetUp() override { ResetStandardTables(); }
  void TearDown() override { ResetStandardTables(); }

  // Restores the sections of `text`, as they would follow the companion's
  // header line (line 1).
  static CompanionProblem Restore(const std::string& text) {
    lines_ = "CORE-CORRECTION 1\r\n" + text;
    std::vector<std::string_view> lines;
    std::string_view rest = lines_;
    while (!rest.empty()) {
      const size_t end = rest.find("\r\n");
      lines.push_back(rest.substr(0, end));
      // A trailing CRLF leaves rest empty and ends the loop, so "[A]\r\n0\r\n" gives two lines,
      // not three with an empty last one; text without a final CRLF still yields its last line
      // through npos.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    }
    // The header is element 0; the sections begin at element 1, the index passed.
    return RestoreCurveSettings(lines, 1);
  }

  // Settings a run holds before a project is opened.
  static void SetRunSettings() {
    // Distinct non-zero values in every global, so ExpectRunSettings can tell whether a restore
    // touched any of them.
    EquationTemplate = {2, 2.0f, 0.05f, 0.1f, 0.0f};
    CustomConversion[0] = {"30.0", {31.5f}};
    CustomPumpedConversion[0] = {"30.0", {32.5f}};
    CustomAngleCorrection[0] = {30, {-4.0f}};
    CustomSurfaceCorrection[0] = {30, 1.5f, -1.0f, 0.0f};
  }
  static void ExpectRunSettings(const std::string& what) {
    EXPECT_EQ(EquationTemplate.nTemplate, 2) << what;
    EXPECT_EQ(EquationTemplate.fA, 2.0f) << what;
    EXPECT_EQ(EquationTemplate.fB, 0.05f) << what;
    EXPECT_EQ(CustomConversion[0].strKey, "30.0") << what;
    EXPECT_EQ(CustomConversion[0].fStrength[0], 31.5f) << what;
    // Row 1 is empty in the run, so a restore that wrote even one more conversion row would show
    // here.
    EXPECT_EQ(CustomConversion[1].strKey, "") << what;
    EXPECT_EQ(CustomPumpedConversion[0].fStrength[0], 32.5f) << what;
    EXPECT_EQ(CustomAngleCorrection[0].fCorrection[0], -4.0f) << what;
    EXPECT_EQ(CustomSurfaceCorrection[0].fTop, 1.5f) << what;
  }

  static inline std::string lines_;
};

// Compares representations, so 0.0f and -0.0f differ and a round trip must keep even the sign of
// zero, which EXPECT_EQ on floats would not check.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A conversion row line: the row, the key, then 17 strengths of which the
// first is `first`.
std::string ConversionLine(const std::string& row, const std::string& key, const std::string& first) {
  std::string line = row + "\t" + key + "\t" + first;
  // Column 0 holds `first`; every other strength column is written as 0, giving a full row.
  for (int c = 1; c < kConversionColumns; ++c) line += "\t0";
  return line + "\r\n";
}

}  // namespace

TEST_F(CurveSettingsSectionsTest, WritesTheTemplateAndEveryTableThatHasRows) {
  // With every global reset, no section is written at all.
  EXPECT_EQ(CurveSettingsSectionsText(), "");
  // A form without parameters is no template.
  EquationTemplate = {2, 0.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(CurveSettingsSectionsText(), "");

  EquationTemplate = {1, 1.0f, 1.0f, 0.0f, 0.0f};
  CustomConversion[0] = {"20.0", {10.3f, 9.9f}};
  // Column 12 set, columns 2 to 11 left zero: the expected line has 10 zeros, then 8.25, then 4
  // zeros, every column written even when zero.
  CustomConversion[0].fStrength[12] = 8.25f;
  // A key typed as anything: a tab and a backslash would break the line.
  CustomConversion[4] = {"a\tb\\c", {}};
  CustomSurfaceCorrection[2] = {30, 1.25f, 0.0f, -0.5f};
  CustomAngleCorrection[7].fCorrection[12] = 0.1f;  // key 0, yet a row
  auto zeros = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\t0";
    return text;
  };
  // Sections come in a fixed order and only tables holding a row appear, so the untouched pumped
  // table has none; the key's tab and backslash are written as \x escapes.
  EXPECT_EQ(CurveSettingsSectionsText(),
            "[EQUATION-TEMPLATE]\r\n"
            "1\t1\t1\t0\t0\r\n"
            "[CUSTOM-CONVERSION]\r\n"
            "0\t20.0\t10.3\t9.9" + zeros(10) + "\t8.25" + zeros(4) + "\r\n"
            "4\ta\\x09b\\x5Cc" + zeros(17) + "\r\n"
            "[CUSTOM-ANGLE-CORRECTION]\r\n"
            "7\t0" + zeros(12) + "\t0.1\r\n"
            "[CUSTOM-SURFACE-CORRECTION]\r\n"
            "2\t30\t1.25\t0\t-0.5\r\n");
}

TEST_F(CurveSettingsSectionsTest, EverySettingReadsBackBitForBit) {
  // Edge floats: fractions that decimal text must round, the largest finite values, the smallest
  // denormal, and 16777217.0f, which as a float is already 16777216; each must come back with the
  // same bits.
  const float values[] = {0.1f, -0.3f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, 25.3f, 16777217.0f};
  EquationTemplate = {3, 0.007153f, 2.3244f, -0.2252f, 1.4841f};
  // Every seventh row, so filled rows alternate with empty ones that must stay empty after the
  // restore.
  for (int r = 0; r < kTableRows; r += 7) {
    const float v = values[r % 8];
    CustomConversion[r].strKey = std::to_string(r) + ".5";
    CustomPumpedConversion[r].strKey = "键\\" + std::to_string(r);
    CustomAngleCorrection[r].nKey = -r;
    CustomSurfaceCorrection[r].nKey = r + 1;
    for (int c = 0; c < kConversionColumns; ++c) CustomConversion[r].fStrength[c] = values[(r + c) % 8];
    CustomPumpedConversion[r].fStrength[r % kConversionColumns] = v;
    for (int c = 0; c < kAngleColumns; ++c) CustomAngleCorrection[r].fCorrection[c] = -v;
    CustomSurfaceCorrection[r] = {r + 1, v, -v, v / 2};
  }
  // These copies, taken before the reset, are what the restored globals are compared with.
  const EquationTemplateSettings equation = EquationTemplate;
  const ConversionTable conversion = CustomConversion, pumped = CustomPumpedConversion;
  const AngleCorrectionTable angle = CustomAngleCorrection;
  const SurfaceCorrectionTable surface = CustomSurfaceCorrection;
  const std::string text = CurveSettingsSectionsText();
  ResetStandardTables();

  ASSERT_EQ(Restore(text).fault, CompanionFault::None);
  EXPECT_EQ(EquationTemplate.nTemplate, equation.nTemplate);
  EXPECT_TRUE(SameBits(EquationTemplate.fA, equation.fA) && SameBits(EquationTemplate.fB, equation.fB) &&
              SameBits(EquationTemplate.fC, equation.fC) && SameBits(EquationTemplate.fD, equation.fD));
  for (int r = 0; r < kTableRows; ++r) {
    EXPECT_EQ(CustomConversion[r].strKey, conversion[r].strKey) << r;
    EXPECT_EQ(CustomPumpedConversion[r].strKey, pumped[r].strKey) << r;
    for (int c = 0; c < kConversionColumns; ++c) {
      EXPECT_TRUE(SameBits(CustomConversion[r].fStrength[c], conversion[r].fStrength[c])) << r << " " << c;
      EXPECT_TRUE(SameBits(CustomPumpedConversion[r].fStrength[c], pumped[r].fStrength[c])) << r << " " << c;
    }
    EXPECT_EQ(CustomAngleCorrection[r].nKey, angle[r].nKey) << r;
    for (int c = 0; c < kAngleColumns; ++c)
      EXPECT_TRUE(SameBits(CustomAngleCorrection[r].fCorrection[c], angle[r].fCorrection[c])) << r << " " << c;
    EXPECT_EQ(CustomSurfaceCorrection[r].nKey, surface[r].nKey) << r;
    EXPECT_TRUE(SameBits(CustomSurfaceCorrection[r].fTop, surface[r].fTop)) << r;
    EXPECT_TRUE(SameBits(CustomSurfaceCorrection[r].fBottom, surface[r].fBottom)) << r;
    EXPECT_TRUE(SameBits(CustomSurfaceCorrection[r].fSide, surface[r].fSide)) << r;
  }
  // Writing the restored settings again gives the same text, so the written form is stable across
  // a round trip.
  EXPECT_EQ(CurveSettingsSectionsText(), text);
}

TEST_F(CurveSettingsSectionsTest, ASettingWithoutItsSectionStaysAsTheRunHasIt) {
  SetRunSettings();
  // No sections is no fault and changes nothing.
  ASSERT_EQ(Restore("").fault, CompanionFault::None);
  ExpectRunSettings("no sections");

  // A table's section replaces the whole table: rows it does not list are empty.
  CustomConversion[5] = {"40.0", {45.0f}};
  ASSERT_EQ(Restore("[EQUATION-TEMPLATE]\r\n0\t0.034488\t1.94\t-0.0173\t0\r\n"
                    "[CUSTOM-CONVERSION]\r\n" +
                    ConversionLine("1", "35.0", "36.5"))
                .fault,
            CompanionFault::None);
  // Form 0 with its parameters is taken as a template.
  EXPECT_EQ(EquationTemplate.nTemplate, 0);
  EXPECT_EQ(EquationTemplate.fA, 0.034488f);
  EXPECT_EQ(EquationTemplate.fC, -0.0173f);
  EXPECT_EQ(CustomConversion[0].strKey, "");
  EXPECT_EQ(CustomConversion[0].fStrength[0], 0.0f);
  EXPECT_EQ(CustomConversion[1].strKey, "35.0");
  EXPECT_EQ(CustomConversion[1].fStrength[0], 36.5f);
  EXPECT_EQ(CustomConversion[5].strKey, "");
  // The tables without a section keep the run's rows.
  EXPECT_EQ(CustomPumpedConversion[0].fStrength[0], 32.5f);
  EXPECT_EQ(CustomAngleCorrection[0].fCorrection[0], -4.0f);
  EXPECT_EQ(CustomSurfaceCorrection[0].fTop, 1.5f);
}

TEST_F(CurveSettingsSectionsTest, ADamagedSectionChangesNothingAndNamesItsLine) {
  const std::string goodTemplate = "[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\t0\r\n";
  const std::string goodConversion = "[CUSTOM-CONVERSION]\r\n" + ConversionLine("0", "20.0", "10.3");
  struct Case {
    const char* what;
    std::string text;
    CompanionFault fault;
    int line;  // counted from the companion's header, line 1
  } cases[] = {
      {"template: four fields", "[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\r\n", CompanionFault::DamagedLine, 3},
      {"template: form 4", "[EQUATION-TEMPLATE]\r\n4\t1\t1\t0\t0\r\n", CompanionFault::DamagedLine, 3},
      {"template: form as a decimal", "[EQUATION-TEMPLATE]\r\n1.0\t1\t1\t0\t0\r\n", CompanionFault::DamagedLine, 3},
      {"template: nan", "[EQUATION-TEMPLATE]\r\n1\tnan\t1\t0\t0\r\n", CompanionFault::DamagedLine, 3},
      {"template: beyond a float", "[EQUATION-TEMPLATE]\r\n1\t1" + std::string(39, '0') + "\t1\t0\t0\r\n",
       CompanionFault::DamagedLine, 3},
      {"template: two lines", goodTemplate + "2\t1\t1\t0\t0\r\n", CompanionFault::DamagedLine, 4},
      {"template: empty", "[EQUATION-TEMPLATE]\r\n" + goodConversion, CompanionFault::EmptySection, 2},
      {"template: an empty line", "[EQUATION-TEMPLATE]\r\n\r\n", CompanionFault::DamagedLine, 3},
      {"conversion: a bad escape", "[CUSTOM-CONVERSION]\r\n" + ConversionLine("0", "2\\q0", "1"),
       CompanionFault::DamagedLine, 3},
      {"conversion: a cut escape", "[CUSTOM-CONVERSION]\r\n" + ConversionLine("0", "20\\x0", "1"),
       CompanionFault::DamagedLine, 3},
      {"conversion: rows out of order", goodConversion + ConversionLine("0", "21.0", "11"),
       CompanionFault::DamagedLine, 4},
      {"conversion: row 300", "[CUSTOM-CONVERSION]\r\n" + ConversionLine("300", "20.0", "1"),
       CompanionFault::DamagedLine, 3},
      {"conversion: an exponent", "[CUSTOM-CONVERSION]\r\n" + ConversionLine("0", "20.0", "1e5"),
       CompanionFault::DamagedLine, 3},
      {"conversion: a field short", "[CUSTOM-CONVERSION]\r\n0\t20.0\t1\r\n", CompanionFault::DamagedLine, 3},
      {"pumped: a field more", "[CUSTOM-PUMPED-CONVERSION]\r\n" + ConversionLine("0", "20.0", "1\t2"),
       CompanionFault::DamagedLine, 3},
      {"angle: a decimal key", "[CUSTOM-ANGLE-CORRECTION]\r\n0\t20.5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n",
       CompanionFault::DamagedLine, 3},
      {"surface: a word", "[CUSTOM-SURFACE-CORRECTION]\r\n0\t20\t1\tx\t0\r\n", CompanionFault::DamagedLine, 3},
      {"surface: a negative row", "[CUSTOM-SURFACE-CORRECTION]\r\n-1\t20\t1\t0\t0\r\n",
       CompanionFault::DamagedLine, 3},
      {"an unknown section", goodTemplate + "[CUSTOM-OTHER]\r\n0\t1\r\n", CompanionFault::UnknownSection, 4},
      {"a section twice", goodConversion + goodConversion, CompanionFault::RepeatedSection, 4},
      // All or nothing: a good template is not taken beside a damaged table.
      {"a good template, a damaged table", goodTemplate + "[CUSTOM-CONVERSION]\r\n0\t20.0\r\n",
       CompanionFault::DamagedLine, 5},
  };
  for (const Case& c : cases) {
    // Reset then set per case, so rows an earlier case or restore left cannot mask a change made
    // by this one.
    ResetStandardTables();
    SetRunSettings();
    const CompanionProblem problem = Restore(c.text);
    EXPECT_EQ(problem.fault, c.fault) << c.what;
    EXPECT_EQ(problem.line, c.line) << c.what;
    // The fault belongs to a line of the sections, not to the file as a whole.
    EXPECT_FALSE(problem.WholeFile()) << c.what;
    // All or nothing: whatever the fault, every setting is as SetRunSettings left it, including
    // templates that parsed before the damaged line.
    ExpectRunSettings(c.what);
  }
}
