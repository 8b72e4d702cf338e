/*
 * Checks the Word report's wording helpers against tables of codes. AngleText turns a direction
 * code and an angle code into an upward or downward phrase. SurfaceText and PumpedText map
 * two-character codes to fixed words. A code outside a table gives no value, because codes match
 * exactly, with no case folding or trimming of blanks.
 */
#include "reports/WordReport.h"

#include <gtest/gtest.h>

TEST(WordReportTest, AngleWordings) {
  struct Case {
    const char* direction;
    const char* angle;
    const char* text;  // nullptr: no wording
  };
  const Case cases[] = {
      {"00", "00", "水平0"},   {"00", "5A", "向上90°"}, {"00", "4B", "向上75°"}, {"00", "3C", "向上60°"},
      {"00", "2D", "向上45°"}, {"00", "1E", "向上30°"}, {"00", "F", "向上15°"},
      // The instrument files write 15° with a leading zero.
      {"00", "0F", "向上15°"}, {"01", "0F", "向下15°"}, {"01", "F", "向下15°"},
      {"01", "5A", "向下90°"}, {"01", "4B", "向下75°"}, {"01", "3C", "向下60°"}, {"01", "2D", "向下45°"},
      {"01", "1E", "向下30°"},
      // Downward with no angle, unknown codes and a blank-padded code have no wording.
      {"01", "00", nullptr},   {"02", "5A", nullptr},   {"00", "5a", nullptr},   {"00", "5A ", nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    // Direction 00 reads upward and 01 downward. Angle 00 reads as level when upward but has no
    // wording when downward.
    const auto text = AngleText(c.direction, c.angle);
    if (c.text)
      EXPECT_EQ(text, std::optional<std::string>(c.text)) << c.direction << "/" << c.angle;
    else
      EXPECT_FALSE(text.has_value()) << c.direction << "/" << c.angle;
  }
}

TEST(WordReportTest, SurfaceAndPumpedWordings) {
  EXPECT_EQ(SurfaceText("00"), "侧面");
  EXPECT_EQ(SurfaceText("01"), "表面");
  EXPECT_EQ(SurfaceText("02"), "底面");
  EXPECT_FALSE(SurfaceText("03").has_value());
  EXPECT_FALSE(SurfaceText("").has_value());
  EXPECT_EQ(PumpedText("00"), "非泵送");
  EXPECT_EQ(PumpedText("01"), "泵送");
  EXPECT_FALSE(PumpedText("1").has_value());
}

TEST(WordReportTest, TickBoxesAreTheRealCharacters) {
  // These compare byte for byte with the escaped code points, so the constants must hold exactly
  // those characters.
  EXPECT_STREQ(kBoxTicked, "\u2611");
  EXPECT_STREQ(kBoxUnticked, "\u25A1");
  EXPECT_STREQ(kBoxTickedXiongan, "\u221A");
  EXPECT_STREQ(kBetweenItems, " ");
}
