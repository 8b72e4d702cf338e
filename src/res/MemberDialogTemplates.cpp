/*
 * Defines the five member-editing dialogs as control tables, each wrapped in a DialogTemplate
 * record of id, caption and size. Each row holds an id, a kind, a text and four placement numbers.
 * An id of -1 marks a label, and ids 1 and 2 are the OK and Cancel buttons, as they are in the
 * other templates' enums. A combo's text lists its items separated by '\n'.
 */
#include "res/MemberDialogTemplates.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// The leading spaces in the count label's text push its words right inside its 66-wide box, so
// they sit beside the count edit at x 75.
const platform::ControlTemplate kCPlzjControls[] = {
    {kMemberCountLabel, ControlKind::Static, "      构件数量", 8, 31, 66, 17},
    {kMemberCountEdit, ControlKind::Edit, "", 75, 29, 75, 14},
    {1, ControlKind::DefPushButton, "确定", 26, 66, 50, 14},
    {2, ControlKind::Button, "取消", 103, 66, 50, 14},
};

// Holds sixteen reading edits in two rows of eight, with ids kFirstReadingEdit + 0 through + 15,
// which is 1371 to 1386. Each edit sits under a label from 1 to 16, and label n matches
// kFirstReadingEdit + n - 1, so reading 9 is 1379. A loop over the offset reaches all sixteen, and
// kCarbonationEdit comes right after them at 1387.
const platform::ControlTemplate kXgsjControls[] = {
    {-1, ControlKind::Static, "回弹值", 15, 16, 30, 8},
    {-1, ControlKind::Static, "1", 22, 31, 10, 8},
    {-1, ControlKind::Static, "2", 50, 31, 10, 8},
    {-1, ControlKind::Static, "3", 79, 31, 10, 8},
    {-1, ControlKind::Static, "4", 107, 31, 10, 8},
    {-1, ControlKind::Static, "5", 138, 31, 10, 8},
    {-1, ControlKind::Static, "6", 166, 31, 10, 8},
    {-1, ControlKind::Static, "7", 195, 31, 10, 8},
    {-1, ControlKind::Static, "8", 223, 31, 10, 8},
    {kFirstReadingEdit + 0, ControlKind::Edit, "", 15, 41, 21, 14},
    {kFirstReadingEdit + 1, ControlKind::Edit, "", 43, 41, 21, 14},
    {kFirstReadingEdit + 2, ControlKind::Edit, "", 72, 41, 21, 14},
    {kFirstReadingEdit + 3, ControlKind::Edit, "", 100, 41, 21, 14},
    {kFirstReadingEdit + 4, ControlKind::Edit, "", 131, 41, 21, 14},
    {kFirstReadingEdit + 5, ControlKind::Edit, "", 159, 41, 21, 14},
    {kFirstReadingEdit + 6, ControlKind::Edit, "", 188, 41, 21, 14},
    {kFirstReadingEdit + 7, ControlKind::Edit, "", 216, 41, 21, 14},
    {-1, ControlKind::Static, "9", 23, 66, 10, 8},
    {-1, ControlKind::Static, "10", 49, 66, 10, 8},
    {-1, ControlKind::Static, "11", 78, 66, 10, 8},
    {-1, ControlKind::Static, "12", 106, 66, 10, 8},
    {-1, ControlKind::Static, "13", 137, 66, 10, 8},
    {-1, ControlKind::Static, "14", 165, 66, 10, 8},
    {-1, ControlKind::Static, "15", 194, 66, 10, 8},
    {-1, ControlKind::Static, "16", 221, 66, 10, 8},
    {kFirstReadingEdit + 8, ControlKind::Edit, "", 16, 76, 21, 14},
    {kFirstReadingEdit + 9, ControlKind::Edit, "", 44, 76, 21, 14},
    {kFirstReadingEdit + 10, ControlKind::Edit, "", 73, 76, 21, 14},
    {kFirstReadingEdit + 11, ControlKind::Edit, "", 101, 76, 21, 14},
    {kFirstReadingEdit + 12, ControlKind::Edit, "", 132, 76, 21, 14},
    {kFirstReadingEdit + 13, ControlKind::Edit, "", 160, 76, 21, 14},
    {kFirstReadingEdit + 14, ControlKind::Edit, "", 189, 76, 21, 14},
    {kFirstReadingEdit + 15, ControlKind::Edit, "", 216, 76, 21, 14},
    {-1, ControlKind::Static, "碳化值", 16, 108, 25, 8},
    {kCarbonationEdit, ControlKind::Edit, "", 47, 105, 40, 14},
    {1, ControlKind::DefPushButton, "确定", 125, 140, 50, 14},
    {2, ControlKind::Button, "取消", 187, 140, 50, 14},
};

// The carbonation combo lists 0.0 to 6.0 in steps of 0.5, so item index i stands for i × 0.5; for
// example, index 5 gives 2.5. The two check boxes are labelled to apply the change to all test
// areas or to all members.
const platform::ControlTemplate kPlxgControls[] = {
    {-1, ControlKind::Static, "最小回弹值", 15, 19, 42, 8},
    {kMinReboundEdit, ControlKind::Edit, "", 59, 16, 67, 14},
    {-1, ControlKind::Static, "最大回弹值", 15, 38, 42, 8},
    {kMaxReboundEdit, ControlKind::Edit, "", 59, 35, 67, 14},
    {-1, ControlKind::Static, "碳化值", 155, 21, 28, 8},
    {kBatchCarbonationCombo, ControlKind::DropDown,
     "0.0\n0.5\n1.0\n1.5\n2.0\n2.5\n3.0\n3.5\n4.0\n4.5\n5.0\n5.5\n6.0", 187, 19, 48, 64},
    {kAllAreasCheck, ControlKind::CheckBox, "应用到所有测区", 18, 60, 73, 13},
    {kAllMembersCheck, ControlKind::CheckBox, "应用到所有构件", 139, 60, 76, 10},
    {1, ControlKind::DefPushButton, "确定", 163, 77, 50, 14},
    {2, ControlKind::Button, "取消", 222, 77, 50, 14},
};

// kAreaCountEdit is the dialog's only input.
const platform::ControlTemplate kPlzjcqControls[] = {
    {-1, ControlKind::Static, "增加测区数量", 24, 26, 49, 8},
    {kAreaCountEdit, ControlKind::Edit, "", 77, 23, 78, 14},
    {1, ControlKind::DefPushButton, "确定", 30, 58, 50, 14},
    {2, ControlKind::Button, "取消", 101, 58, 50, 14},
};

// The position combo is the DropDownList kind and holds two fixed items, casting side and casting
// bottom, where the other dialogs use DropDown.
const platform::ControlTemplate kCcqxzwzControls[] = {
    {-1, ControlKind::Static, "测区选择位置", 27, 26, 67, 8},
    {kCastingSideCombo, ControlKind::DropDownList, "浇筑侧面\n浇筑底面", 98, 25, 63, 52},
    {1, ControlKind::DefPushButton, "确定", 34, 59, 50, 14},
    {2, ControlKind::Button, "取消", 113, 59, 50, 14},
};

}  // namespace

// std::size keeps each count in step with its array, and the dialog ids 335 to 355 are those
// listed in the header.
const platform::DialogTemplate kCPlzjTemplate{335, "添加构件", 177, 100, kCPlzjControls, std::size(kCPlzjControls)};
const platform::DialogTemplate kXgsjTemplate{339, "修改数据", 257, 161, kXgsjControls, std::size(kXgsjControls)};
const platform::DialogTemplate kPlxgTemplate{340, "批量修改数据", 279, 98, kPlxgControls, std::size(kPlxgControls)};
const platform::DialogTemplate kPlzjcqTemplate{342, "批量增加测区", 181, 94, kPlzjcqControls,
                                               std::size(kPlzjcqControls)};
const platform::DialogTemplate kCcqxzwzTemplate{355, "测区选择位置", 205, 99, kCcqxzwzControls,
                                                std::size(kCcqxzwzControls)};

}  // namespace res
