#include "platform/qt/ProgramFonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

#include "platform/qt/DialogTemplate.h"

namespace {

// Each face the program names resolves to an installed face of its kind, and
// keeps the property its layouts count on.
TEST(ProgramFontsTest, NamedFacesResolveToInstalledFacesOfTheirKind) {
  const struct {
    const char* face;
    const char* installed;
  } cases[] = {
      {"宋体", "AR PL UMing CN"},          {"SimSun", "AR PL UMing CN"},
      {"黑体", "WenQuanYi Zen Hei Mono"},  {"MS Shell Dlg", "Liberation Sans Narrow"},
      {"Microsoft Sans Serif", "Liberation Sans Narrow"}, {"Arial", "Liberation Sans"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ResolvedFamily(QString::fromUtf8(c.face)).toStdString(), c.installed) << c.face;
}

TEST(ProgramFontsTest, SongAndHeiDigitsAreHalfAChineseCharacter) {
  for (const char* face : {"宋体", "黑体"}) {
    QFont font(QString::fromUtf8(face));
    font.setPointSize(15);
    const QFontMetricsF metrics(font);
    const qreal chinese = metrics.horizontalAdvance(QStringLiteral("测区强度")) / 4;
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("108.8")), 5 * chinese / 2) << face;
  }
}

// The fixed base units are the average letter width and the height of the
// dialog font: a face wider than them would overflow every template.
TEST(ProgramFontsTest, TemplateDialogsDrawInTheFaceTheirUnitsAreMadeFor) {
  static const platform::ControlTemplate controls[] = {{7, platform::ControlKind::Static, "测区数量", 4, 4, 40, 8}};
  const platform::DialogTemplate dialogTemplate{1, "t", 60, 20, controls, 1};
  QWidget dialog;
  platform::BuildDialogControls(&dialog, dialogTemplate);
  const QFont font = platform::GetDlgItem(&dialog, 7)->font();
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans Narrow"));
  EXPECT_EQ(font.pixelSize(), 11);
  const QFontMetricsF metrics(font);
  const qreal average =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
  EXPECT_LE(std::lround(average), platform::kDialogBaseX);
  EXPECT_LE(std::lround(metrics.height()), platform::kDialogBaseY);
}

}  // namespace
