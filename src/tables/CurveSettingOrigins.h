#pragma once
// Where each of the run's curve editor settings came from. Opening a project
// goes by it: a setting another project's companion brought does not pass to
// the next project, one typed into "编辑曲线" in this run does.

enum class CurveSetting : unsigned char { Template, Conversion, PumpedConversion, Angle, Surface };
constexpr int kCurveSettingCount = 5;

enum class SettingOrigin : unsigned char {
  NotSet,     // as the program starts: the template all 0, the table empty
  Editor,     // typed or saved in "编辑曲线" in this run
  Companion,  // restored from the companion of the project opened last
};

SettingOrigin OriginOf(CurveSetting setting);

// The editor wrote the setting.
void MarkEditedInThisRun(CurveSetting setting);

// A project (or an instrument file, a project without a companion) is being
// opened: every setting a companion brought becomes not set again, before the
// new project's companion, if any, gives its own.
void ForgetCompanionCurveSettings();

// The new project's companion gave the run these settings.
void MarkRestoredFromCompanion(CurveSetting setting);

// Every setting not set, without touching the values (with ResetStandardTables).
void ResetCurveSettingOrigins();
