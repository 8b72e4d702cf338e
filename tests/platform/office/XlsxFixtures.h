#pragma once
// The workbook tests' fixture, built by the template tool from
// fixtures/RecordSheet.xlsx.txt.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ReportTemplates.h"
#include "platform/office/XlsxWorkbook.h"

namespace office_fixtures {

// The description of the record-sheet workbook, as the template tool reads it.
inline std::string RecordSheetDescription() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/platform/office/fixtures/RecordSheet.xlsx.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline office::Package RecordSheetPackage() {
  return report_templates::BuildTemplate(RecordSheetDescription(), "RecordSheet.xlsx");
}

inline office::XlsxWorkbook RecordSheetWorkbook() {
  return office::XlsxWorkbook::FromPackage(RecordSheetPackage(), "RecordSheet.xlsx");
}

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
 public:
  explicit TempDir(const std::string& name) : path_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace office_fixtures
