#pragma once
// What the modeless tool dialogs of the main form share: built from their
// template as a child window of the form, so they go with the main window and
// never keep the program running; deleted once closed (OK, Cancel, Escape or
// the close box), so a closed dialog is never shown again; texts in the
// language of the moment they are shown.
#include <span>
#include <string>

#include "app/DialogLook.h"
#include "platform/qt/DialogTemplate.h"

// A control's text in both languages; en nullptr keeps the Chinese text.
struct ControlTexts {
  int id;
  const char* zh;
  const char* en;
};

struct DialogTexts {
  const char* captionZh;
  const char* captionEn;
  std::span<const ControlTexts> controls;
};

class ToolDialog : public CDialogEx {
 public:
  ToolDialog(QWidget* parent, const platform::DialogTemplate& dialogTemplate);

  // Sets the caption and the control texts for m_nLanguage.
  void SetLanguageTexts(const DialogTexts& texts);

  // The text an edit or combo box shows, and setting it.
  std::string ItemText(int id) const;
  void SetItemText(int id, const std::string& text);
};

// Shows a modeless tool dialog for `opener` and keeps `openFlag` set until the
// dialog is closed or destroyed, so each opener's button opens it once at a time.
void OpenToolDialog(QObject* opener, QWidget* dialog, unsigned char& openFlag);
