#pragma once
// The tool dialogs of the main form: core correction (317), project
// information (319), personnel (321) and system settings (328).
#include "platform/qt/DialogTemplate.h"

namespace res {

// Buttons every tool dialog has.
enum ToolDialogButton : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdSaveDefaults = 1051,  // "保存为默认值" of 319 and 321
};

extern const platform::DialogTemplate kXyxzTemplate;
enum XyxzControl : int {
  kXyxzAmountLabel = 1185,
  kXyxzFactorLabel = 1189,
  kXyxzAmountEdit = 1299,
  kXyxzFactorEdit = 1300,
};

// The field controls are those of the project and personnel field tables.
extern const platform::DialogTemplate kGcxxTemplate;
extern const platform::DialogTemplate kRyxxTemplate;

extern const platform::DialogTemplate kXtszTemplate;
enum XtszControl : int {
  kXtszLanguageLabel = 1247,
  kXtszLanguageCombo = 1346,
  kXtszPasswordEdit = 1347,
  kXtszAbout = 1348,
  // The password label has no id of its own; this one lets the code hide it.
  kXtszPasswordLabel = 30001,
};

// The program's icon has no id of its own; this one lets the code fill it.
constexpr int kAboutIconId = 30002;

// What the About box shows, repeated at the top of the settings dialog.
inline constexpr platform::ControlTemplate kAboutIcon{kAboutIconId, platform::ControlKind::Icon, "", 14, 14, 20, 20};
inline constexpr platform::ControlTemplate kAboutNameLine{-1, platform::ControlKind::Static, "Velmora V1.1",
                                                          42, 14, 128, 8};
extern const platform::DialogTemplate kAboutTemplate;

}  // namespace res
