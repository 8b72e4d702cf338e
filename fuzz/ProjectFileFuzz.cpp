// Any bytes as a ".REC" file. An accepted file must also survive the round
// trip: once the writer has written it, reading that back and writing again
// gives the same bytes. (The first writing may still change texts: commas and
// line breaks are mended, and bytes that are no GBK become "?".)
#include "FuzzLoad.h"

namespace {

std::string ReadAndWrite(const std::string& bytes) {
  FileContents contents;
  if (!ParseProjectFile(bytes, contents).ok()) __builtin_trap();
  ApplyFileContents(contents);
  if (RefreshSaveCopy() >= 0) __builtin_trap();
  return ProjectFileBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FileContents contents;
  if (!ParseProjectFile(AsView(data, size), contents).ok()) return 0;
  const std::string written = ReadAndWrite(LoadAndSave(contents));
  if (ReadAndWrite(written) != written) __builtin_trap();
  return 0;
}
