#pragma once
// Where each part of the run's curve editor settings came from: each row of a
// custom table, each part of the template. Opening a project goes by it:
// what another project's companion brought does not pass to the next
// project, what was typed into "编辑曲线" in this run does.
#include "tables/CurveSettings.h"

enum class SettingOrigin : unsigned char {
  NotSet,     // as the program starts: the template all 0, the row empty
  Editor,     // typed or saved in "编辑曲线" in this run
  Companion,  // restored from the companion of the project opened last
};

// Of the setting as a whole: Companion while any of it is the open project's
// companion's, else Editor when the editor wrote any of it, else NotSet.
SettingOrigin OriginOf(CurveSetting setting);
// Of one row of a custom table.
SettingOrigin OriginOfRow(CurveSetting table, int row);
// Of one part of the template.
SettingOrigin OriginOfPart(TemplatePart part);

// The editor saved its list into rows 0 to rowCount - 1 of the table.
void MarkRowsWrittenInThisRun(CurveSetting table, int rowCount);
// The editor chose the template's form or typed one of its parameters.
void MarkTemplatePartTyped(TemplatePart part);

// A project (or an instrument file, a project without a companion) is being
// opened: what a companion brought becomes not set again, before the new
// project's companion, if any, gives its own. The rows the editor wrote stay
// the run's; a template stays only once the editor has given it its form
// and every parameter the form uses, and otherwise goes whole: it is one
// formula.
void ForgetCompanionCurveSettings();

// The new project's companion replaced the setting whole: its rows that hold
// anything, or the template, are that project's now.
void MarkRestoredFromCompanion(CurveSetting setting);

// Every part not set, without touching the values (with ResetStandardTables).
void ResetCurveSettingOrigins();
