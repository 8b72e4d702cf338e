/*
 * Holds the control layouts of five dialogs: core correction (317), project information (319),
 * personnel (321), system settings (328) and About (100). Each layout is an array of
 * ControlTemplate entries, each giving an id, a kind, a text and x, y, width and height. Each
 * array is wrapped in an exported DialogTemplate that adds the dialog id, title, width and height.
 * The arrays sit in an anonymous namespace, so other files reach them only through those
 * DialogTemplate objects. std::size supplies each count, so adding or removing a control needs no
 * other edit.
 */
#include "res/ToolDialogTemplates.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// Amount and factor each take a label and an edit on one row. Each edit's y is 2 less than its
// label's (29 against 31, 55 against 57), so the 14-high box lines up with the 17-high text.
const platform::ControlTemplate kXyxzControls[] = {
    {kXyxzAmountLabel, ControlKind::Static, "芯样修正量", 24, 31, 66, 17},
    {kXyxzAmountEdit, ControlKind::Edit, "", 93, 29, 91, 14},
    {kXyxzFactorLabel, ControlKind::Static, "芯样修正系数", 24, 57, 66, 17},
    {kXyxzFactorEdit, ControlKind::Edit, "", 93, 55, 91, 14},
    {kIdOk, ControlKind::DefPushButton, "确定", 38, 89, 50, 14},
    {kIdCancel, ControlKind::Button, "取消", 139, 90, 50, 14},
};

// Two columns of labelled fields in table order, down the left column first.
const platform::ControlTemplate kGcxxControls[] = {
    {-1, ControlKind::Static, "工程名称", 14, 22, 48, 8},
    {1017, ControlKind::Edit, "", 66, 20, 120, 14},
    {-1, ControlKind::Static, "工程地址", 14, 48, 48, 8},
    {1075, ControlKind::Edit, "", 66, 46, 120, 14},
    {-1, ControlKind::Static, "设计单位", 14, 74, 48, 8},
    {1077, ControlKind::Edit, "", 66, 72, 120, 14},
    {-1, ControlKind::Static, "施工单位", 14, 100, 48, 8},
    {1080, ControlKind::Edit, "", 66, 98, 120, 14},
    {-1, ControlKind::Static, "监理单位", 14, 126, 48, 8},
    {1086, ControlKind::Edit, "", 66, 124, 120, 14},
    {-1, ControlKind::Static, "监督单位", 14, 152, 48, 8},
    {1099, ControlKind::Edit, "", 66, 150, 120, 14},
    {-1, ControlKind::Static, "生产单位", 14, 178, 48, 8},
    {1094, ControlKind::Edit, "", 66, 176, 120, 14},
    {-1, ControlKind::Static, "建设单位", 14, 204, 48, 8},
    {1123, ControlKind::Edit, "", 66, 202, 120, 14},
    {-1, ControlKind::Static, "检测单位", 14, 230, 48, 8},
    {1129, ControlKind::Edit, "", 66, 228, 120, 14},
    {-1, ControlKind::Static, "委托单位", 14, 256, 48, 8},
    {1138, ControlKind::Edit, "", 66, 254, 120, 14},
    {-1, ControlKind::Static, "委托编号", 206, 22, 48, 8},
    {1133, ControlKind::Edit, "", 258, 20, 120, 14},
    {-1, ControlKind::Static, "委托日期", 206, 48, 48, 8},
    {1139, ControlKind::Edit, "", 258, 46, 120, 14},
    {-1, ControlKind::Static, "结构类型", 206, 74, 48, 8},
    {1181, ControlKind::DropDown, "砖混\n框架\n剪力墙\n框架剪力墙\n筒体\n框架筒体", 258, 72, 120, 90},
    {-1, ControlKind::Static, "试验编号", 206, 100, 48, 8},
    {1140, ControlKind::Edit, "", 258, 98, 120, 14},
    {-1, ControlKind::Static, "检测原因", 206, 126, 48, 8},
    {1137, ControlKind::Edit, "", 258, 124, 120, 14},
    {-1, ControlKind::Static, "报告编号", 206, 152, 48, 8},
    {1142, ControlKind::Edit, "", 258, 150, 120, 14},
    {-1, ControlKind::Static, "建筑面积", 206, 178, 48, 8},
    {1144, ControlKind::Edit, "", 258, 176, 106, 14},
    {-1, ControlKind::Static, "㎡", 368, 178, 20, 10},
    {-1, ControlKind::Static, "环境温度", 206, 204, 48, 8},
    {1146, ControlKind::Edit, "", 258, 202, 106, 14},
    {-1, ControlKind::Static, "℃", 368, 204, 20, 10},
    {-1, ControlKind::Static, "环境湿度", 206, 230, 48, 8},
    {1148, ControlKind::Edit, "", 258, 228, 106, 14},
    {-1, ControlKind::Static, "%", 368, 230, 20, 10},
    {-1, ControlKind::Static, "龄期", 206, 256, 48, 8},
    {1024, ControlKind::Edit, "", 258, 254, 120, 14},
    {kIdSaveDefaults, ControlKind::Button, "保存为默认值", 40, 306, 70, 14},
    {kIdOk, ControlKind::DefPushButton, "确定", 226, 306, 50, 14},
    {kIdCancel, ControlKind::Button, "取消", 306, 306, 50, 14},
};

// Two columns of four fields, 24 units apart from y 18: the left labels sit at x 12 with edits at
// 56, the right labels at 158 with edits at 202. Ids 1292 and 1291 are listed out of numeric
// order; position, not id, decides where each field shows.
const platform::ControlTemplate kRyxxControls[] = {
    {-1, ControlKind::Static, "检测人1", 12, 18, 40, 8},
    {1286, ControlKind::Edit, "", 56, 16, 86, 14},
    {-1, ControlKind::Static, "检测人2", 12, 42, 40, 8},
    {1287, ControlKind::Edit, "", 56, 40, 86, 14},
    {-1, ControlKind::Static, "计算人", 12, 66, 40, 8},
    {1288, ControlKind::Edit, "", 56, 64, 86, 14},
    {-1, ControlKind::Static, "见证人", 12, 90, 40, 8},
    {1289, ControlKind::Edit, "", 56, 88, 86, 14},
    {-1, ControlKind::Static, "审核人", 158, 18, 40, 8},
    {1290, ControlKind::Edit, "", 202, 16, 86, 14},
    {-1, ControlKind::Static, "批准人", 158, 42, 40, 8},
    {1292, ControlKind::Edit, "", 202, 40, 86, 14},
    {-1, ControlKind::Static, "负责人", 158, 66, 40, 8},
    {1291, ControlKind::Edit, "", 202, 64, 86, 14},
    {-1, ControlKind::Static, "证书编号", 158, 90, 40, 8},
    {1293, ControlKind::Edit, "", 202, 88, 86, 14},
    {kIdSaveDefaults, ControlKind::Button, "保存为默认值", 20, 120, 70, 14},
    {kIdOk, ControlKind::DefPushButton, "确定", 158, 120, 50, 14},
    {kIdCancel, ControlKind::Button, "取消", 228, 120, 50, 14},
};

// The icon and name line are the same header objects the settings dialog starts with, so both
// dialogs show them at identical coordinates. OK is the only button.
const platform::ControlTemplate kAboutControls[] = {
    kAboutIcon,
    kAboutNameLine,
    {kIdOk, ControlKind::DefPushButton, "确定", 134, 89, 50, 14},
};

// A combo's text lists its items separated by '\n', here the two language choices. The password
// label carries kXtszPasswordLabel instead of -1 so the code can address it.
const platform::ControlTemplate kXtszControls[] = {
    kAboutIcon,
    kAboutNameLine,
    {kXtszLanguageLabel, ControlKind::Static, "语言选择", 6, 99, 66, 11},
    {kXtszLanguageCombo, ControlKind::DropDownList, "汉语\nEnglish", 76, 95, 76, 41},
    {kXtszPasswordLabel, ControlKind::Static, "操作员密码", 6, 122, 66, 11},
    {kXtszPasswordEdit, ControlKind::Edit, "", 76, 119, 76, 14},
    {kXtszAbout, ControlKind::Button, "关于", 40, 150, 43, 14},
    {kIdOk, ControlKind::DefPushButton, "确定", 99, 151, 50, 14},
    {kIdCancel, ControlKind::Button, "取消", 165, 151, 50, 14},
};

}  // namespace

// The fields are the dialog id, title, width, height, control array and count. For example, the
// widest control here, Cancel, ends at x 139 + 50 = 189, inside the width of 227.
const platform::DialogTemplate kXyxzTemplate{317, "芯样修正", 227, 132, kXyxzControls, std::size(kXyxzControls)};
// The width and height must hold the farthest controls. The right-column edits end at 258 + 120 =
// 378, the unit labels at 368 + 20 = 388 (under 397), and the buttons at 306 + 14 = 320 (under
// 348).
const platform::DialogTemplate kGcxxTemplate{319, "工程信息", 397, 348, kGcxxControls, std::size(kGcxxControls)};
// The right edits end at 202 + 86 = 288, under the width of 303; the buttons end at 120 + 14 =
// 134, under the height of 148.
const platform::DialogTemplate kRyxxTemplate{321, "人员信息", 303, 148, kRyxxControls, std::size(kRyxxControls)};
// The OK and Cancel row ends at 151 + 14 = 165, under the height of 173.
const platform::DialogTemplate kXtszTemplate{328, "系统设置", 233, 173, kXtszControls, std::size(kXtszControls)};
const platform::DialogTemplate kAboutTemplate{100, "关于", 208, 131, kAboutControls, std::size(kAboutControls)};

}  // namespace res
