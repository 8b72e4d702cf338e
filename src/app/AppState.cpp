/*
 * Holds the run's single AppState behind State(); ResetAppState restores every default.
 */
#include "app/AppState.h"

namespace {
AppState state;
}

AppState& State() { return state; }

void ResetAppState() { state = AppState{}; }
