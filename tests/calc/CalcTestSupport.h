#pragma once
// Members and tables made by hand for the computation tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Host.h"
#include "tables/StandardTables.h"

namespace calctest {

// Everything back to the start of a run, with a recording host installed.
class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
    platform::SetHost(&host);
  }
  void TearDown() override {
    platform::SetHost(nullptr);
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
  }
  platform::RecordingHost host;
};

// Member i with n test areas whose sixteen readings are all `reading`, each
// area with carbonation `carbonation`; codes side, horizontal, not pumped.
inline void SetMember(int i, const std::string& curve, int n, int reading,
                      const std::string& carbonation = "0.0") {
  MemberRawRecord& raw = MemberRaw[i];
  raw.strName = "M" + std::to_string(i + 1);
  raw.nAreaCount = n;
  raw.strAreaCount = std::to_string(n);
  raw.strCastingFace = "00";
  raw.strAngleDirection = "00";
  raw.strAngle = "00";
  raw.strPumped = "00";
  char text[8];
  std::snprintf(text, sizeof text, "%02d", reading);
  for (int k = 0; k < n; ++k) {
    raw.strCarbonation[k] = carbonation;
    for (int j = 0; j < 16; ++j) raw.strReadings[16 * k + j] = text;
  }
  MemberInfo[i].strCurve = curve;
  if (MemberCount() < i + 1) MemberCount() = i + 1;
}

// Area k of member i: sixteen readings whose middle ten sum to 10·mean.
inline void SetAreaReadings(int i, int k, std::initializer_list<int> readings) {
  int j = 0;
  for (int r : readings) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", r);
    MemberRaw[i].strReadings[16 * k + j++] = text;
  }
}

// A conversion row with key text "%.1f" of `key` and the given values.
inline void SetConversionRow(ConversionTable& table, int row, double key,
                             std::initializer_list<float> values, int firstColumn = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", key);
  table[row].strKey = text;
  int c = firstColumn;
  for (float v : values) table[row].fStrength[c++] = v;
}

inline std::string OneDecimalText(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(x));
  return text;
}
inline std::string TwoDecimalText(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
  return text;
}
inline std::string FourDecimalText(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(x));
  return text;
}

}  // namespace calctest
