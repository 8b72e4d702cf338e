#pragma once
// The curve editor's settings as sections of a project's companion file, so
// that "方程模板" and "专业曲线" members reopen with the strengths they were
// saved with. After the core-correction lines, each set part of the settings
// is one section: a line naming it, then its lines, fields separated by tabs:
//   [EQUATION-TEMPLATE]            <form>\t<A>\t<B>\t<C>\t<D>
//   [CUSTOM-CONVERSION]            <row>\t<key>\t<17 strengths>
//   [CUSTOM-PUMPED-CONVERSION]     the same
//   [CUSTOM-ANGLE-CORRECTION]      <row>\t<key>\t<13 corrections>
//   [CUSTOM-SURFACE-CORRECTION]    <row>\t<key>\t<top>\t<bottom>\t<side>
// A table lists the rows that hold anything, by ascending row number. Numbers
// are the shortest decimals that read back as the same single-precision
// values; in a conversion key every byte below 0x20 and the backslash are
// written as \xHH.
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/CoreCorrectionFile.h"

// Whether a companion line begins a section (and so ends the core-correction lines).
inline bool IsSectionLine(std::string_view line) { return !line.empty() && line.front() == '['; }

// The sections of what the run holds (UTF-8, lines ended by CR LF): the
// equation template when it is set, each custom table that has rows. Empty
// when nothing is set.
std::string CurveSettingsSectionsText();

// Reads the sections from lines[first] to the end (lines[0] is the file's
// first line). When every section reads, the run takes the template and the
// tables they hold, each counted as restored from a companion; a setting
// without a section stays as the run has it.
// Otherwise nothing changes and the problem says which line is at fault.
CompanionProblem RestoreCurveSettings(const std::vector<std::string_view>& lines, size_t first);
