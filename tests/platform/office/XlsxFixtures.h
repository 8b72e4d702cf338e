#pragma once
// A small record-sheet workbook for the workbook tests: a title merged over
// A1:F1, headings, four area rows from row 3 with a merged block B5:C6 and a
// merge F3:F4 reaching into row 4, a result line merged over B8:F8, and a
// second sheet with its own print area.
#include <filesystem>
#include <string>

#include "platform/office/WorkbookTemplate.h"
#include "platform/office/XlsxWorkbook.h"

namespace office_fixtures {

inline constexpr const char* kRecordSheet = R"(
font "宋体" 10
style title font "黑体" size 14 bold center middle
style head border center middle wrap
style grid border center
style result border left
sheet "记录表"
landscape
fit
print A1:F12
width A 6
width B:F 9.5
height 1 24
height 3:6 18
cell A1 title "回弹记录表"
merge A1:F1
across A2 head "测区" "R1" "R2" "碳化" "强度" "备注"
fill A3:F6 grid
down A3 grid "1" "2" "3" "4"
across B3 "31" "32" "0.5"
merge B5:C6
merge F3:F4
cell A8 result "结果"
fill B8:F8 result
merge B8:F8
cell H5 "外"
strip A4:F4
sheet "汇总"
print A1:C3
cell A1 "汇总表"
)";

inline office::XlsxWorkbook RecordSheetWorkbook() {
  return office::XlsxWorkbook::FromPackage(office::BuildWorkbookTemplate(kRecordSheet), "fixture");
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
