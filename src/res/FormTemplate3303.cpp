/*
 * Lays out main form 3303 as a fixed control table: a group box of member parameters in four rows
 * near y 16, 36, 56 and 76, each column a label beside its control. A row with id -1 is a label,
 * and every other row carries a FormControlId value. A combo's items sit in its text, split by
 * '\n'. In the design-grade list, index 0 is "C--" and index k from 1 gives C(10+5k), so index 3
 * is C25. The angle list is not sorted: index 9 is 15, coming after -90. Each strength edit has a
 * 19-wide unit edit to its right.
 */
#include "res/FormTemplate3303.h"

#include <iterator>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// The curve combo's items are the strength-curve names, added by the form from
// the one list the computation uses.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::GroupBox, "", 14, 7, 797, 89},
    {-1, ControlKind::Static, "构件名称", 18, 18, 40, 8},
    {IDC_MEMBER_NAME, ControlKind::Edit, "", 62, 16, 72, 13},
    {-1, ControlKind::Static, "浇筑日期", 18, 38, 40, 8},
    {IDC_CASTING_DATE, ControlKind::DateTime, "", 62, 36, 72, 12},
    {-1, ControlKind::Static, "检测日期", 18, 58, 40, 8},
    {IDC_TEST_DATE, ControlKind::DateTime, "", 61, 56, 73, 12},
    {-1, ControlKind::Static, "设计等级", 18, 78, 40, 8},
    {IDC_DESIGN_GRADE, ControlKind::DropDown,
     "C--\nC15\nC20\nC25\nC30\nC35\nC40\nC45\nC50\nC55\nC60\nC65\nC70\nC75\nC80", 62, 76, 72, 65},
    {-1, ControlKind::Static, "仪器型号", 147, 18, 40, 8},
    {IDC_INSTRUMENT_MODEL, ControlKind::Edit, "", 190, 16, 72, 13},
    {-1, ControlKind::Static, "仪器编号", 147, 38, 40, 8},
    {IDC_INSTRUMENT_NO, ControlKind::Edit, "", 190, 36, 73, 13},
    {-1, ControlKind::Static, "检定编号", 147, 58, 40, 8},
    {IDC_CALIBRATION_NO, ControlKind::Edit, "", 190, 56, 72, 13},
    {-1, ControlKind::Static, "规程曲线", 147, 78, 40, 8},
    {IDC_CURVE, ControlKind::DropDown, nullptr, 190, 76, 72, 122},
    {-1, ControlKind::Static, "混凝土号", 277, 18, 40, 8},
    {IDC_CONCRETE_NO, ControlKind::Edit, "", 321, 16, 72, 13},
    {-1, ControlKind::Static, "位置信息", 277, 38, 40, 8},
    {IDC_POSITION, ControlKind::Edit, "", 320, 36, 73, 13},
    {-1, ControlKind::Static, "坐标信息", 277, 58, 40, 8},
    {IDC_COORDINATES, ControlKind::Edit, "", 321, 56, 72, 13},
    {-1, ControlKind::Static, "变异系数", 277, 78, 40, 8},
    {IDC_CV, ControlKind::Edit, "", 321, 76, 72, 13},
    {-1, ControlKind::Static, "构件类型", 409, 18, 40, 8},
    {IDC_MEMBER_TYPE, ControlKind::DropDown,
     "预制梁\n预制板\n预制柱\n预制墙\n现浇梁\n现浇板\n现浇柱\n现浇墙\n预制桁架\n其他", 454, 16, 72, 91},
    {-1, ControlKind::Static, "模具选择", 409, 38, 40, 8},
    {IDC_MOULD, ControlKind::DropDown, "钢模\n木模\n铝模\n其他", 454, 36, 72, 52},
    {-1, ControlKind::Static, "布局选择", 409, 58, 40, 8},
    {IDC_LAYOUT, ControlKind::DropDown, "从左至右\n从上至下\n对称布局\n其他", 454, 56, 72, 62},
    {-1, ControlKind::Static, "测试角度", 409, 78, 40, 8},
    {IDC_SURFACE, ControlKind::DropDown, "侧面\n表面\n底面", 454, 76, 32, 52},
    {IDC_ANGLE, ControlKind::DropDown, "90\n60\n45\n30\n0\n-30\n-45\n-60\n-90\n15\n75\n-15\n-75", 494, 76,
     32, 107},
    {-1, ControlKind::Static, "强度最小值", 542, 19, 48, 8},
    {IDC_STRENGTH_MIN, ControlKind::Edit, "", 593, 16, 49, 13},
    {IDC_UNIT_MIN, ControlKind::Edit, "", 646, 16, 19, 13},
    {-1, ControlKind::Static, "强度平均值", 542, 39, 48, 8},
    {IDC_STRENGTH_MEAN, ControlKind::Edit, "", 593, 36, 49, 13},
    {IDC_UNIT_MEAN, ControlKind::Edit, "", 646, 36, 19, 13},
    {-1, ControlKind::Static, "强度标准差", 542, 59, 48, 8},
    {IDC_STRENGTH_STDDEV, ControlKind::Edit, "", 593, 56, 49, 13},
    {IDC_UNIT_STDDEV, ControlKind::Edit, "", 646, 56, 19, 13},
    {-1, ControlKind::Static, "测试面状况", 542, 79, 48, 8},
    {IDC_FINISH, ControlKind::DropDown, "光洁\n粗糙", 593, 76, 32, 48},
    {IDC_MOISTURE, ControlKind::DropDown, "干燥\n潮湿", 633, 76, 32, 50},
    {-1, ControlKind::Static, "强度推定值", 680, 19, 48, 8},
    {IDC_STRENGTH_ESTIMATED, ControlKind::Edit, "", 731, 16, 49, 13},
    {IDC_UNIT_ESTIMATED, ControlKind::Edit, "", 784, 16, 19, 13},
    {-1, ControlKind::Static, "碳化平均值", 680, 39, 48, 8},
    {IDC_CARBONATION_MEAN, ControlKind::Edit, "", 731, 36, 49, 13},
    {IDC_UNIT_CARBONATION, ControlKind::Edit, "", 784, 36, 19, 13},
    {IDC_PUMPED, ControlKind::CheckBox, "是否泵送", 680, 59, 48, 10},
    {IDC_UPLOAD_LIST, ControlKind::Custom, "", 667, 249, 80, 50},
    {IDC_AREA_CELL_EDIT, ControlKind::Edit, "", 669, 310, 40, 14},
};

}  // namespace

// The caption is nullptr where the other templates give a string, and this template sits in the
// global namespace rather than res. IDC_CURVE's text is nullptr, not the "" of the plain edits.
// The upload list at y 249 and the cell editor at y 310 lie below the group box, which ends at y
// 96 (7 + 89). The grid, picture and navigation ids of FormControlId have no row in kControls.
const platform::DialogTemplate FormTemplate3303 = {
    IDD_TEST_FDSX, nullptr, 927, 447, kControls, std::size(kControls),
};
