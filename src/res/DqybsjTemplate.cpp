#include "res/DqybsjTemplate.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// Ports are device paths here, so the port box is wider than a "COM5" needs,
// and its first items are the built-in ports.
const platform::ControlTemplate kDqybsjControls[] = {
    {1236, ControlKind::Static, "选择端口", 16, 19, 41, 8},
    {kDqybsjPortCombo, ControlKind::DropDown, "/dev/ttyS0\n/dev/ttyS1\n/dev/ttyS2\n/dev/ttyS3\n/dev/ttyS4",
     61, 15, 88, 50},
    {1279, ControlKind::Static, "选择格式", 156, 20, 53, 8},
    {kDqybsjFormatCombo, ControlKind::DropDownList, "旧版格式\n新版格式", 210, 17, 65, 49},
    {1322, ControlKind::Static, "保存路径", 16, 42, 41, 8},
    {kDqybsjSavePathEdit, ControlKind::Edit, "", 61, 39, 161, 14},
    {kDqybsjBrowse, ControlKind::Button, "保存路径", 230, 39, 59, 14},
    {kDqybsjStatusEdit, ControlKind::MultiLineEdit, "", 27, 68, 260, 35},
    {kDqybsjLogList, ControlKind::ListBox, "", 27, 111, 258, 77},
    {kDqybsjSerialControl, ControlKind::Custom, "", 7, 198, 60, 25},
    {kDqybsjStart, ControlKind::DefPushButton, "开始读取", 147, 202, 50, 14},
    {kDqybsjExit, ControlKind::Button, "退出", 226, 202, 50, 14},
};

}  // namespace

const platform::DialogTemplate kDqybsjTemplate{323, "读取仪表数据", 309, 230, kDqybsjControls,
                                               std::size(kDqybsjControls)};

}  // namespace res
