#pragma once
// The user's roads between files and the member records: saving the project,
// opening a data file and loading one. They ask through platform::Host and
// return what the form must do afterwards, so they run without a window.
#include <string>

#include "calc/StrengthComputation.h"

// What a load asks of the form once the records are filled.
struct LoadOutcome {
  bool result = true;      // false only for a project file with a wrong header
  bool computed = false;   // the computation ran: apply `effects`, show the member
  ComputeEffects effects;  // valid when `computed`
  bool clearForm = false;  // not one of our files, and no members left to show: empty the form
};

// The "数据保存" command; true when the project file was written completely,
// and its companion with whatever of the run the project file cannot hold.
bool SaveProjectFile();

// The computation that follows a load: the main form's, or the earlier
// member view's, which also fills EarlierMemberCV.
enum class AfterLoad { ComputeAllMembers, RecomputeAllMembers };

// The "文件管理" command: offers to save, lets the user choose a file, loads it.
LoadOutcome OpenDataFile(AfterLoad after = AfterLoad::ComputeAllMembers);

// Loads a ".VKR", ".VKR2" or ".REC" file into the member records and computes.
LoadOutcome LoadDataFile(const std::string& path, AfterLoad after = AfterLoad::ComputeAllMembers);
