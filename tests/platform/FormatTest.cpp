/*
 * Checks that Sprintf, StrToD, Atoi and Atof format and parse as the C library does. It also
 * checks that a process locale with a decimal comma leaves their dot-based results unchanged.
 * CommaLocale switches LC_NUMERIC for one test and resets it to C when destroyed.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

using namespace platform;

namespace {

// Switches the process to a locale with a decimal comma, when the machine has one.
class CommaLocale {
 public:
  // When no comma locale is installed, localedef builds de_DE into a folder under the test temp
  // dir, and LOCPATH points the C library there. If building fails, active stays false and the
  // test skips.
  CommaLocale() {
    if (TryAll()) return;
    // Not generated on this machine: build one into a private directory.
    const std::string dir = ::testing::TempDir() + "locales";
    const std::string command = "mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir +
                                "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", dir.c_str(), 1);
    TryAll();
  }
  bool TryAll() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
      if (std::setlocale(LC_NUMERIC, name)) {
        // A locale that loads but does not use a comma as its decimal point is passed over.
        active_ = std::string(std::localeconv()->decimal_point) == ",";
        if (active_) return true;
      }
    }
    return false;
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace

TEST(FormatTest, FormatsLikeTheCLibrary) {
  EXPECT_EQ(Sprintf("%.1f", 20.0f), "20.0");
  EXPECT_EQ(Sprintf("%.2f", 3.14159), "3.14");
  EXPECT_EQ(Sprintf("%s%s", "/d/", "AngleModify.TXT"), "/d/AngleModify.TXT");
  EXPECT_EQ(Sprintf("%02X", 0x0F), "0F");
  EXPECT_EQ(Sprintf("%d", -7), "-7");
  const std::string longText(600, 'x');
  EXPECT_EQ(Sprintf("%s!", longText.c_str()), longText + "!");
}

TEST(FormatTest, ParsesLikeTheCLibrary) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"  20.5,", 20.5}, {"\r\n-1.0", -1.0}, {"abc", 0.0}, {"", 0.0}, {"1e2x", 100.0}};
  // Leading blanks and line breaks are skipped, and parsing stops at the first character that
  // cannot continue a number. Text with no number at all gives 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToD(c.text), c.value) << c.text;
  EXPECT_EQ(Atoi(" 42abc"), 42);
  EXPECT_EQ(Atoi("x"), 0);
}

TEST(FormatTest, DecimalCommaLocaleChangesNothing) {
  CommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  // 20.25 is exactly representable, so the tie rounds to even as in the C library. The result is
  // 20.2, written with a dot despite the comma locale.
  EXPECT_EQ(Sprintf("%.1f", 20.25), "20.2");
  EXPECT_DOUBLE_EQ(Atof("20.5"), 20.5);
}
