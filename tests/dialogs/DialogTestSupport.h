#pragma once
// A fresh run for the tool dialogs: records and state reset, the program
// directory in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "app/Records.h"

class FreshRun {
 public:
  FreshRun() {
    ResetAppState();
    ResetAllRecords();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string("dialogs-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    State().m_strAppDir = dir_.string() + "/";
  }
  ~FreshRun() {
    std::filesystem::remove_all(dir_);
    ResetAllRecords();
    ResetAppState();
  }
  std::string AppDir() const { return State().m_strAppDir; }

 private:
  std::filesystem::path dir_;
};

// `count` members named M1, M2, ….
inline void MakeMembers(int count) {
  MemberCount() = count;
  for (int i = 0; i < count; ++i) MemberRaw[i].strName = "M" + std::to_string(i + 1);
}
