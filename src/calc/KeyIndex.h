#pragma once
// Finds the rows of a standard table by key without scanning all 300 rows for
// every test area. An index answers exactly what a scan in row order answers:
// the first and the last row holding a key.
#include <cstdint>
#include <optional>
#include <string>

#include "tables/StandardTables.h"

// Equal codes exactly when "%.1f" prints equal texts; no code for values that
// print as "nan", "inf" or more than 17 digits.
std::optional<std::int64_t> PrintedTenthsCode(float x);
// The code of a key text that "%.1f" could have printed; none for other texts.
std::optional<std::int64_t> PrintedTenthsCode(const std::string& text);

class KeyIndex {
 public:
  struct Rows {
    int first = -1;
    int last = -1;
    explicit operator bool() const { return first >= 0; }
  };

  // Integer keys of angle and surface rows; every row counts, key 0 included.
  template <class Row>
  void BuildIntKeys(const Row* rows, int count);
  // "%.1f" text keys of conversion rows; empty and other texts never match.
  void BuildTextKeys(const ConversionTable& table);

  Rows Find(std::int64_t key) const;
  // No row holds a key: a table file that carries its header only.
  bool Empty() const { return count_ == 0; }

 private:
  struct Entry {
    std::int64_t key;
    int first;
    int last;
  };
  void Add(std::int64_t key, int row);
  void Finish();

  // Keys 0 .. kDirectKeys − 1 (every rebound value a table holds) are found
  // by position; others by binary search.
  static constexpr int kDirectKeys = 1024;
  Entry entries_[kTableRows];
  int count_ = 0;
  short directFirst_[kDirectKeys];
  short directLast_[kDirectKeys];
};

template <class Row>
void KeyIndex::BuildIntKeys(const Row* rows, int count) {
  count_ = 0;
  for (int row = 0; row < count && row < kTableRows; ++row) Add(rows[row].nKey, row);
  Finish();
}

// The indexes of every table the computation reads, rebuilt at the start of
// each computation because the curve editor may have changed a table since.
struct TableIndexes {
  KeyIndex nationalConversion, zhejiangPebbleConversion, customConversion,
      customPumpedConversion, henanConversion, guizhouConversion;
  KeyIndex nationalAngle, shandongAngle, fujianAngle, guizhouAngle, customAngle;
  KeyIndex nationalSurface, shandongSurface, guizhouSurface, customSurface;

  void Build();
};

// Rows of the Guizhou angle table that are ever scanned.
inline constexpr int kGuizhouAngleRows = 30;
