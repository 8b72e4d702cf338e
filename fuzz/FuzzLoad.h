#pragma once
// What every reader's fuzz target does with an input: read it as a load does;
// when it is accepted, put it into the records, compute, and write the project
// file from it. Nothing may read or write outside the records on the way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Records.h"
#include "calc/StrengthComputation.h"
#include "datafiles/FileContents.h"
#include "datafiles/ProjectFile.h"

inline std::string LoadAndSave(const FileContents& contents) {
  ApplyFileContents(contents);
  ComputeAllMembers();
  for (int i = 0; i < MemberCount(); ++i)
    if (MemberRaw[i].strName.empty()) MemberRaw[i].strName = "M";
  // As a save writes it, in one pass; the copy it leaves writes the same bytes.
  std::string bytes;
  if (RefreshSaveCopyAndFormat(bytes) >= 0) __builtin_trap();
  if (ProjectFileBytes() != bytes) __builtin_trap();
  return bytes;
}

inline std::string_view AsView(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
