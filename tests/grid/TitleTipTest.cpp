/*
 * Checks when CTitleTip appears and how it is placed. The fixture shows a window with a focused
 * line edit, creates the tip on that window and measures the space-padded text in the same font
 * that ShowTip gets. Each test then calls ShowTip and checks whether the tip is shown, its text,
 * geometry and hover rectangle, and that the focus stays where it was.
 */
#include "grid/TitleTip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>

namespace {

class TitleTipFixture : public ::testing::Test {
 protected:
  // The line edit must hold the focus before any ShowTip call, because the tip stays hidden while
  // no widget has the focus.
  void SetUp() override {
    window.resize(300, 200);
    focus = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    focus->setFocus();
    tip.Create(&window);
    // Measured with one space on each side, the way GetShownText returns the text, so `width` is
    // the narrowest title rectangle in which the text fits.
    width = QFontMetrics(font, &tip).horizontalAdvance(QStringLiteral(" some text "));
  }
  // Hides any tip left shown so that it does not remain on screen after the test.
  void TearDown() override { tip.HideTip(); }

  QWidget window;
  QLineEdit* focus = nullptr;
  CTitleTip tip;
  QFont font{QStringLiteral("WenQuanYi Micro Hei"), 9};
  int width = 0;
};

TEST_F(TitleTipFixture, ShowsOnlyATextThatDoesNotFit) {
  // A rectangle exactly `width` wide fits the text, so no tip is shown; one pixel narrower shows
  // it.
  tip.ShowTip("some text", nullptr, &font, kColorNotSet, kColorNotSet, CRect(10, 10, 10 + width, 30));
  EXPECT_FALSE(tip.IsTipShown());
  tip.ShowTip("some text", nullptr, &font, kColorNotSet, kColorNotSet, CRect(10, 10, 10 + width - 1, 30));
  ASSERT_TRUE(tip.IsTipShown());
  EXPECT_EQ(tip.GetShownText(), QStringLiteral(" some text "));
  // The tip is as wide as the padded text and as tall as the rectangle: 30 - 10 = 20.
  EXPECT_EQ(tip.size(), QSize(width, 20));
  EXPECT_EQ(tip.pos(), window.mapToGlobal(QPoint(10, 10)));
  // The hover rectangle defaults to the title rectangle, one pixel larger.
  EXPECT_EQ(tip.GetHoverRect(), CRect(10, 10, 10 + width, 31));
}

TEST_F(TitleTipFixture, ShowingAgainWhileShownChangesNothing) {
  const CRect hover(0, 0, 200, 40);
  tip.ShowTip("some text", &hover, &font, RGB(255, 0, 0), RGB(0, 0, 255), CRect(10, 10, 20, 30));
  ASSERT_TRUE(tip.IsTipShown());
  const QRect geometry = tip.geometry();
  // A second call made while the tip is shown is ignored, including its text, rectangle and hover
  // rectangle.
  tip.ShowTip("another, longer text", nullptr, &font, kColorNotSet, kColorNotSet, CRect(50, 50, 60, 60));
  EXPECT_EQ(tip.geometry(), geometry);
  EXPECT_EQ(tip.GetShownText(), QStringLiteral(" some text "));
  // The explicit hover rectangle (0, 0, 200, 40) from the first call also grows by one pixel, to
  // (0, 0, 201, 41).
  EXPECT_EQ(tip.GetHoverRect(), CRect(0, 0, 201, 41));
  tip.HideTip();
  EXPECT_FALSE(tip.IsTipShown());
}

TEST_F(TitleTipFixture, NoTipForAnEmptyRectangleOrWithoutFocus) {
  // A zero-width rectangle shows nothing, even though the focus is present.
  tip.ShowTip("some text", nullptr, &font, kColorNotSet, kColorNotSet, CRect(10, 10, 10, 30));
  EXPECT_FALSE(tip.IsTipShown());
  focus->clearFocus();
  QApplication::setActiveWindow(nullptr);
  if (QApplication::focusWidget()) GTEST_SKIP() << "the platform keeps a focus widget";
  // Two pixels is too narrow for the text, so only the missing focus keeps the tip hidden here.
  tip.ShowTip("some text", nullptr, &font, kColorNotSet, kColorNotSet, CRect(10, 10, 12, 30));
  EXPECT_FALSE(tip.IsTipShown());
}

TEST_F(TitleTipFixture, NeverTakesTheFocus) {
  tip.ShowTip("some text", nullptr, &font, kColorNotSet, kColorNotSet, CRect(10, 10, 12, 30));
  ASSERT_TRUE(tip.IsTipShown());
  EXPECT_EQ(QApplication::focusWidget(), focus);
  EXPECT_TRUE(tip.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(tip.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

}  // namespace
