#pragma once
// DivorUrorez_Jbcs.ini: the instrument and member defaults, one section per
// field with the key "Name". The main form and the earlier view's parameter
// panel read and write it, each through its own controls.
#include <array>

class QWidget;

inline constexpr int kParameterDefaultCount = 11;
// The owner's control of each section, in the file's order: 仪器型号, 仪器编号,
// 检定编号, 混凝土号, 位置信息, 坐标信息, 构件类型, 模具选择, 布局选择,
// 测试面潮湿干燥, 测试面光洁粗糙.
using ParameterDefaultControls = std::array<int, kParameterDefaultCount>;

// Puts each remembered text into its control and into record 0's field.
void LoadParameterDefaults(QWidget* owner, const ParameterDefaultControls& controls);
// Writes the controls' texts through a temporary file; false (after its
// message) when the file could not be written, the old one then kept.
bool SaveParameterDefaults(QWidget* owner, const ParameterDefaultControls& controls);
