/*
 * Defines the storage for every standard and custom table, the equation template, the casting
 * choice and the curve names, and the reset that empties them all. The rows start empty through
 * their default member initialisers.
 */
#include "tables/StandardTables.h"

#include "tables/CurveSettingOrigins.h"

ConversionTable NationalConversion;
ConversionTable NationalPumpedConversion;
ConversionTable CustomConversion;
ConversionTable CustomPumpedConversion;
ConversionTable BeijingConversion;
ConversionTable ShandongConversion;
ConversionTable LiaoningPumpedConversion;
ConversionTable ZhejiangPebbleConversion;
ConversionTable GuizhouNonPumpedConversion;
ConversionTable HenanConversion;

AngleCorrectionTable NationalAngleCorrection;
AngleCorrectionTable ShandongAngleCorrection;
AngleCorrectionTable FujianAngleCorrection;
AngleCorrectionTable GuizhouAngleCorrection;
AngleCorrectionTable CustomAngleCorrection;

SurfaceCorrectionTable NationalSurfaceCorrection;
SurfaceCorrectionTable ShandongPumpedSurfaceCorrection;
// Only 10 rows, so it has its own type and is cleared apart from the other surface tables.
GuizhouSurfaceCorrectionTable GuizhouSurfaceCorrection;
SurfaceCorrectionTable CustomSurfaceCorrection;

// Limit factors get 300 rows and Grubbs values 100, matching the spans the loaders read them into.
std::array<LimitFactorRow, kTableRows> LimitFactorTable;
std::array<GrubbsRow, kGrubbsRows> GrubbsTable;

// The references bind the four custom tables themselves. The set is const, but the tables stay
// writable through it.
const CustomCurveTableSet CustomCurveTables{CustomConversion, CustomPumpedConversion,
                                             CustomAngleCorrection, CustomSurfaceCorrection};

EquationTemplateSettings EquationTemplate;
int CastingSideChoice = 0;

// Position i is item i of the form's curve combo box, so inserting a name moves every later curve.
// The last entry is a single space.
const std::array<const char*, kCurveCount> CurveNames = {
    "山东曲线",       "北京曲线",         "辽宁曲线",       "国家统一新版",
    "安徽低强度",     "安徽高强度",       "方程模板",       "专业曲线",
    "江苏泵送",       "国家高强度4.5J",   "国家高强度5.5J", "山东高强度曲线",
    "青岛曲线",       "青岛高强度曲线",   "浙江卵石",       "浙江碎石",
    "福建卵石",       "福建碎石",         "福建泵送",       "河北曲线",
    "甘肃庆阳预拌混凝土曲线", "宁夏泵送", "贵州曲线",       "河南商品混凝土曲线",
    "四川高强度",     "上海结构混凝土曲线", "水运工程2.207J", "铁路工程曲线",
    "陕西泵送曲线",   " ",
};

namespace {
// Assigning a value-initialised row gives an empty key and zero values, the state RowHoldsNothing
// tests for.
template <class Table>
void Clear(Table& table) {
  for (auto& row : table) row = {};
}
}  // namespace

// Values are cleared first and origins reset after, so both end as NotSet.
void ResetStandardTables() {
  for (ConversionTable* t : {&NationalConversion, &NationalPumpedConversion, &CustomConversion,
                             &CustomPumpedConversion, &BeijingConversion, &ShandongConversion,
                             &LiaoningPumpedConversion, &ZhejiangPebbleConversion,
                             &GuizhouNonPumpedConversion, &HenanConversion})
    Clear(*t);
  for (AngleCorrectionTable* t : {&NationalAngleCorrection, &ShandongAngleCorrection,
                                  &FujianAngleCorrection, &GuizhouAngleCorrection,
                                  &CustomAngleCorrection})
    Clear(*t);
  for (SurfaceCorrectionTable* t :
       {&NationalSurfaceCorrection, &ShandongPumpedSurfaceCorrection, &CustomSurfaceCorrection})
    Clear(*t);
  Clear(GuizhouSurfaceCorrection);
  Clear(LimitFactorTable);
  Clear(GrubbsTable);
  EquationTemplate = {};
  ResetCurveSettingOrigins();
  CastingSideChoice = 0;
}
