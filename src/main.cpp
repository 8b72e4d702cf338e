#include <QApplication>

#include "app/CVelmoraApp.h"
#include "platform/qt/ProgramFonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::UseProgramFonts();
  CVelmoraApp app;
  // A file named on the command line is opened at start.
  const QStringList arguments = QApplication::arguments();
  const std::string fileToOpen = arguments.size() > 1 ? arguments.at(1).toStdString() : std::string();
  if (!app.InitInstance(fileToOpen)) return 1;
  return app.ExitInstance(application.exec());
}
