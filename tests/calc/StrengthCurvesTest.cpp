/*
 * Tests StrengthOfArea's hand-worked results for every named curve on the non-pumped ("00") and
 * pumped ("01") chains, using exact float comparisons. The fixture's Strength helper resolves the
 * curve and chain from their names and packs a reading, carbonation text, carbonation mean and
 * face into AreaInputs. SetUp seeds each conversion table with one distinct row, so a table-backed
 * result shows which table was read. Tests that edit a table call Rebuild before computing. The
 * other tests cover range bounds, blank cells, empty tables, unlisted settings and curve-specific
 * corrections.
 */
#include "calc/StrengthCurves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CalcTestSupport.h"
#include "calc/Rounding.h"
#include "calc/TextNumbers.h"

class StrengthCurvesTest : public calctest::CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    // One row "35.0" in each table, carbonation 1.0 mm (column 2) telling them apart.
    auto row = [](ConversionTable& table, float value) {
      // Row 0 is keyed 35.0, and only column 2 differs between tables. Column 2 is the 1.0 mm
      // depth column.
      calctest::SetConversionRow(table, 0, 35.0, {1.0f, 1.0f, value});
    };
    // The values 30.5 to 34.0 and 29.0 are all different, so a table-backed case's result names
    // its table. The national, hebei, railway and empty-name cases all return 30.5 plus the
    // reading's offset.
    row(NationalConversion, 30.5f);
    row(CustomConversion, 31.5f);
    row(CustomPumpedConversion, 32.5f);
    row(HenanConversion, 33.0f);
    row(ZhejiangPebbleConversion, 34.0f);
    row(GuizhouNonPumpedConversion, 29.0f);  // its column 2: up to 1.0 mm
    // Runs after every table is written so the indexes see all six rows.
    Rebuild();
  }
  void Rebuild() { indexes.Build(); }

  // The depth is parsed from text by DecimalValue and stored both as a double and as a float. The
  // reading fills the reading slot, its one-decimal form and the mean slot, so Rm equals R here,
  // unlike in EquationTemplateForms.
  AreaStrength Strength(const std::string& curve, const std::string& pumped, float r,
                        const std::string& carbonation, float dm = 1.0f,
                        const std::string& face = "00", Variant variant = Variant::Current) {
    // face_ is a member, so the pointer placed in AreaInputs still points at live storage after
    // this helper returns.
    face_ = face;
    const double depth = DecimalValue(carbonation);
    AreaInputs in{r, OneDecimal(r), depth, static_cast<float>(depth), r, dm, &face_};
    return StrengthOfArea(CurveOf(curve), ChainOf(pumped), variant, in, indexes);
  }

  // One index set is shared by all cases of a test and is rebuilt only by Rebuild.
  TableIndexes indexes;

 private:
  std::string face_;
};

TEST_F(StrengthCurvesTest, EveryCurveOfBothChains) {
  // Worked out by hand in the precision each curve states (single-precision
  // steps rounded as floats): R = 35.0, d = 1.0 unless the case says otherwise.
  struct Case {
    const char* what;
    const char* curve;
    const char* pumped;
    float r;
    const char* carbonation;
    float dm;
    const char* face;
    float f;
  };
  // The readings sit 0.0000992 above the tenth, and table cases carry the same offset onto the
  // seeded value: 30.5 becomes 30.5000992. The high 5.5J curve clips to 0.0 at 35 and to 120.0 at
  // 80 instead of reporting no value.
  const Case cases[] = {
      {"national table", "国家统一新版", "00", 35.0000992f, "1.0", 1.0f, "00", 30.5000992f},
      {"empty name", "", "00", 35.0000992f, "1.0", 1.0f, "00", 30.5000992f},
      {"hebei table", "河北曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 30.5000992f},
      {"railway table", "铁路工程曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 30.5000992f},
      {"shandong", "山东曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 30.8514366f},
      {"shandong low range", "山东曲线", "00", 23.0000992f, "1.0", 1.0f, "00", 13.9614019f},
      {"shandong high range", "山东曲线", "00", 46.0000992f, "0.0", 1.0f, "00", 54.0722122f},
      {"custom table", "专业曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 31.5000992f},
      {"high 4.5J", "国家高强度4.5J", "00", 35.0000992f, "1.0", 1.0f, "00", 28.0976009f},
      {"high 5.5J", "国家高强度5.5J", "00", 45.0000992f, "1.0", 1.0f, "00", 74.0978622f},
      {"high 5.5J below", "国家高强度5.5J", "00", 35.0000992f, "1.0", 1.0f, "00", 0.0f},
      {"high 5.5J above", "国家高强度5.5J", "00", 80.0000992f, "1.0", 1.0f, "00", 120.0f},
      {"shandong high", "山东高强度曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 58.5396194f},
      {"qingdao", "青岛曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 33.301487f},
      {"qingdao high", "青岛高强度曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 58.8671761f},
      {"fujian pebble", "福建卵石", "00", 35.0000992f, "1.0", 1.0f, "00", 23.4457226f},
      {"fujian gravel", "福建碎石", "00", 35.0000992f, "2.5", 1.0f, "00", 23.8457394f},
      {"gansu", "甘肃庆阳预拌混凝土曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 36.7802963f},
      {"guizhou table", "贵州曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 29.0000992f},
      {"henan table", "河南商品混凝土曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 33.0000992f},
      {"shanghai", "上海结构混凝土曲线", "00", 35.0000992f, "1.0", 1.0f, "00", 32.4970932f},
      {"water 2.0", "水运工程2.207J", "00", 35.0000992f, "2.0", 1.0f, "00", 27.8640022f},
      {"water 0.5", "水运工程2.207J", "00", 35.0000992f, "0.5", 1.0f, "00", 32.4000015f},
      {"water 6.5", "水运工程2.207J", "00", 35.0000992f, "6.5", 1.0f, "00", 19.4400005f},
      {"sichuan", "四川高强度", "00", 35.0000992f, "2.0", 1.0f, "00", 57.1591644f},
      {"national pumped", "国家统一新版", "01", 35.0000992f, "1.0", 1.0f, "00", 32.7990532f},
      {"anhui low", "安徽低强度", "01", 35.0000992f, "1.0", 1.0f, "00", 35.6318436f},
      {"anhui high", "安徽高强度", "01", 35.0000992f, "1.5", 1.0f, "00", 62.7715302f},
      {"custom pumped table", "专业曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 32.5000992f},
      {"jiangsu", "江苏泵送", "01", 35.0000992f, "1.0", 1.0f, "00", 36.0354195f},
      {"shandong pumped", "山东曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 31.9298668f},
      {"shandong pumped low range", "山东曲线", "01", 23.0000992f, "1.0", 1.0f, "00", 13.7650118f},
      {"qingdao pumped", "青岛曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 32.6533279f},
      {"beijing side", "北京曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 40.9446754f},
      {"beijing bottom", "北京曲线", "01", 35.0000992f, "1.0", 1.0f, "02", 26.0368004f},
      {"beijing top", "北京曲线", "01", 35.0000992f, "1.0", 1.0f, "01", 43.2370911f},
      {"zhejiang pebble table", "浙江卵石", "01", 35.0000992f, "1.0", 1.0f, "00", 34.0000992f},
      {"zhejiang gravel", "浙江碎石", "01", 35.0000992f, "1.0", 1.0f, "00", 37.1176338f},
      {"fujian pumped", "福建泵送", "01", 35.0000992f, "1.0", 1.0f, "00", 32.7100563f},
      {"hebei side", "河北曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 34.4133987f},
      {"liaoning", "辽宁曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 32.2882347f},
      {"guizhou pumped", "贵州曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 37.1528854f},
      {"shaanxi", "陕西泵送曲线", "01", 35.0000992f, "1.0", 1.0f, "00", 32.3510933f},
  };
  // Every listed case is expected to produce a value. The label in c.what names the failing case
  // in the message.
  for (const Case& c : cases) {
    AreaStrength s = Strength(c.curve, c.pumped, c.r, c.carbonation, c.dm, c.face);
    EXPECT_EQ(s.outcome, StrengthOutcome::Value) << c.what;
    EXPECT_EQ(s.f, c.f) << c.what;
  }
}

TEST_F(StrengthCurvesTest, HandWorkedValuesAsShown) {
  // The power laws as a laboratory checks them on a calculator.
  EXPECT_EQ(calctest::FourDecimalText(Strength("国家统一新版", "01", 30.0f, "0.0").f), "25.3096");
  // ShandongRangeFactors adjusts readings outside some band, turning 12.0 into 13.2877 (with
  // epsilon) and 55.0 into 53.1630, but it returns 15.5 and 60.0 unchanged.
  EXPECT_EQ(calctest::FourDecimalText(PlusEpsilon(ShandongRangeFactors(12.0f))), "13.2877");
  EXPECT_EQ(calctest::FourDecimalText(ShandongRangeFactors(55.0f)), "53.1630");
  EXPECT_EQ(ShandongRangeFactors(15.5f), 15.5f);
  EXPECT_EQ(ShandongRangeFactors(60.0f), 60.0f);
  EXPECT_EQ(PowerLaw(1.0, 1.0, 0.0, 30.0f, 0.0f, 0.0), 30.0f);
  EXPECT_EQ(PowerLaw(1.0, 1.0, 0.0, 30.0f, 0.0f, kEpsilon), PlusEpsilon(30.0f));
}

TEST_F(StrengthCurvesTest, TableCurvesRangeRule) {
  struct Case {
    const char* curve;
    const char* pumped;
    float r;
    StrengthOutcome outcome;
    float f;
  };
  // Readings below the lowest bound give 0.0 and readings above the highest give 100.0. A reading
  // between the bounds with no matching row gives NoValue. Guizhou's bounds are 25.0 and 39.2, so
  // 24.9 gives 0 and 39.3 gives 100. For Henan, 76.0 falls inside and 76.7 above.
  const Case cases[] = {
      {"国家统一新版", "00", 19.5f, StrengthOutcome::Value, 0.0f},
      {"国家统一新版", "00", 61.0f, StrengthOutcome::Value, 100.0f},
      {"国家统一新版", "00", 21.0f, StrengthOutcome::Value, 0.0f},    // no row, below 23.8
      {"国家统一新版", "00", 23.8f, StrengthOutcome::Value, 0.0f},    // 23.799999 < 23.8
      {"国家统一新版", "00", 40.0f, StrengthOutcome::NoValue, 0.0f},  // no row inside
      {"国家统一新版", "00", 49.0f, StrengthOutcome::Value, 100.0f},
      {"贵州曲线", "00", 39.3f, StrengthOutcome::Value, 100.0f},
      {"贵州曲线", "00", 24.9f, StrengthOutcome::Value, 0.0f},
      {"河南商品混凝土曲线", "00", 76.0f, StrengthOutcome::NoValue, 0.0f},
      {"河南商品混凝土曲线", "00", 76.7f, StrengthOutcome::Value, 100.0f},
      {"专业曲线", "00", 30.0f, StrengthOutcome::NoValue, 0.0f},
      {"浙江卵石", "01", 50.0f, StrengthOutcome::Value, 100.0f},
  };
  for (const Case& c : cases) {
    AreaStrength s = Strength(c.curve, c.pumped, c.r, "1.0");
    EXPECT_EQ(s.outcome, c.outcome) << c.curve << " " << c.r;
    // The reason is checked only for NoValue cases, because a Value case carries its result in f.
    if (c.outcome == StrengthOutcome::Value) {
      EXPECT_EQ(s.f, c.f) << c.curve << " " << c.r;
    } else {
      // The tables hold a row, just none for this reading.
      EXPECT_EQ(s.reason, NoStrengthReason::BeyondTable) << c.curve << " " << c.r;
    }
  }
  // A table value of 100.0 stays the marker, without epsilon.
  NationalConversion[0].fStrength[2] = 100.0f;
  Rebuild();
  // A column-2 value of exactly 100.0 comes back unchanged, whereas 30.5 gains the offset and
  // becomes 30.5000992.
  EXPECT_EQ(Strength("国家统一新版", "00", 35.0001f, "1.0").f, 100.0f);
}

TEST_F(StrengthCurvesTest, CurvesWithoutFormulaWriteNothing) {
  constexpr auto kNoFormula = NoStrengthReason::NoFormula;
  constexpr auto kNotACurve = NoStrengthReason::NotACurve;
  struct Case {
    const char* curve;
    const char* pumped;
    NoStrengthReason reason;
  };
  // A known curve on a chain it has no formula for gives NoFormula, and so do chain "02" and the
  // empty chain for the national curve. Unknown names, including a single space, give NotACurve on
  // every chain tried.
  const Case cases[] = {
      {"北京曲线", "00", kNoFormula},       {"浙江碎石", "00", kNoFormula},
      {"江苏泵送", "00", kNoFormula},       {"陕西泵送曲线", "00", kNoFormula},
      {"安徽低强度", "00", kNoFormula},     {"安徽高强度", "00", kNoFormula},
      {"辽宁曲线", "00", kNoFormula},       {"福建泵送", "00", kNoFormula},
      {"浙江卵石", "00", kNoFormula},       {"山东高强度曲线", "01", kNoFormula},
      {"青岛高强度曲线", "01", kNoFormula}, {"国家高强度4.5J", "01", kNoFormula},
      {"国家高强度5.5J", "01", kNoFormula}, {"福建卵石", "01", kNoFormula},
      {"福建碎石", "01", kNoFormula},       {"甘肃庆阳预拌混凝土曲线", "01", kNoFormula},
      {"河南商品混凝土曲线", "01", kNoFormula}, {"上海结构混凝土曲线", "01", kNoFormula},
      {"水运工程2.207J", "01", kNoFormula}, {"四川高强度", "01", kNoFormula},
      {"国家统一新版", "02", kNoFormula},   {"国家统一新版", "", kNoFormula},
      // Names with no formula at all are no curve, whatever the code.
      {"宁夏泵送", "00", kNotACurve},       {"宁夏泵送", "01", kNotACurve},
      {" ", "00", kNotACurve},              {" ", "01", kNotACurve},
      {"宁夏曲线", "00", kNotACurve},       {"something else", "00", kNotACurve},
      {"something else", "02", kNotACurve},
  };
  for (const Case& c : cases) {
    // Each case uses the same reading and depth, so only the name and the chain decide the reason.
    AreaStrength s = Strength(c.curve, c.pumped, 35.0001f, "1.0");
    EXPECT_EQ(s.outcome, StrengthOutcome::NoValue) << c.curve << " " << c.pumped;
    EXPECT_EQ(s.reason, c.reason) << c.curve << " " << c.pumped;
  }
}

TEST_F(StrengthCurvesTest, ChoicesWithoutFormulaGiveNoValue) {
  auto expectNoValue = [](const AreaStrength& s, const char* what) {
    EXPECT_EQ(s.outcome, StrengthOutcome::NoValue) << what;
    EXPECT_EQ(s.reason, NoStrengthReason::SettingNotListed) << what;
  };
  // Beijing faces 00, 01 and 02 have formulas in the first test. Face 03 is reported as
  // SettingNotListed rather than NoFormula.
  expectNoValue(Strength("北京曲线", "01", 35.0001f, "1.0", 1.0f, "03"), "beijing face 03");
  // CastingSideChoice is global state, and it is read by the hebei pumped curve.
  CastingSideChoice = -1;
  expectNoValue(Strength("河北曲线", "01", 35.0001f, "1.0"), "hebei side -1");
  CastingSideChoice = 1;
  // The expected value uses 35.0 rather than 35.0001, so the formula receives the reading to one
  // decimal and then adds kEpsilon.
  EXPECT_EQ(Strength("河北曲线", "01", 35.0001f, "1.0").f,
            PowerLaw(0.02087, 2.011928, -0.01485, 35.0f, 1.0f, kEpsilon));
  // Forms 0 to 3 are computed in EquationTemplateForms, and form 4 gets SettingNotListed.
  EquationTemplate = {4, 1.0f, 1.0f, 0.0f, 0.0f};
  expectNoValue(Strength("方程模板", "00", 35.0001f, "1.0"), "template 4");
}

TEST_F(StrengthCurvesTest, EmptyTablesAreNamed) {
  // Value-initializing row 0 makes a table count as empty, because emptiness is judged by row 0
  // alone.
  CustomPumpedConversion[0] = {};
  HenanConversion[0] = {};
  GuizhouNonPumpedConversion[0] = {};
  Rebuild();
  struct Case {
    const char* curve;
    const char* pumped;
    float r;
    StrengthOutcome outcome;
    const ConversionTable* table;
  };
  // The emptiness check runs before the range rule. Custom pumped at 61.0 reports EmptyTable
  // rather than 100, and Guizhou at 45.0001 and 20.0001 reports EmptyTable although both lie
  // outside 25.0 to 39.2.
  const Case cases[] = {
      // Counted as filled by its row 0, the curve editor's own rule.
      {"专业曲线", "01", 35.0001f, StrengthOutcome::NoValue, &CustomPumpedConversion},
      {"专业曲线", "01", 61.0f, StrengthOutcome::NoValue, &CustomPumpedConversion},
      // Every reading the table would hold a row for, the range rule's bounds
      // (25.0 and 39.2 for Guizhou) notwithstanding.
      {"河南商品混凝土曲线", "00", 35.0001f, StrengthOutcome::NoValue, &HenanConversion},
      {"贵州曲线", "00", 45.0001f, StrengthOutcome::NoValue, &GuizhouNonPumpedConversion},
      {"贵州曲线", "00", 20.0001f, StrengthOutcome::NoValue, &GuizhouNonPumpedConversion},
  };
  for (const Case& c : cases) {
    AreaStrength s = Strength(c.curve, c.pumped, c.r, "1.0");
    EXPECT_EQ(s.outcome, c.outcome) << c.curve << " " << c.r;
    EXPECT_EQ(s.reason, NoStrengthReason::EmptyTable) << c.curve << " " << c.r;
    // s.table points at the emptied table, so the caller can name it.
    EXPECT_EQ(s.table, c.table) << c.curve << " " << c.r;
  }
  // StrengthOfArea writes no host message. Reporting is left to its caller.
  EXPECT_TRUE(host.messages().empty());  // the computation tells the user, once
  // Beyond the rows a table holds the lookup's own bounds still place a reading.
  EXPECT_EQ(Strength("河南商品混凝土曲线", "00", 76.7f, "1.0").f, 100.0f);
  EXPECT_EQ(Strength("贵州曲线", "00", 49.5f, "1.0").f, 100.0f);
  EXPECT_EQ(Strength("贵州曲线", "00", 19.5f, "1.0").outcome, StrengthOutcome::Value);
}

TEST_F(StrengthCurvesTest, BlankCellsTellTheirSide) {
  // Row 40.0 as the national tables have it: blank above 60 MPa at small
  // depths, blank below 10 MPa at great ones.
  calctest::SetConversionRow(NationalConversion, 1, 40.0,
                             {0.0f, 58.0f, 55.0f, 52.0f, 49.0f, 46.0f, 43.0f, 40.0f, 37.0f, 34.0f,
                              31.0f, 0.0f, 0.0f});
  // Row 44.0 has every cell blank, so a reading of 44 finds a row but no value and gets
  // BeyondTable.
  calctest::SetConversionRow(NationalConversion, 2, 44.0, {});  // a row without any value
  Rebuild();
  struct Case {
    const char* curve;
    const char* pumped;
    float r;
    const char* carbonation;
    StrengthOutcome outcome;
    float f;
  };
  // The column index is the depth divided by 0.5: 0.0 mm reads column 0, 0.5 mm column 1, 5.5 mm
  // column 11 and 6.0 mm column 12. A blank column 0 gives 100.0, a blank column 11 or 12 gives
  // 0.0, and column 1 gives 58.0 plus epsilon.
  const Case cases[] = {
      {"国家统一新版", "00", 40.0001f, "0.0", StrengthOutcome::Value, 100.0f},
      {"国家统一新版", "00", 40.0001f, "6.0", StrengthOutcome::Value, 0.0f},
      {"国家统一新版", "00", 40.0001f, "5.5", StrengthOutcome::Value, 0.0f},
      {"国家统一新版", "00", 40.0001f, "0.5", StrengthOutcome::Value, PlusEpsilon(58.0f)},
      {"国家统一新版", "00", 44.0001f, "1.0", StrengthOutcome::NoValue, 0.0f},
      // The railway correction never reaches a stand-in.
      {"铁路工程曲线", "01", 40.0001f, "0.0", StrengthOutcome::Value, 100.0f},
      {"铁路工程曲线", "01", 40.0001f, "6.0", StrengthOutcome::Value, 0.0f},
      {"铁路工程曲线", "01", 44.0001f, "1.0", StrengthOutcome::NoValue, 0.0f},
  };
  for (const Case& c : cases) {
    // A dm of 0.5 would trigger the railway pumped correction on a real value. The 100 and 0 cases
    // come back uncorrected.
    AreaStrength s = Strength(c.curve, c.pumped, c.r, c.carbonation, 0.5f);
    EXPECT_EQ(s.outcome, c.outcome) << c.curve << " " << c.r << " " << c.carbonation;
    EXPECT_EQ(s.f, c.f) << c.curve << " " << c.r << " " << c.carbonation;
    if (c.outcome == StrengthOutcome::NoValue) {
      EXPECT_EQ(s.reason, NoStrengthReason::BeyondTable) << c.curve;
    }
  }
}

TEST_F(StrengthCurvesTest, SichuanAboveTwoMillimetres) {
  // A depth above 2 mm gets its own outcome and reason. Exactly 2.0 mm still gives a value.
  EXPECT_EQ(Strength("四川高强度", "00", 35.0001f, "2.5").outcome,
            StrengthOutcome::CarbonationAboveTwo);
  EXPECT_EQ(Strength("四川高强度", "00", 35.0001f, "2.5").reason,
            NoStrengthReason::CarbonationAboveTwo);
  EXPECT_EQ(Strength("四川高强度", "00", 35.0001f, "2.0").outcome, StrengthOutcome::Value);
  // The driver, not this computation, tells the user about the depth.
  EXPECT_TRUE(host.messages().empty());  // the driver tells the user, once
}

TEST_F(StrengthCurvesTest, WaterTransportFactorsByDepthAndRange) {
  // R = 35.0 gives 32.4 to one decimal (30 to 40); R = 44.0 gives 51.4,
  // R = 20.0 10.5, R = 19.5 10.0 and R = 19.0 9.4.
  struct Case {
    float r;
    const char* carbonation;
    StrengthOutcome outcome;
    float f;
    NoStrengthReason reason = NoStrengthReason::None;
  };
  // 32.4 is the base strength at R = 35 in the 30 to 40 range. The cases multiply it by the listed
  // depth factor in single precision.
  const float f35 = 32.4f;
  // The factors are 0.93 at 1.0 mm, 0.765 at 3.5 mm, 0.64 at 5.5 mm and 0.60 at 6.0 mm, and none
  // below 1.0 mm. The factor also depends on the range: at 2.0 mm the first range uses 0.90, while
  // at R = 35 the first test expects 27.864, which is 0.86·32.4. Depths such as 1.2 and 5.9 are
  // not listed and give CarbonationNotListed.
  const Case cases[] = {
      {35.0001f, "1.0", StrengthOutcome::Value, static_cast<float>(0.93 * f35)},
      {35.0001f, "3.5", StrengthOutcome::Value, static_cast<float>(0.765 * f35)},
      {35.0001f, "5.5", StrengthOutcome::Value, static_cast<float>(0.64 * f35)},
      {35.0001f, "6.0", StrengthOutcome::Value, static_cast<float>(0.60 * f35)},
      {35.0001f, "0.9", StrengthOutcome::Value, f35},
      {35.0001f, "1.2", StrengthOutcome::NoValue, 0, NoStrengthReason::CarbonationNotListed},
      {35.0001f, "5.9", StrengthOutcome::NoValue, 0, NoStrengthReason::CarbonationNotListed},
      {44.0001f, "2.0", StrengthOutcome::NoValue, 0, NoStrengthReason::BeyondTable},  // 50 or more
      {44.0001f, "0.5", StrengthOutcome::Value, 51.4f},  // no factor below 1.0 mm, whatever the range
      {20.0001f, "2.0", StrengthOutcome::Value, static_cast<float>(0.90 * 10.5f)},  // first range
      // 10 or less at a listed depth: below the curve, as the factors only lower it.
      {19.5001f, "1.0", StrengthOutcome::Value, 0.0f},
      {19.0001f, "2.0", StrengthOutcome::Value, 0.0f},
      {19.0001f, "7.0", StrengthOutcome::Value, 0.0f},
      {19.5001f, "0.5", StrengthOutcome::Value, 10.0f},  // no factor below 1.0 mm
      {19.0001f, "1.2", StrengthOutcome::NoValue, 0, NoStrengthReason::CarbonationNotListed},
  };
  for (const Case& c : cases) {
    AreaStrength s = Strength("水运工程2.207J", "00", c.r, c.carbonation);
    EXPECT_EQ(s.outcome, c.outcome) << c.r << " " << c.carbonation;
    // Value cases expect reason None through the struct's default.
    EXPECT_EQ(s.reason, c.reason) << c.r << " " << c.carbonation;
    EXPECT_EQ(s.f, c.f) << c.r << " " << c.carbonation;
  }
  AreaStrength low = Strength("水运工程2.207J", "00", 20.0001f, "2.0");
  // Shows that 0.90·10.5 prints as 9.4500 to four decimals, with no epsilon added.
  EXPECT_EQ(calctest::FourDecimalText(low.f), "9.4500");  // 10.5 · 0.90
}

TEST_F(StrengthCurvesTest, RailwayPumpedCorrectionByCarbonationMean) {
  struct Case {
    float v;  // table value
    float dm;
    const char* shown;
  };
  // The corrections can be read off the cases. At dm 0.5 and 1.0, a value of 35 or 40 gains 4.5,
  // 42 gains 4.5 − 0.3·2 = 3.9, 50 gains 1.5, and 56 gains nothing. At dm 1.5, 35 gains 1.5 and 41
  // gains nothing. At dm 2.0, 28 gains 3.0. At dm 3.0, 35 gains nothing.
  const Case cases[] = {
      {42.0f, 0.5f, "45.9000"}, {35.0f, 0.5f, "39.5001"}, {40.0f, 1.0f, "44.5001"},
      {50.0f, 0.5f, "51.5000"}, {56.0f, 0.5f, "56.0001"}, {35.0f, 1.5f, "36.5001"},
      {28.0f, 2.0f, "31.0001"}, {41.0f, 1.5f, "41.0001"}, {35.0f, 3.0f, "35.0001"},
  };
  for (const Case& c : cases) {
    // Only column 2 changes between cases, and Rebuild follows each write.
    NationalConversion[0].fStrength[2] = c.v;
    Rebuild();
    AreaStrength s = Strength("铁路工程曲线", "01", 35.0001f, "1.0", c.dm);
    EXPECT_EQ(calctest::FourDecimalText(s.f), c.shown) << c.v << " dm " << c.dm;
  }
  // The falling ranges in single precision: 42 + (4.5 − 0.3·2).
  NationalConversion[0].fStrength[2] = 42.0f;
  Rebuild();
  // The expected value is built in float arithmetic, so the test checks that the correction is
  // also computed in single precision.
  EXPECT_EQ(Strength("铁路工程曲线", "01", 35.0001f, "1.0", 0.5f).f,
            42.0f + (4.5f - 0.3f * (42.0f - 40.0f)));
  // Outside the table: 0 below 20, 100.0 above 60, otherwise no value.
  EXPECT_EQ(Strength("铁路工程曲线", "01", 19.0f, "1.0").f, 0.0f);
  EXPECT_EQ(Strength("铁路工程曲线", "01", 61.0f, "1.0").f, 100.0f);
  EXPECT_EQ(Strength("铁路工程曲线", "01", 22.0f, "1.0").outcome, StrengthOutcome::NoValue);
}

TEST_F(StrengthCurvesTest, EquationTemplateForms) {
  struct Case {
    int form;
    float A, B, C, D;
    float notPumped;
    float pumped;
  };
  const float Rm = 30.0f;
  const float dm = 1.5f;
  // Mirrors form 0's precision: A·30^B is computed as a float, and the product is multiplied by
  // 10^(C·dm) in double before the final cast.
  auto form0 = [&](float A, float B, float C) {
    float product = A * static_cast<float>(std::pow(30.0, static_cast<double>(B)));
    return static_cast<float>(static_cast<double>(product) *
                              std::pow(10.0, static_cast<double>(C * dm)));
  };
  const float f0 = form0(0.034488f, 1.94f, -0.0173f);
  // Form 2 is A·e^(B·Rm − C·dm) with the constant 2.718281 as its base.
  const float f2 = static_cast<float>(2.0 * std::pow(2.718281, static_cast<double>(0.05f * Rm - 0.1f * dm)));
  // The D^dm term of form 3, here 1.4841^1.5, which feeds the power 10^(C·(1 − D^dm)).
  const float power3 = static_cast<float>(std::pow(1.4841, 1.5));
  const float f3 = static_cast<float>(
      static_cast<double>(0.007153f * static_cast<float>(std::pow(30.0, static_cast<double>(2.3244f)))) *
      std::pow(10.0, static_cast<double>(-0.2252f * (1.0f - power3))));
  // Form 0 carries the epsilon on both chains, but forms 1 to 3 add it only to the non-pumped
  // result. With A = 1, B = 2 and C = 0, form 1 gives 61.0, which equals 1 + 2·30.
  const Case cases[] = {
      {0, 0.034488f, 1.94f, -0.0173f, 0, PlusEpsilon(f0), PlusEpsilon(f0)},
      {1, 1.0f, 2.0f, 0.0f, 0, PlusEpsilon(61.0f), 61.0f},
      {2, 2.0f, 0.05f, 0.1f, 0, PlusEpsilon(f2), f2},
      {3, 0.007153f, 2.3244f, -0.2252f, 1.4841f, PlusEpsilon(f3), f3},
  };
  // The template reads the uncorrected mean Rm and the member's carbonation
  // mean, not R and the area's depth.
  std::string face = "00";
  // The reading 33.3 and the depth 4.0 differ from Rm = 30 and dm = 1.5. A template that read them
  // would miss every expected value.
  AreaInputs in{33.3f, 33.3f, 4.0, 4.0f, Rm, dm, &face};
  for (const Case& c : cases) {
    // The template is global state that both chain calls below read.
    EquationTemplate = {c.form, c.A, c.B, c.C, c.D};
    AreaStrength notPumped =
        StrengthOfArea(Curve::EquationTemplate, Chain::NotPumped, Variant::Current, in, indexes);
    AreaStrength pumped =
        StrengthOfArea(Curve::EquationTemplate, Chain::Pumped, Variant::Current, in, indexes);
    EXPECT_EQ(notPumped.f, c.notPumped) << "form " << c.form;
    EXPECT_EQ(pumped.f, c.pumped) << "form " << c.form;
  }
  // Shows that PlusEpsilon raises 61.0 enough to print as 61.0001.
  EXPECT_EQ(calctest::FourDecimalText(PlusEpsilon(61.0f)), "61.0001");
}
