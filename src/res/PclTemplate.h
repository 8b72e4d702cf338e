#pragma once
// Dialog 354, "批处理": statistics over the ticked members.
#include <cstddef>

#include "platform/qt/DialogTemplate.h"
#include "res/BilingualTexts.h"

namespace res {

extern const platform::DialogTemplate kPclTemplate;
extern const BilingualControlText kPclTexts[];
extern const std::size_t kPclTextCount;

enum PclControl : int {
  kPclList = 1332,
  kPclSelectAll = 1333,
  kPclCalculate = 1334,
  kPclClose = 1335,
  kPclAreaCount = 1336,
  kPclMinimum = 1337,
  kPclStdDev = 1338,
  kPclMean = 1339,
  kPclCv = 1340,
  kPclUpperLimit = 1341,
  kPclLowerLimit = 1342,
  kPclEstimate = 1343,
  kPclUpperFactor = 1344,
  kPclLowerFactor = 1345,
};

}  // namespace res
