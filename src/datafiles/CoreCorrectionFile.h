#pragma once
// The core corrections of a project's members, kept in a small text file
// beside the project file ("x.REC" → "x.REC.core"): the project file's layout
// has no field for them and other programs read it, so it stays as it is.
//
// GBK text, lines ended by CR LF:
//   CORE-CORRECTION 1
//   <index>\t<amount>\t<factor>\t<member name>
// one line for each member whose amount or factor is not zero. The numbers are
// the shortest decimals that read back as the same single-precision values.
#include <string>
#include <string_view>

// The companion file of a project file.
std::string CoreCorrectionPath(const std::string& projectPath);

// The companion's bytes for the members in memory; empty when no member has
// a correction.
std::string CoreCorrectionBytes();

// The functions below take the path of the file the project's bytes are in,
// any link the user made to it already followed: the companion lives beside
// the real file, and its own name is replaced rather than followed.

// Run right after the project file was written: writes the companion
// atomically, or removes one left from an earlier save when no member has a
// correction. False when that could not be done; *errorNumber says why.
bool SaveCoreCorrections(const std::string& projectPath, int* errorNumber = nullptr);

// Gives the loaded members the corrections of the lines that name them: a
// line counts when its index is below MemberCount and its name is that
// member's name. Anything else in the text changes nothing. Returns the
// number of lines applied.
int ApplyCoreCorrections(std::string_view companionBytes);

// What reading a project's companion came to.
struct CompanionLoad {
  int applied = 0;       // lines applied
  bool foreign = false;  // there is one, but another user's: not applied
};

// Reads the companion of a project file just loaded, if there is one, and
// applies it when it belongs to `projectOwner`, the user owning the project
// file: in a shared folder anyone may put a file at the companion's name.
// The companion is reached as the system protects links in shared folders
// and its owner taken from the descriptor it is read from. A missing or
// unusable companion changes nothing.
CompanionLoad LoadCoreCorrections(const std::string& projectPath, unsigned projectOwner);
