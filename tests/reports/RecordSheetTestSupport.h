#pragma once
// A member as the record sheet reads it: `n` test areas of sixteen readings
// "35", carbonation 2.0, mean rebound 35.2 and strength 30.0; the codes of a
// side face tested horizontally, not pumped. A count beyond sixteen is stored
// as it is, with sixteen areas filled.
#include <algorithm>
#include <string>

#include "../calc/CalcTestSupport.h"
#include "app/Records.h"

inline void FillRecordMember(int m, int n, const std::string& name) {
  const int filled = std::clamp(n, 0, kMaxAreas);
  calctest::SetMember(m, "国家统一新版", filled, 35, "2.0");
  MemberRaw[m].strName = name;
  MemberRaw[m].nAreaCount = n;
  for (int k = 0; k < filled; ++k) {
    MemberResult[m].fMeanRebound[k] = 35.2f;
    MemberResult[m].fStrength[k] = 30.0f;
  }
}
