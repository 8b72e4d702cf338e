#include "oldview/ViewScrolling.h"

namespace {

enum class Kind { Step, Track, ToMinimum, ToMaximum, Nothing };

// Per code: what it does, the step, and the pixels per position across and down
// (0 down: the vertical bar ignores that code).
struct ScrollRule {
  Kind kind;
  int step;
  int horizontalPixels;
  int verticalPixels;
};

constexpr ScrollRule kRules[] = {
    {Kind::Step, -1, 4, 4},       // line up
    {Kind::Step, 1, 4, 4},        // line down
    {Kind::Step, -5, 4, 0},       // page up
    {Kind::Step, 5, 4, 0},        // page down
    {Kind::Nothing, 0, 0, 0},     // thumb position
    {Kind::Track, 0, 4, 5},       // thumb track
    {Kind::ToMinimum, 0, 4, 10},  // top
    {Kind::ToMaximum, 0, 4, 10},  // bottom
    {Kind::Nothing, 0, 0, 0},     // end scroll
};

}  // namespace

ScrollMove ScrollFor(bool vertical, int code, const ScrollBarState& bar, int thumb) {
  if (code < 0 || code >= static_cast<int>(sizeof kRules / sizeof kRules[0])) return {bar.position, 0};
  const ScrollRule& rule = kRules[code];
  const int perPosition = vertical ? rule.verticalPixels : rule.horizontalPixels;
  if (perPosition == 0) return {bar.position, 0};
  switch (rule.kind) {
    case Kind::Step: {
      const int position = bar.position + rule.step;
      if (position < bar.minimum) return {bar.minimum, 0};
      if (position > bar.maximum) return {bar.maximum, 0};
      return {position, -rule.step * perPosition};
    }
    case Kind::Track: return {thumb, (bar.position - thumb) * perPosition};
    case Kind::ToMinimum: return {bar.minimum, (bar.position - bar.minimum) * perPosition};
    case Kind::ToMaximum: return {bar.maximum, (bar.position - bar.maximum) * perPosition};
    case Kind::Nothing: break;
  }
  return {bar.position, 0};
}
