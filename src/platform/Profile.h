#pragma once
// INI profile files with the Windows profile functions' rules: sections and keys
// matched without regard to ASCII case, blanks around keys and values ignored,
// a missing file or key gives the default, writing creates the file, replaces a
// value in place or appends the key to its section (the section to the file).
// Files are GBK with CR LF line ends; texts in and out are UTF-8.
#include <optional>
#include <string>

namespace platform {

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path);

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path);

// value std::nullopt deletes the key. False when the file cannot be written;
// the file is replaced only by a complete new version.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::optional<std::string>& value, const std::string& path);

}  // namespace platform
