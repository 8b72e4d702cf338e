#include "tables/ReadCommaTable.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/Format.h"

namespace {

bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the first comma at or after `start`, stepping over double-byte
// characters as a multi-byte search does; -1 when there is none.
long FindComma(std::string_view text, long start) {
  const long length = static_cast<long>(text.size());
  for (long i = start; i < length;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ',') return i;
    i += (IsGbkLeadByte(c) && i + 1 < length) ? 2 : 1;
  }
  return -1;
}

float NarrowToFloat(double value) {
  // Out of float range is undefined in C++; IEEE hardware gives infinity.
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

int TruncateToInt(float value) {
  // The x86 conversion yields INT_MIN for what an int cannot hold; C++ leaves it undefined.
  if (!(value > static_cast<float>(INT_MIN) - 1.0f && value < static_cast<float>(INT_MAX)))
    return INT_MIN;
  return static_cast<int>(value);
}

void StoreKey(ConversionRow& row, float v) { row.strKey = platform::Sprintf("%.1f", v); }
void StoreKey(AngleCorrectionRow& row, float v) { row.nKey = TruncateToInt(v); }
void StoreKey(SurfaceCorrectionRow& row, float v) { row.nKey = TruncateToInt(v); }
void StoreKey(LimitFactorRow& row, float v) { row.nAreas = TruncateToInt(v); }
void StoreKey(GrubbsRow& row, float v) { row.nAreas = TruncateToInt(v); }

void StoreValue(ConversionRow& row, int k, float v) {
  if (k < kConversionColumns) row.fStrength[k] = v;
}
void StoreValue(AngleCorrectionRow& row, int k, float v) {
  if (k < kAngleColumns) row.fCorrection[k] = v;
}
void StoreValue(SurfaceCorrectionRow& row, int k, float v) {
  float* fields[] = {&row.fTop, &row.fBottom, &row.fSide};
  if (k < 3) *fields[k] = v;
}
void StoreValue(LimitFactorRow& row, int k, float v) {
  float* fields[] = {&row.fUpper, &row.fLower};
  if (k < 2) *fields[k] = v;
}
void StoreValue(GrubbsRow& row, int k, float v) {
  float* fields[] = {&row.fStraggler, &row.fOutlier};
  if (k < 2) *fields[k] = v;
}

template <class Row>
void ReadRows(std::string_view text, int headerBytes, FieldMap fields, std::span<Row> rows) {
  const long length = static_cast<long>(text.size());
  long start = headerBytes;
  long end = 0;
  size_t row = 0;
  while (end < length && row < rows.size()) {
    for (std::int8_t field : fields) {
      end = start <= length ? FindComma(text, start) : -1;
      if (end <= 0) continue;
      // The comma ends every number strtod can read, so it never reads past it.
      const float value = NarrowToFloat(platform::StrToD(text.data() + start));
      start = end + 1;
      if (field == kKeyField)
        StoreKey(rows[row], value);
      else
        StoreValue(rows[row], field, value);
    }
    ++row;
    if (end <= 0) break;
  }
}

}  // namespace

void ReadCommaTable(std::string_view bytes, int headerBytes, FieldMap fields, TableTarget target) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  std::visit([&](auto rows) { ReadRows(text, headerBytes, fields, rows); }, target);
}
