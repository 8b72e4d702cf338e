#pragma once
#include <memory>
#include <string>

#include "platform/qt/QtHost.h"

class CMainFrame;
class CVelmoraDoc;
class Ctest_FDSX;

// The document holds no data: everything lives in the global records.
class CVelmoraDoc {
 public:
  bool OnNewDocument() { return true; }
  // A new document is named after the template's new-file name; print jobs
  // carry it.
  static const char* GetTitle() { return "Velmora"; }
};

// The application: builds the frame with its form and shows it maximised.
class CVelmoraApp {
 public:
  CVelmoraApp();
  ~CVelmoraApp();

  // `fileToOpen`, when not empty, is loaded once the window is shown.
  bool InitInstance(const std::string& fileToOpen = {});
  int ExitInstance(int exitCode);

  CMainFrame* Frame() const { return frame_.get(); }
  Ctest_FDSX* Form() const { return form_; }

 private:
  platform::QtHost host_;
  std::unique_ptr<CVelmoraDoc> document_;
  std::unique_ptr<CMainFrame> frame_;
  Ctest_FDSX* form_ = nullptr;  // owned by the frame
};

// Forces the "C" numeric locale: table keys and stored files use '.' decimals.
void UseCNumericLocale();
