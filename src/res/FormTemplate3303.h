#pragma once
// The main form's template: the member parameter controls, the upload list
// and the hidden cell editor. The grids, the picture and the buttons are made
// by the form itself.
#include "platform/qt/DialogTemplate.h"

constexpr int IDD_TEST_FDSX = 3303;

// Control ids of the main form, the template's and those the form creates.
enum FormControlId : int {
  IDC_AREA_CELL_EDIT = 1004,
  IDC_INSTRUMENT_NO = 1006,
  IDC_POSITION = 1008,
  IDC_CALIBRATION_NO = 1011,
  IDC_COORDINATES = 1013,
  IDC_CV = 1018,
  IDC_MEMBER_NAME = 1031,
  IDC_INSTRUMENT_MODEL = 1032,
  IDC_CONCRETE_NO = 1034,
  IDC_STRENGTH_MIN = 1036,
  IDC_STRENGTH_STDDEV = 1038,
  IDC_STRENGTH_MEAN = 1040,
  IDC_STRENGTH_ESTIMATED = 1042,
  IDC_UNIT_MIN = 1044,
  IDC_UNIT_MEAN = 1046,
  IDC_UNIT_STDDEV = 1048,
  IDC_CARBONATION_MEAN = 1050,
  IDC_CASTING_DATE = 1070,
  IDC_UNIT_ESTIMATED = 1071,
  IDC_DESIGN_GRADE = 1072,
  IDC_UNIT_CARBONATION = 1074,
  IDC_TEST_DATE = 1076,
  IDC_CURVE = 1078,
  IDC_MEMBER_TYPE = 1081,
  IDC_MOULD = 1085,
  IDC_LAYOUT = 1087,
  IDC_SURFACE = 1088,
  IDC_ANGLE = 1091,
  IDC_FINISH = 1093,
  IDC_MOISTURE = 1095,
  IDC_UPLOAD_LIST = 1097,
  IDC_PUMPED = 1132,
  // Created by the form.
  IDC_MEMBER_GRID = 1283,
  IDC_PICTURE = 1284,
  IDC_AREA_GRID = 1370,
  IDC_PREVIOUS_PICTURE = 1394,
  IDC_NEXT_PICTURE = 1395,
  IDC_CLOUD_OPTIONS = 1396,
  IDC_LOCAL_CLOUD_DATA = 1397,
};

// Navigation button ids, left to right.
enum NavButtonId : int {
  IDC_NAV_FILES = 1000,
  IDC_NAV_PROJECT = 1003,
  IDC_NAV_PERSONNEL = 1007,
  IDC_NAV_READ = 1012,
  IDC_NAV_SAVE = 1019,
  IDC_NAV_REPORT = 1025,
  IDC_NAV_PRINT = 1027,
  IDC_NAV_CORE = 1030,
  IDC_NAV_CURVE = 1035,
  IDC_NAV_BATCH = 1041,
  IDC_NAV_SETTINGS = 1049,
};

extern const platform::DialogTemplate FormTemplate3303;
