// Writes the report templates from their descriptions under
// tools/report-templates/: MakeReportTemplates <output folder> <description>...
// A description "China.dotx.txt" gives "China.dotx". Nothing is written for a
// description that breaks the template rules.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ReportTemplates.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: MakeReportTemplates <output folder> <description.txt>...\n";
    return 2;
  }
  const fs::path output = fs::path(argv[1]);
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const fs::path description = fs::path(argv[i]);
    try {
      std::ifstream in(description, std::ios::binary);
      if (!in) throw report_templates::DescriptionError("cannot be read");
      std::stringstream text;
      text << in.rdbuf();
      const std::string name = description.stem().string();
      const office::Package package = report_templates::BuildTemplate(text.str(), name);
      fs::create_directories(output);
      package.Write((output / name).string());
    } catch (const std::exception& error) {
      std::cerr << description.string() << ": " << error.what() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
