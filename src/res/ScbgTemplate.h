#pragma once
// Dialog 326, "生成报告": choosing the report format.
#include "platform/qt/DialogTemplate.h"

namespace res {

extern const platform::DialogTemplate kScbgTemplate;

// The controls the dialog's code addresses.
enum ScbgControl : int {
  kScbgOk = 1,
  kScbgCancel = 2,
  kScbgFormatLabel = 1243,  // "选择格式"
  kScbgFormatCombo = 1298,  // filled from the format table
};

}  // namespace res
