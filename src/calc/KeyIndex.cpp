/*
 * Indexes the rows of the standard tables by key so a lookup no longer scans every row. Conversion
 * tables are keyed by a code of their "%.1f" key text, and correction tables by their integer key.
 * Add collects entries and Finish sorts them, merges equal keys into a first and last row, and
 * fills the direct arrays, so Finish must run before Find. TableIndexes::Build rebuilds every
 * index from the current tables.
 */
#include "calc/KeyIndex.h"

#include <algorithm>
#include <cmath>

#include "calc/Rounding.h"

namespace {

// Codes stay below 2^62; larger magnitudes take the slow text path.
constexpr double kLargestTenths = 1e17;

// Negative codes run from −1 down: "-0.0" gives −1 and "-1.5" (15 tenths) gives −16, so they never
// collide with the non-negative codes.
std::int64_t SignedCode(bool negative, std::int64_t tenths) {
  // "-0.0" and "0.0" differ as texts, so the sign stays apart from the magnitude.
  return negative ? -1 - tenths : tenths;
}

}  // namespace

std::optional<std::int64_t> PrintedTenthsCode(float x) {
  double tenths = std::fabs(PrintedTenths(x));
  // The comparison is written negated so that NaN, which compares false, is rejected along with
  // overlarge values.
  if (!(tenths < kLargestTenths)) return std::nullopt;                  // also NaN
  return SignedCode(std::signbit(x), static_cast<std::int64_t>(tenths));
}

std::optional<std::int64_t> PrintedTenthsCode(const std::string& text) {
  // "%.1f" prints [-]digits.digit with no leading zero before another digit.
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && text[pos] == '-') {
    negative = true;
    ++pos;
  }
  size_t digitsStart = pos;
  std::int64_t tenths = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    tenths = tenths * 10 + (text[pos] - '0');
    ++pos;
  }
  size_t intDigits = pos - digitsStart;
  // Sixteen integer digits plus the decimal stay below 10^17 tenths, the same bound the float path
  // keeps, so the accumulation cannot overflow.
  if (intDigits == 0 || intDigits > 16) return std::nullopt;
  if (intDigits > 1 && text[digitsStart] == '0') return std::nullopt;
  // Exactly one digit must follow the point and end the text. "12" and "12.34" are rejected, while
  // "-12.3" gives 123 tenths and then the code −124.
  if (text.size() != pos + 2 || text[pos] != '.') return std::nullopt;
  char last = text[pos + 1];
  if (last < '0' || last > '9') return std::nullopt;
  tenths = tenths * 10 + (last - '0');
  return SignedCode(negative, tenths);
}

void KeyIndex::Add(std::int64_t key, int row) { entries_[count_++] = {key, row, row}; }

void KeyIndex::Finish() {
  // Rows are sorted by key and then by row, so the first entry of each run of equal keys holds the
  // lowest row.
  std::sort(entries_, entries_ + count_, [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.first < b.first;
  });
  int out = 0;
  for (int i = 0; i < count_; ++i) {
    // A repeated key only moves the kept entry's last row forward, so each key ends up with one
    // entry spanning the first and last rows that hold it.
    if (out > 0 && entries_[out - 1].key == entries_[i].key)
      entries_[out - 1].last = entries_[i].first;
    else
      entries_[out++] = entries_[i];
  }
  count_ = out;
  // A −1 marks a key that no row holds, and Find returns it as an empty Rows.
  std::fill(directFirst_, directFirst_ + kDirectKeys, -1);
  std::fill(directLast_, directLast_ + kDirectKeys, -1);
  for (int i = 0; i < count_; ++i) {
    const Entry& e = entries_[i];
    if (e.key >= 0 && e.key < kDirectKeys) {
      directFirst_[e.key] = static_cast<short>(e.first);
      directLast_[e.key] = static_cast<short>(e.last);
    }
  }
}

void KeyIndex::BuildTextKeys(const ConversionTable& table) {
  count_ = 0;
  for (int row = 0; row < kTableRows; ++row)
    if (auto code = PrintedTenthsCode(table[row].strKey)) Add(*code, row);
  Finish();
}

KeyIndex::Rows KeyIndex::Find(std::int64_t key) const {
  // Negative codes and codes of 1024 or more fall through to a binary search over the merged,
  // key-sorted entries.
  if (key >= 0 && key < kDirectKeys) return {directFirst_[key], directLast_[key]};
  const Entry* end = entries_ + count_;
  const Entry* it =
      std::lower_bound(entries_, end, key, [](const Entry& e, std::int64_t k) { return e.key < k; });
  if (it == end || it->key != key) return {};
  return {it->first, it->last};
}

void TableIndexes::Build() {
  nationalConversion.BuildTextKeys(NationalConversion);
  zhejiangPebbleConversion.BuildTextKeys(ZhejiangPebbleConversion);
  customConversion.BuildTextKeys(CustomConversion);
  customPumpedConversion.BuildTextKeys(CustomPumpedConversion);
  henanConversion.BuildTextKeys(HenanConversion);
  guizhouConversion.BuildTextKeys(GuizhouNonPumpedConversion);
  nationalAngle.BuildIntKeys(NationalAngleCorrection.data(), kTableRows);
  shandongAngle.BuildIntKeys(ShandongAngleCorrection.data(), kTableRows);
  fujianAngle.BuildIntKeys(FujianAngleCorrection.data(), kTableRows);
  guizhouAngle.BuildIntKeys(GuizhouAngleCorrection.data(), kGuizhouAngleRows);
  customAngle.BuildIntKeys(CustomAngleCorrection.data(), kTableRows);
  nationalSurface.BuildIntKeys(NationalSurfaceCorrection.data(), kTableRows);
  shandongSurface.BuildIntKeys(ShandongPumpedSurfaceCorrection.data(), kTableRows);
  guizhouSurface.BuildIntKeys(GuizhouSurfaceCorrection.data(), kGuizhouSurfaceRows);
  customSurface.BuildIntKeys(CustomSurfaceCorrection.data(), kTableRows);
}
