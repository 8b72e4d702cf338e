#pragma once
// The words of a PDF file with their boxes, as another program (pdftotext)
// reads them: where a text really stands on the page.
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <vector>

// A word of a PDF page and its box in points, as another program reads it.
struct PdfWord {
  QString text;
  double xMin, yMin, xMax, yMax;
};

inline std::vector<std::vector<PdfWord>> PdfWords(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
  std::vector<std::vector<PdfWord>> pages;
  static const QRegularExpression token(
      QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = token.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      pages.emplace_back();
      continue;
    }
    if (pages.empty()) continue;
    QString text = m.captured(5);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    pages.back().push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                            m.captured(4).toDouble()});
  }
  return pages;
}

