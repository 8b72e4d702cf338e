#pragma once
#include <functional>

// What closing the main window does with unsaved data. Asks "是否保存(save)？"
// when members exist and the data was modified; Yes runs `saveProject`.
// Returns true when the window may close: a Yes whose save did not complete
// (cancelled dialog, write error) keeps the window open so nothing is lost.
bool ConfirmClose(const std::function<bool()>& saveProject);
