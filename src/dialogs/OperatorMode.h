#pragma once
// Hidden mode, the operator password and the interface language: the rules of
// the settings command and its dialog.
#include <string>

// Position information that switches hidden mode on.
inline constexpr char kHiddenModeAccessText[] = "QMZ";
// Unlocks operator mode once hidden mode is on.
inline constexpr char kOperatorPassword[] = "PLN804";

// The items of the language box, in the order of m_nLanguage.
inline constexpr const char* kLanguageItems[] = {"汉语", "English"};
inline constexpr char kLanguageFileName[] = "DivorUrorez_Xtsz.ini";
// The main window's caption, the same in both languages.
inline constexpr char kCompanyCaption[] = "Tarnwick-V1.1";

// True when the position field or any member's stored position is exactly
// the access text.
bool HiddenModeTriggered(const std::string& positionField);

// Switches hidden mode on when triggered; nothing switches it off.
void EvaluateHiddenModeTrigger(const std::string& positionField);

// Exact comparison; a match unlocks operator mode for the rest of the run.
bool AcceptOperatorPassword(const std::string& text);

// Applies the language box's choice (0 Chinese, 1 English; anything else is
// no choice and changes nothing) and records it in the language file. Nothing
// reads that file, so a failed write goes unreported. True when a language
// was applied.
bool ApplyLanguageChoice(int item);
