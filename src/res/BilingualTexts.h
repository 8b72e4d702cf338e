#pragma once
// Control texts a dialog sets for the chosen language when it is shown.
#include <QWidget>

#include <cstddef>

namespace res {

struct BilingualControlText {
  int id;  // kCaption for the dialog's caption
  const char* zh;
  const char* en;  // combo boxes: the items separated by '\n'
};

inline constexpr int kCaption = -1;

// Sets every text of the language `language` (0 Chinese, 1 English); other
// languages leave the template's texts. A combo box gets the items anew.
void ApplyBilingualTexts(QWidget* dialog, const BilingualControlText* texts, std::size_t count,
                         int language);

}  // namespace res
