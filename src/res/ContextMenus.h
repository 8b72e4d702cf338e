#pragma once
// The context menus of the main form's two grids: each row with its Chinese
// and English command id and text. Both ids of a row run the same command.
#include <cstddef>

namespace res {

struct MenuRow {
  int idZh;
  const char* textZh;
  int idEn;
  const char* textEn;
};

struct MenuResource {
  int idZh;  // menu resource shown in Chinese
  int idEn;  // and in English
  const MenuRow* rows;
  std::size_t rowCount;
};

// Rows of the member grid's menu, in this order.
enum MemberMenuRow : int { kAddMemberRow, kBatchAddMembersRow, kDeleteMembersRow, kSelectAllRow, kInvertRow };
// Rows of the test-area grid's menu, in this order.
enum AreaMenuRow : int { kAddAreaRow, kModifyAreaRow, kBatchModifyRow, kBatchAddAreasRow, kDeleteAreaRow };

extern const MenuResource kMemberMenu;  // 327 / 330
extern const MenuResource kAreaMenu;    // 325 / 329

}  // namespace res
