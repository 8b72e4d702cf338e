#pragma once
#include <memory>

#include "platform/qt/QtHost.h"

class CMainFrame;
class CVelmoraDoc;

// The document holds no data: everything lives in the global records.
class CVelmoraDoc {
 public:
  bool OnNewDocument() { return true; }
};

// The application: builds the frame with its form and shows it maximised.
class CVelmoraApp {
 public:
  CVelmoraApp();
  ~CVelmoraApp();

  bool InitInstance();
  int ExitInstance(int exitCode);

  CMainFrame* Frame() const { return frame_.get(); }

 private:
  platform::QtHost host_;
  std::unique_ptr<CVelmoraDoc> document_;
  std::unique_ptr<CMainFrame> frame_;
};

// Forces the "C" numeric locale: table keys and stored files use '.' decimals.
void UseCNumericLocale();
