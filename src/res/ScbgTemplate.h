#pragma once
// Dialog 326, "生成报告": choosing the report format.
#include "platform/qt/DialogTemplate.h"
#include "res/ToolDialogTemplates.h"

namespace res {

extern const platform::DialogTemplate kScbgTemplate;

// The controls the dialog's code addresses, besides OK and Cancel.
enum ScbgControl : int {
  kScbgFormatLabel = 1243,  // "选择格式"
  kScbgFormatCombo = 1298,  // filled from the format table
};

}  // namespace res
