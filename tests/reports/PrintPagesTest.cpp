/*
 * Tests the page-selection helpers behind printing: which selected entries name existing members,
 * when a full selection is put back in member order, and which page numbers a from/to pair gives.
 */
#include "reports/PrintPages.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Records.h"

namespace {

// count defaults to the number of entries. Passing a count lets a test give one that disagrees
// with the entries.
MemberSelectionList Selection(const std::vector<int>& members, int count = -1) {
  MemberSelectionList selection;
  selection.nCount = count < 0 ? static_cast<int>(members.size()) : count;
  for (std::size_t i = 0; i < members.size(); ++i) selection.nIndex[i] = members[i];
  return selection;
}

TEST(PrintPagesTest, OnlyExistingMembersArePrinted) {
  ResetAllRecords();
  MemberCount() = 5;
  EXPECT_EQ(PrintableMembers(Selection({1, 2, 4})), (std::vector<int>{1, 2, 4}));
  // Left from a larger project loaded before: entries 5 and 7 name no member.
  EXPECT_EQ(PrintableMembers(Selection({1, 5, 3, 7})), (std::vector<int>{1, 3}));
  // Negative entries are dropped like entries past the member count.
  EXPECT_EQ(PrintableMembers(Selection({-1, 0})), (std::vector<int>{0}));
  EXPECT_TRUE(PrintableMembers(Selection({0}, 0)).empty());
  MemberSelectionList damaged = Selection({1});
  damaged.nCount = -3;
  EXPECT_TRUE(PrintableMembers(damaged).empty());
  // A count beyond the list reads no further than its end.
  damaged.nCount = 5000;
  // A count of 5000 yields exactly kMemberRecords members, so reading stops at the end of the
  // list.
  EXPECT_EQ(PrintableMembers(damaged).size(), static_cast<std::size_t>(kMemberRecords));
  ResetAllRecords();
}

TEST(PrintPagesTest, FullSelectionInMemberOrder) {
  ResetAllRecords();
  MemberCount() = 3;
  MemberSelectionList full = Selection({2, 0, 1});
  // Only a selection covering every member is reordered; the partial {2, 0} keeps its order.
  RewriteFullSelectionInMemberOrder(full);
  EXPECT_EQ(std::vector<int>(full.nIndex, full.nIndex + 3), (std::vector<int>{0, 1, 2}));
  MemberSelectionList part = Selection({2, 0});
  RewriteFullSelectionInMemberOrder(part);
  EXPECT_EQ(std::vector<int>(part.nIndex, part.nIndex + 2), (std::vector<int>{2, 0}));
  ResetAllRecords();
}

TEST(PrintPagesTest, PagesRunFromTheFromPageTowardsTheToPage) {
  struct Case {
    int from, to, count;
    std::vector<int> pages;
  };
  // Ends below 1 become 1 and ends past the count become the count. A from above the to runs
  // downwards, so 3 to 1 gives 3, 2, 1. A count of 0 gives no pages.
  const Case cases[] = {
      {1, 4, 4, {1, 2, 3, 4}},
      {2, 3, 4, {2, 3}},
      {3, 1, 4, {3, 2, 1}},
      {0, 9, 3, {1, 2, 3}},
      {5, 5, 3, {3}},
      {-2, -1, 3, {1}},
      {1, 1, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageSequence(c.from, c.to, c.count), c.pages) << c.from << ".." << c.to;
}

}  // namespace
