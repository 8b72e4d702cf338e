#pragma once
// A member's pictures: the ".jpg" files of its folder, and a picture
// stretched over a picture control. The main form and the earlier view share them.
#include <QImage>
#include <QPixmap>

#include <string>

// Fills list[0 …] with the full paths of the ".jpg" files of `folder` (names
// beginning with "." left out), at most `capacity`; returns how many.
int ListPictures(const std::string& folder, std::string* list, int capacity);

// The picture over the whole of `size` on white, its proportions not kept.
QPixmap StretchedPicture(const QImage& image, const QSize& size);

// `folder` and `name` joined by one '/'.
std::string JoinPicturePath(const std::string& folder, const std::string& name);
