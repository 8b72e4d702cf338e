/*
 * Builds the four panels of the earlier member view as control tables, each in a DialogTemplate
 * with an empty caption. Panel 310 repeats the main form's parameter fields under its own kOv ids,
 * laid out as six columns of label and control in rows near y 13, 31, 50 and 69. Panel 311 holds
 * the member list, 312 the cell editor, and 314 the picture buttons and the upload list. Rows with
 * id -1 are labels, and a combo's text holds its items separated by '\n'.
 */
#include "res/OldViewTemplates.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// OV_CURVES joins adjacent literals into one string of curve names split by '\n', so the curve
// combo's order is the order written here: index 0 is 山东曲线 and index 3 is 国家统一新版. The macro is
// undefined after the tables, so its name stays local to them.
#define OV_CURVES                                                                                              \
  "山东曲线\n北京曲线\n辽宁曲线\n国家统一新版\n安徽低强度\n安徽高强度\n方程模板\n专业曲线\n江苏泵送\n"       \
  "国家高强度4.5J\n国家高强度5.5J\n山东高强度曲线\n青岛曲线\n青岛高强度曲线\n浙江卵石\n浙江碎石\n福建卵石\n" \
  "福建碎石\n福建泵送\n河北曲线\n甘肃庆阳预拌混凝土曲线\n宁夏泵送\n贵州曲线\n河南商品混凝土曲线\n"           \
  "四川高强度\n上海结构混凝土曲线\n水运工程2.207J\n铁路工程曲线\n陕西泵送曲线\n "

// Six columns of labels and controls in four rows.
const platform::ControlTemplate kSfckControls[] = {
    {-1, ControlKind::GroupBox, "", 4, 3, 843, 88},
    {-1, ControlKind::Static, "构件名称", 18, 15, 36, 8},
    {kOvMemberName, ControlKind::Edit, "", 54, 13, 74, 13},
    {-1, ControlKind::Static, "浇筑日期", 18, 33, 36, 8},
    {kOvCastingDate, ControlKind::DateTime, "", 54, 31, 74, 13},
    {-1, ControlKind::Static, "检测日期", 18, 52, 36, 8},
    {kOvTestDate, ControlKind::DateTime, "", 54, 50, 74, 13},
    {-1, ControlKind::Static, "设计等级", 18, 71, 36, 8},
    {kOvDesignGrade, ControlKind::DropDown,
     "C--\nC15\nC20\nC25\nC30\nC35\nC40\nC45\nC50\nC55\nC60\nC65\nC70\nC75\nC80", 54, 69, 74, 13},
    {-1, ControlKind::Static, "仪器型号", 148, 15, 36, 8},
    {kOvInstrumentModel, ControlKind::Edit, "", 184, 13, 74, 13},
    {-1, ControlKind::Static, "仪器编号", 148, 33, 36, 8},
    {kOvInstrumentNo, ControlKind::Edit, "", 184, 31, 74, 13},
    {-1, ControlKind::Static, "检定编号", 148, 52, 36, 8},
    {kOvCalibrationNo, ControlKind::Edit, "", 184, 50, 74, 13},
    {-1, ControlKind::Static, "规程曲线", 148, 71, 36, 8},
    {kOvCurve, ControlKind::DropDown, OV_CURVES, 184, 69, 74, 13},
    {-1, ControlKind::Static, "混凝土号", 278, 15, 36, 8},
    {kOvConcreteNo, ControlKind::Edit, "", 314, 13, 74, 13},
    {-1, ControlKind::Static, "位置信息", 278, 33, 36, 8},
    {kOvPosition, ControlKind::Edit, "", 314, 31, 74, 13},
    {-1, ControlKind::Static, "坐标信息", 278, 52, 36, 8},
    {kOvCoordinates, ControlKind::Edit, "", 314, 50, 74, 13},
    {-1, ControlKind::Static, "变异系数", 278, 71, 36, 8},
    {kOvCv, ControlKind::Edit, "", 314, 69, 74, 13},
    {-1, ControlKind::Static, "构件类型", 408, 15, 36, 8},
    {kOvMemberType, ControlKind::DropDown,
     "预制梁\n预制板\n预制柱\n预制墙\n现浇梁\n现浇板\n现浇柱\n现浇墙\n预制桁架\n其他", 447, 13, 74, 13},
    {-1, ControlKind::Static, "模具选择", 408, 33, 36, 8},
    {kOvMould, ControlKind::DropDown, "钢模\n木模\n铝模\n其他", 447, 31, 74, 13},
    {-1, ControlKind::Static, "布局选择", 408, 52, 36, 8},
    {kOvLayout, ControlKind::DropDown, "从左至右\n从上至下\n对称布局\n其他", 447, 50, 74, 13},
    {-1, ControlKind::Static, "测试角度", 408, 71, 36, 8},
    {kOvSurface, ControlKind::DropDown, "侧面\n表面\n底面", 447, 69, 36, 13},
    {kOvAngle, ControlKind::DropDown, "90\n60\n45\n30\n0\n-30\n-45\n-60\n-90\n15\n75\n-15\n-75", 487, 69, 35, 13},
    {-1, ControlKind::Static, "强度最小值", 538, 15, 44, 8},
    {kOvStrengthMin, ControlKind::Edit, "", 582, 13, 48, 13},
    {kOvUnitMin, ControlKind::Edit, "", 633, 13, 23, 13},
    {-1, ControlKind::Static, "强度平均值", 538, 33, 44, 8},
    {kOvStrengthMean, ControlKind::Edit, "", 582, 31, 48, 13},
    {kOvUnitMean, ControlKind::Edit, "", 633, 31, 23, 13},
    {-1, ControlKind::Static, "强度标准差", 538, 52, 44, 8},
    {kOvStrengthStdDev, ControlKind::Edit, "", 582, 50, 48, 13},
    {kOvUnitStdDev, ControlKind::Edit, "", 633, 50, 23, 13},
    {-1, ControlKind::Static, "测试面状况", 538, 71, 44, 8},
    {kOvFinish, ControlKind::DropDown, "光洁\n粗糙", 582, 69, 36, 13},
    {kOvMoisture, ControlKind::DropDown, "干燥\n潮湿", 621, 69, 35, 13},
    {-1, ControlKind::Static, "强度推定值", 668, 15, 44, 8},
    {kOvStrengthEstimated, ControlKind::Edit, "", 714, 13, 48, 13},
    {kOvUnitEstimated, ControlKind::Edit, "", 765, 13, 23, 13},
    {-1, ControlKind::Static, "碳化平均值", 668, 33, 44, 8},
    {kOvCarbonationMean, ControlKind::Edit, "", 714, 31, 48, 13},
    {kOvUnitCarbonation, ControlKind::Edit, "", 765, 31, 23, 13},
    {kOvPumped, ControlKind::CheckBox, "是否泵送", 714, 50, 74, 13},
};

// A 9-by-8 check box at the top-left sits over a custom control that starts at 0,0 and fills 252
// by 349 of the 255-by-415 panel. kOvMemberGrid has no row here.
const platform::ControlTemplate kGjlbControls[] = {
    {kOvListButton, ControlKind::CheckBox, "", 5, 4, 9, 8},
    {kOvHiddenList, ControlKind::Custom, "", 0, 0, 252, 349},
};

// The panel holds only the cell editor, and kOvAreaGrid has no row.
const platform::ControlTemplate kSjxsControls[] = {
    {kOvCellEditor, ControlKind::Edit, "", 230, 154, 40, 14},
};

// The previous and next buttons sit at the left edge (x 7), the two cloud buttons sit at x 940
// near the right of the 1013-wide panel, and the upload list lies between them. The picture and
// picture-navigation ids in the header have no row here.
const platform::ControlTemplate kTpxsControls[] = {
    {kOvPreviousHidden, ControlKind::Button, "上一张", 7, 7, 50, 14},
    {kOvNextHidden, ControlKind::Button, "下一张", 7, 27, 50, 14},
    {kOvCloudHidden, ControlKind::Button, "云操作选项", 940, 7, 60, 14},
    {kOvLocalCloudHidden, ControlKind::Button, "本地云数据", 940, 27, 60, 14},
    {kOvUploadList, ControlKind::Custom, "", 518, 15, 414, 144},
};

#undef OV_CURVES

}  // namespace

// Panel 310 is 854 wide, which leaves room for the group box that ends at x 847 (4 + 843).
const platform::DialogTemplate kSfckTemplate{310, "", 854, 98, kSfckControls, std::size(kSfckControls)};
const platform::DialogTemplate kGjlbTemplate{311, "", 255, 415, kGjlbControls, std::size(kGjlbControls)};
const platform::DialogTemplate kSjxsTemplate{312, "", 309, 175, kSjxsControls, std::size(kSjxsControls)};
const platform::DialogTemplate kTpxsTemplate{314, "", 1013, 170, kTpxsControls, std::size(kTpxsControls)};

}  // namespace res
