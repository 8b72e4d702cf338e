/*
 * Lists a folder's ".jpg" files as full paths in name order, draws an image stretched to a size,
 * and joins a folder and a file name.
 */
#include "form/Pictures.h"

#include <QDir>
#include <QPainter>

int ListPictures(const std::string& folder, std::string* list, int capacity) {
  int count = 0;
  if (folder.empty()) return 0;
  const QDir dir(QString::fromStdString(folder));
  const QStringList names =
      dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) {
    // A capacity of 0 returns 0 with `list` untouched; files past the capacity are dropped.
    if (count == capacity) break;
    if (name.startsWith(QLatin1Char('.'))) continue;
    list[count++] = JoinPicturePath(folder, name.toStdString());
  }
  return count;
}

QPixmap StretchedPicture(const QImage& image, const QSize& size) {
  QPixmap pixmap(size);
  // The image covers the whole pixmap, so the white shows only through its transparent parts.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.drawImage(QRect(QPoint(0, 0), size), image);
  painter.end();
  return pixmap;
}

std::string JoinPicturePath(const std::string& folder, const std::string& name) {
  // With "a/" or "a", "b.jpg" gives "a/b.jpg"; an empty folder gives "/b.jpg".
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}
