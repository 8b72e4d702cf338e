/*
 * Declares the four panel templates of the earlier member view and the control ids they carry,
 * grouped by panel.
 */
#pragma once
// The four panels of the earlier member view: 310 member parameters, 311
// member list, 312 test-area table, 314 pictures.
#include "platform/qt/DialogTemplate.h"

namespace res {

extern const platform::DialogTemplate kSfckTemplate;  // 310
extern const platform::DialogTemplate kGjlbTemplate;  // 311
extern const platform::DialogTemplate kSjxsTemplate;  // 312
extern const platform::DialogTemplate kTpxsTemplate;  // 314

// Every id in this enum is unique, but some match numbers in FormControlId. kOvListButton is 1132,
// the same as IDC_PUMPED. kOvCastingDate and kOvTestDate equal the main form's date ids, and the
// grid, picture and cloud ids equal the ids the main form creates.
enum OldViewControl : int {
  // 310
  kOvMemberName = 1002,
  kOvInstrumentModel = 1005,
  kOvConcreteNo = 1010,
  kOvCalibrationNo = 1015,
  kOvStrengthMin = 1022,
  kOvInstrumentNo = 1029,
  kOvPosition = 1033,
  kOvPumped = 1039,
  kOvCoordinates = 1047,
  kOvCastingDate = 1070,
  kOvMemberType = 1073,
  kOvTestDate = 1076,
  kOvMould = 1079,
  kOvLayout = 1084,
  kOvDesignGrade = 1092,
  kOvCurve = 1098,
  kOvCv = 1122,
  kOvUnitMin = 1124,
  kOvStrengthMean = 1128,
  kOvUnitMean = 1130,
  kOvStrengthStdDev = 1135,
  kOvUnitStdDev = 1136,
  kOvSurface = 1150,
  kOvAngle = 1171,
  kOvFinish = 1173,
  kOvMoisture = 1175,
  kOvCarbonationMean = 1177,
  kOvUnitCarbonation = 1178,
  kOvStrengthEstimated = 1180,
  kOvUnitEstimated = 1182,
  // 311
  kOvListButton = 1132,
  kOvMemberGrid = 1283,
  kOvHiddenList = 1285,
  // 312
  kOvCellEditor = 1001,
  kOvAreaGrid = 1370,
  // 314
  kOvPreviousHidden = 1083,
  kOvNextHidden = 1090,
  kOvCloudHidden = 1121,
  kOvLocalCloudHidden = 1126,
  kOvUploadList = 1097,
  kOvPicture = 1284,
  kOvPreviousPicture = 1394,
  kOvNextPicture = 1395,
  kOvCloudOptions = 1396,
  kOvLocalCloudData = 1397,
};

}  // namespace res
