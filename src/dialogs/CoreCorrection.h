#pragma once
// Entering a member's core-correction amount and factor.
#include <string>

// The member a core-correction dialog opened for, and the count of member-set
// changes at that moment: a later change means the index may name another
// member now.
struct CoreCorrectionTarget {
  int member = -1;
  unsigned memberSetChanges = 0;
};

CoreCorrectionTarget CoreCorrectionTargetFor(int member);

// What the dialog shows: both values with "%.2f" when either is not zero,
// otherwise two empty texts.
struct CoreCorrectionTexts {
  std::string amount;
  std::string factor;
};
CoreCorrectionTexts CoreCorrectionShown(int member);

// A typed amount or factor: a plain number in single precision, 0 for any
// other text.
float CoreCorrectionValue(const std::string& text);

// Stores the non-empty texts into the target member; an empty text keeps its
// value. Nothing is stored, and false returned, when the target no longer
// stands for the member it opened for or there are no members.
bool StoreCoreCorrection(const CoreCorrectionTarget& target, const CoreCorrectionTexts& typed);
