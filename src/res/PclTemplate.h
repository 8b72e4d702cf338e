/*
 * Declares dialog 354's template and the ids of its labels, edits, list and buttons.
 */
#pragma once
// Dialog 354, "批处理": statistics over the ticked members.
#include "platform/qt/DialogTemplate.h"

namespace res {

extern const platform::DialogTemplate kPclTemplate;
// Label ids fall between 1237 and 1274, and the other ids run from 1332 to 1345 without gaps.
enum PclControl : int {
  kPclSelectionLabel = 1274,
  kPclAreaCountLabel = 1237,
  kPclEstimateLabel = 1273,
  kPclMinimumLabel = 1250,
  kPclStdDevLabel = 1270,
  kPclMeanLabel = 1271,
  kPclCvLabel = 1272,
  kPclUpperLimitLabel = 1244,
  kPclLowerLimitLabel = 1245,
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
