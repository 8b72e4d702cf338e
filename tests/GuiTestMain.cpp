// Test main for widget tests: one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include <cstdlib>

#include "app/CVelmoraApp.h"
#include "platform/qt/ProgramFonts.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  // The face replacements of the program, so texts are measured as it shows them.
  platform::UseProgramFonts();
  // A fixed font so geometry checks do not depend on the machine.
  application.setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
  UseCNumericLocale();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
