#pragma once
// The one message after a computation that names the members whose curve left
// test areas without a strength, grouped by the reason, so a user learns it
// once instead of once for every area, and of a member only when it is new
// among them: the form computes after every cell typed.
#include <string>
#include <utility>
#include <vector>

#include "calc/CurveEditor.h"
#include "calc/StrengthCurves.h"

// Names listed per reason; the members beyond are counted. Twenty keep the
// box readable even when every member of a full project lacks strengths.
inline constexpr int kNoStrengthNamesListed = 20;

// The names of these members, joined as one line of such a message: at most
// kNoStrengthNamesListed, then how many more.
std::string MemberNamesLine(const std::vector<int>& members);

class NoStrengthNotice {
 public:
  // Tells of every member noted.
  NoStrengthNotice() = default;
  // Leaves out the members `told` holds true for (by member number): the user
  // has heard of them already.
  explicit NoStrengthNotice(std::vector<bool> told) : told_(std::move(told)) {}

  // Whether a note of member i would be told.
  bool Tells(int member) const;
  // A test area of member i got no strength, for s.reason.
  void Note(int member, const AreaStrength& s);
  // A test area of member i got no strength: the correction table in `file`
  // holds no row for it.
  void NoteCorrectionNotInTable(int member, const char* file);
  // A test area of member i got no correction from the custom angle or
  // casting-face table of "专业曲线" (`kind`): the table is empty, or it lacks
  // the area's row or the member's column.
  void NoteCorrectionNotInCustomTable(int member, CurveSetting kind, bool empty);
  // Member i, tested at an angle, got no angle correction: no table reads its
  // direction code with its angle code. It is named with its codes.
  void NoteAngleCodesNotRead(int member);
  // Member i, off a side face, got no casting-face correction: no table reads
  // its face code. It is named with its code.
  void NoteFaceCodeNotRead(int member);
  // The message in the current language; empty when nothing was noted.
  std::string Text() const;
  // Shows the message (caption "提示") when anything was noted.
  void Show() const;

 private:
  // The members of NoteAngleCodesNotRead and NoteFaceCodeNotRead.
  enum class CodesNotRead { None, Angle, Face };
  struct Group {
    NoStrengthReason reason;
    const ConversionTable* table;  // the empty table, for EmptyTable
    std::vector<int> members;      // in the order of the computation, each once
    const char* file = nullptr;    // the correction table's file, for CorrectionNotInTable
    // The custom correction table, for EmptyTable and CorrectionNotInTable.
    const CurveTableLayout* layout = nullptr;
    CodesNotRead codes = CodesNotRead::None;
  };
  void Add(int member, NoStrengthReason reason, const ConversionTable* table, const char* file,
           const CurveTableLayout* layout = nullptr, CodesNotRead codes = CodesNotRead::None);
  std::vector<bool> told_;
  std::vector<Group> groups_;
};
