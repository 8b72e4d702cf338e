#pragma once
// A member with `n` test areas as the record sheet reads it: readings 30 … 45,
// carbonation 2.0, mean rebound 35.2 and strength 30.0 in every area, the
// codes of a side face tested horizontally, not pumped.
#include <string>

#include "app/Records.h"

inline void FillRecordMember(int m, int n, const std::string& name) {
  MemberRawRecord& raw = MemberRaw[m];
  raw.strName = name;
  raw.nAreaCount = n;
  raw.strAreaCount = std::to_string(n);
  raw.strCastingFace = "00";
  raw.strAngleDirection = "00";
  raw.strAngle = "00";
  raw.strPumped = "00";
  for (int k = 0; k < n && k < kMaxAreas; ++k) {
    raw.strCarbonation[k] = "2.0";
    for (int j = 0; j < kReadingsPerArea; ++j) raw.strReadings[kReadingsPerArea * k + j] = std::to_string(30 + j);
    MemberResult[m].fMeanRebound[k] = 35.2f;
    MemberResult[m].fStrength[k] = 30.0f;
  }
}
