/*
 * Builds Qt widgets from a dialog template and checks that controls are found by id and placed in
 * pixels. The expected geometry implies a scale of 3/2 across and 13/8 down. The label at 10,8
 * sized 40 by 8 lands at 15,13 sized 60 by 13. The 200 by 100 dialog becomes 300 by 163, with
 * 162.5 rounded up.
 */
#include "platform/qt/DialogTemplate.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace platform;

TEST(DialogTemplateGuiTest, BuildsControlsFoundByIdAtPixelPositions) {
  const ControlTemplate controls[] = {
      {1001, ControlKind::Static, "标签", 10, 8, 40, 8},
      {1002, ControlKind::DropDownList, "a\nb\nc", 60, 8, 50, 80},
      {1, ControlKind::DefPushButton, "确定", 100, 40, 50, 14},
  };
  const DialogTemplate t{300, "测试", 200, 100, controls, std::size(controls)};
  QWidget dialog;
  BuildDialogControls(&dialog, t);
  EXPECT_EQ(dialog.size(), QSize(300, 163));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("测试"));
  auto* label = GetDlgItemAs<QLabel>(&dialog, 1001);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("标签"));
  EXPECT_EQ(label->geometry(), QRect(15, 13, 60, 13));
  auto* combo = GetDlgItemAs<QComboBox>(&dialog, 1002);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  EXPECT_LT(combo->height(), 40) << "the drop-down list height is not the box's";
  EXPECT_EQ(ControlId(combo), 1002);
  EXPECT_NE(GetDlgItemAs<QPushButton>(&dialog, 1), nullptr);
  EXPECT_EQ(GetDlgItem(&dialog, 9999), nullptr);
}
