#include "tables/CurveSettingOrigins.h"

#include "tables/StandardTables.h"

namespace {

SettingOrigin Origins[kCurveSettingCount] = {};

template <class Table>
void ClearTable(Table& table) {
  for (auto& row : table) row = {};
}

void ClearTemplate() { EquationTemplate = {}; }
void ClearConversion() { ClearTable(CustomCurveTables.conversion); }
void ClearPumpedConversion() { ClearTable(CustomCurveTables.pumpedConversion); }
void ClearAngle() { ClearTable(CustomCurveTables.angleCorrection); }
void ClearSurface() { ClearTable(CustomCurveTables.surfaceCorrection); }

// In the order of CurveSetting: each setting back to what the program starts with.
using ClearSetting = void (*)();
constexpr ClearSetting kClear[kCurveSettingCount] = {ClearTemplate, ClearConversion, ClearPumpedConversion,
                                                  ClearAngle, ClearSurface};

SettingOrigin& OriginRecord(CurveSetting setting) { return Origins[static_cast<int>(setting)]; }

}  // namespace

SettingOrigin OriginOf(CurveSetting setting) { return OriginRecord(setting); }

void MarkEditedInThisRun(CurveSetting setting) { OriginRecord(setting) = SettingOrigin::Editor; }

void ForgetCompanionCurveSettings() {
  for (int s = 0; s < kCurveSettingCount; ++s) {
    if (Origins[s] != SettingOrigin::Companion) continue;
    kClear[s]();
    Origins[s] = SettingOrigin::NotSet;
  }
}

void MarkRestoredFromCompanion(CurveSetting setting) { OriginRecord(setting) = SettingOrigin::Companion; }

void ResetCurveSettingOrigins() {
  for (SettingOrigin& origin : Origins) origin = SettingOrigin::NotSet;
}
