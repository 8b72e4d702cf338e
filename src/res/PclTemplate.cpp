/*
 * Defines the control table of dialog 354. A member list sits on the left, beside label-and-edit
 * pairs for area count, estimate, minimum, standard deviation, mean, coefficient of variation and
 * the upper and lower estimate limits. Below these are the two factors and a row of select-all,
 * calculate and close buttons.
 */
#include "res/PclTemplate.h"

#include <iterator>

namespace res {
namespace {

using platform::ControlKind;

// Labels carry their own PclControl ids rather than -1. The two factor labels use the literal ids
// 1248 and 1249, which PclControl does not list.
const platform::ControlTemplate kPclControls[] = {
    {kPclSelectionLabel, ControlKind::Static, "构件选择", 7, 7, 119, 8},
    {kPclList, ControlKind::Custom, "", 7, 22, 119, 213},
    {kPclAreaCountLabel, ControlKind::Static, "测区数量n", 144, 25, 47, 18},
    {kPclAreaCount, ControlKind::Edit, "", 194, 22, 40, 14},
    {kPclEstimateLabel, ControlKind::Static, "强度推定值", 254, 25, 57, 18},
    {kPclEstimate, ControlKind::Edit, "", 313, 22, 40, 14},
    {kPclMinimumLabel, ControlKind::Static, "强度最小值", 144, 55, 47, 29},
    {kPclMinimum, ControlKind::Edit, "", 194, 52, 40, 14},
    {kPclStdDevLabel, ControlKind::Static, "强度标准差", 254, 55, 54, 28},
    {kPclStdDev, ControlKind::Edit, "", 313, 52, 40, 14},
    {kPclMeanLabel, ControlKind::Static, "强度平均值", 144, 89, 48, 26},
    {kPclMean, ControlKind::Edit, "", 194, 85, 40, 14},
    {kPclCvLabel, ControlKind::Static, "变异系数", 260, 88, 49, 29},
    {kPclCv, ControlKind::Edit, "", 313, 85, 40, 14},
    {kPclUpperLimitLabel, ControlKind::Static, "强度推定上限值", 130, 122, 57, 32},
    {kPclUpperLimit, ControlKind::Edit, "", 194, 120, 40, 14},
    {kPclLowerLimitLabel, ControlKind::Static, "强度推定下限值", 242, 123, 66, 31},
    {kPclLowerLimit, ControlKind::Edit, "", 313, 120, 40, 14},
    {1248, ControlKind::Static, "K005,u", 160, 155, 24, 8},
    {kPclUpperFactor, ControlKind::Edit, "", 194, 154, 40, 14},
    {1249, ControlKind::Static, "K005,l", 276, 157, 21, 8},
    {kPclLowerFactor, ControlKind::Edit, "", 313, 154, 40, 14},
    {kPclSelectAll, ControlKind::Button, "全选", 177, 234, 50, 14},
    {kPclCalculate, ControlKind::Button, "计算", 241, 234, 50, 14},
    {kPclClose, ControlKind::Button, "关闭", 305, 234, 50, 14},
};

}  // namespace

// std::size keeps the count equal to the table's 25 rows.
const platform::DialogTemplate kPclTemplate{354, "Dialog", 357, 255, kPclControls,
                                            std::size(kPclControls)};

}  // namespace res
