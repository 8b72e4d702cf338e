/*
 * Tests PrintedTenthsCode and KeyIndex. Two floats get equal codes exactly when they print alike
 * with one decimal. A text gets a code only when it is written exactly in that printed form, and
 * then its code matches the float's. KeyIndex finds the first and last row that hold an integer
 * key.
 */
#include "calc/KeyIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

TEST(KeyIndexTest, CodesAreEqualExactlyWhenThePrintedTextsAre) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> value(-100.0f, 100.0f);
  for (int n = 0; n < 20000; ++n) {
    float a = value(random);
    // Two pairs in three are adjacent floats, which mostly print alike, so equal and unequal texts
    // are both checked often.
    float b = n % 3 ? std::nextafter(a, 1e9f) : value(random);
    char ta[64], tb[64];
    std::snprintf(ta, sizeof ta, "%.1f", static_cast<double>(a));
    std::snprintf(tb, sizeof tb, "%.1f", static_cast<double>(b));
    ASSERT_EQ(*PrintedTenthsCode(a) == *PrintedTenthsCode(b), std::string(ta) == tb) << ta << tb;
    // The printed text of a float gets the same code as the float it came from.
    ASSERT_EQ(PrintedTenthsCode(std::string(ta)), PrintedTenthsCode(a)) << ta;
  }
  EXPECT_NE(PrintedTenthsCode(-0.04f), PrintedTenthsCode(0.04f));  // "-0.0" and "0.0"
  EXPECT_EQ(PrintedTenthsCode(20.25f), PrintedTenthsCode(std::string("20.2")));
  EXPECT_FALSE(PrintedTenthsCode(std::numeric_limits<float>::quiet_NaN()));
  // Texts that "%.1f" never produces get no code: no digits after the point, two decimals, a
  // leading zero, sign or space, an exponent, or nan.
  for (const char* text : {"", "20", "20.", "20.00", "020.0", "+20.0", " 20.0", "2e1", "nan"})
    EXPECT_FALSE(PrintedTenthsCode(std::string(text))) << text;
}

TEST(KeyIndexTest, FirstAndLastRowOfAKey) {
  AngleCorrectionTable table{};
  table[0].nKey = 35;
  table[1].nKey = 20;
  table[2].nKey = 35;
  table[3].nKey = -4;
  table[4].nKey = 5000;
  KeyIndex index;
  // Only the first 10 rows are indexed; rows 5..9 stay value-initialised, so their key is 0.
  index.BuildIntKeys(table.data(), 10);
  EXPECT_EQ(index.Find(35).first, 0);
  EXPECT_EQ(index.Find(35).last, 2);
  EXPECT_EQ(index.Find(-4).first, 3);
  EXPECT_EQ(index.Find(5000).last, 4);
  EXPECT_EQ(index.Find(0).first, 5);  // empty rows have key 0
  EXPECT_EQ(index.Find(0).last, 9);
  EXPECT_FALSE(index.Find(36));
  EXPECT_FALSE(index.Find(-5));
}
