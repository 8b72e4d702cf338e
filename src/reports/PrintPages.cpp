/*
 * Bounds a member selection and a page range by the record counts, giving the members a job prints
 * and its pages in order; a selection of every member can be put back into member order.
 */
#include "reports/PrintPages.h"

#include <algorithm>

#include "app/Records.h"

std::vector<int> PrintableMembers(const MemberSelectionList& selection) {
  const int members = std::clamp(MemberCount(), 0, kMaxMembers);
  const int count = std::clamp(selection.nCount, 0, kMemberRecords);
  std::vector<int> printable;
  printable.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int member = selection.nIndex[i];
    if (member >= 0 && member < members) printable.push_back(member);
  }
  return printable;
}

std::vector<int> PageSequence(int from, int to, int pageCount) {
  std::vector<int> pages;
  if (pageCount <= 0) return pages;
  from = std::clamp(from, 1, pageCount);
  to = std::clamp(to, 1, pageCount);
  // Counts down when the from-page is after the to-page: from 5 to 2 gives 5, 4, 3, 2.
  const int step = from <= to ? 1 : -1;
  for (int page = from;; page += step) {
    pages.push_back(page);
    if (page == to) break;
  }
  return pages;
}

void RewriteFullSelectionInMemberOrder(MemberSelectionList& selection) {
  const int count = MemberCount();
  if (count <= 0 || selection.nCount != count) return;
  for (int i = 0; i < count && i < kMemberRecords; ++i) selection.nIndex[i] = i;
}
