/*
 * Defines the bilingual messages shown while saving a project and opening or downloading data
 * files. Each one holds a Chinese text, an English text, a caption and a null fourth field, and
 * callers read them through MessageText and MessageCaption.
 */
#pragma once
// The messages of saving and opening files.
#include "app/Messages.h"

namespace msg {

inline constexpr BilingualMessage kAddMembers{"请添加构件！", "Please add components！", "数据保存",
                                              nullptr};
inline constexpr BilingualMessage kEmptyMemberName{"构件名称不可为空！",
                                                   "Component names cannot be empty！", "提示",
                                                   nullptr};
// The only message here with no English text; it is a question, where the others are notices.
inline constexpr BilingualMessage kSaveOriginalQuestion{"是否保存原始文件？", nullptr, "提示",
                                                        nullptr};
inline constexpr BilingualMessage kWrongFileKind{"请打开正确的回弹仪文件！",
                                                 "Please open the correct springback file！", "提示",
                                                 nullptr};
inline constexpr BilingualMessage kFileFormatError{
    "文件格式错误，请使用新版回弹仪工程文件！",
    "File format error, please use the new version of springback engineering file！", "提示",
    nullptr};
inline constexpr BilingualMessage kRawDataSaveFailed{
    "保存回弹仪原始数据失败", "Failed to save the original data of springback tester", "保存",
    nullptr};
// The path follows these two.
inline constexpr BilingualMessage kProjectSaveFailed{"工程文件保存失败：",
                                                     "Failed to save the project file: ",
                                                     "数据保存", nullptr};
inline constexpr BilingualMessage kFileOpenFailed{"无法读取文件：", "Cannot read the file: ",
                                                  "提示", nullptr};

}  // namespace msg
