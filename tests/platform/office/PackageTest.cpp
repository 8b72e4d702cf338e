/*
 * Checks office::Package, a set of named parts written to and read from one package file. The
 * tests cover a plain round trip, refusal of files that are no package, parts streamed piece by
 * piece from producers, a producer that throws partway, and the write size budget. TwoParts gives
 * the stored baseline, and Pieces with Expected builds a streamed part and the bytes it must
 * yield. Each test uses its own temporary folder and, after a failed write, checks with
 * FolderEntries that nothing is left.
 */
#include "platform/office/Package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "../FolderEntries.h"

namespace fs = std::filesystem;
using office::OfficeError;
using office::Package;

namespace {

// The document part is put before "[Content_Types].xml", so the read-back order tested below does
// not follow insertion order.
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
  // After a successful write, no "a.docx.part" file is left beside the result.
  EXPECT_FALSE(fs::exists(path + ".part"));

  const Package read = Package::Read(path);
  // Office suites look for the content types first.
  ASSERT_EQ(read.PartNames(), (std::vector<std::string>{"[Content_Types].xml", "word/document.xml"}));
  EXPECT_EQ(read.Get("word/document.xml"), "<w:document>新</w:document>");
  // A part the package lacks throws OfficeError rather than returning an empty string.
  EXPECT_THROW(read.Get("word/styles.xml"), OfficeError);
  fs::remove_all(dir);
}

TEST(PackageTest, WhatIsNoPackageIsRefused) {
  const fs::path dir = fs::temp_directory_path() / "velmora-package-refused";
  fs::create_directories(dir);
  std::ofstream(dir / "text.docx") << "no zip at all";
  Package noContentTypes;
  noContentTypes.Put("word/document.xml", "<w:document/>");
  // bare.docx is written without complaint, yet it has no "[Content_Types].xml", so Read must
  // still refuse it.
  noContentTypes.Write((dir / "bare.docx").string());

  for (const fs::path& path : {dir / "missing.docx", dir / "text.docx", dir / "bare.docx"})
    EXPECT_THROW(Package::Read(path.string()), OfficeError) << path;
  // A folder that does not exist: the error says why, and nothing is left behind.
  EXPECT_THROW(TwoParts().Write((dir / "no-such-folder" / "a.docx").string()), OfficeError);
  fs::remove_all(dir);
}

namespace {

// A part of `pieces` pieces of one kilobyte-and-a-bit each, "p0p0…p1p1…";
// it throws before piece `failAt` (never when negative).
office::PartProducer Pieces(int pieces, int failAt = -1) {
  // Each call of the producer makes a fresh counter, so every write starts again at piece 0. The
  // shared_ptr lets copies of the piece function share that one counter.
  return [pieces, failAt] {
    auto next = std::make_shared<int>(0);
    return office::PartPieces([pieces, failAt, next](std::string& piece) {
      // The counter starts at 0 and only grows, so a failAt of -1 never matches.
      if (*next == failAt) throw std::runtime_error("磁盘已满");
      // Piece n is "p" + n repeated 300 times; piece 12 is 900 characters. With pieces = 2, the
      // first call returns 1 < 2 (more to come) and the second returns 2 < 2 (done).
      for (int k = 0; k < 300; ++k) piece += "p" + std::to_string(*next);
      return ++*next < pieces;
    });
  };
}

std::string Expected(int pieces) {
  std::string all;
  for (int p = 0; p < pieces; ++p)
    for (int k = 0; k < 300; ++k) all += "p" + std::to_string(p);
  return all;
}

}  // namespace

TEST(PackageTest, ProducedPartsTakeTheirPlaceOrFollowTheStoredOnes) {
  const fs::path dir = fs::temp_directory_path() / "velmora-package-produced";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "a.docx").string();
  // 2000 pieces make about 2.7 MB: 10 × 600 + 90 × 900 + 900 × 1200 + 1000 × 1500 = 2,667,000
  // bytes.
  const office::ProducedPart produced[] = {{"word/document.xml", Pieces(2000)}, {"word/extra.xml", Pieces(1)}};
  // The produced document part replaces the stored one of that name. "word/extra.xml" is not
  // stored, so it comes after the stored parts.
  TwoParts().Write(path, produced);
  const Package read = Package::Read(path);
  EXPECT_EQ(read.PartNames(),
            (std::vector<std::string>{"[Content_Types].xml", "word/document.xml", "word/extra.xml"}));
  // EXPECT_TRUE on == keeps a mismatch from printing megabytes of text.
  EXPECT_TRUE(read.Get("word/document.xml") == Expected(2000));
  EXPECT_EQ(read.Get("word/extra.xml"), Expected(1));
  fs::remove_all(dir);
}

TEST(PackageTest, APartFailingHalfwayLeavesNoFileAndItsOwnReason) {
  const fs::path dir = fs::temp_directory_path() / "velmora-package-failing";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "a.docx").string();
  // The producer throws before piece 1500, after 1500 pieces have gone into the file.
  const office::ProducedPart produced[] = {{"word/document.xml", Pieces(2000, 1500)}};
  try {
    TwoParts().Write(path, produced);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    // The message must be the producer's own, passed through Write unchanged.
    EXPECT_STREQ(error.what(), "磁盘已满");
  }
  // Neither the target nor any temporary file may remain after the failure.
  EXPECT_TRUE(FolderEntries(dir).empty());
  fs::remove_all(dir);
}

TEST(PackageTest, WritingStopsAtItsBudgetAndLeavesNothing) {
  const fs::path dir = fs::temp_directory_path() / "velmora-package-budget";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "a.xlsx").string();
  // A part that never ends, in pieces of a megabyte.
  int pieces = 0;
  // The producer captures `pieces` by reference to count how many pieces Write asked for before
  // stopping.
  const office::ProducedPart produced[] = {{"xl/worksheets/sheet1.xml", [&pieces] {
                                              return office::PartPieces([&pieces](std::string& piece) {
                                                // Each piece is 1 << 20 = 1,048,576 bytes.
                                                piece.assign(1 << 20, 'r');
                                                ++pieces;
                                                return true;
                                              });
                                            }}};
  try {
    TwoParts().Write(path, produced);
    ADD_FAILURE() << "no failure";
  } catch (const OfficeError& error) {
    EXPECT_STREQ(error.what(), "文档超出写入上限（1024 MB），已停止写入：xl/worksheets/sheet1.xml");
  }
  // 1024 pieces hold 1024 × 1,048,576 bytes, exactly 1024 MB.
  EXPECT_EQ(pieces, 1024);  // with the stored parts, just past the budget
  EXPECT_TRUE(FolderEntries(dir).empty());
  fs::remove_all(dir);
}
