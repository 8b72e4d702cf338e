#include "res/ScbgTemplate.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// The format box's list comes from the format table when the dialog starts.
const platform::ControlTemplate kScbgControls[] = {
    {kIdOk, ControlKind::DefPushButton, "确定", 33, 63, 50, 14},
    {kIdCancel, ControlKind::Button, "取消", 122, 63, 50, 14},
    {kScbgFormatLabel, ControlKind::Static, "选择格式", 15, 25, 49, 17},
    {kScbgFormatCombo, ControlKind::DropDown, "", 66, 22, 138, 146},
};

}  // namespace

const platform::DialogTemplate kScbgTemplate{326, "生成报告", 211, 106, kScbgControls, std::size(kScbgControls)};

}  // namespace res
