/*
 * Decides whether the main window may close, asking to save only when members exist and unsaved
 * changes remain.
 */
#include "app/ClosePrompt.h"

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"

bool ConfirmClose(const std::function<bool()>& saveProject) {
  if (!State().m_bModified || MemberCount() <= 0) return true;
  int answer = ShowMessage(msg::kSaveQuestion, platform::MB_YESNO);
  if (answer != platform::IDYES) return true;
  return saveProject ? saveProject() : true;
}
