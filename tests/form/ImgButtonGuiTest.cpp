/*
 * Shows CImgButton in an offscreen window and checks that its size follows its face pixmap. The
 * caption's painted pixels are found by colour to check centring, a one-pixel shift while the
 * button is pushed, a disabled caption drawn in another colour, and clipping of a caption wider
 * than the button. Each test builds a Shown window, grabs the button and measures the bounding box
 * of the caption-coloured pixels.
 */
#include "form/ImgButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>

#include "app/DialogLook.h"

namespace {

constexpr unsigned kCaptionColor = 0x008F9400;  // RGB(0,148,143)

// Glyph edges are blended with the face.
bool IsCaptionColoured(QColor pixel, QColor caption) {
  // A pixel counts only when every channel is within 59 of the caption's channel.
  return std::abs(pixel.red() - caption.red()) < 60 && std::abs(pixel.green() - caption.green()) < 60 &&
         std::abs(pixel.blue() - caption.blue()) < 60;
}

// The box around the pixels drawn in the caption colour.
QRect CaptionBox(CImgButton& button) {
  QApplication::processEvents();
  const QImage image = button.grab().toImage();
  const QColor caption = ColorFromColorRef(kCaptionColor);
  // The box starts empty and grows by the union of 1×1 rectangles. When no pixel matches it stays
  // empty, which the disabled test relies on.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsCaptionColoured(image.pixelColor(x, y), caption)) box |= QRect(x, y, 1, 1);
  return box;
}

struct Shown {
  // The window owns the button as its child. The font, with a fixed pixel size, is set after
  // SizeToContent, so the button's size comes from its face alone while the glyph measurements do
  // not depend on the platform's default font.
  Shown(const char* caption, ButtonFace face) {
    window.resize(300, 120);
    button = new CImgButton(QString::fromUtf8(caption), face, &window);
    button->move(10, 10);
    button->SizeToContent();
    button->m_crText = kCaptionColor;
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(14);
    button->setFont(font);
    window.show();
  }
  QWidget window;
  CImgButton* button;
};

}  // namespace

TEST(ImgButtonGuiTest, SizesToItsFace) {
  // Expected sizes of the small and large faces; the pixmap must have the same size as the button.
  const std::pair<ButtonFace, QSize> faces[] = {{ButtonFace::Small, {80, 26}}, {ButtonFace::Large, {146, 50}}};
  for (const auto& [face, size] : faces) {
    Shown shown("上一张", face);
    EXPECT_EQ(shown.button->size(), size);
    // Rounded corners leave the corner pixel to the window behind; the middle
    // of the face is its light fill.
    const QImage faceImage = ButtonFacePixmap(face).toImage();
    EXPECT_EQ(faceImage.size(), size);
    EXPECT_EQ(faceImage.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(faceImage.pixelColor(4, size.height() / 2).lightness(), 230);
  }
}

TEST(ImgButtonGuiTest, CaptionIsCentredAndMovesWhilePushed) {
  Shown shown("数据读取", ButtonFace::Small);
  const QRect released = CaptionBox(*shown.button);
  ASSERT_FALSE(released.isEmpty());
  // Centred within a pixel or two of the glyphs' own side bearings.
  EXPECT_NEAR(released.center().x(), 40, 3);
  EXPECT_NEAR(released.center().y(), 13, 3);

  shown.button->setDown(true);
  const QRect pushed = CaptionBox(*shown.button);
  EXPECT_EQ(pushed.topLeft(), released.topLeft() + QPoint(1, 1));
}

TEST(ImgButtonGuiTest, DisabledCaptionIsNotInTheCaptionColour) {
  Shown shown("数据保存", ButtonFace::Small);
  shown.button->setEnabled(false);
  EXPECT_TRUE(CaptionBox(*shown.button).isEmpty());
}

TEST(ImgButtonGuiTest, WideCaptionIsCutAtTheEdges) {
  Shown shown("一个比按钮宽得多的很长很长的标题", ButtonFace::Small);
  const QRect box = CaptionBox(*shown.button);
  ASSERT_FALSE(box.isEmpty());
  // The caption's pixels reach within two pixels of both sides of the 80-pixel-wide face, so the
  // text is cut at the edges and not shrunk.
  EXPECT_LE(box.left(), 2);
  EXPECT_GE(box.right(), 76);
}
