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

// RefreshSaveCopy and ProjectFileBytes in one pass, member by member, as a
// save does them: the same copy and the same bytes, the records read once.
// Returns the index of the first member without a name (`bytes` then empty),
// or -1.
int RefreshSaveCopyAndFormat(std::string& bytes);

// Writes ProjectFileBytes() atomically; false when the file could not be
// written completely (the old file is then left as it was; *errorNumber says why).
bool WriteProjectFile(const std::string& path, int* errorNumber = nullptr);

// Reads a whole project file. Refused, with `contents` untouched: a text not
// starting with sixteen "F", a member count outside 1..999, a test-area count
// outside 0..16, a text (up to its first NUL) that ends before the comma after
// the last member's estimated strength. A count lower than the members the
// file holds reads that many; what follows the last member is not read.
ReadStatus ParseProjectFile(std::string_view fileBytes, FileContents& contents);
