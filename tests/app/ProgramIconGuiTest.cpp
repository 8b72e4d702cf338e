/*
 * Checks that the About box and the settings dialog each show, at the icon control, a 32×32 label
 * whose picture equals ProgramIcon(). The label must also sit where the template's dialog units
 * place it. Both dialogs go through one loop, so each gets identical checks.
 */
#include "app/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "app/AboutView.h"
#include "app/AppState.h"
#include "dialogs/XtszView.h"
#include "platform/qt/DialogTemplate.h"
#include "res/ToolDialogTemplates.h"

namespace {

// Where their templates place the icon, the About box and the settings
// dialog show the program's icon, not an empty box.
TEST(ProgramIconTest, TheAboutBoxAndTheSettingsShowTheIcon) {
  ResetAppState();
  QTemporaryDir dir;
  // Points the app directory at an empty temporary directory that is removed when the test ends.
  // ResetAppState at both ends keeps this setting out of other tests.
  State().m_strAppDir = dir.path().toStdString() + "/";
  // Both factories return QWidget*, so one loop can open either dialog type. The unique_ptr
  // deletes each dialog after its checks.
  const std::function<QWidget*()> dialogs[] = {[] { return static_cast<QWidget*>(new AboutView); },
                                               [] { return static_cast<QWidget*>(new XtszView(nullptr)); }};
  for (const auto& open : dialogs) {
    std::unique_ptr<QWidget> dialog(open());
    auto* icon = platform::GetDlgItemAs<QLabel>(dialog.get(), res::kAboutIconId);
    ASSERT_NE(icon, nullptr);
    const QImage shown = icon->pixmap().toImage();
    // Asserting the size first stops this case on a wrong size rather than reporting a pixel
    // mismatch.
    ASSERT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(shown, ProgramIcon().toImage());
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_EQ(icon->pos(), platform::DialogUnitsToPixels(14, 14, 20, 20).topLeft());
  }
  ResetAppState();
}

}  // namespace
