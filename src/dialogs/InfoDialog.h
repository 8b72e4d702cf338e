#pragma once
// The project information and personnel dialogs: labelled text fields for one
// of the two records, with defaults remembered in an INI file.
#include <string>
#include <vector>

#include "dialogs/InfoRecords.h"
#include "dialogs/ToolDialog.h"

class InfoDialog : public ToolDialog {
 public:
  InfoDialog(QWidget* parent, const platform::DialogTemplate& dialogTemplate, const InfoRecordKind& kind);

  // "确定": the record takes the texts shown.
  void OnOK();
  void OnBnClickedCancel();
  // "保存为默认值": the defaults file takes the texts shown; the dialog stays.
  void OnSaveDefaults();

  // The texts of the fields, in field order.
  std::vector<std::string> FieldTexts() const;

 private:
  void OnInitDialog();

  const InfoRecordKind& m_kind;
};

// "工程信息": the twenty project texts, defaults in "DivorUrorez_Gccs.ini".
class GcxxView : public InfoDialog {
 public:
  explicit GcxxView(QWidget* parent);
};

// "人员信息": the eight personnel texts, defaults in "DivorUrorez_Ryxx.ini".
class RyxxView : public InfoDialog {
 public:
  explicit RyxxView(QWidget* parent);
};
