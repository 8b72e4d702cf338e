/*
 * Loads and saves eleven instrument and member defaults kept in an ini file in the application
 * directory, one section each under the key "Name". A table pairs each section with a
 * MemberInfoRecord string field, and the caller's control-id array, in the same order, supplies
 * the matching control. Loading fills each control and record 0; saving reads only the controls
 * and writes all sections in one file call.
 */
#include "form/ParameterDefaults.h"

#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "form/TextFromStart.h"
#include "platform/Profile.h"
#include "platform/qt/DialogTemplate.h"

namespace {

struct DefaultField {
  const char* section;
  std::string MemberInfoRecord::*field;
};

// Entry n pairs with the owner's controls[n], so this order must match ParameterDefaultControls:
// entry 3, "混凝土号", goes with controls[3].
constexpr DefaultField kDefaultFields[kParameterDefaultCount] = {
    {"仪器型号", &MemberInfoRecord::strInstrumentModel}, {"仪器编号", &MemberInfoRecord::strInstrumentNo},
    {"检定编号", &MemberInfoRecord::strCalibrationNo},   {"混凝土号", &MemberInfoRecord::strConcreteNo},
    {"位置信息", &MemberInfoRecord::strPosition},        {"坐标信息", &MemberInfoRecord::strCoordinates},
    {"构件类型", &MemberInfoRecord::strMemberType},      {"模具选择", &MemberInfoRecord::strMould},
    {"布局选择", &MemberInfoRecord::strLayout},          {"测试面潮湿干燥", &MemberInfoRecord::strMoisture},
    {"测试面光洁粗糙", &MemberInfoRecord::strFinish},
};

std::string DefaultsPath() { return State().m_strAppDir + "DivorUrorez_Jbcs.ini"; }

}  // namespace

void LoadParameterDefaults(QWidget* owner, const ParameterDefaultControls& controls) {
  const std::string path = DefaultsPath();
  for (int i = 0; i < kParameterDefaultCount; ++i) {
    // A missing file or section yields an empty text, so the control and the field are emptied
    // rather than left as they were.
    const std::string value = platform::GetPrivateProfileString(kDefaultFields[i].section, "Name", "", path);
    QWidget* control = platform::GetDlgItem(owner, controls[i]);
    platform::SetControlText(control, value);
    // Only the cast that matches the control's type gives a widget; the other call gets null and
    // returns at once.
    ShowFromStart(qobject_cast<QLineEdit*>(control));
    ShowFromStart(qobject_cast<QComboBox*>(control));
    MemberInfo[0].*kDefaultFields[i].field = value;
  }
}

bool SaveParameterDefaults(QWidget* owner, const ParameterDefaultControls& controls) {
  std::vector<platform::ProfileEntry> entries;
  for (int i = 0; i < kParameterDefaultCount; ++i)
    entries.push_back(
        {kDefaultFields[i].section, "Name", platform::ControlText(platform::GetDlgItem(owner, controls[i]))});
  // The record is not updated here: saved texts reach MemberInfo[0] only through a later load.
  if (platform::WriteProfileFile(DefaultsPath(), entries)) return true;
  ShowMessage(msg::kParameterDefaultsNotSaved);
  return false;
}
