#include "platform/office/TextFit.h"

#include <gtest/gtest.h>

using office::WrappedLines;

TEST(TextFitTest, LinesOfWrappedTexts) {
  const struct {
    const char* text;
    double widthEm;
    int lines;
  } cases[] = {
      {"", 10, 1},
      {"一二三四五六七八九十", 10, 1},
      {"一二三四五六七八九十一", 10, 2},
      // A line feed starts a line; blanks at a line's end take no room.
      {"构件\n名称", 10, 2},
      {"一二三四五     ", 5, 1},
      // The marks stay with the word they close or open: "（MPa）" moves whole.
      {"现龄期混凝土强度推定值（MPa）", 5.5, 3},
      {"现龄期混凝土强度推定值（MPa）", 16, 1},
      // Latin words break at blanks and next to East-Asian characters ...
      {"M004一层框架梁东段北侧梁M004", 13, 2},
      {"A41 甘肃庆阳预拌混凝土曲线 非泵送", 14, 2},
      // ... and only where no line could hold them, where the line is full.
      {"HT225-VHT225-V", 3, 3},
      {"2026-12-31 2026-12-31", 6.5, 2},
      // The forms' fonts set every character beyond ASCII a whole em wide.
      {"±°×÷αβ", 5.5, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(WrappedLines(c.text, c.widthEm), c.lines) << c.text << " in " << c.widthEm;
}

TEST(TextFitTest, ABoxNarrowerThanOneCharacterStillGivesEachItsLine) {
  EXPECT_EQ(WrappedLines("一二三", 0), 3);
  EXPECT_EQ(WrappedLines("一二三", -4), 3);
}
