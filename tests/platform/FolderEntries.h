#pragma once
// What a folder holds, for tests that check a save left nothing beside its file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
