#pragma once
// The faces the program names are those of the Windows machines its layouts
// were made on. Each is replaced by an installed face of the same kind and
// close metrics, so texts fit where the layouts expect them to.
#include <QFont>

namespace platform {

// Replaces the program's face names by installed faces; once per run, before
// the first window. The names in the code stay as they are.
void UseProgramFonts();

// The installed face a face name resolves to, after the replacements.
QString ResolvedFamily(const QString& face);

// The 8-point face dialog templates are laid out for; their fixed base units
// are this font's at 96 dpi, so it is sized in pixels like the dialog units.
QFont DialogFont();

}  // namespace platform
