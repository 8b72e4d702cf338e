#include "datafiles/CoreCorrectionFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/Records.h"
#include "calc/TextNumbers.h"
#include "datafiles/CurveSettingsSections.h"
#include "datafiles/NumberText.h"
#include "platform/AtomicFile.h"
#include "platform/RealPath.h"
#include "platform/Text.h"
#include "tables/StandardTables.h"

namespace {

constexpr std::string_view kHeader = "CORE-CORRECTION 1";

// A companion written by a save holds a line per member at most with names of
// ordinary length, and four tables of 300 rows; anything far larger is not
// ours and is not read.
constexpr size_t kMaxCompanionBytes = 4u << 20;

// The project file's reader drops CR and LF from a name; the companion names
// the member as it will be read back.
std::string NameAsRead(const std::string& name) {
  std::string text;
  for (char c : name)
    if (c != '\r' && c != '\n') text += c;
  return text;
}

bool HasCorrection(int i) { return MemberResult[i].fCoreAmount != 0.0f || MemberResult[i].fCoreFactor != 0.0f; }

// The most lines a save writes: the header, a line per member, and two lines
// of the template and a heading and 300 rows of each table.
constexpr size_t kMaxCompanionLines = 1 + kMaxMembers + 2 + 4 * (1 + kTableRows);

// The lines of a companion's text, ended by CR LF or LF alone; none at all
// when there are more than a save writes.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    if (lines.size() == kMaxCompanionLines) return {};
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// Where the core-correction lines end: at the first section, or the end.
size_t CoreLinesEnd(const std::vector<std::string_view>& lines) {
  size_t end = 1;
  while (end < lines.size() && !IsSectionLine(lines[end])) ++end;
  return end;
}

// The next field up to a tab; false when there is none.
bool NextField(std::string_view& line, std::string_view& field) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return false;
  field = line.substr(0, tab);
  line.remove_prefix(tab + 1);
  return true;
}

}  // namespace

std::string CoreCorrectionPath(const std::string& projectPath) { return projectPath + ".core"; }

std::string CoreCorrectionBytes() {
  const int count = std::min(MemberCount(), kMaxMembers);
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (!HasCorrection(i)) continue;
    text += std::to_string(i) + '\t' + ShortestFloatText(MemberResult[i].fCoreAmount) + '\t' +
            ShortestFloatText(MemberResult[i].fCoreFactor) + '\t' + NameAsRead(MemberRaw[i].strName) + "\r\n";
  }
  text += CurveSettingsSectionsText();
  if (text.empty()) return {};
  return platform::Utf8ToGbk(std::string(kHeader) + "\r\n" + text);
}

bool SaveCoreCorrections(const std::string& projectPath, int* errorNumber) {
  const std::string path = CoreCorrectionPath(projectPath);
  const std::string bytes = CoreCorrectionBytes();
  if (!bytes.empty()) {
    // The name is the program's, not the user's: like a report's, it is
    // replaced, and a link someone planted there is never written through.
    platform::AtomicFile file;
    return file.Open(path, false, errorNumber) && file.Write(bytes, errorNumber) && file.Commit(errorNumber);
  }
  // Corrections of an earlier save must not come back at the next load.
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return true;
  if (std::filesystem::remove(path, error) || !error) return true;
  if (errorNumber) *errorNumber = error.value();
  return false;
}

namespace {

// The core-correction lines of a companion whose header was checked.
int ApplyCoreLines(const std::vector<std::string_view>& lines) {
  const size_t end = CoreLinesEnd(lines);
  // More lines than members can exist: not a file a save wrote.
  if (end - 1 > static_cast<size_t>(kMaxMembers)) return 0;
  struct Correction {
    int index;
    float amount, factor;
  };
  std::vector<Correction> corrections;
  for (size_t l = 1; l < end; ++l) {
    std::string_view line = lines[l];
    std::string_view index, amount, factor;
    if (!NextField(line, index) || !NextField(line, amount) || !NextField(line, factor)) continue;
    const std::optional<int> i = TypedWholeNumber(index);
    const std::optional<float> a = ShortestFloatValue(amount);
    const std::optional<float> f = ShortestFloatValue(factor);
    if (!i || !a || !f || *i < 0 || *i >= MemberCount() || *i >= kMaxMembers) continue;
    if (MemberRaw[*i].strName != line) continue;
    corrections.push_back({*i, *a, *f});
  }
  for (const Correction& c : corrections) {
    MemberResult[c.index].fCoreAmount = c.amount;
    MemberResult[c.index].fCoreFactor = c.factor;
  }
  return static_cast<int>(corrections.size());
}

}  // namespace

int ApplyCoreCorrections(std::string_view companionBytes) {
  const std::string text = platform::GbkToUtf8(companionBytes);
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty() || lines[0] != kHeader) return 0;
  return ApplyCoreLines(lines);
}

namespace {

CompanionFault UnreadFault(int errorNumber) {
  if (errorNumber == 0) return CompanionFault::NotAFile;
  if (errorNumber == EACCES || errorNumber == EPERM) return CompanionFault::NoPermission;
  return CompanionFault::ReadError;
}

}  // namespace

CompanionLoad LoadCoreCorrections(const std::string& projectPath, unsigned projectOwner) {
  CompanionLoad load;
  const std::string path = CoreCorrectionPath(projectPath);
  platform::FileIdentity before;
  const bool seen = platform::IdentifyEntry(path, before);
  std::string real;
  if (int error = 0; !platform::ResolveRealPath(path, real, &error)) {
    // A link at the name that no one but its maker may follow: another user's.
    load.foreign = error == EACCES;
    // Links that never end, or lead through a file as if it were a folder.
    if (!load.foreign && error != ENOENT) load.problem = {CompanionFault::ReadError, 0};
    return load;
  }
  std::string bytes;
  platform::FileIdentity file;
  int error = 0;
  const platform::BoundedRead read = platform::ReadResolvedFileBounded(real, kMaxCompanionBytes, bytes, &file, &error);
  if (read == platform::BoundedRead::Unusable) {
    // Only a companion that is not there is no companion.
    if (error != ENOENT) load.problem.fault = UnreadFault(error);
    return load;
  }
  // The entry judged is the file read, or the link to it, found at the name
  // both before and after the read.
  if (platform::FileIdentity after;
      seen && platform::IdentifyEntry(path, after) && after == before && (after.link || after.SameFile(file)))
    load.entry = after;
  // Another user's file is not judged, and never moved by a save.
  if (file.owner != projectOwner) {
    load.foreign = true;
    return load;
  }
  if (read == platform::BoundedRead::TooLarge) {
    load.problem.fault = CompanionFault::TooLarge;
    return load;
  }
  const std::string text = platform::GbkToUtf8(bytes);
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty() || lines[0] != kHeader) {
    load.problem = {CompanionFault::NotACompanion, 1};
    return load;
  }
  load.applied = ApplyCoreLines(lines);
  load.problem = RestoreCurveSettings(lines, CoreLinesEnd(lines));
  return load;
}

CompanionRefusal RefusalOf(const CompanionLoad& load) {
  if (load.foreign || load.problem.Unread()) return CompanionRefusal::LeftAsIs;
  return load.problem.fault == CompanionFault::None ? CompanionRefusal::None : CompanionRefusal::SetAside;
}

bool SetAsideCompanion(const std::string& projectPath, const CompanionLoad& refused, std::string& setAsidePath,
                       platform::FileIdentity* found, int* errorNumber) {
  const std::string path = CoreCorrectionPath(projectPath);
  setAsidePath.clear();
  int last = ENOENT;
  if (!refused.entry) {
    // Without the entry judged, nothing found there now can be taken for it.
    if (platform::FileIdentity there; platform::IdentifyEntry(path, there, &last)) {
      if (found) *found = there;
      last = 0;
    }
  } else {
    // A name once given is never taken again: each refused file keeps its own.
    constexpr int kMostSetAside = 9999;
    last = EEXIST;
    for (int n = 1; n <= kMostSetAside && last == EEXIST; ++n) {
      const std::string aside = path + ".refused-" + std::to_string(n);
      switch (platform::RenameIfStill(path, aside, *refused.entry, found, &last)) {
        case platform::Renamed::No: break;
        case platform::Renamed::Yes: setAsidePath = aside; return true;
        case platform::Renamed::BesideAnother:
          setAsidePath = aside;
          if (errorNumber) *errorNumber = 0;
          return false;
      }
    }
  }
  // Gone meanwhile: nothing left to keep.
  if (last == ENOENT) return true;
  if (errorNumber) *errorNumber = last;
  return false;
}
