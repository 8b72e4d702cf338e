#include "calc/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/Format.h"

namespace {

// The program's own way: print, then read the text back into a float.
float PrintedAndReadBack(const char* format, float x) {
  char text[512];
  std::snprintf(text, sizeof text, format, static_cast<double>(x));
  return static_cast<float>(platform::StrToD(text));
}

bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;  // tells -0.0 from 0.0
}

void ExpectBothRules(float x) {
  ASSERT_TRUE(SameFloat(OneDecimal(x), PrintedAndReadBack("%.1f", x))) << "x = " << x;
  ASSERT_TRUE(SameFloat(TwoDecimals(x), PrintedAndReadBack("%.2f", x))) << "x = " << x;
}

}  // namespace

TEST(RoundingTest, ExactTiesGoToTheEvenDigitAsPrintfDoes) {
  struct Case {
    float x;
    float one;
    float two;
  };
  const Case cases[] = {
      {0.25f, 0.2f, 0.25f},    {0.75f, 0.8f, 0.75f},    {20.25f, 20.2f, 20.25f},
      {20.75f, 20.8f, 20.75f}, {0.125f, 0.1f, 0.12f},   {0.375f, 0.4f, 0.38f},
      {30.625f, 30.6f, 30.62f}, {30.875f, 30.9f, 30.88f}, {-0.25f, -0.2f, -0.25f},
      {-0.04f, -0.0f, -0.04f},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameFloat(OneDecimal(c.x), c.one)) << c.x;
    EXPECT_TRUE(SameFloat(TwoDecimals(c.x), c.two)) << c.x;
    ExpectBothRules(c.x);
  }
}

TEST(RoundingTest, EqualsPrintThenReadBackOverManyValues) {
  // Every quarter, eighth and hundredth up to 200, the floats right around
  // them, and random values over the whole float range.
  for (int q = -800; q <= 1600; ++q) {
    float x = static_cast<float>(q) / 8.0f;
    ExpectBothRules(x);
    ExpectBothRules(std::nextafter(x, 1e9f));
    ExpectBothRules(std::nextafter(x, -1e9f));
  }
  for (int h = 0; h <= 20000; ++h) {
    float x = static_cast<float>(h) / 100.0f;
    ExpectBothRules(x);
    ExpectBothRules(std::nextafter(x, 1e9f));
  }
  std::mt19937 random(20240501);
  std::uniform_real_distribution<float> near(-150.0f, 150.0f);
  for (int n = 0; n < 100000; ++n) ExpectBothRules(near(random));
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int n = 0; n < 100000; ++n) {
    std::uint32_t b = bits(random);
    float x;
    std::memcpy(&x, &b, sizeof x);
    ExpectBothRules(x);
  }
  ExpectBothRules(std::numeric_limits<float>::max());
  ExpectBothRules(std::numeric_limits<float>::infinity());
  ExpectBothRules(std::numeric_limits<float>::denorm_min());
}

TEST(RoundingTest, EpsilonIsAddedInDoubleThenStoredAsFloat) {
  // 35.0 + 0.0001 as float is 35.0000992…, not 35.0001 in double.
  EXPECT_EQ(PlusEpsilon(35.0f), static_cast<float>(35.0 + 0.0001));
  EXPECT_NE(static_cast<double>(PlusEpsilon(35.0f)), 35.0001);
  EXPECT_EQ(PlusEpsilon(30.0f, 0.00001), static_cast<float>(30.00001));
  // Added to a float in single precision the epsilon would vanish at 1e4.
  EXPECT_EQ(PlusEpsilon(10000.0f), 10000.0f);
  EXPECT_EQ(PlusEpsilon(1000.0f), static_cast<float>(1000.0001));
}

TEST(RoundingTest, ADoubleFigureRoundsAsItsPrintedText) {
  // x·10 or x·100 formed in double lands on the tie and would round up;
  // the printed text rounds the double's own value, just below it.
  struct Case {
    double x;
    double one;
    double two;
  } cases[] = {
      {0.15, 0.1, 0.15},      {2.675, 2.7, 2.67},       {87.65001000000765, 87.7, 87.65},
      {1.005, 1.0, 1.0},      {-0.15, -0.1, -0.15},     {0.050001587170086896, 0.1, 0.05},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OneDecimal(c.x), c.one) << c.x;
    EXPECT_EQ(TwoDecimals(c.x), c.two) << c.x;
  }
}
