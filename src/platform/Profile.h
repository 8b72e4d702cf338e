#pragma once
// INI profile files with the Windows profile functions' rules: sections and keys
// matched without regard to ASCII case, blanks around keys and values ignored,
// a missing file or key gives the default, writing creates the file, replaces a
// value in place or appends the key to its section (the section to the file).
// Files are GBK with CR LF line ends; texts in and out are UTF-8.
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path);

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path);

// value std::nullopt deletes the key. False when the file cannot be written;
// the file is replaced only by a complete new version.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::optional<std::string>& value, const std::string& path);

struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

// Writes a whole new profile file holding exactly these entries, in this order.
// The file is written beside the old one and replaces it only when complete:
// false when it could not be written, and the old file is then untouched.
bool WriteProfileFile(const std::string& path, const std::vector<ProfileEntry>& entries);

}  // namespace platform
