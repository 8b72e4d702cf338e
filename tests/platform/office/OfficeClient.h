#pragma once
// Documents read by a real office suite: the files are converted to PDF in one
// headless run of "soffice" with a private profile, under a time limit after
// which its whole process group is killed, and each PDF's text (pdftotext) must
// hold the expected texts. Blanks are removed on both sides before comparing,
// since the PDF puts blanks where the font changes. The converter's exit code
// proves nothing (it is 0 also when a file fails to load): only the PDFs count.
#include <chrono>
#include <string>
#include <vector>

namespace office_client {

struct Expectation {
  std::string file;                // a .docx or .xlsx
  std::vector<std::string> texts;  // each must appear in the file's PDF
};

// Converts `files` in one run of the suite to `format` ("pdf", "docx:MS Word
// 2007 XML") into `workDir`/out, named after each file's stem. Returns the
// problems: a missing suite, a run past the limit.
std::vector<std::string> Convert(const std::vector<std::string>& files, const std::string& format,
                                 const std::string& workDir, std::chrono::seconds limit);

// The problems found, empty when every file converted and holds its texts. A
// missing converter or reader is a problem, never a reason to skip.
std::vector<std::string> ConvertAndCheck(const std::vector<Expectation>& files, const std::string& workDir,
                                         std::chrono::seconds limit);

// `text` without blanks (ASCII white space, no-break and ideographic spaces).
std::string WithoutBlanks(const std::string& text);

}  // namespace office_client
