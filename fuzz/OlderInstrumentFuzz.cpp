// Any bytes as a ".VKR" file.
#include "FuzzLoad.h"
#include "datafiles/InstrumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FileContents contents;
  if (DecodeInstrumentFile(AsView(data, size), InstrumentFormat::Older, contents).ok()) {
    // An accepted decode must stay within the record limits, both member count and each member's
    // area count, before LoadAndSave writes it into the records.
    if (contents.members.size() > static_cast<size_t>(kMaxMembers)) __builtin_trap();
    for (const FileMember& m : contents.members)
      if (m.nAreaCount < 0 || m.nAreaCount > kMaxAreas) __builtin_trap();
    LoadAndSave(contents);
  }
  return 0;
}
