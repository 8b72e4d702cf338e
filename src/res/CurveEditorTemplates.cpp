/*
 * Holds the control tables of the two curve-editing dialogs, 315 and 346, and wraps each one in a
 * DialogTemplate with its id, caption and size. Each row gives a control's id, its kind, its text
 * and four placement numbers. Rows with id -1 are labels that no enum names, and a combo's text
 * holds its items separated by '\n'.
 */
#include "res/CurveEditorTemplates.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// The table-type combo lists four tables, and the template combo's text holds a single item.
const platform::ControlTemplate kBjqxControls[] = {
    {kBjqxTableTypeLabel, ControlKind::Static, "表格类型", 17, 24, 49, 8},
    {kBjqxTableTypeCombo, ControlKind::DropDown,
     "测区混凝土强度换算表\n泵送混凝土强度换算表\n角度修正表\n测试面修正表", 68, 20, 142, 67},
    {kBjqxTemplateLabel, ControlKind::Static, "选择模板", 17, 57, 49, 8},
    {kBjqxTemplateCombo, ControlKind::DropDown, "国家统一新版", 68, 55, 142, 67},
    {kBjqxOk, ControlKind::DefPushButton, "确定", 34, 92, 50, 14},
    {kBjqxCancel, ControlKind::Button, "取消", 127, 91, 50, 14},
};

// kBjqxTxCellEdit has no row here. Of the A to D labels, only D has an id (kBjqxTxStaticD), so it
// is the only one that can be found by id. Each of the equation combo's four items pairs a
// template name with its formula in A, B, C and D.
const platform::ControlTemplate kBjqxTxControls[] = {
    {kBjqxTxList, ControlKind::Custom, "", 7, 7, 507, 230},
    {-1, ControlKind::Static, "计算方程模板", 16, 253, 49, 8},
    {kBjqxTxEquationCombo, ControlKind::DropDown,
     "国标泵送 A*Rm^B*10^(C*dm)\n国家高强度 A+B*Rm+C*Rm^2\n安徽高强度 A*e^((B*Rm)-(C*dm))\n"
     "福建卵石 A*Rm^B*10^( C*(D^(-dm)))",
     69, 253, 204, 57},
    {-1, ControlKind::Static, "参数从左往右依次为A,B,C,D,若无参数则为空", 94, 273, 102, 23},
    {-1, ControlKind::Static, "A", 311, 250, 8, 8},
    {kBjqxTxEditA, ControlKind::Edit, "", 323, 247, 46, 14},
    {-1, ControlKind::Static, "B", 311, 272, 8, 8},
    {kBjqxTxEditB, ControlKind::Edit, "", 323, 268, 46, 14},
    {-1, ControlKind::Static, "C", 395, 252, 8, 8},
    {kBjqxTxEditC, ControlKind::Edit, "", 407, 248, 49, 14},
    {kBjqxTxStaticD, ControlKind::Static, "D", 395, 271, 8, 8},
    {kBjqxTxEditD, ControlKind::Edit, "", 407, 268, 50, 14},
    {kBjqxTxSave, ControlKind::Button, "保存至专用曲线", 108, 299, 71, 14},
    {kBjqxTxAddRow, ControlKind::Button, "增加一行", 219, 299, 50, 14},
    {kBjqxTxClear, ControlKind::Button, "清空", 297, 299, 50, 14},
    {kBjqxTxOk, ControlKind::DefPushButton, "确定", 383, 299, 50, 14},
    {kBjqxTxCancel, ControlKind::Button, "取消", 464, 299, 50, 14},
};

}  // namespace

// Both dialogs use the caption "编辑曲线", and std::size keeps each count equal to the length of its
// array.
const platform::DialogTemplate kBjqxTemplate{315, "编辑曲线", 217, 125, kBjqxControls,
                                             std::size(kBjqxControls)};

const platform::DialogTemplate kBjqxTxTemplate{346, "编辑曲线", 521, 320, kBjqxTxControls,
                                               std::size(kBjqxTxControls)};

}  // namespace res
