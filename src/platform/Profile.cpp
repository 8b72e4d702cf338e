/*
 * Serves profile lookups and edits by reading the whole file into lines and scanning them for a
 * section header and a key. For writes it edits that line list and writes all of it back.
 * SetProfileValue does the edit for both the one-key write and the whole-file writer.
 */
#include "platform/Profile.h"

#include <vector>

#include "platform/Format.h"
#include "platform/Text.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
  // Only spaces and tabs count as blanks, so an all-blank line trims to empty.
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are folded to upper case; every other byte must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string text;
  // A missing or unreadable file gives no lines, so readers fall back to their default and writers
  // start from an empty file.
  if (!ReadGbkTextFile(path, text)) return lines;
  size_t start = 0;
  // The loop stops once start reaches the end, so a final newline adds no empty last line.
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// "[name]" → name, otherwise nullopt.
std::optional<std::string> SectionName(const std::string& line) {
  std::string t = Trim(line);
  // A line needs a leading '[' and some ']'. For example, "[ Main ] x" gives "Main", and text
  // after the ']' is ignored.
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// "key=value" → key, otherwise nullopt.
std::optional<std::string> KeyName(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

std::string ValueOf(const std::string& line) {
  // The value is everything after the first '=', so "a = b=c" gives "b=c". One pair of matching
  // quotes is then stripped.
  std::string v = Trim(line.substr(line.find('=') + 1));
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path) {
  bool inSection = false;
  for (const std::string& line : ReadLines(path)) {
    // Each header turns matching on or off, so every section of that name is searched, not only
    // the first.
    if (auto name = SectionName(line)) {
      inSection = SameText(*name, section);
      continue;
    }
    if (!inSection) continue;
    auto k = KeyName(line);
    // The first matching key wins.
    if (k && SameText(*k, key)) return ValueOf(line);
  }
  return defaultValue;
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path) {
  std::string v = GetPrivateProfileString(section, key, "", path);
  // An empty value falls back like a missing one. Other text goes to Atoi, so "12abc" gives 12 and
  // "abc" gives 0.
  if (v.empty()) return defaultValue;
  return Atoi(v);
}

namespace {

// Sets or deletes one key in the lines of a profile file; false when there was
// nothing to change.
bool SetProfileValue(std::vector<std::string>& lines, const std::string& section, const std::string& key,
                     const std::optional<std::string>& value) {
  int sectionLine = -1;
  int lastInSection = -1;  // last non-blank line of the section
  int keyLine = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (auto name = SectionName(lines[i])) {
      // Only the first section of that name is edited; the scan stops at the next header after it.
      if (sectionLine >= 0) break;  // the section ends here
      if (SameText(*name, section)) {
        sectionLine = i;
        lastInSection = i;
      }
      continue;
    }
    if (sectionLine < 0) continue;
    // Tracking the last non-blank line lets an appended key go before the blank lines that
    // separate sections.
    if (!Trim(lines[i]).empty()) lastInSection = i;
    auto k = KeyName(lines[i]);
    if (k && SameText(*k, key)) {
      keyLine = i;
      break;
    }
  }

  if (keyLine >= 0) {
    // A replaced line takes the caller's spelling of the key and drops any spacing around '='.
    if (value)
      lines[keyLine] = key + "=" + *value;
    else
      lines.erase(lines.begin() + keyLine);
  } else if (value) {
    if (sectionLine >= 0) {
      lines.insert(lines.begin() + lastInSection + 1, key + "=" + *value);
    } else {
      lines.push_back("[" + section + "]");
      lines.push_back(key + "=" + *value);
    }
  } else {
    return false;
  }
  return true;
}

bool WriteProfileLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // Written as bytes: the CR LF here are the file's own, not text-mode output.
  return WriteFileAtomic(path, Utf8ToGbk(text));
}

}  // namespace

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::optional<std::string>& value, const std::string& path) {
  std::vector<std::string> lines = ReadLines(path);
  // Deleting an absent key writes nothing and still reports success.
  if (!SetProfileValue(lines, section, key, value)) return true;  // nothing to delete
  return WriteProfileLines(path, lines);
}

bool WriteProfileFile(const std::string& path, const std::vector<ProfileEntry>& entries) {
  std::vector<std::string> lines;
  // Starting from no lines, each section is written at its first entry, and later entries of that
  // section join it there. A repeated key replaces the earlier value.
  for (const ProfileEntry& entry : entries) SetProfileValue(lines, entry.section, entry.key, entry.value);
  return WriteProfileLines(path, lines);
}

}  // namespace platform
