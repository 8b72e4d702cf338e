#include "platform/office/Package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using office::OfficeError;
using office::Package;

namespace {

Package TwoParts() {
  Package package;
  package.Put("word/document.xml", "<w:document/>");
  package.Put("[Content_Types].xml", "<Types/>");
  return package;
}

}  // namespace

TEST(PackageTest, PartsSurviveAWriteAndARead) {
  const fs::path dir = fs::temp_directory_path() / "velmora-package-test";
  fs::create_directories(dir);
  const std::string path = (dir / "a.docx").string();
  Package package = TwoParts();
  package.Put("word/document.xml", "<w:document>新</w:document>");
  package.Write(path);
  EXPECT_FALSE(fs::exists(path + ".part"));

  const Package read = Package::Read(path);
  // Office suites look for the content types first.
  ASSERT_EQ(read.PartNames(), (std::vector<std::string>{"[Content_Types].xml", "word/document.xml"}));
  EXPECT_EQ(read.Get("word/document.xml"), "<w:document>新</w:document>");
  EXPECT_THROW(read.Get("word/styles.xml"), OfficeError);
  fs::remove_all(dir);
}

TEST(PackageTest, WhatIsNoPackageIsRefused) {
  const fs::path dir = fs::temp_directory_path() / "velmora-package-refused";
  fs::create_directories(dir);
  std::ofstream(dir / "text.docx") << "no zip at all";
  Package noContentTypes;
  noContentTypes.Put("word/document.xml", "<w:document/>");
  noContentTypes.Write((dir / "bare.docx").string());

  for (const fs::path& path : {dir / "missing.docx", dir / "text.docx", dir / "bare.docx"})
    EXPECT_THROW(Package::Read(path.string()), OfficeError) << path;
  // A folder that does not exist: the error says why, and nothing is left behind.
  EXPECT_THROW(TwoParts().Write((dir / "no-such-folder" / "a.docx").string()), OfficeError);
  fs::remove_all(dir);
}
