#include "datafiles/DataFileFlows.h"

// Placeholder until the file formats land: nothing is read or written.
bool SaveProjectFile() { return false; }
LoadOutcome OpenDataFile() { return {}; }
LoadOutcome LoadDataFile(const std::string&) { return {}; }
