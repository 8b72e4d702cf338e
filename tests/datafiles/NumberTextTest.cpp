/*
 * Checks two number-text helpers against platform wrappers of the C library. OneDecimalText must
 * match "%.1f" printed from the value widened to double, and FieldNumber must give the very bits
 * that Atof gives. Each test runs hand-picked edge cases and then seeded random inputs, so a
 * failure repeats from run to run.
 */
#include "datafiles/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/Format.h"

TEST(NumberTextTest, OneDecimalTextIsWhatPrintfWrites) {
  // Signed zeros, decimal halves such as 0.05 and 0.15 that a float cannot hold exactly (so
  // rounding follows the stored value), values near the float limits, infinities and NaN.
  std::vector<float> values = {0.0f, -0.0f, 0.05f, 0.25f, -0.04f, -0.05f, 0.15f, 35.65f, 99.95f,
                               1e7f, 1048576.125f, 3.4e38f, -3.4e38f, 1e-30f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> common(-10.0f, 80.0f);
  for (int i = 0; i < 100000; ++i) values.push_back(common(random));
  // Random 32-bit patterns copied into floats reach subnormals, NaNs with varied payloads and the
  // whole exponent range.
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = static_cast<std::uint32_t>(random());
    float x;
    std::memcpy(&x, &bits, sizeof x);
    values.push_back(x);
  }
  for (float x : values)
    ASSERT_EQ(OneDecimalText(x), platform::Sprintf("%.1f", static_cast<double>(x))) << x;
}

TEST(NumberTextTest, FieldNumberIsWhatAtofReads) {
  std::vector<std::string> texts = {"35.6", "-0.5", "-0", "0.0", ".5", "-.5", "5.", "1e3", " 12.5",
                                    "\r\r\n40.0", "12.5x", "", "-", ".", "nan", "inf", "0x1A",
                                    "123456", "1234567", "12345.67", "0.000001", "007.25", "+3.5",
                                    "9999.99", "3.14159", "47777777777777777777", "-12345678901234567890.5"};
  std::mt19937 random(11);
  for (int i = 0; i < 50000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 6);
    // Up to six digits, with a point put at a random place, or none when point equals the length,
    // and a minus sign one time in four: "4821" may become "48.21" or "-.4821".
    std::string text = std::to_string(random() % 1000000).substr(0, digits);
    const size_t point = random() % (text.size() + 1);
    if (point < text.size()) text.insert(point, ".");
    if (random() % 4 == 0) text.insert(0, "-");
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double expected = platform::Atof(text);
    const double got = FieldNumber(text);
    // NaN never equals itself and its sign or payload may differ, so NaN only has to stay NaN.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << text;
      continue;
    }
    // Comparing bits tells -0 from 0, which == would accept as equal.
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
  }
}
