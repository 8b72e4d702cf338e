/*
 * Holds the fixed bilingual messages for the main form's print, report and parameter-default
 * commands as constexpr BilingualMessage values. Each is built from four strings, and several pass
 * nullptr for the second and fourth.
 */
#pragma once
// Messages of the main form's own commands.
#include "app/Messages.h"

namespace msg {

inline constexpr BilingualMessage kAddMembersBeforePrinting{"请添加构件", nullptr, "数据打印", nullptr};
inline constexpr BilingualMessage kAddMembersToPrint{"请添加构件！", "Please add component！", "打印", "打印"};
inline constexpr BilingualMessage kSaveBeforePrinting{"是否保存(save)？", nullptr, "打印", nullptr};
inline constexpr BilingualMessage kChooseMembersToPrint{"请选择需要打印的构件", nullptr, "打印", nullptr};
inline constexpr BilingualMessage kAddMembersForReport{"请添加构件！", "Please add component！", "生成报告",
                                                       "生成报告"};
// Shown when the instrument parameter defaults cannot be written.
inline constexpr BilingualMessage kParameterDefaultsNotSaved{
    "仪器参数默认值保存失败！", "The instrument parameter defaults could not be saved！", "提示", "提示"};

}  // namespace msg
