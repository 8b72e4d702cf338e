#pragma once
// The program's own project file (".REC"): comma-separated GBK text, every
// field followed by a comma, every line ended by CR CR LF, between the header
// "FFFFFFFFFFFFFFFF" and the end line "DDDDDD".
#include <string>
#include <string_view>

#include "datafiles/FileContents.h"

// Refreshes the save copy in MemberInfo from MemberRaw and MemberResult,
// member by member, and record 0's saved count. Returns the index of the first
// member without a name (members before it are refreshed), or -1.
int RefreshSaveCopy();

// The file bytes (GBK, text mode) from the save copy, the project and
// personnel texts and record 0's project-wide fields.
std::string ProjectFileBytes();

// Writes ProjectFileBytes() atomically; false when the file could not be
// written completely (the old file is then left as it was).
bool WriteProjectFile(const std::string& path);

// Reads a whole project file. BadFormat, with `contents` untouched: a text not
// starting with sixteen "F", a member count outside 0..999, a test-area count
// outside 0..16. Fields beyond the end of a cut file read as empty and 0.
ReadStatus ParseProjectFile(std::string_view fileBytes, FileContents& contents);
