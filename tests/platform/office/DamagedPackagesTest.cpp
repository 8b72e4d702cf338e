// Templates damaged in every way the package layer has met: each is refused
// with its cause, within the memory ceiling, and gives no document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../FolderEntries.h"
#include "DamagedZip.h"
#include "XlsxFixtures.h"
#include "platform/office/DocxDocument.h"
#include "platform/office/WordXml.h"
#include "platform/office/XlsxWorkbook.h"

using damaged::Declaring;
using damaged::Entries;
using damaged::Patched;
using damaged::ZipBytes;
using office::DocxDocument;
using office::XlsxWorkbook;

namespace {

constexpr const char* kDocument = "word/document.xml";
constexpr const char* kSheet = "xl/worksheets/sheet1.xml";

// Wraps a body in w:document and w:body under the main namespace, so a test can replace the whole
// document part with any body.
std::string DocumentXml(const std::string& body) {
  return std::string("<w:document xmlns:w=\"") + office::wordxml::kMainNamespace + "\"><w:body>" + body +
         "</w:body></w:document>";
}

// A minimal template with one bookmark named b, which TheTemplateItselfStillReads reads back.
Entries DocxEntries() {
  return damaged::EntriesOf(office::wordxml::NewPackage(
      DocumentXml("<w:p><w:bookmarkStart w:id=\"0\" w:name=\"b\"/><w:bookmarkEnd w:id=\"0\"/></w:p>"),
      office::wordxml::kTemplateType));
}

Entries XlsxEntries() { return damaged::EntriesOf(office_fixtures::RecordSheetPackage()); }

// Replaces the data of the entry with exactly this name, or appends a new entry; names that differ
// only in case, such as Word/Document.xml, are appended as separate entries.
Entries With(Entries entries, const std::string& name, std::string data) {
  for (auto& [n, d] : entries)
    if (n == name) {
      d = std::move(data);
      return entries;
    }
  entries.emplace_back(name, std::move(data));
  return entries;
}

// `count` copies of `piece`.
std::string Repeated(const std::string& piece, size_t count) {
  std::string text;
  // Reserving the full size first builds the 240 MB and 60 MB pieces below in one allocation.
  text.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// One damaged package: workbook picks the loader and the file extension, and endsWithPath says the
// expected text is cause followed by the file's path.
struct Case {
  const char* what;
  bool workbook;
  std::string bytes;
  std::string cause;  // the refusal's text before the file's path, or the whole text when it names a part
  bool endsWithPath;
};

std::vector<Case> Cases() {
  const Entries docx = DocxEntries();
  const Entries xlsx = XlsxEntries();
  // A workbook with a shared string table, as a report writes one.
  const Entries xlsxWithStrings = damaged::EntriesOf([] {
    XlsxWorkbook workbook = office_fixtures::RecordSheetWorkbook();
    workbook.WriteCell(workbook.Sheet(1), 20, 1, "text");
    return workbook.ToPackage();
  }());
  const std::string sheet = office_fixtures::RecordSheetPackage().Get(kSheet);
  auto sheetWithRows = [&](const std::string& rows) {
    std::string xml = sheet;
    const size_t from = xml.find("<sheetData");
    // Replaces the whole sheetData element, attributes included, with the given rows; the
    // fixture's sheet must contain both tags.
    const size_t end = xml.find("</sheetData>") + std::strlen("</sheetData>");
    return xml.replace(from, end - from, "<sheetData>" + rows + "</sheetData>");
  };
  // One more relationship in the list of `part` (made when missing).
  auto withRelationship = [](Entries entries, const std::string& part, const std::string& type,
                             const std::string& target) {
    // Used only when the entries hold no list for part; otherwise the existing list is taken and
    // extended.
    std::string list = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "</Relationships>";
    for (const auto& [n, d] : entries)
      if (n == part) list = d;
    list.insert(list.rfind("</Relationships>"),
                "<Relationship Id=\"rIdTwin\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/" + type + "\" Target=\"" + target + "\"/>");
    // With replaces the part's list, or adds it when the part had none.
    return With(std::move(entries), part, list);
  };
  // The second sheet's relationship led to the first sheet's part.
  Entries twoSheetsOnePart = xlsx;
  // Both sheets then point at sheet1.xml, which must be refused as one part read twice.
  for (auto& [n, d] : twoSheetsOnePart)
    if (n == "xl/_rels/workbook.xml.rels") d = Patched(d, "sheet2.xml", "sheet1.xml");
  // The second sheet's relationship led to a part the workbook writes anew
  // for itself.
  auto secondSheetAt = [](Entries entries, const std::string& target) {
    for (auto& [n, d] : entries)
      if (n == "xl/_rels/workbook.xml.rels") d = Patched(d, "worksheets/sheet2.xml", target);
    return entries;
  };
  // The extra name has the same length as word/document.xml and differs in one character, so the
  // zip holds two entries until its bytes are patched to give both the document's name.
  Entries twoDocuments = With(docx, "word/document.xmX", DocumentXml("<w:p/>"));
  Entries caseTwin = With(docx, "Word/Document.xml", DocumentXml("<w:p/>"));
  // 64 KB of filler; Declaring then states sizes for such entries that differ from their real
  // size.
  const std::string big(64 * 1024, 'x');
  // Worked sizes: 3u << 30 declares 3 GB; (256u << 20) + 1 is one byte over 256 MB for a part; two
  // parts of 200 MB each declare 400 MB together; 60u << 20 copies of the four-byte <a/> make 240
  // MB; 10u << 20 copies of the six-byte <row/> make about 60 MB; 4294967297 is 2^32 + 1; 1000001
  // shared strings are one over a million.
  std::vector<Case> cases = {
      {"not a zip", false, "PK no zip at all", "不是有效的文档文件：", true},
      {"cut short", false, ZipBytes(docx).substr(0, 300), "不是有效的文档文件：", true},
      {"no content types", false, ZipBytes(Entries(docx.begin() + 1, docx.end())), "不是有效的文档文件：", true},
      {"the document twice", false, Patched(ZipBytes(twoDocuments), "word/document.xmX", kDocument),
       "文档部件重复（word/document.xml）：", true},
      {"the document twice in other case", false, ZipBytes(caseTwin), "文档部件重复（Word/Document.xml）：", true},
      {"two sheets of one part", true, ZipBytes(twoSheetsOnePart), "文档部件重复（xl/worksheets/sheet1.xml）：", true},
      {"a sheet at the shared strings", true, ZipBytes(secondSheetAt(xlsxWithStrings, "sharedStrings.xml")),
       "文档部件重复（xl/sharedStrings.xml）：", true},
      {"a sheet where the shared strings will go", true, ZipBytes(secondSheetAt(xlsx, "sharedStrings.xml")),
       "文档部件重复（xl/sharedStrings.xml）：", true},
      {"a sheet at the workbook", true, ZipBytes(secondSheetAt(xlsx, "workbook.xml")),
       "文档部件重复（xl/workbook.xml）：", true},
      {"a sheet at the styles", true, ZipBytes(secondSheetAt(xlsx, "styles.xml")),
       "文档部件重复（xl/styles.xml）：", true},
      {"a sheet at the content types", true, ZipBytes(secondSheetAt(xlsx, "/[Content_Types].xml")),
       "文档部件重复（[Content_Types].xml）：", true},
      {"a sheet at the workbook's relationships", true, ZipBytes(secondSheetAt(xlsx, "_rels/workbook.xml.rels")),
       "文档部件重复（xl/_rels/workbook.xml.rels）：", true},
      {"the document named twice as the document", false,
       ZipBytes(withRelationship(docx, "_rels/.rels", "officeDocument", "/word/document.xml")),
       "文档部件重复（word/document.xml）：", true},
      {"the document as its own header", false,
       ZipBytes(withRelationship(docx, "word/_rels/document.xml.rels", "header", "../word/Document.xml")),
       "文档部件重复（word/document.xml）：", true},
      {"a name climbing out", false, ZipBytes(With(docx, "../../x", "x")), "文档中有无效的部件名：", true},
      {"a name climbing out inside", false, ZipBytes(With(docx, "word/../../x", "x")), "文档中有无效的部件名：",
       true},
      {"an absolute name", false, ZipBytes(With(docx, "/etc/x", "x")), "文档中有无效的部件名：", true},
      {"a backslash name", false, ZipBytes(With(docx, "..\\..\\x", "x")), "文档中有无效的部件名：", true},
      {"3 GB declared", false, Declaring(ZipBytes(docx), kDocument, 3u << 30),
       "文档部件过大（word/document.xml）：", true},
      {"just over a part's limit declared", false,
       Declaring(ZipBytes(With(docx, "big", big)), "big", (256u << 20) + 1), "文档部件过大（big）：", true},
      {"parts together over the limit", false,
       Declaring(Declaring(ZipBytes(With(With(docx, "big1", big), "big2", big)), "big1", 200u << 20), "big2",
                 200u << 20),
       "文档解压后过大：", true},
      {"unpacking beyond its declared size", false, Declaring(ZipBytes(With(docx, "big", big)), "big", 1000),
       "文档部件已损坏（big）：", true},
      {"unpacking short of its declared size", false, Declaring(ZipBytes(With(docx, "big", big)), "big", 100000),
       "文档部件已损坏（big）：", true},
      {"nested 100000 deep", false,
       ZipBytes(With(docx, kDocument, DocumentXml(Repeated("<w:p>", 100000) + Repeated("</w:p>", 100000)))),
       "文档部件嵌套过深：word/document.xml", false},
      {"240 MB of tiny elements", false,
       ZipBytes(With(docx, kDocument, DocumentXml(Repeated("<a/>", 60u << 20)))),
       "文档部件过大，无法读取：word/document.xml", false},
      {"sheet rows out of order", true,
       ZipBytes(With(xlsx, kSheet, sheetWithRows("<row r=\"9\"/><row r=\"4\"/>"))),
       "工作表的行重复或顺序错乱：记录表，第4行", false},
      {"a row beyond 32 bits", true, ZipBytes(With(xlsx, kSheet, sheetWithRows("<row r=\"4294967297\"/>"))),
       "工作表的行号无效：记录表，第0行之后", false},
      {"a sheet of 60 MB of tiny elements", true,
       ZipBytes(With(xlsx, kSheet, sheetWithRows(Repeated("<row/>", 10u << 20)))),
       "文档部件过大，无法读取：xl/worksheets/sheet1.xml", false},
      {"a sheet nested 100000 deep", true,
       ZipBytes(With(xlsx, kSheet, sheetWithRows(Repeated("<x>", 100000) + Repeated("</x>", 100000)))),
       "文档部件嵌套过深：xl/worksheets/sheet1.xml", false},
      {"a million and more shared strings", true,
       ZipBytes(With(xlsxWithStrings, "xl/sharedStrings.xml",
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                         Repeated("<si/>", 1000001) + "</sst>")),
       "工作簿的共享字符串过多：", true},
  };
  return cases;
}

}  // namespace

TEST(DamagedPackagesTest, EachIsRefusedWithItsCauseWithinAGigabyte) {
  office_fixtures::TempDir dir("velmora-damaged-packages");
  // Each case overwrites the same file, with its extension chosen by the loader.
  for (const Case& c : Cases()) {
    const std::string path = dir.File(c.workbook ? "t.xlsx" : "t.dotx");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(path, std::ios::binary) << c.bytes;
    // A refusal's message becomes outcome.text, as the expected texts show; a loader that accepts
    // returns "accepted", which matches no cause.
    const damaged::Outcome outcome = damaged::RunLimited([&] {
      if (c.workbook)
        XlsxWorkbook::FromTemplate(path);
      else
        DocxDocument::FromTemplate(path);
      return std::string("accepted");
    });
    EXPECT_TRUE(outcome.finished) << c.what;
    EXPECT_EQ(outcome.text, c.endsWithPath ? c.cause + path : c.cause) << c.what;
  }
}

// The undamaged packages that the cases start from must still load, giving back the first sheet
// name and the first bookmark name.
TEST(DamagedPackagesTest, TheTemplateItselfStillReads) {
  office_fixtures::TempDir dir("velmora-sound-packages");
  for (bool workbook : {false, true}) {
    const std::string path = dir.File(workbook ? "t.xlsx" : "t.dotx");
    std::ofstream(path, std::ios::binary) << ZipBytes(workbook ? XlsxEntries() : DocxEntries());
    const damaged::Outcome outcome = damaged::RunLimited([&] {
      if (workbook) return XlsxWorkbook::FromTemplate(path).SheetNames().front();
      return DocxDocument::FromTemplate(path).BookmarkNames().front();
    });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.text, workbook ? "记录表" : "b");
  }
}

// Two relationships, one relative and one absolute, name the same picture part; unlike the
// duplicated parts above, this is accepted and the document loads.
TEST(DamagedPackagesTest, APictureSharedByTwoRelationshipsStillReads) {
  office_fixtures::TempDir dir("velmora-shared-picture");
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\""
      " Target=\"media/logo.png\"/>"
      "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\""
      " Target=\"/word/media/logo.png\"/></Relationships>";
  const std::string path = dir.File("t.dotx");
  std::ofstream(path, std::ios::binary) << ZipBytes(
      With(With(DocxEntries(), "word/media/logo.png", "png"), "word/_rels/document.xml.rels", relationships));
  EXPECT_EQ(DocxDocument::FromTemplate(path).BookmarkNames().front(), "b");
}

TEST(DamagedPackagesTest, ASheetOfAMillionRowsCopiedPerMemberStopsEarly) {
  office_fixtures::TempDir dir("velmora-multiplying-sheet");
  Entries xlsx = XlsxEntries();
  for (auto& [n, d] : xlsx) {
    if (n != kSheet) continue;
    // Empty rows below the sheet's own, as an office suite keeps formatted ones.
    std::string rows;
    // Rows 20 through 1000000 add 999981 empty rows to the one sheet part, so each copy carries
    // them all.
    for (int r = 20; r <= 1000000; ++r) rows += "<row r=\"" + std::to_string(r) + "\"/>";
    d.insert(d.find("</sheetData>"), rows);
  }
  const std::string path = dir.File("t.xlsx");
  std::ofstream(path, std::ios::binary) << ZipBytes(xlsx);
  // As a report of a sheet per member fills it for 999 members.
  const damaged::Outcome outcome = damaged::RunLimited(
      [&] {
        // The expected outcome requires loading to succeed; only copying may throw.
        XlsxWorkbook workbook = XlsxWorkbook::FromTemplate(path);
        const office::SheetId first = workbook.Sheet(1);
        int copies = 0;
        try {
          // Makes up to 998 copies of the first sheet, each with copies % 13 inserted strips and
          // one written cell; the expected text shows the write ceiling stopping this after 15
          // copies.
          for (; copies < 998; ++copies) {
            const office::SheetId copy = workbook.CopySheetAfter(first);
            for (int strip = 0; strip < copies % 13; ++strip) workbook.InsertStrip(copy, office::ParseRange("A4:F4"));
            workbook.WriteCell(copy, 3, 2, std::to_string(copies));
          }
          workbook.Save(dir.File("report.xlsx"));
        } catch (const office::OfficeError& error) {
          // The count of finished copies leads the message, so the check sees where it stopped.
          return std::to_string(copies) + " " + error.what();
        }
        return std::string("written");
      },
      rlim_t{1} << 31);
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.text, "15 工作簿超出写入上限（256 MB），已停止复制工作表：记录表") << outcome.text.substr(0, 200);
  // Only the template is left: stopping writes no report file.
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"t.xlsx"});
}

TEST(DamagedPackagesTest, ACalculationChainAimedElsewhereTakesOnlyItselfAway) {
  // A chain of its own is dropped with its relationship; one aimed at the
  // workbook or the styles leaves that part as it was.
  const std::string chainType = "application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml";
  struct Case {
    const char* target;
    const char* kept;  // the part that must still be there, "" for the chain's own
  } cases[] = {{"calcChain.xml", ""}, {"workbook.xml", "xl/workbook.xml"}, {"styles.xml", "xl/styles.xml"}};
  for (const Case& c : cases) {
    Entries xlsx = XlsxEntries();
    for (auto& [n, d] : xlsx) {
      if (n == "xl/_rels/workbook.xml.rels")
        d.insert(d.rfind("</Relationships>"),
                 "<Relationship Id=\"rIdChain\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/calcChain\" Target=\"" + std::string(c.target) + "\"/>");
      // The content type override is added in every case, so only the relationship's target
      // differs between cases.
      if (n == "[Content_Types].xml")
        d.insert(d.rfind("</Types>"), "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"" + chainType + "\"/>");
    }
    // The chain part exists in every case, even when the relationship aims elsewhere.
    xlsx = With(xlsx, "xl/calcChain.xml", "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>");
    const office::Package before = office::Package::FromBytes(ZipBytes(xlsx), "t.xlsx");
    XlsxWorkbook workbook = XlsxWorkbook::FromPackage(before, "t.xlsx");
    workbook.WriteCell(workbook.Sheet(1), 20, 1, "text");
    const office::Package after = workbook.ToPackage();
    EXPECT_EQ(after.Has("xl/calcChain.xml"), std::string(c.kept) != "") << c.target;
    // The relationship is gone in every case, whatever it aimed at.
    EXPECT_EQ(after.Get("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos) << c.target;
    // Only the styles part is compared byte for byte with the one read.
    if (std::string(c.kept) == "xl/styles.xml") EXPECT_EQ(after.Get(c.kept), before.Get(c.kept));
    // What was written reads back, with the text in its cell.
    XlsxWorkbook again = XlsxWorkbook::FromPackage(after, "again.xlsx");
    // Reading the written package again proves that the dropped chain left it loadable.
    EXPECT_EQ(again.CellText(again.Sheet(1), 20, 1), "text") << c.target;
  }
}

TEST(DamagedPackagesTest, ATemplateBodyCopiedPerMemberStopsBeforeMemoryGrows) {
  office_fixtures::TempDir dir("velmora-multiplying-body");
  // 30000 short paragraphs, some 8 KB packed: each copy of the body costs
  // far more memory than its bytes.
  const std::string path = dir.File("t.dotx");
  // 30000 copies of a 34-byte paragraph give about 1 MB of XML.
  std::ofstream(path, std::ios::binary)
      << ZipBytes(With(DocxEntries(), kDocument, DocumentXml(Repeated("<w:p><w:r><w:t>x</w:t></w:r></w:p>", 30000))));
  // As a record sheet copies the whole template for 999 members.
  const damaged::Outcome outcome = damaged::RunLimited(
      [&] {
        DocxDocument document = DocxDocument::FromTemplate(path);
        // Selecting, copying and deleting leave an empty body with the whole template on the
        // clipboard; each of up to 999 rounds then pastes it and adds a paragraph.
        document.SelectAll();
        document.Copy();
        document.Delete();
        int copies = 0;
        try {
          for (; copies < 999; ++copies) {
            document.Paste();
            document.TypeParagraph();
          }
          document.Save(dir.File("report.docx"));
        } catch (const office::OfficeError& error) {
          // stopped means the ceiling was met while pasting, late that it was met only at Save;
          // the expected text requires the former, with the 1024 MB write ceiling.
          return std::string(copies < 999 ? "stopped " : "late ") + error.what();
        }
        return std::string("written");
      },
      rlim_t{3} << 30);
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.text, "stopped 文档超出写入上限（1024 MB），已停止写入：word/document.xml");
  // The stopped report leaves no report.docx behind.
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"t.dotx"});
}
