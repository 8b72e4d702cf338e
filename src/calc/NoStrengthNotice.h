#pragma once
// The one message after a computation that names the members whose curve left
// test areas without a strength, grouped by the reason, so a user learns it
// once instead of once for every area.
#include <string>
#include <vector>

#include "calc/StrengthCurves.h"

// Names listed per reason; the members beyond are counted. Twenty keep the
// box readable even when every member of a full project lacks strengths.
inline constexpr int kNoStrengthNamesListed = 20;

// The names of these members, joined as one line of such a message: at most
// kNoStrengthNamesListed, then how many more.
std::string MemberNamesLine(const std::vector<int>& members);

class NoStrengthNotice {
 public:
  // A test area of member i got no strength, for s.reason.
  void Note(int member, const AreaStrength& s);
  // A test area of member i got no strength: the correction table in `file`
  // holds no row for it.
  void NoteCorrectionNotInTable(int member, const char* file);
  bool Empty() const { return groups_.empty(); }
  // The message in the current language; empty when nothing was noted.
  std::string Text() const;
  // Shows the message (caption "提示") when anything was noted.
  void Show() const;

 private:
  struct Group {
    NoStrengthReason reason;
    const ConversionTable* table;  // the empty table, for EmptyTable
    std::vector<int> members;      // in the order of the computation, each once
    const char* file = nullptr;    // the correction table's file, for CorrectionNotInTable
  };
  void Add(int member, NoStrengthReason reason, const ConversionTable* table, const char* file);
  std::vector<Group> groups_;
};
