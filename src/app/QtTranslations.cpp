/*
 * Keeps at most one translator of Qt's own texts installed at a time. Each call removes the
 * current one, then loads a new one only for language 0.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// qtbase holds the texts of the widgets and the print support.
constexpr const char* kQtCatalogue = "qtbase";

// The translator this code owns, or null when none is installed.
QTranslator* installedTranslator = nullptr;

void RemoveInstalledTranslator() {
  if (!installedTranslator) return;
  QCoreApplication::removeTranslator(installedTranslator);
  delete installedTranslator;
  installedTranslator = nullptr;
}

}  // namespace

QString QtTranslationsDirectory() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool UseQtTranslations(int language) {
  // Removing it first keeps switches between languages from stacking translators.
  RemoveInstalledTranslator();
  if (language != 0) return true;
  auto translator = new QTranslator;
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QString::fromLatin1(kQtCatalogue),
                        QStringLiteral("_"), QtTranslationsDirectory())) {
    // A failed load leaves no translator at all, so Qt shows its English texts.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installedTranslator = translator;
  return true;
}
