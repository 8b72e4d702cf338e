#include "datafiles/CoreCorrectionFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/Records.h"
#include "calc/TextNumbers.h"
#include "platform/AtomicFile.h"
#include "platform/RealPath.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kHeader = "CORE-CORRECTION 1";

// A companion written by a save holds a line per member at most and names of
// ordinary length; anything far larger is not ours and is not read.
constexpr size_t kMaxCompanionBytes = 4u << 20;

// Every float has a shortest decimal that reads back as itself; fixed
// notation keeps it a plain number for the strict reader.
std::string FloatText(float value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<float> FloatValue(std::string_view text) {
  if (!TypedDecimal(text)) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The project file's reader drops CR and LF from a name; the companion names
// the member as it will be read back.
std::string NameAsRead(const std::string& name) {
  std::string text;
  for (char c : name)
    if (c != '\r' && c != '\n') text += c;
  return text;
}

bool HasCorrection(int i) { return MemberResult[i].fCoreAmount != 0.0f || MemberResult[i].fCoreFactor != 0.0f; }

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
    text += std::to_string(i) + '\t' + FloatText(MemberResult[i].fCoreAmount) + '\t' +
            FloatText(MemberResult[i].fCoreFactor) + '\t' + NameAsRead(MemberRaw[i].strName) + "\r\n";
  }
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

int ApplyCoreCorrections(std::string_view companionBytes) {
  const std::string text = platform::GbkToUtf8(companionBytes);
  std::string_view rest = text;
  auto nextLine = [&rest](std::string_view& line) {
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return 0;

  struct Correction {
    int index;
    float amount, factor;
  };
  std::vector<Correction> corrections;
  int lines = 0;
  while (nextLine(line)) {
    // More lines than members can exist: not a file a save wrote.
    if (++lines > kMaxMembers) return 0;
    std::string_view index, amount, factor;
    if (!NextField(line, index) || !NextField(line, amount) || !NextField(line, factor)) continue;
    const std::optional<int> i = TypedWholeNumber(index);
    const std::optional<float> a = FloatValue(amount);
    const std::optional<float> f = FloatValue(factor);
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

CompanionLoad LoadCoreCorrections(const std::string& projectPath, unsigned projectOwner) {
  CompanionLoad load;
  std::string real;
  if (int error = 0; !platform::ResolveRealPath(CoreCorrectionPath(projectPath), real, &error)) {
    // A link at the name that no one but its maker may follow: another user's.
    load.foreign = error == EACCES;
    return load;
  }
  std::string bytes;
  unsigned owner = 0;
  if (platform::ReadResolvedFileBounded(real, kMaxCompanionBytes, bytes, &owner) != platform::BoundedRead::Ok)
    return load;
  if (owner != projectOwner) {
    load.foreign = true;
    return load;
  }
  load.applied = ApplyCoreCorrections(bytes);
  return load;
}
