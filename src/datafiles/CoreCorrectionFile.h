#pragma once
// The core corrections of a project's members and the curve editor's settings
// they were computed with, kept in a small text file beside the project file
// ("x.REC" → "x.REC.core"): the project file's layout has no field for them
// and other programs read it, so it stays as it is.
//
// GBK text, lines ended by CR LF:
//   CORE-CORRECTION 1
//   <index>\t<amount>\t<factor>\t<member name>
// one line for each member whose amount or factor is not zero, then the
// sections of the curve editor's settings (CurveSettingsSections.h). The
// numbers are the shortest decimals that read back as the same
// single-precision values.
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileIdentity.h"

// The companion file of a project file.
std::string CoreCorrectionPath(const std::string& projectPath);

// The companion's bytes for the members in memory and the run's curve editor
// settings; empty when no member has a correction and no setting is set.
std::string CoreCorrectionBytes();

// The functions below take the path of the file the project's bytes are in,
// any link the user made to it already followed: the companion lives beside
// the real file, and its own name is replaced rather than followed.

// Run right after the project file was written: writes the companion
// atomically, or removes one left from an earlier save when it would be
// empty. False when that could not be done; *errorNumber says why.
bool SaveCoreCorrections(const std::string& projectPath, int* errorNumber = nullptr);

// Gives the loaded members the corrections of the lines that name them: a
// line counts when its index is below MemberCount and its name is that
// member's name. Anything else among those lines changes nothing. Returns
// the number of lines applied.
int ApplyCoreCorrections(std::string_view companionBytes);

// Why a companion, or its curve editor settings, were not used.
enum class CompanionFault : unsigned char {
  None,
  NotACompanion,    // the whole file: its first line is not the header
  TooLarge,         // the whole file: far larger than a save writes
  UnknownSection,   // the settings: a section this program does not know
  RepeatedSection,  // the settings: a section met a second time
  EmptySection,     // the settings: a section without lines
  DamagedLine,      // the settings: a line of a section that cannot be read
  NoPermission,     // the whole file: there, but the user may not read it
  NotAFile,         // the whole file: something else than a regular file at the name
  ReadError,        // the whole file: there, but reading it failed
};

struct CompanionProblem {
  CompanionFault fault = CompanionFault::None;
  int line = 0;  // the line at fault, counted from 1
  bool WholeFile() const {
    return fault == CompanionFault::NotACompanion || fault == CompanionFault::TooLarge || Unread();
  }
  // There, but not read at all: nothing of it is known.
  bool Unread() const {
    return fault == CompanionFault::NoPermission || fault == CompanionFault::NotAFile ||
           fault == CompanionFault::ReadError;
  }
};

// What reading a project's companion came to.
struct CompanionLoad {
  int applied = 0;       // lines applied
  bool foreign = false;  // there is one, but another user's: not applied
  // Not used, or its curve editor settings not used (the core corrections
  // then are): the run's template and tables stay as they were.
  CompanionProblem problem;
  // The entry at the companion's name whose file was read, when it stayed
  // the same while it was read: what a later look at the name must find
  // before anything there counts as the file judged.
  std::optional<platform::FileIdentity> entry;
};

// Reads the companion of a project file just loaded, if there is one, and
// applies it when it belongs to `projectOwner`, the user owning the project
// file: in a shared folder anyone may put a file at the companion's name.
// The companion is reached as the system protects links in shared folders
// and its owner taken from the descriptor it is read from. A missing or
// unusable companion changes nothing; only a missing one is no problem. Its
// curve editor settings become the run's only when every one of them reads,
// before the computation.
CompanionLoad LoadCoreCorrections(const std::string& projectPath, unsigned projectOwner);

// What a save over a project may do with a companion refused at its opening:
// the user's own file that did not read is set aside and kept; one that is
// another user's or was never read is not the program's to move.
enum class CompanionRefusal : unsigned char { None, SetAside, LeftAsIs };
CompanionRefusal RefusalOf(const CompanionLoad& load);

// Moves the entry at the companion's name, never followed, to the first
// free name "<companion>.refused-<n>", which *setAsidePath gets, but only
// while it is the entry `refused` judged: whatever was put there since is
// not the program's to move. An existing file is never replaced. True,
// *setAsidePath empty, when nothing is there. False when the companion's
// name is not left free: *errorNumber says why, 0 when another entry stands
// there (*found says which); when that entry came while the file was being
// moved, *setAsidePath says where the file was kept all the same.
bool SetAsideCompanion(const std::string& projectPath, const CompanionLoad& refused, std::string& setAsidePath,
                       platform::FileIdentity* found = nullptr, int* errorNumber = nullptr);
