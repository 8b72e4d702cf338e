#pragma once
// Qt's own texts (the buttons of message boxes, the print, file and colour
// dialogs) follow the interface language: Chinese from the translations
// installed with Qt, English as Qt has them.
#include <QString>

// Installs the Chinese translations for language 0 and removes them for 1;
// windows opened afterwards show Qt's texts in that language. False when
// Chinese was asked for and no translation could be loaded.
bool UseQtTranslations(int language);

// Where the Chinese translations of Qt are looked for.
QString QtTranslationsDirectory();
