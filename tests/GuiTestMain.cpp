// Test main for widget tests: one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include <cstdlib>

#include "app/CVelmoraApp.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  // A fixed font so geometry checks do not depend on the machine.
  application.setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
  UseCNumericLocale();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
