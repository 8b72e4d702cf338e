#pragma once
// Dialog 315, "编辑曲线": the choice of table type and template; dialog 346,
// "编辑曲线": the table and equation-template editor.
#include "platform/qt/DialogTemplate.h"

namespace res {

extern const platform::DialogTemplate kBjqxTemplate;
enum BjqxControl : int {
  kBjqxOk = 1,
  kBjqxCancel = 2,
  kBjqxTableTypeLabel = 1184,
  kBjqxTemplateLabel = 1186,
  kBjqxTableTypeCombo = 1320,
  kBjqxTemplateCombo = 1321,
};

extern const platform::DialogTemplate kBjqxTxTemplate;

enum BjqxTxControl : int {
  kBjqxTxOk = 1,
  kBjqxTxCancel = 2,
  kBjqxTxStaticD = 1281,
  kBjqxTxList = 1323,
  kBjqxTxSave = 1324,
  kBjqxTxAddRow = 1325,
  kBjqxTxClear = 1326,
  kBjqxTxEditA = 1327,
  kBjqxTxEditB = 1328,
  kBjqxTxEditC = 1329,
  kBjqxTxEditD = 1330,
  kBjqxTxCellEdit = 1331,
  kBjqxTxEquationCombo = 1392,
};

}  // namespace res
