#pragma once
// Application-wide state the frame carries; one instance for the run.
#include <string>

struct AppState {
  bool m_bDataChanged = true;   // member data has been changed; nothing clears it
  int m_nCurMember = 0;         // current member index
  bool m_bModified = false;     // data changed since the project was last saved
  int m_bHiddenMode = 0;        // operator mode, first step
  int m_bOperatorUnlocked = 0;  // operator mode, second step
  int m_nLanguage = 0;          // 0 Chinese, 1 English; every run starts in Chinese
  int m_bLanguageChosen = 0;
  std::string m_strAppDir;      // program directory with its trailing '/'
  std::string m_strRecPath;     // project file of this run
  std::string m_strFileDir;     // folder of the last opened data file
};

AppState& State();

// Back to the initial values (tests).
void ResetAppState();
