#include <QApplication>

#include "app/CVelmoraApp.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  CVelmoraApp app;
  if (!app.InitInstance()) return 1;
  return app.ExitInstance(application.exec());
}
