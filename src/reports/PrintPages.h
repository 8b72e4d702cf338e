#pragma once
// Which members a print job prints and in which order its pages run.
#include <vector>

struct MemberSelectionList;

// The selected members a sheet can be printed for, in selection order: an
// entry left over from a larger member set names no member and is passed by.
std::vector<int> PrintableMembers(const MemberSelectionList& selection);

// The pages of a job of `pageCount` pages from the chosen from-page towards
// the chosen to-page, each first clamped into 1..pageCount.
std::vector<int> PageSequence(int from, int to, int pageCount);

// A selection of every member becomes 0 … MemberCount − 1, in member order.
void RewriteFullSelectionInMemberOrder(MemberSelectionList& selection);
