/*
 * Settles the settings command's mode switches from the application state and the member records:
 * hidden mode from position texts, operator mode from the password, and the interface language
 * from the box's index, which is also written to the language file in the application directory.
 */
#include "dialogs/OperatorMode.h"

#include <iterator>

#include "app/AppState.h"
#include "app/Records.h"
#include "platform/Profile.h"

bool HiddenModeTriggered(const std::string& positionField) {
  if (positionField == kHiddenModeAccessText) return true;
  const int count = MemberCount();
  // Bounded by both the member count and kMemberRecords, so a count above the array size never
  // reads past MemberInfo.
  for (int i = 0; i < count && i < kMemberRecords; ++i)
    if (MemberInfo[i].strPosition == kHiddenModeAccessText) return true;
  return false;
}

void EvaluateHiddenModeTrigger(const std::string& positionField) {
  if (HiddenModeTriggered(positionField)) State().m_bHiddenMode = 1;
}

bool AcceptOperatorPassword(const std::string& text) {
  if (text != kOperatorPassword) return false;
  State().m_bOperatorUnlocked = 1;
  return true;
}

bool ApplyLanguageChoice(int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kLanguageItems))) return false;
  AppState& state = State();
  state.m_nLanguage = item;
  state.m_bLanguageChosen = 1;
  platform::WriteProfileFile(state.m_strAppDir + kLanguageFileName, {{"语言选择", "select", kLanguageItems[item]}});
  return true;
}
