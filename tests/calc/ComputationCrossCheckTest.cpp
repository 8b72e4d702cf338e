// End-to-end check of the strength computation through the member records:
// every expected text below was worked out by hand from the computation's
// rules (float/double widening, "%.1f" read back, the added 0.0001), not taken
// from the program. Table curves use the national tables beside the program;
// the regional and custom curves use the small tables made in this file.
#include "calc/StrengthComputation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

using platform::Sprintf;

// Every expected strength, mean and correction below is compared as this one-decimal text. A float
// just under a .x5 boundary therefore shows the lower digit, which is why the added 0.0001 can be
// seen.
std::string One(float v) { return Sprintf("%.1f", v); }
// Two decimals, used for the standard deviation and the coefficient of variation.
std::string Two(float v) { return Sprintf("%.2f", v); }

// One test area, given as its mean rebound in tenths and its carbonation text. The text goes to
// the computation exactly as written, so off-step texts such as "0.75", "2.26" or "00" reach it
// unchanged.
struct Area {
  int tenths;  // mean rebound × 10
  const char* carbonation;
};

// Sixteen readings, deliberately out of order, whose middle ten sum to
// `tenths`: three low and three high outliers around ten central readings.
void FillArea(int member, int area, int tenths, const char* carbonation) {
  // Example with 353: base is 35 and extra is 3, giving three 41s, seven 35s, three 30s and three
  // 36s. Dropping the three 30s and the three 41s leaves 7·35 + 3·36 = 353, so the mean is 35.3.
  const int base = tenths / 10, extra = tenths % 10;
  std::vector<int> values;
  for (int j = 0; j < 3; ++j) values.push_back(base + 6);
  for (int j = 0; j < 10 - extra; ++j) values.push_back(base);
  for (int j = 0; j < 3; ++j) values.push_back(base - 5);
  for (int j = 0; j < extra; ++j) values.push_back(base + 1);
  // Because 5 and 16 share no factor, (j*5)%16 visits each of the sixteen indices once. Every
  // value is written exactly once, in a scrambled order. Area k's readings occupy slots 16k to
  // 16k+15.
  for (int j = 0; j < kReadingsPerArea; ++j)
    MemberRaw[member].strReadings[16 * area + j] = Sprintf("%02d", values[(j * 5) % 16]);
  MemberRaw[member].strCarbonation[area] = carbonation;
}

// Fills member i's raw record and the curve it is computed with. The name "M<i+1>" is the text
// that the notices in CustomCurveMessages end with ("\nM1").
void SetMember(int i, const char* curve, const char* pumped, const char* face,
               const char* direction, const char* angle, const std::vector<Area>& areas) {
  MemberRaw[i].strName = Sprintf("M%d", i + 1);
  MemberRaw[i].strCastingFace = face;
  MemberRaw[i].strAngleDirection = direction;
  MemberRaw[i].strAngle = angle;
  MemberRaw[i].strPumped = pumped;
  // The area count is kept both as a number and as its text, and both are set from the same vector
  // size.
  MemberRaw[i].nAreaCount = static_cast<int>(areas.size());
  MemberRaw[i].strAreaCount = Sprintf("%d", MemberRaw[i].nAreaCount);
  MemberInfo[i].strCurve = curve;
  for (int k = 0; k < MemberRaw[i].nAreaCount; ++k)
    FillArea(i, k, areas[k].tenths, areas[k].carbonation);
  // The member count only grows here, so setting index 1 after index 0 keeps both members in one
  // computation.
  if (MemberCount() < i + 1) MemberCount() = i + 1;
}

// Small tables for the curves whose shipped files carry no rows. The second
// row of each conversion table is 0.3 above the first, so the neighbour mean
// between them ends in 5 and shows whether 0.0001 was added.
const float kRow[13] = {33.0f, 32.1f, 31.3f, 30.4f, 29.6f, 28.9f, 28.1f,
                        27.4f, 26.7f, 26.0f, 25.4f, 24.8f, 24.2f};
// Fifteen values, two more than kRow. PutGuizhouRow writes them into columns 2 to 16 of the
// Guizhou rows.
const float kGuizhouRow[15] = {34.0f, 33.2f, 32.5f, 31.7f, 31.0f, 30.3f, 29.7f, 29.0f,
                               28.4f, 27.8f, 27.2f, 26.1f, 25.0f, 24.0f, 23.1f};

void PutRow(ConversionTable& table, int row, const char* key, double offset) {
  table[row].strKey = key;
  for (int c = 0; c < 13; ++c)
    table[row].fStrength[c] = static_cast<float>(platform::Atof(Sprintf("%.1f", kRow[c] + offset)));
}

// Unlike PutRow, this leaves columns 0 and 1 of the Guizhou row as the reset left them and fills
// columns 2 through 16.
void PutGuizhouRow(int row, const char* key, double offset) {
  GuizhouNonPumpedConversion[row].strKey = key;
  for (int c = 0; c < 15; ++c)
    GuizhouNonPumpedConversion[row].fStrength[2 + c] =
        static_cast<float>(platform::Atof(Sprintf("%.1f", kGuizhouRow[c] + offset)));
}

// Angle rows: up 90, 75, 60, 45, 30, 15, down 15, 30, 45, 60, 75, 90. The 75°
// and 15° columns hold values so that routines which must ignore them show it.
void PutAngleRow(AngleCorrectionTable& table, int row, int key, std::vector<float> values) {
  // values needs at least twelve entries. Column 12 is left for the caller, as done for the custom
  // table's horizontal cell.
  table[row].nKey = key;
  for (int c = 0; c < 12; ++c) table[row].fCorrection[c] = values[c];
}

// Puts rows into the custom and regional tables so that means between keys, such as 30.1 between
// 30.0 and 30.2, exercise the lookups between rows.
void FillTestTables() {
  // Worked case: 专业曲线 non-pumped at mean 30.1 and 0.5 mm reads 32.1 and 32.4. Their mean is 32.25,
  // plus 0.0001 gives 32.2501, and the expected text is 32.3.
  PutRow(CustomConversion, 0, "30.0", 0.0);
  PutRow(CustomConversion, 1, "30.2", 0.3);
  PutRow(CustomPumpedConversion, 0, "30.0", -5.0);
  PutRow(CustomPumpedConversion, 1, "30.2", -4.7);
  // These rows are five above the custom ones, at keys 35.0 and 35.2. Row 35.0 at 2.0 mm holds
  // 29.6 + 5 = 34.6, the strength expected for pumped 浙江卵石 at mean 35.0.
  PutRow(ZhejiangPebbleConversion, 0, "35.0", 5.0);
  PutRow(ZhejiangPebbleConversion, 1, "35.2", 5.3);
  // These rows are ten above the custom ones. At 6.0 mm, row 30.2 holds 24.2 + 10.3 = 34.5, which
  // is also the strength expected there at 7.0 mm. So a carbonation past the last column is read
  // from that last column.
  PutRow(HenanConversion, 0, "30.0", 10.0);
  PutRow(HenanConversion, 1, "30.2", 10.3);
  HenanConversion[2].strKey = "30.6";  // a row without values
  PutGuizhouRow(0, "30.0", 0.0);
  PutGuizhouRow(1, "30.2", 0.3);

  PutAngleRow(ShandongAngleCorrection, 0, 34,
              {-4.6f, -4.2f, -3.8f, -3.3f, -2.3f, -1.2f, 1.1f, 1.8f, 2.3f, 2.8f, 3.1f, 3.3f});
  PutAngleRow(ShandongAngleCorrection, 1, 35,
              {-4.5f, -4.1f, -3.7f, -3.2f, -2.2f, -1.1f, 1.0f, 1.7f, 2.2f, 2.7f, 3.0f, 3.2f});
  PutAngleRow(ShandongAngleCorrection, 2, 56,
              {-2.9f, -2.7f, -2.5f, -2.1f, -1.4f, -0.7f, 0.6f, 1.0f, 1.4f, 1.7f, 1.9f, 2.0f});
  PutAngleRow(FujianAngleCorrection, 0, 40,
              {-4.0f, -3.8f, -3.5f, -3.0f, -2.0f, -1.0f, 0.9f, 1.5f, 2.0f, 2.5f, 2.8f, 3.0f});
  PutAngleRow(FujianAngleCorrection, 1, 41,
              {-3.9f, -3.7f, -3.4f, -2.9f, -1.9f, -0.9f, 0.8f, 1.4f, 1.9f, 2.4f, 2.7f, 2.9f});
  PutAngleRow(FujianAngleCorrection, 2, 55,
              {-3.1f, -2.8f, -2.6f, -2.2f, -1.5f, -0.8f, 0.7f, 1.1f, 1.5f, 1.8f, 2.0f, 2.1f});
  // The Guizhou rows are five apart. The expected -3.9 for mean 32.3 at 3C upward lies between row
  // 30's -4.0 and row 35's -3.8 in the third column, as a straight line between the rows gives
  // (-3.908).
  PutAngleRow(GuizhouAngleCorrection, 0, 30,
              {-5.0f, -4.5f, -4.0f, -3.5f, -2.5f, -1.5f, 1.5f, 2.0f, 2.5f, 3.0f, 3.3f, 3.5f});
  PutAngleRow(GuizhouAngleCorrection, 1, 35,
              {-4.5f, -4.1f, -3.8f, -3.3f, -2.3f, -1.3f, 1.3f, 1.8f, 2.3f, 2.8f, 3.1f, 3.3f});
  PutAngleRow(CustomAngleCorrection, 0, 30,
              {-5.2f, -4.7f, -4.2f, -3.7f, -2.7f, -1.7f, 1.7f, 2.2f, 2.7f, 3.2f, 3.5f, 3.7f});
  PutAngleRow(CustomAngleCorrection, 1, 31,
              {-5.1f, -4.6f, -4.1f, -3.6f, -2.6f, -1.6f, 1.6f, 2.1f, 2.6f, 3.1f, 3.4f, 3.6f});
  CustomAngleCorrection[0].fCorrection[12] = 0.4f;  // horizontal: never read by the computation

  // Each entry names the table it goes into, so one loop fills the Shandong pumped and the custom
  // casting-face tables alike.
  const struct { SurfaceCorrectionTable* table; int row, key; float top, bottom; } surfaces[] = {
      {&ShandongPumpedSurfaceCorrection, 0, 30, 1.5f, -2.0f},
      {&ShandongPumpedSurfaceCorrection, 1, 31, 1.4f, -1.9f},
      {&ShandongPumpedSurfaceCorrection, 2, 40, 0.6f, -1.1f},
      {&ShandongPumpedSurfaceCorrection, 3, 41, 0.5f, -1.0f},
      {&ShandongPumpedSurfaceCorrection, 4, 56, 0.1f, -0.3f},
      {&CustomSurfaceCorrection, 0, 30, 1.6f, -2.1f},
      {&CustomSurfaceCorrection, 1, 31, 1.5f, -2.0f},
  };
  for (const auto& s : surfaces) {
    (*s.table)[s.row].nKey = s.key;
    (*s.table)[s.row].fTop = s.top;
    (*s.table)[s.row].fBottom = s.bottom;
  }
  CustomSurfaceCorrection[0].fSide = 0.7f;  // never read
  // Also five apart: face "01" at mean 37.2 expects 0.8, between row 35's 1.0 and row 40's 0.5
  // (1.0 - 2.2/5·0.5 = 0.78). Face "02" at 40.0 expects this row's -1.0.
  GuizhouSurfaceCorrection[0] = {35, 1.0f, -1.5f, 0.0f};
  GuizhouSurfaceCorrection[1] = {40, 0.5f, -1.0f, 0.0f};
}

// Each test starts from reset records, tables and app state. Messages go to host_, so tests can
// count the notices a computation produces.
class ComputationCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
    // The program directory is set before loading, since the national tables are read from the
    // files beside the program.
    State().m_strAppDir = platform::ProgramDirectory();
    LoadAllStandardTables();
    // The test rows are written after the load, so they are what the computation finds in those
    // tables.
    FillTestTables();
    // Drops anything recorded during set-up, so each test counts only the messages from its own
    // computation.
    host_.clear();
  }
  // Resets again so that no table, record or state a test leaves behind reaches the next test.
  void TearDown() override {
    ResetStandardTables();
    ResetAllRecords();
    ResetAppState();
  }

  platform::RecordingHost host_;
  // Declared after host_, so it is constructed after the host it installs and destroyed before it.
  platform::ScopedHost scoped_{host_};
};

// A failure here points at the files beside the program rather than at the computation, since
// later expectations read these rows.
TEST_F(ComputationCrossCheck, ShippedNationalTablesAreLoaded) {
  // The cases below rely on these rows of the files beside the program.
  ASSERT_EQ(NationalConversion[100].strKey, "40.0");
  // 38.3 is also the strength expected for the national curve at mean 40.0 and 1.0 mm, so the
  // third column of a row serves 1.0 mm.
  ASSERT_EQ(One(NationalConversion[100].fStrength[2]), "38.3");
  ASSERT_EQ(NationalAngleCorrection[15].nKey, 35);
  ASSERT_EQ(NationalSurfaceCorrection[10].nKey, 30);
}

// One or two test areas per curve and chain, held horizontally on a side face.
struct CurveCase {
  const char* curve;
  const char* pumped;
  const char* face;
  // Mean rebound in tenths and carbonation text of each area, in area order.
  std::vector<Area> areas;
  // One expected one-decimal text per area, in the same order as areas.
  std::vector<const char*> strengths;
  const char* estimated;  // fewer than ten areas: the smallest strength
};

// Each case runs from fresh records on member 0 at angle "00". With no angle correction and a side
// face, the corrected rebound must equal the mean, and both must equal tenths/10 to one decimal.
void CheckCurveCases(const std::vector<CurveCase>& cases) {
  for (const CurveCase& c : cases) {
    ResetAllRecords();
    SetMember(0, c.curve, c.pumped, c.face, "00", "00", c.areas);
    ComputeAllMembers();
    // Set after the computation but before the checks, which is all it needs to label their
    // failures.
    SCOPED_TRACE(Sprintf("curve \"%s\" pumped %s face %s first area %d/%s", c.curve, c.pumped,
                         c.face, c.areas[0].tenths, c.areas[0].carbonation));
    for (size_t k = 0; k < c.areas.size(); ++k) {
      const std::string mean = Sprintf("%.1f", c.areas[k].tenths / 10.0);
      EXPECT_EQ(One(MemberResult[0].fMeanRebound[k]), mean) << "area " << k;
      EXPECT_EQ(One(MemberResult[0].fCorrectedRebound[k]), mean) << "area " << k;
      EXPECT_EQ(One(MemberResult[0].fStrength[k]), c.strengths[k]) << "area " << k;
    }
    EXPECT_EQ(One(MemberResult[0].fEstimated), c.estimated);
  }
}

// Pumped "00" selects the non-pumped chain and "01" the pumped one. Each curve is tried in the
// chains that give it a strength, and the empty name is tried in both.
TEST_F(ComputationCrossCheck, EveryCurveInBothChains) {
  const std::vector<CurveCase> cases = {
    {"国家统一新版", "00", "00", {{353, "0.5"}, {400, "1.0"}}, {"31.1", "38.3"}, "31.1"},
    {"", "00", "00", {{300, "0.0"}, {421, "2.5"}}, {"23.3", "37.6"}, "23.3"},
    {"河北曲线", "00", "00", {{450, "2.0"}}, {"44.7"}, "44.7"},
    {"铁路工程曲线", "00", "00", {{420, "3.0"}}, {"35.9"}, "35.9"},
    {"山东曲线", "00", "00", {{250, "1.0"}, {452, "0.5"}}, {"15.5", "52.2"}, "15.5"},
    {"山东曲线", "00", "00", {{330, "1.5"}, {213, "0.0"}}, {"26.7", "13.1"}, "13.1"},
    {"专业曲线", "00", "00", {{300, "1.0"}, {301, "0.5"}}, {"31.3", "32.3"}, "31.3"},
    {"国家高强度4.5J", "00", "00", {{500, "0.0"}, {351, "3.0"}}, {"49.4", "28.2"}, "28.2"},
    {"国家高强度5.5J", "00", "00", {{420, "0.0"}, {300, "0.0"}}, {"69.7", "0.0"}, "0.0"},
    {"国家高强度5.5J", "00", "00", {{570, "0.0"}}, {"120.0"}, "120.0"},
    {"山东高强度曲线", "00", "00", {{452, "1.0"}, {387, "0.0"}}, {"71.3", "63.3"}, "63.3"},
    {"青岛曲线", "00", "00", {{243, "1.0"}, {437, "0.5"}}, {"15.2", "53.4"}, "15.2"},
    {"青岛高强度曲线", "00", "00", {{452, "1.0"}, {513, "0.0"}}, {"74.1", "83.0"}, "74.1"},
    {"福建卵石", "00", "00", {{352, "1.5"}, {404, "0.0"}}, {"22.3", "38.8"}, "22.3"},
    {"福建碎石", "00", "00", {{352, "2.0"}, {404, "4.5"}}, {"25.2", "29.0"}, "25.2"},
    {"甘肃庆阳预拌混凝土曲线", "00", "00", {{352, "2.0"}, {287, "0.0"}}, {"36.0", "27.5"}, "27.5"},
    {"贵州曲线", "00", "00", {{300, "6.5"}, {301, "5.0"}}, {"26.7", "28.6"}, "26.7"},
    {"贵州曲线", "00", "00", {{300, "6.25"}, {302, "0.8"}}, {"26.9", "34.3"}, "26.9"},
    {"河南商品混凝土曲线", "00", "00", {{300, "1.5"}, {301, "3.0"}}, {"40.4", "38.3"}, "38.3"},
    {"上海结构混凝土曲线", "00", "00", {{352, "2.0"}, {476, "1.0"}}, {"32.3", "69.0"}, "32.3"},
    {"水运工程2.207J", "00", "00", {{320, "2.0"}, {320, "0.5"}}, {"23.8", "27.0"}, "23.8"},
    {"四川高强度", "00", "00", {{352, "2.0"}, {401, "0.5"}}, {"57.7", "76.7"}, "57.7"},
    {"国家统一新版", "01", "00", {{300, "0.0"}, {352, "1.5"}}, {"25.3", "32.5"}, "25.3"},
    {"", "01", "00", {{412, "3.0"}}, {"41.6"}, "41.6"},
    {"安徽低强度", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"35.4", "24.8"}, "24.8"},
    {"安徽高强度", "01", "00", {{352, "1.5"}, {481, "4.0"}}, {"63.0", "72.8"}, "63.0"},
    {"专业曲线", "01", "00", {{300, "1.0"}, {301, "0.5"}}, {"26.3", "27.3"}, "26.3"},
    {"江苏泵送", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"35.8", "28.6"}, "28.6"},
    {"山东曲线", "01", "00", {{250, "1.0"}, {440, "0.5"}}, {"15.3", "52.4"}, "15.3"},
    {"山东曲线", "01", "00", {{352, "1.5"}, {505, "2.0"}}, {"31.8", "68.8"}, "31.8"},
    {"青岛曲线", "01", "00", {{240, "1.0"}, {430, "0.5"}}, {"14.4", "52.4"}, "14.4"},
    {"北京曲线", "01", "00", {{352, "1.5"}}, {"41.0"}, "41.0"},
    {"北京曲线", "01", "01", {{352, "1.5"}}, {"43.1"}, "43.1"},
    {"北京曲线", "01", "02", {{352, "1.5"}}, {"26.0"}, "26.0"},
    {"浙江卵石", "01", "00", {{350, "2.0"}, {351, "0.5"}}, {"34.6", "37.3"}, "34.6"},
    {"浙江碎石", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"36.9", "26.6"}, "26.6"},
    {"福建泵送", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"32.7", "22.1"}, "22.1"},
    {"河北曲线", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"34.1", "23.8"}, "23.8"},
    {"辽宁曲线", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"32.0", "23.1"}, "23.1"},
    {"贵州曲线", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"37.2", "24.2"}, "24.2"},
    {"陕西泵送曲线", "01", "00", {{352, "1.5"}, {285, "0.0"}}, {"31.8", "24.1"}, "24.1"},
  };
  CheckCurveCases(cases);
}

// Range markers, lookups between rows, carbonation texts off the table's step,
// and the water-transport and railway rules.
TEST_F(ComputationCrossCheck, RangeMarkersAndSpecialRules) {
  // Example: pumped 浙江卵石 at 35.2 and 0.8 mm expects 36.6, the 1.0 mm value of row 35.2 (31.3 +
  // 5.3). A mean of 49.0 lies past the two rows and is marked 100.0.
  const std::vector<CurveCase> cases = {
    {"国家统一新版", "00", "00", {{195, "0.0"}, {610, "0.0"}}, {"0.0", "100.0"}, "0.0"},
    // Row 48.0 is blank at 0.0 mm before its values: above the table, and so
    // is 47.9 beside it.
    {"国家统一新版", "00", "00", {{482, "0.0"}, {479, "0.0"}}, {"100.0", "100.0"}, "100.0"},
    {"国家统一新版", "00", "00", {{590, "6.0"}, {240, "5.0"}}, {"55.5", "0.0"}, "0.0"},
    {"国家统一新版", "00", "00", {{400, "0.8"}, {400, "0.7"}}, {"38.3", "39.9"}, "38.3"},
    {"国家统一新版", "00", "00", {{400, "0.75"}, {400, "7.0"}}, {"38.3", "25.4"}, "25.4"},
    {"国家统一新版", "00", "00", {{400, "00"}, {400, "2.26"}}, {"41.6", "33.9"}, "33.9"},
    {"专业曲线", "00", "00", {{195, "1.0"}, {600, "1.0"}}, {"0.0", "100.0"}, "0.0"},
    {"专业曲线", "00", "00", {{302, "0.8"}, {350, "1.0"}}, {"31.6", "0.0"}, "0.0"},
    {"浙江卵石", "01", "00", {{352, "0.8"}, {490, "1.0"}}, {"36.6", "100.0"}, "36.6"},
    {"河南商品混凝土曲线", "00", "00", {{255, "1.5"}, {767, "1.5"}}, {"0.0", "100.0"}, "0.0"},
    {"河南商品混凝土曲线", "00", "00", {{306, "1.5"}, {302, "7.0"}}, {"0.0", "34.5"}, "0.0"},
    {"贵州曲线", "00", "00", {{494, "1.0"}, {195, "1.0"}}, {"100.0", "0.0"}, "0.0"},
    {"贵州曲线", "00", "00", {{300, "7.1"}, {300, "12.0"}}, {"26.1", "23.1"}, "23.1"},
    {"贵州曲线", "00", "00", {{400, "1.0"}, {250, "1.0"}}, {"100.0", "0.0"}, "0.0"},
    {"水运工程2.207J", "00", "00", {{320, "1.2"}, {450, "2.0"}}, {"0.0", "0.0"}, "0.0"},
    {"水运工程2.207J", "00", "00", {{450, "0.5"}, {230, "6.5"}}, {"53.7", "9.7"}, "9.7"},
    {"水运工程2.207J", "00", "00", {{220, "1.0"}, {430, "5.5"}}, {"12.1", "30.1"}, "12.1"},
    {"铁路工程曲线", "01", "00", {{350, "1.0"}, {420, "1.0"}}, {"33.8", "46.1"}, "33.8"},
    {"铁路工程曲线", "01", "00", {{450, "0.5"}, {472, "0.5"}}, {"51.9", "55.7"}, "51.9"},
    {"铁路工程曲线", "01", "00", {{330, "1.5"}, {400, "1.5"}}, {"28.0", "37.8"}, "28.0"},
    {"铁路工程曲线", "01", "00", {{460, "1.5"}, {195, "1.5"}}, {"48.7", "0.0"}, "0.0"},
    {"铁路工程曲线", "01", "00", {{420, "3.0"}, {610, "3.0"}}, {"35.9", "100.0"}, "35.9"},
    {"铁路工程曲线", "01", "00", {{240, "3.0"}}, {"11.6"}, "11.6"},
  };
  // The national cases at mean 40.0 cover texts off the 0.5 mm step. Both 0.75 and 0.8 give the
  // 1.0 mm value 38.3, 0.7 gives 39.9, and 2.26 gives 33.9, the strength expected at 2.5 mm in
  // AngleAndSurfaceCorrections.
  CheckCurveCases(cases);
}

// A single-area member with every step checked: mean, angle correction, casting-face correction,
// corrected rebound and strength.
struct CorrectionCase {
  const char* curve;
  const char* pumped;
  const char* face;
  const char* direction;
  const char* angle;
  int tenths;
  const char* carbonation;
  const char* angleCorrection;
  const char* surfaceCorrection;
  const char* corrected;
  const char* strength;
  bool noStrength = false;  // the curve gives none: marked and told once
};

TEST_F(ComputationCrossCheck, AngleAndSurfaceCorrections) {
  // Form 1 with only the second coefficient set to 1 returns the rebound it is given, so 方程模板 here
  // expects its strength to equal the mean, 35.2.
  EquationTemplate = {1, 0.0f, 1.0f, 0.0f, 0.0f};
  const CorrectionCase cases[] = {
    {"国家统一新版", "00", "00", "00", "5A", 345, "1.0", "-4.5", "0.0", "30.0", "21.5"},
    {"国家统一新版", "00", "00", "00", "5A", 344, "1.0", "-4.6", "0.0", "29.8", "21.2"},
    {"国家统一新版", "00", "00", "01", "3C", 557, "6.0", "2.0", "0.0", "57.7", "53.0"},
    {"国家统一新版", "00", "00", "01", "1E", 120, "0.0", "2.5", "0.0", "14.5", "0.0"},
    {"国家统一新版", "00", "00", "00", "2D", 412, "2.0", "-3.0", "0.0", "38.2", "32.2"},
    {"国家统一新版", "00", "00", "01", "2D", 388, "3.5", "2.1", "0.0", "40.9", "32.7"},
    {"国家统一新版", "00", "00", "00", "1E", 300, "0.5", "-2.5", "0.0", "27.5", "18.8"},
    {"国家统一新版", "00", "00", "01", "5A", 300, "1.5", "3.5", "0.0", "33.5", "25.8"},
    {"国家统一新版", "00", "00", "00", "3C", 400, "2.5", "-3.5", "0.0", "36.5", "28.2"},
    {"国家统一新版", "00", "00", "00", "4B", 400, "2.5", "0.0", "0.0", "40.0", "33.9"},
    {"国家统一新版", "00", "00", "01", "F", 400, "2.5", "0.0", "0.0", "40.0", "33.9"},
    {"国家统一新版", "00", "00", "01", "0F", 400, "2.5", "0.0", "0.0", "40.0", "33.9"},
    {"国家统一新版", "00", "00", "01", "00", 400, "2.5", "0.0", "0.0", "40.0", "33.9"},
    {"国家统一新版", "00", "01", "00", "00", 305, "1.0", "0.0", "1.5", "32.0", "24.5"},
    {"国家统一新版", "00", "02", "00", "00", 305, "1.0", "0.0", "-1.9", "28.6", "19.5"},
    {"国家统一新版", "00", "01", "00", "5A", 400, "0.0", "-4.0", "0.9", "36.9", "35.4"},
    {"国家统一新版", "00", "02", "01", "3C", 350, "2.0", "2.8", "-1.2", "36.6", "29.5"},
    {"国家统一新版", "00", "01", "00", "00", 180, "0.0", "0.0", "2.5", "20.5", "10.9"},
    {"国家统一新版", "00", "02", "00", "00", 523, "0.0", "0.0", "0.0", "52.3", "100.0"},
    {"安徽低强度", "01", "02", "00", "5A", 400, "1.0", "-4.0", "-1.4", "34.6", "34.8"},
    {"陕西泵送曲线", "01", "01", "01", "1E", 330, "1.0", "1.9", "1.0", "35.9", "33.8"},
    {"上海结构混凝土曲线", "00", "02", "00", "2D", 412, "1.0", "-3.0", "-1.2", "37.0", "37.2"},
    {"铁路工程曲线", "00", "01", "00", "3C", 420, "1.0", "-3.4", "0.6", "39.2", "36.8"},
    {"河北曲线", "00", "02", "00", "2D", 412, "1.0", "-3.0", "-1.2", "37.0", "32.8"},
    {"河北曲线", "01", "02", "00", "2D", 412, "1.0", "-3.0", "-1.2", "37.0", "38.4"},
    {"山东曲线", "00", "00", "00", "5A", 345, "1.0", "-4.6", "0.0", "29.9", "22.3"},
    {"山东曲线", "00", "00", "01", "3C", 557, "1.0", "1.7", "0.0", "57.4", "85.0"},
    {"山东曲线", "00", "00", "00", "4B", 345, "1.0", "0.0", "0.0", "34.5", "30.0"},
    {"山东曲线", "00", "01", "00", "00", 305, "1.0", "0.0", "1.5", "32.0", "25.7"},
    {"山东曲线", "01", "01", "00", "00", 305, "1.0", "0.0", "1.4", "31.9", "26.1"},
    {"山东曲线", "01", "02", "00", "00", 305, "1.0", "0.0", "-2.0", "28.5", "20.4"},
    {"青岛曲线", "01", "02", "00", "00", 556, "1.0", "0.0", "-0.3", "55.3", "92.7"},
    {"青岛高强度曲线", "00", "02", "01", "2D", 345, "1.0", "2.3", "-1.3", "35.5", "59.6"},
    {"福建卵石", "00", "00", "00", "3C", 405, "1.0", "-3.5", "0.0", "37.0", "26.7"},
    {"福建碎石", "00", "00", "01", "5A", 600, "1.0", "2.1", "0.0", "62.1", "96.8"},
    {"福建泵送", "01", "01", "00", "2D", 405, "1.0", "-3.0", "0.8", "38.3", "39.3"},
    {"贵州曲线", "01", "00", "00", "3C", 323, "1.0", "-3.9", "0.0", "28.4", "23.5"},
    {"贵州曲线", "01", "00", "00", "F", 300, "1.0", "-1.5", "0.0", "28.5", "23.7"},
    {"贵州曲线", "01", "00", "00", "0F", 300, "1.0", "-1.5", "0.0", "28.5", "23.7"},
    {"贵州曲线", "01", "00", "01", "4B", 350, "1.0", "3.1", "0.0", "38.1", "44.7"},
    {"贵州曲线", "01", "01", "00", "00", 372, "1.0", "0.0", "0.8", "38.0", "44.5"},
    {"贵州曲线", "01", "02", "00", "00", 400, "1.0", "0.0", "-1.0", "39.0", "47.1"},
    {"专业曲线", "01", "00", "00", "3C", 304, "1.0", "-4.2", "0.0", "26.2", "0.0", true},
    {"专业曲线", "01", "00", "01", "4B", 304, "1.0", "0.0", "0.0", "30.4", "0.0", true},
    {"专业曲线", "01", "01", "00", "00", 306, "1.0", "0.0", "1.5", "32.1", "0.0", true},
    {"专业曲线", "01", "02", "01", "1E", 306, "1.0", "2.1", "-2.0", "30.7", "0.0", true},
    {"北京曲线", "01", "02", "00", "5A", 352, "1.5", "0.0", "0.0", "35.2", "26.0"},
    {"方程模板", "01", "02", "00", "5A", 352, "1.5", "0.0", "0.0", "35.2", "35.2"},
    {"江苏泵送", "01", "02", "01", "5A", 352, "1.5", "0.0", "0.0", "35.2", "35.8"},
    {"安徽高强度", "01", "01", "00", "3C", 352, "1.5", "0.0", "0.0", "35.2", "63.0"},
  };
  // Guizhou expects -1.5 for F at mean 30.0 (row 30's fifth column) and 3.1 for 4B downward at
  // 35.0, so that curve reads the 75° and 15° columns. The national and custom cases expect 0.0
  // for the same codes.
  for (const CorrectionCase& c : cases) {
    ResetAllRecords();
    // SetUp runs once for the whole loop, so the host is cleared per case to leave only this
    // case's messages to count.
    host_.clear();
    SetMember(0, c.curve, c.pumped, c.face, c.direction, c.angle, {{c.tenths, c.carbonation}});
    ComputeAllMembers();
    SCOPED_TRACE(Sprintf("curve \"%s\" pumped %s face %s direction %s angle %s mean %d", c.curve,
                         c.pumped, c.face, c.direction, c.angle, c.tenths));
    // The mean is checked against tenths/10 first, so a wrong FillArea shows before any correction
    // check.
    EXPECT_EQ(One(MemberResult[0].fMeanRebound[0]), Sprintf("%.1f", c.tenths / 10.0));
    EXPECT_EQ(One(MemberResult[0].fAngleCorrection[0]), c.angleCorrection);
    EXPECT_EQ(One(MemberResult[0].fSurfaceCorrection[0]), c.surfaceCorrection);
    EXPECT_EQ(One(MemberResult[0].fCorrectedRebound[0]), c.corrected);
    EXPECT_EQ(One(MemberResult[0].fStrength[0]), c.strength);
    // The pumped 专业曲线 cases end at corrected 26.2, 30.4, 32.1 and 30.7. All lie outside the pumped
    // rows' keys 30.0 to 30.2, so each is marked without strength.
    EXPECT_EQ(MemberResult[0].bNoStrength[0], c.noStrength);
    // A marked area yields exactly one message; an unmarked one yields none.
    EXPECT_EQ(host_.messages().size(), c.noStrength ? 1u : 0u);
  }
}

// A member whose every area shares one carbonation text; tenths lists the areas' means.
struct StatisticsCase {
  const char* curve;
  const char* pumped;
  const char* carbonation;  // of every test area
  std::vector<int> tenths;
  const char* min;
  const char* max;
  const char* mean;
  const char* stdDev;
  const char* estimated;
  const char* cv;  // nullptr: the curve keeps no coefficient of variation
};

TEST_F(ComputationCrossCheck, MemberStatisticsAndEstimate) {
  EquationTemplate = {1, 0.0f, 1.0f, 0.0f, 0.0f};  // strength = mean rebound
  // Worked case: 方程模板 with means 30.0 to 39.0 has mean 34.5 and squared deviations summing to
  // 82.5. That gives deviation sqrt(82.5/9) = 3.03, and estimate 29.5 matches 34.5 - 1.645·3.03.
  // With nine areas the deviation shows 0.00 and the estimate is the smallest, 30.0.
  const StatisticsCase cases[] = {
    {"国家统一新版", "00", "1.0", {300, 310, 320, 330, 340, 350, 360, 370, 380, 390}, "21.5", "36.4", "28.7", "5.02", "20.4", nullptr},
    {"国家统一新版", "00", "1.0", {300, 310, 320, 330, 340, 350, 360, 370, 380}, "21.5", "34.6", "27.8", "0.00", "21.5", nullptr},
    {"国家统一新版", "00", "1.0", {300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 195}, "0.0", "38.3", "27.1", "0.00", "0.0", nullptr},
    {"国家统一新版", "00", "1.0", {300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 610}, "21.5", "100.0", "35.4", "0.00", "100.0", nullptr},
    {"", "00", "0.0", {340, 340, 340, 340, 340, 340, 340, 340, 340, 340}, "30.0", "30.0", "30.0", "0.00", "30.0", nullptr},
    {"北京曲线", "01", "0.0", {160, 185, 210, 235, 260, 285, 310, 335, 360, 385}, "13.0", "47.9", "29.4", "11.78", "0.0", nullptr},
    {"国家统一新版", "01", "0.0", {160, 185, 210, 235, 260, 285, 310, 335, 360, 385}, "7.5", "41.1", "22.4", "0.00", "0.0", nullptr},
    // Above 60 within the 80 its statistics are shown to: a deviation, never the mean as the estimate.
    {"浙江碎石", "01", "0.5", {300, 325, 350, 375, 400, 425, 450, 475, 500, 525}, "28.7", "77.2", "51.4", "16.35", "24.5", nullptr},
    {"安徽高强度", "01", "1.0", {350, 365, 380, 395, 410, 425, 440, 455, 470, 485}, "64.4", "85.5", "74.5", "7.09", "62.8", nullptr},
    {"安徽低强度", "01", "0.0", {420, 440, 460, 480, 500, 520, 540, 560, 580, 600}, "52.8", "105.8", "78.0", "0.00", "100.0", nullptr},
    {"四川高强度", "00", "1.0", {310, 320, 330, 340, 350, 360, 370, 380, 390, 400}, "49.9", "74.4", "61.9", "0.00", "61.9", nullptr},
    {"四川高强度", "00", "1.0", {330, 340, 350, 360, 370, 380, 390, 400, 410, 420}, "55.0", "80.3", "67.4", "8.50", "53.4", nullptr},
    {"四川高强度", "00", "1.0", {170, 195, 220, 245, 270, 295, 320, 345, 370, 395}, "19.5", "72.9", "44.4", "0.00", "0.0", nullptr},
    {"国家高强度4.5J", "00", "1.0", {300, 320, 340, 360, 380, 400, 420, 440, 460, 480}, "21.8", "46.4", "33.7", "8.28", "20.1", nullptr},
    {"国家高强度5.5J", "00", "0.0", {400, 409, 418, 427, 436, 445, 454, 463, 472, 481}, "66.7", "78.6", "72.7", "4.00", "66.1", nullptr},
    {"国家高强度5.5J", "00", "0.0", {570, 570, 570, 570, 570, 570, 570, 570, 570, 570}, "120.0", "120.0", "120.0", "0.00", "100.0", nullptr},
    {"山东高强度曲线", "00", "0.0", {400, 410, 420, 430, 440, 450, 460, 470, 480, 490}, "64.9", "75.9", "70.4", "3.71", "64.3", "0.05"},
    {"山东曲线", "00", "1.0", {240, 265, 290, 315, 340, 365, 390, 415, 440, 465}, "14.6", "53.3", "32.5", "13.45", "10.4", "0.41"},
    {"青岛曲线", "01", "1.5", {260, 282, 304, 326, 348, 370, 392, 414, 436, 458}, "16.1", "55.2", "34.7", "13.65", "12.2", "0.39"},
    {"青岛高强度曲线", "00", "0.0", {420, 435, 450, 465, 480, 495, 510, 525, 540, 555}, "69.4", "89.1", "79.3", "0.00", "79.3", "0.00"},
    {"贵州曲线", "00", "1.0", {300, 301, 302, 300, 301, 302, 300, 301, 302, 494}, "34.0", "100.0", "40.8", "0.00", "34.0", nullptr},
    {"贵州曲线", "01", "1.0", {300, 315, 330, 345, 360, 375, 390, 405, 420, 435}, "26.5", "59.8", "42.1", "11.21", "23.7", nullptr},
    {"水运工程2.207J", "00", "0.5", {250, 270, 290, 310, 330, 350, 370, 390, 410, 430}, "16.4", "49.0", "31.4", "10.98", "13.3", nullptr},
    {"上海结构混凝土曲线", "00", "1.0", {380, 390, 400, 410, 420, 430, 440, 450, 460, 470}, "39.7", "66.9", "52.7", "9.14", "37.7", nullptr},
    {"河南商品混凝土曲线", "00", "1.5", {300, 301, 302, 300, 301, 302, 300, 301, 302, 767}, "40.4", "100.0", "46.5", "0.00", "46.5", nullptr},
    {"专业曲线", "00", "1.0", {300, 300, 300, 300, 300, 300, 302, 302, 302, 302}, "31.3", "31.6", "31.4", "0.15", "31.2", nullptr},
    {"方程模板", "00", "1.0", {300, 310, 320, 330, 340, 350, 360, 370, 380, 390}, "30.0", "39.0", "34.5", "3.03", "29.5", nullptr},
    {"方程模板", "00", "1.0", {300, 310, 320, 330, 340, 350, 360, 370, 380}, "30.0", "38.0", "34.0", "0.00", "30.0", nullptr},
  };
  for (const StatisticsCase& c : cases) {
    ResetAllRecords();
    std::vector<Area> areas;
    for (int t : c.tenths) areas.push_back({t, c.carbonation});
    SetMember(0, c.curve, c.pumped, "00", "00", "00", areas);
    // Zeroed before computing, so a coefficient left by an earlier case cannot satisfy the check.
    MemberCV[0] = 0.0f;
    ComputeAllMembers();
    SCOPED_TRACE(Sprintf("curve \"%s\" pumped %s, %zu areas from %d", c.curve, c.pumped,
                         c.tenths.size(), c.tenths[0]));
    EXPECT_EQ(One(MemberResult[0].fMin), c.min);
    EXPECT_EQ(One(MemberResult[0].fMax), c.max);
    EXPECT_EQ(One(MemberResult[0].fMean), c.mean);
    EXPECT_EQ(Two(MemberResult[0].fStdDev), c.stdDev);
    EXPECT_EQ(One(MemberResult[0].fEstimated), c.estimated);
    // Only cases with a cv text check it. For example, 山东高强度曲线 gives 3.71 / 70.4, shown 0.05.
    if (c.cv) {
      EXPECT_EQ(Two(MemberCV[0]), c.cv);
    }
  }
}

// The template works on the uncorrected mean and the member's carbonation
// mean (1.5 here), so both areas get the same strength.
TEST_F(ComputationCrossCheck, EquationTemplateForms) {
  // Each setting is a form number followed by four coefficients. The two areas differ only in
  // carbonation, 1.0 and 2.0 mm.
  const struct {
    EquationTemplateSettings settings;
    const char* pumped;
    const char* strength;
  } cases[] = {
      {{0, 0.034488f, 1.94f, -0.0173f, 0.0f}, "00", "32.5"},
      {{0, 0.034488f, 1.94f, -0.0173f, 0.0f}, "01", "32.5"},
      {{1, 1.0f, 2.0f, 0.0f, 0.0f}, "00", "71.4"},
      {{1, 1.0f, 2.0f, 0.0f, 0.0f}, "01", "71.4"},
      {{1, 12.5f, 0.75f, 0.01f, 0.0f}, "00", "51.3"},
      {{1, 12.5f, 0.75f, 0.01f, 0.0f}, "01", "51.3"},
      // 35.2001 - 0.15015: the non-pumped form adds 0.0001 and crosses 35.05.
      {{1, -0.15015f, 1.0f, 0.0f, 0.0f}, "00", "35.1"},
      {{1, -0.15015f, 1.0f, 0.0f, 0.0f}, "01", "35.0"},
      {{2, 32.4922f, 0.021f, 0.051f, 0.0f}, "00", "63.0"},
      {{2, 32.4922f, 0.021f, 0.051f, 0.0f}, "01", "63.0"},
      {{3, 0.007153f, 2.3244f, -0.2252f, 0.6738f}, "00", "22.3"},
      {{3, 0.007153f, 2.3244f, -0.2252f, 0.6738f}, "01", "22.3"},
      {{4, 1.0f, 1.0f, 1.0f, 1.0f}, "00", "0.0"},
      {{4, 1.0f, 1.0f, 1.0f, 1.0f}, "01", "0.0"},
  };
  // Form 0 matches a·R^b·10^(c·d): 0.034488 · 35.2^1.94 · 10^(-0.0173·1.5) ≈ 32.5. Form 1 matches
  // a + b·R + c·R²: 12.5 + 0.75·35.2 + 0.01·35.2² = 51.29, shown 51.3.
  for (const auto& c : cases) {
    ResetAllRecords();
    EquationTemplate = c.settings;
    // Face "02" and angle "5A" are set, yet the corrected rebound expected below is still the
    // mean.
    SetMember(0, "方程模板", c.pumped, "02", "00", "5A", {{352, "1.0"}, {352, "2.0"}});
    ComputeAllMembers();
    SCOPED_TRACE(Sprintf("template %d pumped %s", c.settings.nTemplate, c.pumped));
    // The mean of 1.0 and 2.0, the d the forms receive, is the same in both chains.
    EXPECT_EQ(One(MemberResult[0].fCarbonationMean), "1.5");
    EXPECT_EQ(One(MemberResult[0].fStrength[0]), c.strength);
    EXPECT_EQ(One(MemberResult[0].fStrength[1]), c.strength);
    EXPECT_EQ(One(MemberResult[0].fCorrectedRebound[0]), "35.2");
  }
}

TEST_F(ComputationCrossCheck, MeanReboundAndCarbonationMean) {
  const struct {
    std::vector<std::string> readings;
    const char* mean;
  } means[] = {
      {std::vector<std::string>(16, "35"), "35.0"},
      {{"25", "10", "24", "11", "23", "12", "22", "13", "21", "14", "20", "15", "19", "16", "18",
        "17"},
       "17.5"},
      {std::vector<std::string>(16, "00"), "0.0"},
      // A text without digits counts as 0 and is dropped with the lowest.
      {{"ab", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30",
        "30"},
       "30.0"},
  };
  // Each case overwrites all sixteen readings of area 0 after SetMember. The second case drops 10
  // to 12 and 23 to 25 and averages 13 to 22: 175/10 = 17.5.
  for (const auto& m : means) {
    ResetAllRecords();
    SetMember(0, "国家统一新版", "00", "00", "00", "00", {{300, "1.0"}});
    for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[j] = m.readings[j];
    ComputeAllMembers();
    EXPECT_EQ(One(MemberResult[0].fMeanRebound[0]), m.mean);
    EXPECT_EQ(One(MemberResult[0].fCorrectedRebound[0]), m.mean);
  }

  // One area per text, all at mean 30.0, so only the carbonation mean differs between cases.
  const struct {
    std::vector<const char*> texts;
    const char* mean;
  } carbonations[] = {
      {{"1.0", "1.5", "2.0"}, "1.5"},
      {{"0.0", "0.5"}, "0.5"},  // 0.25 rounds up
      {{"00", "00"}, "0.0"},
      {{"9.5", "10.0"}, "10.0"},
      {{"0.0", "0.0", "0.5", "0.5", "0.5"}, "0.5"},  // 0.3
      {{"1.0", "1.5", "1.5", "1.5"}, "1.5"},          // 1.375
  };
  for (const auto& c : carbonations) {
    ResetAllRecords();
    std::vector<Area> areas;
    for (const char* t : c.texts) areas.push_back({300, t});
    SetMember(0, "国家统一新版", "00", "00", "00", "00", areas);
    ComputeAllMembers();
    // The first text is streamed into the failure to tell the cases apart.
    EXPECT_EQ(One(MemberResult[0].fCarbonationMean), c.mean) << c.texts[0];
  }
}

// A branch that writes nothing must not leave the numbers of an earlier
// computation: curves without a formula for the chain, unknown names, pumped
// codes outside "00"/"01", a water-transport area without a factor, and the
// corrections of curves that have none.
TEST_F(ComputationCrossCheck, NothingOldSurvivesABranchThatWritesNothing) {
  const struct {
    const char* curve;
    const char* pumped;
    const char* carbonation;
  } cases[] = {
      {"北京曲线", "00", "1.0"},       {"浙江卵石", "00", "1.0"},
      {"浙江碎石", "00", "1.0"},       {"福建泵送", "00", "1.0"},
      {"江苏泵送", "00", "1.0"},       {"辽宁曲线", "00", "1.0"},
      {"陕西泵送曲线", "00", "1.0"},   {"安徽低强度", "00", "1.0"},
      {"安徽高强度", "00", "1.0"},     {"山东高强度曲线", "01", "1.0"},
      {"青岛高强度曲线", "01", "1.0"}, {"国家高强度4.5J", "01", "1.0"},
      {"国家高强度5.5J", "01", "1.0"}, {"福建卵石", "01", "1.0"},
      {"福建碎石", "01", "1.0"},       {"甘肃庆阳预拌混凝土曲线", "01", "1.0"},
      {"河南商品混凝土曲线", "01", "1.0"}, {"上海结构混凝土曲线", "01", "1.0"},
      {"水运工程2.207J", "01", "1.0"}, {"四川高强度", "01", "1.0"},
      {"宁夏泵送", "00", "1.0"},       {"宁夏泵送", "01", "1.0"},
      {" ", "00", "1.0"},              {" ", "01", "1.0"},
      {"国家统一新版", "02", "1.0"},   {"水运工程2.207J", "00", "1.2"},
      {"方程模板", "01", "1.0"},
  };
  for (const auto& c : cases) {
    ResetAllRecords();
    // Form 7 makes 方程模板 a branch that writes nothing. It is set for every case, but only that case
    // reads it.
    EquationTemplate = {7, 1.0f, 1.0f, 1.0f, 1.0f};  // no such form
    // Face "01" and angle "3C" ask for both corrections, so a curve that has neither must still
    // overwrite the seeded values.
    SetMember(0, c.curve, c.pumped, "01", "00", "3C", {{352, c.carbonation}, {400, c.carbonation}});
    // Seeds values that a correct run of these cases never gives, so any branch that skips a write
    // leaves them visible.
    for (int k = 0; k < 2; ++k) {
      MemberResult[0].fStrength[k] = 77.7f;
      MemberResult[0].fAngleCorrection[k] = 5.5f;
      MemberResult[0].fSurfaceCorrection[k] = 4.4f;
    }
    // Seeded for the same reason; the deviation and estimate must both come back as zeros.
    MemberResult[0].fStdDev = 9.99f;
    MemberResult[0].fEstimated = 66.6f;
    ComputeAllMembers();
    SCOPED_TRACE(Sprintf("curve \"%s\" pumped %s", c.curve, c.pumped));
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(One(MemberResult[0].fStrength[k]), "0.0") << "area " << k;
      // Only inequality is checked: the corrections may take any value as long as the stale one is
      // gone.
      EXPECT_NE(One(MemberResult[0].fAngleCorrection[k]), "5.5") << "area " << k;
      EXPECT_NE(One(MemberResult[0].fSurfaceCorrection[k]), "4.4") << "area " << k;
    }
    EXPECT_EQ(Two(MemberResult[0].fStdDev), "0.00");
    EXPECT_EQ(One(MemberResult[0].fEstimated), "0.0");
  }
}

TEST_F(ComputationCrossCheck, CoreAmountIsAddedOnceToTheStrengthBeforeIt) {
  // Three areas in range, above and below the national table, so the amount is seen added to 100.0
  // and to 0.0 as well.
  SetMember(0, "国家统一新版", "00", "00", "00", "00",
            {{340, "0.0"}, {610, "0.0"}, {195, "0.0"}});
  // A second member, computed in the same call, with a carbonation that has no water-transport
  // factor.
  SetMember(1, "水运工程2.207J", "00", "00", "00", "00", {{320, "1.2"}});
  MemberResult[0].fCoreAmount = 2.0f;
  MemberResult[0].fCoreFactor = 0.9f;  // shown only, never used
  MemberResult[1].fCoreAmount = 2.0f;
  // Three computations over the same records. If the amount were added to an already raised
  // strength, later runs would show 34.0 rather than 32.0.
  for (int run = 0; run < 3; ++run) {
    ComputeAllMembers();
    SCOPED_TRACE(Sprintf("computation %d", run + 1));
    const char* before[] = {"30.0", "100.0", "0.0"};
    const char* after[] = {"32.0", "102.0", "2.0"};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(One(MemberResult[0].fStrengthBeforeCore[k]), before[k]) << "area " << k;
      EXPECT_EQ(One(MemberResult[0].fStrength[k]), after[k]) << "area " << k;
    }
    // With fewer than ten areas the estimate is the smallest strength, here the 0.0 area raised to
    // 2.0.
    EXPECT_EQ(One(MemberResult[0].fMin), "2.0");
    EXPECT_EQ(One(MemberResult[0].fEstimated), "2.0");
    // No factor for 1.2 mm: no strength, and the amount alone makes none.
    EXPECT_EQ(One(MemberResult[1].fStrength[0]), "0.0");
    EXPECT_TRUE(MemberResult[1].bNoStrength[0]);
  }
}

TEST_F(ComputationCrossCheck, MemberWithoutTestAreasShowsZeros) {
  for (const char* curve : {"国家统一新版", "山东曲线", "专业曲线"}) {
    ResetAllRecords();
    // No areas at all. The seeded 3.0, 1.0 and 30.0 must be replaced by zeros, and no statistic
    // may be NaN.
    SetMember(0, curve, "00", "00", "00", "00", {});
    MemberResult[0].fCarbonationMean = 3.0f;
    MemberResult[0].fStdDev = 1.0f;
    MemberResult[0].fEstimated = 30.0f;
    ComputeAllMembers();
    SCOPED_TRACE(curve);
    const MemberResultRecord& r = MemberResult[0];
    for (float v : {r.fCarbonationMean, r.fMin, r.fMax, r.fMean, r.fStdDev, r.fEstimated, MemberCV[0]})
      EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(One(r.fCarbonationMean), "0.0");
    EXPECT_EQ(One(r.fMin), "0.0");
    EXPECT_EQ(One(r.fMax), "0.0");
    EXPECT_EQ(One(r.fMean), "0.0");
    EXPECT_EQ(Two(r.fStdDev), "0.00");
    EXPECT_EQ(One(r.fEstimated), "0.0");
    EXPECT_EQ(Two(MemberCV[0]), "0.00");
  }
}

// A carbonation above 2.0 mm on the Sichuan curve: one message for the whole
// computation, no strength for that area, and every member still computed.
TEST_F(ComputationCrossCheck, SichuanCarbonationAboveTwoFinishesTheComputation) {
  // Areas 1 and 3, at 2.5 and 3.0 mm, exceed 2.0 and expect no strength. Areas 0 and 2, at 1.0 and
  // 0.5 mm, keep theirs.
  SetMember(0, "四川高强度", "00", "00", "00", "00",
            {{352, "1.0"}, {352, "2.5"}, {401, "0.5"}, {401, "3.0"}});
  SetMember(1, "国家统一新版", "00", "00", "00", "00", {{400, "1.0"}});
  // Seeded so that a skipped write on an over-limit area would show as 55.5.
  MemberResult[0].fStrength[1] = 55.5f;
  // English is chosen so that the Chinese text checked below proves the message does not follow
  // the language.
  State().m_nLanguage = 1;  // the message is Chinese in either language
  ComputeAllMembers();
  // Two over-limit areas, yet a single message.
  ASSERT_EQ(host_.messages().size(), 1u);
  EXPECT_EQ(host_.messages()[0].text, "碳化值>2");
  EXPECT_EQ(host_.messages()[0].caption, "提示");
  EXPECT_EQ(host_.messages()[0].type, platform::MB_OK);
  EXPECT_EQ(One(MemberResult[0].fStrength[0]), "60.9");
  EXPECT_EQ(One(MemberResult[0].fStrength[1]), "0.0");
  EXPECT_EQ(One(MemberResult[0].fStrength[2]), "76.7");
  EXPECT_EQ(One(MemberResult[0].fStrength[3]), "0.0");
  // The 0.0 areas count in the statistics, so the minimum and, with four areas, the estimate are
  // 0.0.
  EXPECT_EQ(One(MemberResult[0].fMin), "0.0");
  EXPECT_EQ(One(MemberResult[0].fMax), "76.7");
  EXPECT_EQ(One(MemberResult[0].fEstimated), "0.0");
  // Member 1 comes after member 0's message and is still computed: 40.0 at 1.0 mm gives 38.3.
  EXPECT_EQ(One(MemberResult[1].fStrength[0]), "38.3");
  EXPECT_EQ(One(MemberResult[1].fEstimated), "38.3");
  EXPECT_TRUE(State().m_bModified);
  EXPECT_TRUE(State().m_bDataChanged);
}

// An empty conversion table, and a custom correction table without the
// column the member needs, are told once for the whole computation, in the
// one notice, never once per test area.
TEST_F(ComputationCrossCheck, CustomCurveMessages) {
  // Index 0 is Chinese and 1 is English, chosen by State().m_nLanguage. Each expected text is the
  // heading followed by its case's line.
  const std::string heading[] = {
      "以下构件有测区没有换算强度（显示为“--”）：\n\n",
      "These members have test areas without a converted strength (shown as \"--\"):\n\n"};
  const std::string lackingAngle[] = {
      "专业曲线的“角度修正表”中没有测区所需的修正值（测区平均回弹值的行，或构件测试角度、测试面的列），"
      "请在“编辑曲线”中填写后点击“保存至专用曲线”，或改用表中所列的角度、测试面：\nM1",
      "The professional curve's \"Angle correction table\" holds no value for the test area (no "
      "row for its mean rebound, or no column for the member's angle or test face); fill it in "
      "\"Edit curve\" and click \"保存至专用曲线\", or use an angle or test face the table lists:\nM1"};
  const std::string faceCode[] = {
      "构件的浇筑面代码（括号内）在浇筑面修正表中没有对应的修正值，"
      "请在“测试角度”的第一个选择框中重新选择该构件的浇筑面（侧面、表面、底面）：\nM1（03）",
      "The member's casting face code (in brackets) has no value in the casting face correction "
      "table; choose the member's casting face again (侧面, 表面, 底面) in the first box of "
      "\"测试角度\":\nM1 (03)"};
  const std::string emptyPumped[] = {
      "专业曲线的“泵送混凝土强度换算表”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：\nM1",
      "The professional curve's \"Pumping concrete strength conversion table\" is empty; "
      "fill it in \"Edit curve\" and click \"保存至专用曲线\":\nM1"};
  const struct {
    const char* face;
    const char* angle;
    bool emptyPumpedTable;
    int language;
    // Refers into the arrays above, which live until the function ends.
    const std::string& line;
    const char* angleCorrection;  // of both areas
  } cases[] = {
      {"00", "3C", true, 0, emptyPumped[0], "-4.2"},
      {"00", "3C", true, 1, emptyPumped[1], "-4.2"},
      {"00", "F", false, 0, lackingAngle[0], "0.0"},
      {"00", "0F", false, 1, lackingAngle[1], "0.0"},
      {"03", "00", false, 0, faceCode[0], "0.0"},
      {"03", "00", false, 1, faceCode[1], "0.0"},
  };
  for (const auto& c : cases) {
    ResetAllRecords();
    host_.clear();
    // SetUp runs once for all cases, so after a case zeroes row 0 the next one must rewrite it.
    // The else branch restores the row FillTestTables wrote.
    if (c.emptyPumpedTable) CustomPumpedConversion[0].fStrength[0] = 0.0f;
    else PutRow(CustomPumpedConversion, 0, "30.0", -5.0);
    State().m_nLanguage = c.language;
    // Two areas: a notice per area would give two messages, which the size check rejects.
    SetMember(0, "专业曲线", "01", c.face, "00", c.angle, {{300, "1.0"}, {302, "1.0"}});
    for (int k = 0; k < 2; ++k) {
      MemberResult[0].fStrength[k] = 77.7f;
      MemberResult[0].fAngleCorrection[k] = 5.5f;
      MemberResult[0].fSurfaceCorrection[k] = 4.4f;
    }
    ComputeAllMembers();
    SCOPED_TRACE(c.line);
    ASSERT_EQ(host_.messages().size(), 1u);
    EXPECT_EQ(host_.messages()[0].text, heading[c.language] + c.line);
    EXPECT_EQ(host_.messages()[0].caption, "提示");  // in both languages
    for (int k = 0; k < 2; ++k) {
      // With the empty pumped table the 3C angle correction is still made (-4.2) and only the
      // strength is missing. The F, 0F and face "03" cases expect 0.0 corrections.
      EXPECT_EQ(One(MemberResult[0].fAngleCorrection[k]), c.angleCorrection);
      EXPECT_EQ(One(MemberResult[0].fSurfaceCorrection[k]), "0.0");
      EXPECT_EQ(One(MemberResult[0].fStrength[k]), "0.0");
      EXPECT_TRUE(MemberResult[0].bNoStrength[k]);
    }
  }
}

TEST_F(ComputationCrossCheck, HebeiPumpedFollowsTheCastingSide) {
  const struct {
    int side;
    bool castBottom;
    const char* angleCorrection;
    const char* surfaceCorrection;
    const char* corrected;
    const char* strength;
  } cases[] = {
      {0, false, "-3.0", "-1.2", "37.0", "38.4"},
      {1, true, "0.0", "0.0", "41.2", "35.8"},
      {2, false, "0.0", "0.0", "41.2", "0.0"},
  };
  for (const auto& c : cases) {
    ResetAllRecords();
    // Set before computing. Side 0 corrects from the member's own face "02" and angle "2D". Side 1
    // applies no corrections and reports a cast bottom. Side 2 gives no strength.
    CastingSideChoice = c.side;
    SetMember(0, "河北曲线", "01", "02", "00", "2D", {{412, "1.0"}});
    // Seeded so that a side that writes no correction or strength would leave these visible.
    MemberResult[0].fAngleCorrection[0] = 5.5f;
    MemberResult[0].fSurfaceCorrection[0] = 4.4f;
    MemberResult[0].fStrength[0] = 77.7f;
    const ComputeEffects effects = ComputeAllMembers();
    SCOPED_TRACE(Sprintf("casting side %d", c.side));
    EXPECT_EQ(effects.hebeiCastBottom, c.castBottom);
    EXPECT_EQ(One(MemberResult[0].fAngleCorrection[0]), c.angleCorrection);
    EXPECT_EQ(One(MemberResult[0].fSurfaceCorrection[0]), c.surfaceCorrection);
    EXPECT_EQ(One(MemberResult[0].fCorrectedRebound[0]), c.corrected);
    EXPECT_EQ(One(MemberResult[0].fStrength[0]), c.strength);
    EXPECT_EQ(MemberResult[0].bNoStrength[0], c.side == 2);
    // The member's own codes stay as they were.
    EXPECT_EQ(MemberRaw[0].strCastingFace, "02");
    EXPECT_EQ(MemberRaw[0].strAngle, "2D");
  }
}

// With no members the computation still marks the data modified and changed, and shows nothing.
TEST_F(ComputationCrossCheck, NoMembersStillSetsTheFlags) {
  ComputeAllMembers();
  EXPECT_TRUE(State().m_bModified);
  EXPECT_TRUE(State().m_bDataChanged);
  EXPECT_TRUE(host_.messages().empty());
}

}  // namespace
