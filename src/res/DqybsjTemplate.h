#pragma once
// Dialog 323, "读取仪表数据": downloading the rebound hammer's measurements.
#include "platform/qt/DialogTemplate.h"

namespace res {

extern const platform::DialogTemplate kDqybsjTemplate;

// The controls the dialog's code addresses.
enum DqybsjControl : int {
  kDqybsjStart = 1,          // "开始读取"
  kDqybsjExit = 2,           // "退出"
  kDqybsjBrowse = 3,         // "保存路径"
  kDqybsjFormatCombo = 1280,
  kDqybsjSerialControl = 1282,
  kDqybsjPortCombo = 1294,
  kDqybsjSavePathEdit = 1295,
  kDqybsjStatusEdit = 1296,
  kDqybsjLogList = 1297,
};

}  // namespace res
