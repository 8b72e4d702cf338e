#include "datafiles/DataFileFlows.h"

#include <filesystem>
#include <system_error>

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "datafiles/CoreCorrectionFile.h"
#include "datafiles/FileContents.h"
#include "datafiles/FileProblems.h"
#include "datafiles/InstrumentFile.h"
#include "datafiles/ProjectFile.h"
#include "platform/Format.h"
#include "platform/RealPath.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tables/CurveSettingOrigins.h"

namespace {

// No file of ours comes near this (999 members of 16 test areas take about
// 2 MB); a larger one is not read into memory at all.
constexpr size_t kMaxFileBytes = 64u << 20;

enum class FileKind { OlderInstrument, NewerInstrument, Project, Other };

struct KindByExtension {
  const char* extension;
  FileKind kind;
};
constexpr KindByExtension kKinds[] = {
    {".VKR", FileKind::OlderInstrument},
    {".VKR2", FileKind::NewerInstrument},
    {".REC", FileKind::Project},
};

// Users' files come from many hands: ".vkr" is a ".VKR" file.
FileKind KindOf(const std::string& path) {
  for (const KindByExtension& k : kKinds)
    if (platform::HasExtension(path, k.extension)) return k.kind;
  return FileKind::Other;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void ShowMessageWithPath(const BilingualMessage& message, const std::string& path) {
  platform::CurrentHost().MessageBox(std::string(MessageText(message)) + path,
                                     MessageCaption(message), platform::MB_OK);
}

// The project opened last, if its companion was refused there: a save over
// that project must not destroy the file it declined. Kept until the file is
// set aside or another project is opened; a save under another name is not
// over it.
struct RefusedCompanion {
  std::string project;  // the project's real path
  unsigned projectOwner = 0;
  CompanionRefusal refusal = CompanionRefusal::None;
  CompanionLoad load;
};

RefusedCompanion& Refused() {
  static RefusedCompanion refused;
  return refused;
}

enum class ReadResult { Ok, Unreadable, BadFormat };

// Reads and checks the whole file before anything in memory changes, and says
// why when it cannot be used. Data files are only ever read.
// A project's path comes resolved, and *file gets the file read and its owner.
ReadResult ReadDataFile(const std::string& path, FileKind kind, FileContents& contents,
                        platform::FileIdentity* file) {
  // Bounded while reading, so an oversized or endless file never reaches memory.
  std::string bytes;
  const platform::BoundedRead read = kind == FileKind::Project
                                         ? platform::ReadResolvedFileBounded(path, kMaxFileBytes, bytes, file)
                                         : platform::ReadRegularFileBounded(path, kMaxFileBytes, bytes);
  if (read == platform::BoundedRead::Unusable) {
    ShowMessageWithPath(msg::kFileOpenFailed, path);
    return ReadResult::Unreadable;
  }
  ReadStatus status = ReadStatus::Refused(RefusalCause::TooLarge);
  if (read == platform::BoundedRead::Ok) {
    switch (kind) {
      case FileKind::OlderInstrument:
        status = DecodeInstrumentFile(bytes, InstrumentFormat::Older, contents);
        break;
      case FileKind::NewerInstrument:
        status = DecodeInstrumentFile(bytes, InstrumentFormat::Newer, contents);
        break;
      case FileKind::Project:
        status = ParseProjectFile(bytes, contents);
        break;
      case FileKind::Other:
        status = ReadStatus::Refused(RefusalCause::NotThisKind);
        break;
    }
  }
  if (!status.ok()) {
    ShowMessageWithReason(MessageText(msg::kFileFormatError), msg::kFileFormatError,
                          RefusalReason(path, status));
    return ReadResult::BadFormat;
  }
  return ReadResult::Ok;
}

// Before the members in memory are replaced. False when the user wanted them
// saved and the save did not complete: the open then stops.
bool OfferToSave() {
  if (MemberCount() <= 0) return true;
  if (ShowMessage(msg::kSaveOriginalQuestion, platform::MB_YESNO) != platform::IDYES) return true;
  return SaveProjectFile();
}

LoadOutcome Load(const std::string& path, bool askToSave, AfterLoad after) {
  LoadOutcome outcome;
  const FileKind kind = KindOf(path);
  if (kind == FileKind::Other) {
    ShowMessage(msg::kWrongFileKind);
    // Members still in memory stay on the form.
    outcome.clearForm = MemberCount() <= 0;
    return outcome;
  }

  // A project's path is resolved once, as the system resolves it: its bytes
  // are read from the file it leads to, its corrections beside that file,
  // and saving writes that file again.
  std::string real = path;
  if (int error = 0; kind == FileKind::Project && !platform::ResolveRealPath(path, real, &error)) {
    ShowMessageWithPath(msg::kFileOpenFailed, path);
    return outcome;
  }
  FileContents contents;
  platform::FileIdentity file;
  switch (ReadDataFile(real, kind, contents, &file)) {
    case ReadResult::Ok: break;
    case ReadResult::BadFormat: outcome.result = kind != FileKind::Project; return outcome;
    case ReadResult::Unreadable: return outcome;
  }
  if (askToSave && !OfferToSave()) return outcome;

  ApplyFileContents(contents);
  // Both selection lists named members that are gone now.
  MemberSelection = MemberSelectionList{};
  MemberListSelection = MemberSelectionList{};
  KeepMemberGrid = 0;
  // The curve settings the last project's companion brought are that
  // project's; the ones typed into the editor in this run stay.
  ForgetCompanionCurveSettings();
  AppState& state = State();
  if (kind == FileKind::Project) {
    // The corrections and curve editor settings the project file has no
    // field for, before the computation that applies them.
    const CompanionLoad companion = LoadCoreCorrections(real, file.owner);
    Refused() = {real, file.owner, RefusalOf(companion), companion};
    if (companion.foreign) ShowMessageWithPath(msg::kForeignCoreCorrections, CoreCorrectionPath(real));
    if (companion.problem.fault != CompanionFault::None) {
      const BilingualMessage& refused =
          companion.problem.WholeFile() ? msg::kCompanionRefused : msg::kCurveSettingsRefused;
      ShowMessageWithReason(MessageText(refused), refused,
                            CompanionRefusalReason(CoreCorrectionPath(real), companion.problem));
    }
    // Saving writes back to the project the user opened.
    state.m_strRecPath = real;
    state.m_nCurMember = 0;
  } else {
    // An instrument file belongs to no project yet: the next save asks for a name.
    state.m_strRecPath.clear();
    if (state.m_nCurMember < 0 || state.m_nCurMember >= MemberCount()) state.m_nCurMember = 0;
  }
  state.m_bDataChanged = true;
  if (after == AfterLoad::RecomputeAllMembers) {
    RecomputeAllMembers();
  } else {
    outcome.effects = ComputeAllMembers();
  }
  outcome.computed = true;
  return outcome;
}

// Right after the project file was written.
bool SaveCompanion(const std::string& real) {
  if (int error = 0; !SaveCoreCorrections(real, &error)) {
    // The project is saved, its core corrections are not: the data stays
    // modified, so closing still offers to save.
    ShowMessageWithReason(MessageText(msg::kProjectSaveFailed) + CoreCorrectionPath(real),
                          msg::kProjectSaveFailed, WriteFailureReason(error));
    return false;
  }
  return true;
}

// The same over the project opened, whose companion was refused then.
bool SaveCompanionBesideRefused(const std::string& real, RefusedCompanion& refused) {
  const std::string companion = CoreCorrectionPath(real);
  std::string reason;
  if (refused.refusal == CompanionRefusal::SetAside) {
    std::string aside;
    platform::FileIdentity found;
    int error = 0;
    if (SetAsideCompanion(real, refused.load, aside, &found, &error)) {
      refused = {};
      if (!aside.empty()) ShowMessageWithPath(msg::kCompanionSetAside, aside);
      return SaveCompanion(real);
    }
    // Kept, though another entry came to the name meanwhile. The refusal is
    // still remembered: that entry was never judged, and no later save may
    // write over it either.
    if (!aside.empty()) ShowMessageWithPath(msg::kCompanionSetAside, aside);
    if (error != 0) {
      reason = platform::Sprintf(MessageText(msg::kCompanionNotMovable), companion.c_str(),
                                 WriteFailureReason(error).c_str());
    } else {
      // Put there after the opening: never judged, so left as it is.
      const BilingualMessage& why =
          found.owner != refused.projectOwner ? msg::kCompanionOfAnotherUser : msg::kCompanionNotTheRefused;
      reason = platform::Sprintf(MessageText(why), companion.c_str());
    }
  } else {
    std::error_code error;
    if (std::filesystem::symlink_status(companion, error).type() == std::filesystem::file_type::not_found) {
      // Taken away meanwhile: nothing left to keep.
      refused = {};
      return SaveCompanion(real);
    }
    reason = refused.load.foreign ? platform::Sprintf(MessageText(msg::kCompanionOfAnotherUser), companion.c_str())
                                  : CompanionRefusalReason(companion, refused.load.problem);
  }
  ShowMessageWithReason(MessageText(msg::kCompanionNotWritten), msg::kCompanionNotWritten,
                        reason + "\n" + MessageText(msg::kCompanionNotSaved));
  // Saved whole only when the run had nothing the companion would hold.
  return CoreCorrectionBytes().empty();
}

}  // namespace

bool SaveProjectFile() {
  if (MemberCount() <= 0) {
    ShowMessage(msg::kAddMembers);
    return false;
  }
  AppState& state = State();
  std::string path = state.m_strRecPath;
  if (path.empty()) {
    platform::FileChoice choice;
    choice.filter = "文件 (*.REC;)|*.REC;||";
    choice.defaultExt = "REC";
    std::optional<std::string> chosen = platform::CurrentHost().ChooseSaveFile(choice);
    // Nothing was saved, so the data stays modified.
    if (!chosen || chosen->empty()) return false;
    path = *chosen;
    // Only a ".REC" file can be opened again.
    if (!platform::HasExtension(path, ".REC")) path += ".REC";
  }
  std::string bytes;
  if (RefreshSaveCopyAndFormat(bytes) >= 0) {
    ShowMessage(msg::kEmptyMemberName);
    return false;
  }
  // Resolved once, so the project and its companion land beside each other
  // in the file the user's own link leads to, and a link met later at that
  // name is replaced rather than followed.
  std::string real;
  if (int error = 0;
      !platform::ResolveRealPath(path, real, &error) || !platform::ReplaceFileAtomic(real, bytes, &error)) {
    ShowMessageWithReason(MessageText(msg::kProjectSaveFailed) + path, msg::kProjectSaveFailed,
                          WriteFailureReason(error));
    // A remembered file that cannot be written any more: the next save asks.
    state.m_strRecPath.clear();
    return false;
  }
  state.m_strRecPath = real;
  RefusedCompanion& refused = Refused();
  const bool overRefused = refused.refusal != CompanionRefusal::None && refused.project == real;
  if (!(overRefused ? SaveCompanionBesideRefused(real, refused) : SaveCompanion(real))) return false;
  state.m_bModified = false;
  return true;
}

LoadOutcome OpenDataFile(AfterLoad after) {
  if (!OfferToSave()) return {};
  platform::FileChoice choice;
  choice.filter = "*.VKR|*.VKR|*.REC|*.REC|*VKR2|*VKR2|";
  choice.defaultExt = "KWQD|KWY";
  std::optional<std::string> path = platform::CurrentHost().ChooseOpenFile(choice);
  // A cancelled choice leaves everything as it was.
  if (!path || path->empty()) return {};
  LoadOutcome outcome = Load(*path, false, after);
  if (outcome.computed) State().m_strFileDir = FolderOf(*path);
  return outcome;
}

LoadOutcome LoadDataFile(const std::string& path, AfterLoad after) { return Load(path, true, after); }
