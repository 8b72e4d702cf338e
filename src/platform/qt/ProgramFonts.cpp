#include "platform/qt/ProgramFonts.h"

#include <QFontInfo>
#include <QStringList>

namespace platform {
namespace {

// Song faces have half-width Latin letters and digits, so a column sized for
// "108.8" in "宋体" holds it; the narrow sans stands for the Windows UI sans,
// whose letters are narrower than the common Linux sans faces; "Arial" has a
// clone with the same advance widths. Chinese in a Latin face takes a full
// em whatever the face; a sans face keeps small captions and labels legible
// where the Song face's strokes thin out.
constexpr const char* kSong = "AR PL UMing CN";
constexpr const char* kHei = "WenQuanYi Zen Hei Mono";
constexpr const char* kChineseSans = "WenQuanYi Micro Hei";
constexpr const char* kNarrowSans = "Liberation Sans Narrow";
constexpr const char* kArialClone = "Liberation Sans";

struct FaceReplacement {
  const char* face;
  const char* replacement;
  const char* chineseFallback;  // nullptr: the replacement has the Chinese glyphs
};

constexpr FaceReplacement kFaceReplacements[] = {
    {"宋体", kSong, nullptr},
    {"SimSun", kSong, nullptr},
    {"新宋体", kSong, nullptr},
    {"NSimSun", kSong, nullptr},
    {"黑体", kHei, nullptr},
    {"SimHei", kHei, nullptr},
    {"MS Shell Dlg", kNarrowSans, kChineseSans},
    {"MS Shell Dlg 2", kNarrowSans, kChineseSans},
    {"Microsoft Sans Serif", kNarrowSans, kChineseSans},
    {"MS Sans Serif", kNarrowSans, kChineseSans},
    {"Arial", kArialClone, kChineseSans},
};

// 8 points at 96 dpi, as Windows rounds it: -MulDiv(8, 96, 72).
constexpr int kDialogFontPixels = 11;

}  // namespace

void UseProgramFonts() {
  for (const FaceReplacement& r : kFaceReplacements) {
    QStringList replacements{QString::fromUtf8(r.replacement)};
    if (r.chineseFallback) replacements << QString::fromUtf8(r.chineseFallback);
    QFont::removeSubstitutions(QString::fromUtf8(r.face));
    QFont::insertSubstitutions(QString::fromUtf8(r.face), replacements);
  }
}

QString ResolvedFamily(const QString& face) { return QFontInfo(QFont(face)).family(); }

QFont DialogFont() {
  QFont font(QStringLiteral("MS Shell Dlg"));
  font.setPixelSize(kDialogFontPixels);
  return font;
}

}  // namespace platform
