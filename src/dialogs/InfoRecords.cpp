/*
 * Moves the project and personnel texts between their record arrays, their dialogs and the INI
 * defaults files. Defaults fill empty fields only when the tested fields are all empty. A store
 * marks the project modified only when it changes a text the project file keeps.
 */
#include "dialogs/InfoRecords.h"

#include <algorithm>

#include "app/AppState.h"
#include "platform/Profile.h"

namespace {

constexpr char kDefaultKey[] = "Name";

// At most `length` characters of UTF-8 text, never cut inside a character.
std::string FirstCharacters(const std::string& text, int length) {
  std::size_t end = 0;
  for (int n = 0; n < length && end < text.size(); ++n) {
    // A lead byte is always taken, then every continuation byte (10xxxxxx) after it, so a
    // three-byte character counts as one.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

}  // namespace

std::string InfoDefaultsPath(const InfoRecordKind& kind) { return State().m_strAppDir + kind.defaultsFileName; }

std::vector<std::string> OpeningInfoTexts(const InfoRecordKind& kind) {
  std::vector<std::string> texts;
  for (const InfoField& field : kind.fields) texts.push_back(kind.record[field.index]);
  const bool testedEmpty = std::all_of(texts.begin(), texts.begin() + kind.fieldsTestedForDefaults,
                                       [](const std::string& text) { return text.empty(); });
  if (!testedEmpty) return texts;
  const std::string path = InfoDefaultsPath(kind);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) continue;
    // A missing file or section gives the empty default, and the field stays empty; longer texts
    // are cut to 511 characters.
    texts[i] = FirstCharacters(platform::GetPrivateProfileString(kind.fields[i].label, kDefaultKey, "", path),
                               kMaxDefaultLength);
  }
  return texts;
}

void StoreInfoTexts(const InfoRecordKind& kind, const std::vector<std::string>& texts) {
  // Only the shorter of the two lists is stored; extra texts are ignored and missing ones leave
  // their fields unchanged.
  const std::size_t count = std::min(texts.size(), kind.fields.size());
  for (std::size_t i = 0; i < count; ++i) {
    const InfoField& field = kind.fields[i];
    std::string& stored = kind.record[field.index];
    if (stored == texts[i]) continue;
    stored = texts[i];
    // For personnel, fieldsInProjectFile is 7, so a change to "证书编号" (index 7) is stored without
    // marking the project modified.
    if (field.index < kind.fieldsInProjectFile) State().m_bModified = true;
  }
}

bool SaveInfoDefaults(const InfoRecordKind& kind, const std::vector<std::string>& texts) {
  std::vector<platform::ProfileEntry> entries;
  // Every field gets an entry, a missing text as empty, so each section in the written file has
  // its "Name" key.
  for (std::size_t i = 0; i < kind.fields.size(); ++i)
    entries.push_back({kind.fields[i].label, kDefaultKey, i < texts.size() ? texts[i] : std::string()});
  return platform::WriteProfileFile(InfoDefaultsPath(kind), entries);
}
