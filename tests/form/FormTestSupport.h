#pragma once
// A main form shown on the offscreen platform, with its program directory in
// a scratch folder and the records and state of a fresh run.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"
#include "form/Ctest_FDSX.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "tables/TableLoaders.h"

// The shipped standard tables, read from beside the test program; the form's
// own program directory stays as it was.
inline void LoadShippedTables() {
  const std::string appDir = State().m_strAppDir;
  State().m_strAppDir = platform::ProgramDirectory();
  LoadAllStandardTables();
  State().m_strAppDir = appDir;
}

class ShownForm {
 public:
  explicit ShownForm(int width = 1280, int height = 720) {
    ResetAppState();
    ResetAllRecords();
    State().m_strAppDir = AppDir();
    form = std::make_unique<Ctest_FDSX>();
    form->resize(width, height);
    form->OnInitialUpdate();
    form->show();
    QApplication::processEvents();
  }
  ~ShownForm() {
    form.reset();
    ResetAllRecords();
    ResetAppState();
  }

  // The program directory of this form, with its trailing '/'.
  std::string AppDir() const { return dir_.path().toStdString() + "/"; }

  QImage Grab() {
    QApplication::processEvents();
    return form->grab().toImage();
  }

  std::unique_ptr<Ctest_FDSX> form;
  platform::RecordingHost host;

 private:
  QTemporaryDir dir_;
  platform::ScopedHost scopedHost_{host};
};

// `count` members named M1, M2, … on the national curve, shown with the first
// one current; the grid rows come from showing them.
inline void ShowNewMembers(ShownForm& shown, int count) {
  MemberCount() = count;
  for (int i = 0; i < count; ++i) {
    MemberRaw[i].strName = "M" + std::to_string(i + 1);
    MemberInfo[i].strCurve = "国家统一新版";
  }
  State().m_bDataChanged = true;
  State().m_nCurMember = 0;
  KeepMemberGrid = 0;
  shown.form->ShowMember();
  shown.Grab();
}
