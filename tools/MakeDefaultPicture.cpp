// Draws the picture the form shows for a member without photographs: a
// concrete wall with a grid of test areas, in the form's colours, as a JPEG.
//   MakeDefaultPicture <output.jpg>
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeDefaultPicture <output.jpg>\n");
    return 2;
  }
  constexpr int kWidth = 640;
  constexpr int kHeight = 400;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0.0, QColor(198, 223, 223));
  sky.setColorAt(1.0, QColor(236, 244, 244));
  painter.fillRect(image.rect(), sky);

  // The member: a grey slab with its test areas marked in a 4 × 4 grid.
  const QRect slab(120, 80, 400, 240);
  painter.fillRect(slab.translated(8, 8), QColor(150, 160, 160));
  painter.fillRect(slab, QColor(186, 190, 188));
  painter.setPen(QPen(QColor(120, 126, 126), 2));
  painter.drawRect(slab);
  painter.setPen(QPen(QColor(0, 148, 143), 2));
  constexpr int kAreas = 4;
  const int cellWidth = slab.width() / kAreas;
  const int cellHeight = slab.height() / kAreas;
  for (int row = 0; row < kAreas; ++row) {
    for (int col = 0; col < kAreas; ++col) {
      const QRect area(slab.left() + col * cellWidth + 12, slab.top() + row * cellHeight + 10, cellWidth - 24,
                       cellHeight - 20);
      painter.drawRect(area);
      // Rebound points: four by four dots inside each area.
      for (int dy = 1; dy <= 4; ++dy)
        for (int dx = 1; dx <= 4; ++dx)
          painter.drawPoint(area.left() + dx * area.width() / 5, area.top() + dy * area.height() / 5);
    }
  }
  painter.end();

  if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90)) {
    std::fprintf(stderr, "MakeDefaultPicture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
