#pragma once
// The real office suite as a reader of what the layer writes: files are
// converted to PDF by a headless suite with a private profile and a time limit,
// and the PDF's text is read back. A missing converter is a failure, never a
// skipped check.
#include <string>
#include <vector>

namespace office_client {

struct Conversion {
  bool finished = false;  // false: the time limit ran out (the whole process group was killed)
  int exitCode = -1;      // says little: the suite exits 0 also when a file fails to load
  std::string log;        // what the converter printed
};

// Converts every file in one call into `outputDir` (file.pdf for file.xlsx),
// with a fresh profile under `profileDir`.
Conversion ConvertToPdf(const std::vector<std::string>& files, const std::string& outputDir,
                        const std::string& profileDir, int timeLimitSeconds);

// The text of a PDF as pdftotext reads it; empty when it cannot be read.
std::string PdfText(const std::string& pdfPath);

// The text with every blank and line break removed: the suite puts blanks
// where the font changes.
std::string WithoutBlanks(const std::string& text);

}  // namespace office_client
