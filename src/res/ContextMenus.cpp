#include "res/ContextMenus.h"

#include <iterator>

namespace res {
namespace {

const MenuRow kMemberRows[] = {
    {32777, "增加构件", 32788, "Add Components"},
    {32778, "批量增加构件", 32789, "Add Components in Batch"},
    {32779, "删除所选构件", 32790, "Delete The Selected Component"},
    {32780, "全选", 32791, "Select All"},
    {32781, "反选", 32792, "Counter Selection"},
};

// The English menu once had a sixth "Select All" that no command answered;
// it is left out.
const MenuRow kAreaRows[] = {
    {32771, "添加测区", 32782, "Add Survey Area"},
    {32772, "修改测区数据", 32783, "Modify Survey Area Data"},
    {32773, "批量修改数据", 32784, "Batch Modify Data"},
    {32774, "批量添加测区", 32785, "Batch Add Survey Area"},
    {32775, "删除测区", 32786, "Delete Survey Area"},
};

}  // namespace

const MenuResource kMemberMenu{327, 330, kMemberRows, std::size(kMemberRows)};
const MenuResource kAreaMenu{325, 329, kAreaRows, std::size(kAreaRows)};

}  // namespace res
