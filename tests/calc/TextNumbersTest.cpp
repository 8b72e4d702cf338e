/*
 * Checks that the program's own number readers agree with the platform readers. ReadingValue and
 * its fast form must match platform::Atoi on every text. DecimalValue and its fast form must match
 * platform::StrToD bit for bit. TypedDecimal and TypedWholeNumber must give a value only for plain
 * typed numbers and std::nullopt otherwise.
 */
#include "calc/TextNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/Format.h"

// The texts include empty strings, signs, leading spaces, trailing letters, and values past the
// int range. Whatever Atoi does with each of them is the expected result.
TEST(TextNumbersTest, ReadingsReadAsAtoiReadsThem) {
  const char* texts[] = {"35", "00", "0", "7", "100", "123456789", "1234567890", "",
                         " 42", "+5", "-3", "3x", "x3", "4.9", "99999999999"};
  for (const char* text : texts) {
    EXPECT_EQ(ReadingValue(text), platform::Atoi(text)) << '"' << text << '"';
    EXPECT_EQ(ReadingValueFast(text), platform::Atoi(text)) << '"' << text << '"';
  }
  // Extra texts for the fast reader only: ':' and '/' sit just after '9' and just before '0' in
  // ASCII, and there are spaces on either side.
  for (const char* text : {"0x", "-1", " 9", "9 ", "1:", "/5"})
    EXPECT_EQ(ReadingValueFast(text), platform::Atoi(text)) << '"' << text << '"';
  EXPECT_EQ(ReadingValue("35"), 35);
  EXPECT_EQ(ReadingValue("ab"), 0);
}

TEST(TextNumbersTest, CarbonationsReadAsStrtodReadsThem) {
  const char* texts[] = {
      "0.0", "1.5", "00", "6.0", "0.8", "10.0", "1.25", "2.", ".5", "", ".", " 1.5", "+1.5",
      "-0.5", "1e1", "0x1p3", "inf", "nan", "2.5abc", "1.2.3", "123456789012345",
      "1234567890123456", "0.1234567890123456789", "999999999999999.9", "0.000000000000001",
  };
  for (const char* text : texts) {
    double expected = platform::StrToD(text);
    // memcmp compares the bits, so a result that differs only in the sign of zero fails. NaN never
    // equals itself, so for NaN only isnan is checked.
    for (double actual : {DecimalValue(text), DecimalValueFast(text)}) {
      if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << text;
      else
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << '"' << text << '"';
    }
  }
  // Every text of up to three decimals up to 20.
  char text[32];
  // This loop covers all 20001 texts from "0.000" to "20.000".
  for (int t = 0; t <= 20000; ++t) {
    std::snprintf(text, sizeof text, "%d.%03d", t / 1000, t % 1000);
    ASSERT_EQ(DecimalValue(text), platform::StrToD(text)) << text;
  }
  // The fast reader is swept only over one-decimal texts, from "0.0" to "9.9".
  for (int t = 0; t <= 99; ++t) {
    std::snprintf(text, sizeof text, "%d.%d", t / 10, t % 10);
    ASSERT_EQ(DecimalValueFast(text), platform::StrToD(text)) << text;
  }
  for (const char* odd : {"1,5", "a.5", "1.x", "-.5", "1.5e", "+.5"})
    EXPECT_EQ(DecimalValueFast(odd), platform::StrToD(odd)) << odd;
}

// A decimal may have spaces around it and may start or end with a point. A whole number takes no
// point. Hex, exponents, nan and inf give nothing. −2147483647 − 1 is written that way because the
// literal 2147483648 is not an int. 2147483648 is still a valid decimal but not a valid whole
// number.
TEST(TextNumbersTest, TypedNumbersTakeOnlyPlainNumbers) {
  struct Case {
    const char* text;
    std::optional<double> decimal;
    std::optional<int> whole;
  };
  const Case cases[] = {
      {"45", 45.0, 45},         {" 2.5 ", 2.5, std::nullopt}, {"-75", -75.0, -75},
      {"+3", 3.0, 3},           {".5", 0.5, std::nullopt},    {"2.", 2.0, std::nullopt},
      {"", std::nullopt, std::nullopt},    {"-", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},   {"ab", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt}, {"inf", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt}, {"1e3", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt}, {"2.5abc", std::nullopt, std::nullopt},
      {"2147483647", 2147483647.0, 2147483647}, {"-2147483648", -2147483648.0, -2147483647 - 1},
      {"2147483648", 2147483648.0, std::nullopt}, {"99999999999999999999", 1e20, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedDecimal(c.text), c.decimal) << '"' << c.text << '"';
    EXPECT_EQ(TypedWholeNumber(c.text), c.whole) << '"' << c.text << '"';
  }
}
