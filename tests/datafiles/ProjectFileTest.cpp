/*
 * Tests reading and writing the GBK project file through the shared records that DataFileTest
 * provides. ParseProjectFile fills a FileContents, and ApplyFileContents moves it into
 * ProjectInfo, PersonnelInfo, MemberInfo, MemberRaw and MemberResult. A save refreshes the save
 * copy in MemberInfo and formats the bytes. The checks cover a golden file that reads into the
 * right fields and writes back byte for byte, and damaged files that are refused with a cause,
 * member index and count text while the output stays as it was. Commas and line breaks in texts
 * must not shift fields, and whatever the writer makes must read back to the same bytes.
 */
#include "datafiles/ProjectFile.h"

#include <gtest/gtest.h>

#include "DataFileTestSupport.h"
#include "calc/StrengthComputation.h"

using namespace datafilestest;

namespace {

class ProjectFileTest : public DataFileTest {
 protected:
  // Reads a file's bytes into the records as a load does, without computing.
  void ReadIntoRecords(const std::string& bytes) {
    FileContents contents;
    ASSERT_TRUE(ParseProjectFile(bytes, contents).ok());
    ApplyFileContents(contents);
  }
  // What a save writes now, in file bytes.
  // A save refreshes and formats in one pass; the two steps one after the
  // other give the same bytes.
  std::string SavedBytes() {
    std::string bytes;
    // -1 from both calls means no member without a name was met; otherwise they return that
    // member's index, as the 2 in SaveCopyStopsAtTheFirstMemberWithoutName shows.
    EXPECT_EQ(RefreshSaveCopyAndFormat(bytes), -1);
    EXPECT_EQ(RefreshSaveCopy(), -1);
    EXPECT_EQ(ProjectFileBytes(), bytes);
    return bytes;
  }
};

// One member of one test area, with the given count text; no end line.
std::string OneMemberProject(const std::string& count) {
  // Sixteen F without commas open the file. Then come the twenty-field project line and the
  // personnel, mould and instrument lines, the instrument line ending with the member count 1.
  std::string text = "FFFFFFFFFFFFFFFF\r\r\n";
  text += "工程,";
  for (int k = 1; k < 20; ++k) text += ",";
  text += "\r\r\n检测人,,,,,,,\r\r\n模具,,,,\r\r\n型号,,,,坐标,1,\r\r\n";
  // count is placed as given right after the member name, so callers can pass texts such as
  // "1\n7".
  text += "M1," + count + ",北京曲线,00,00,00,00,,人,,,坐标1,,,\r\r\n";
  text += "40,40,40,40,40,40,40,40,40,40,40,40,40,40,40,40,\r\r\n";
  text += "40.0,\r\r\n1,\r\r\n1.0,\r\r\n0.0,\r\r\n0.0,\r\r\n40.0,\r\r\n36.2,\r\r\n"
          "36.2,36.2,36.2,0.00,36.2,\r\r\n";
  return text;
}

}  // namespace

TEST_F(ProjectFileTest, GoldenFileReadsIntoTheRecordsAndWritesBackByteForByte) {
  const std::string file = ReadBytes(FixturePath("project.REC"));
  // Set before the read, so the check below shows a load leaves this field alone.
  PersonnelInfo[7] = "证书-01";
  ReadIntoRecords(file);

  ASSERT_EQ(MemberCount(), 3);
  EXPECT_EQ(ProjectInfo[0], "滨江花园三期住宅楼");
  EXPECT_EQ(ProjectInfo[19], "28天");
  EXPECT_EQ(ProjectInfo[5], "");
  EXPECT_EQ(PersonnelInfo[0], "张伟");
  EXPECT_EQ(PersonnelInfo[6], "");
  EXPECT_EQ(PersonnelInfo[7], "证书-01");  // not part of the file
  EXPECT_EQ(MemberInfo[0].strMould, "标准模具");
  EXPECT_EQ(MemberInfo[0].strFinish, "光洁");
  EXPECT_EQ(MemberInfo[0].strInstrumentModel, "HT225");
  EXPECT_EQ(MemberInfo[0].strConcreteNo, "C30-07");
  EXPECT_EQ(MemberInfo[0].strCoordinates, "A轴/1-3");

  // Ten, zero and sixteen areas: the middle member has no readings, and the last fills index 255 =
  // 16 * 16 - 1.
  const int areas[] = {10, 0, 16};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MemberRaw[i].nAreaCount, areas[i]);
    EXPECT_EQ(MemberRaw[i].strAreaCount, std::to_string(areas[i]));
    EXPECT_EQ(MemberInfo[i].strCurve, "国家统一新版");
  }
  EXPECT_EQ(MemberRaw[0].strName, "三层梁KL-1");
  EXPECT_EQ(MemberRaw[1].strName, "预留柱Z-0");
  EXPECT_EQ(MemberRaw[2].strName, "二层板B-2");
  EXPECT_EQ(MemberRaw[2].strCastingFace + MemberRaw[2].strAngleDirection + MemberRaw[2].strAngle +
                MemberRaw[2].strPumped,
            "01015A01");
  EXPECT_EQ(MemberInfo[0].strMemberType, "梁");
  EXPECT_EQ(MemberInfo[0].strPosition, "三层③轴");
  EXPECT_EQ(MemberInfo[0].strTestDate, "2024/6/18");
  EXPECT_EQ(MemberInfo[0].strCastingDate, "2024/5/20");
  EXPECT_EQ(MemberInfo[1].strDesignGrade, "C35");
  EXPECT_EQ(MemberInfo[2].strCoordinates, "B轴/2-4");
  EXPECT_EQ(MemberRaw[0].strReadings[0], "36");
  EXPECT_EQ(MemberRaw[0].strReadings[159], "28");
  EXPECT_EQ(MemberRaw[2].strReadings[255], "44");
  EXPECT_EQ(MemberRaw[0].strCarbonation[3], "2.0");
  EXPECT_EQ(MemberRaw[2].strCarbonation[15], "1.0");
  EXPECT_FLOAT_EQ(MemberResult[0].fMeanRebound[0], 38.5f);
  EXPECT_FLOAT_EQ(MemberResult[0].fStdDev, 5.32f);

  EXPECT_EQ(SavedBytes(), file);
}

TEST_F(ProjectFileTest, MemberWithoutTestAreasHasEmptyLinesAndNoReadings) {
  const std::string file = ReadBytes(FixturePath("project.REC"));
  ReadIntoRecords(file);
  // The file is GBK; converting to UTF-8 lets the expected text be written as a plain literal.
  const std::string text = platform::GbkToUtf8(file);
  // A member without areas has empty reading and carbonation lines and zero statistics, up to the
  // next member's name.
  const std::string expected =
      "预留柱Z-0,0,国家统一新版,00,00,00,00,柱,张伟,,待测,,C35,,\r\r\n"
      "\r\r\n\r\r\n0.0,\r\r\n\r\r\n\r\r\n\r\r\n\r\r\n0.0,0.0,0.0,0.00,0.0,\r\r\n二层板B-2,";
  EXPECT_NE(text.find(expected), std::string::npos);
  EXPECT_EQ(MemberRaw[1].nAreaCount, 0);
  EXPECT_EQ(text.substr(text.size() - 9), "DDDDDD\r\r\n");
}

TEST_F(ProjectFileTest, CarbonationIsReformattedAndFirstFieldsLoseTheLineEnd) {
  FileContents contents;
  // The literal is UTF-8 source text, so it is converted to GBK as a file on disk would be.
  ASSERT_TRUE(ParseProjectFile(platform::Utf8ToGbk(OneMemberProject("1")), contents).ok());
  ApplyFileContents(contents);
  // The carbonation field "1" is brought to one-decimal form.
  EXPECT_EQ(MemberRaw[0].strCarbonation[0], "1.0");
  EXPECT_EQ(ProjectInfo[0], "工程");
  EXPECT_EQ(PersonnelInfo[0], "人");  // the member line's text wins
  EXPECT_EQ(MemberInfo[0].strMould, "模具");
  EXPECT_EQ(MemberInfo[0].strInstrumentModel, "型号");
  EXPECT_EQ(MemberInfo[0].strCoordinates, "坐标1");  // member 0's over the instrument line's
  EXPECT_EQ(MemberRaw[0].strName, "M1");
  EXPECT_EQ(MemberRaw[0].strReadings[0], "40");
  EXPECT_FLOAT_EQ(MemberResult[0].fMax, 36.2f);
  EXPECT_FLOAT_EQ(MemberResult[0].fEstimated, 36.2f);
}

TEST_F(ProjectFileTest, RefusesDamagedFilesAndNamesTheCause) {
  const std::string good = ReadBytes(FixturePath("project.REC"));
  // Copies the golden file with the first occurrence of from replaced; ",3,\r\r\n" is the member
  // count ending the instrument line and ",10," is member 0's area count.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string file;
    RefusalCause cause;
    int member;         // from 0
    const char* count;  // as the file holds it
  };
  const Case cases[] = {
      {"fifteen F", "FFFFFFFFFFFFFFF," + good.substr(16), RefusalCause::NotThisKind, -1, "0"},
      {"lower case", "ffffffffffffffff" + good.substr(16), RefusalCause::NotThisKind, -1, "0"},
      {"empty", "", RefusalCause::NotThisKind, -1, "0"},
      {"header only", ReadBytes(FixturePath("header-only.REC")), RefusalCause::MemberCount, -1, "0"},
      {"header and junk", ReadBytes(FixturePath("header-and-junk.REC")), RefusalCause::MemberCount, -1, "0"},
      {"no members", replaced(",3,\r\r\n", ",0,\r\r\n"), RefusalCause::MemberCount, -1, "0"},
      {"a thousand members", replaced(",3,\r\r\n", ",1000,\r\r\n"), RefusalCause::MemberCount, -1, "1000"},
      {"negative member count", replaced(",3,\r\r\n", ",-1,\r\r\n"), RefusalCause::MemberCount, -1, "-1"},
      // Counts that wrap around 32 bits to a small number are still refused.
      {"member count 2^32 + 1", replaced(",3,\r\r\n", ",4294967297,\r\r\n"), RefusalCause::MemberCount, -1,
       "4294967297"},
      {"member count 2^32 + 3", replaced(",3,\r\r\n", ",+04294967299,\r\r\n"), RefusalCause::MemberCount, -1,
       "4294967299"},
      {"member count of 30 digits", replaced(",3,\r\r\n", ",-123456789012345678901234567890,\r\r\n"),
       RefusalCause::MemberCount, -1, "-12345678901234567890…"},
      {"seventeen test areas", replaced(",10,", ",17,"), RefusalCause::AreaCount, 0, "17"},
      {"test areas 2^32 + 10", replaced(",10,", ",4294967306,"), RefusalCause::AreaCount, 0, "4294967306"},
      {"count 999, two members", ReadBytes(FixturePath("count-999-two-members.REC")),
       RefusalCause::EndsInsideMember, 2, "0"},
      {"cut inside the readings", ReadBytes(FixturePath("cut-in-readings.REC")),
       RefusalCause::EndsInsideMember, 2, "0"},
      {"cut inside the statistics", ReadBytes(FixturePath("cut-in-statistics.REC")),
       RefusalCause::EndsInsideMember, 2, "0"},
      {"zero byte", ReadBytes(FixturePath("zero-byte.REC")), RefusalCause::EndsInsideMember, 1, "0"},
      {"cut after the instrument line", good.substr(0, good.find("\r\r\n", good.find("0456")) + 3),
       RefusalCause::EndsInsideMember, 0, "0"},
      {"no comma after the last estimate", good.substr(0, good.rfind(",\r\r\nDDDDDD")),
       RefusalCause::EndsInsideMember, 2, "0"},
  };
  for (const Case& c : cases) {
    FileContents contents;
    contents.members.resize(1);
    const ReadStatus status = ParseProjectFile(c.file, contents);
    EXPECT_EQ(status.cause, c.cause) << c.name;
    EXPECT_EQ(status.member, c.member) << c.name;
    EXPECT_EQ(status.count, c.count) << c.name;
    // A refusal must leave the pre-sized output at one member.
    EXPECT_EQ(contents.members.size(), 1u) << c.name;
  }
}

TEST_F(ProjectFileTest, CommasAndLineBreaksInTextsCannotShiftFields) {
  ReadIntoRecords(ReadBytes(FixturePath("project.REC")));
  ProjectInfo[0] = "滨江,花园\r\n三期";
  MemberRaw[1].strName = "柱,Z\n0";
  MemberInfo[1].strPosition = "待测,东侧";
  const std::string bytes = SavedBytes();
  ResetAllRecords();
  ReadIntoRecords(bytes);
  // Commas come back as the full-width "，" and line breaks are dropped; ProjectInfo[1] and the
  // fields after them still read right, so nothing shifted.
  EXPECT_EQ(ProjectInfo[0], "滨江，花园三期");
  EXPECT_EQ(ProjectInfo[1], "杭州市滨江区江南大道88号");
  EXPECT_EQ(MemberRaw[1].strName, "柱，Z0");
  EXPECT_EQ(MemberInfo[1].strPosition, "待测，东侧");
  EXPECT_EQ(MemberInfo[1].strDesignGrade, "C35");
  EXPECT_EQ(MemberRaw[2].strName, "二层板B-2");
  EXPECT_EQ(MemberRaw[2].nAreaCount, 16);
}

TEST_F(ProjectFileTest, WriterMadeFilesLoadByTheirCommas) {
  // What our writer makes always loads, whatever the names say, with or
  // without the end line, and reads back byte for byte.
  ReadIntoRecords(ReadBytes(FixturePath("project.REC")));
  for (int count : {1, 2, 999}) {
    // Fills count members by cycling the three golden ones. The last is named DDDDDD like the end
    // line, so the reader must go by commas and the count, not by names.
    for (int i = 0; i < count; ++i) MemberRaw[i] = MemberRaw[i % 3];
    MemberRaw[count - 1].strName = "DDDDDD";
    MemberCount() = count;
    // Recomputed so the saved statistics match the copied members.
    ComputeAllMembers();
    const std::string file = SavedBytes();
    // rfind finds the end line itself, which comes after the member named DDDDDD, so only the end
    // line is cut.
    const std::string withoutEndLine = file.substr(0, file.rfind("DDDDDD\r\r\n"));
    for (const std::string& bytes : {file, withoutEndLine}) {
      FileContents contents;
      ASSERT_TRUE(ParseProjectFile(bytes, contents).ok()) << count;
      ASSERT_EQ(contents.members.size(), static_cast<size_t>(count));
      EXPECT_EQ(contents.members.back().strName, "DDDDDD");
      ApplyFileContents(contents);
      ComputeAllMembers();
      EXPECT_EQ(SavedBytes(), file) << count;
    }
  }
  // A count lower than the members held reads that many.
  FileContents contents;
  std::string two = ReadBytes(FixturePath("project.REC"));
  // 6 is the length of ",3,\r\r\n".
  two.replace(two.find(",3,\r\r\n"), 6, ",2,\r\r\n");
  ASSERT_TRUE(ParseProjectFile(two, contents).ok());
  EXPECT_EQ(contents.members.size(), 2u);
}

TEST_F(ProjectFileTest, SaveCopyStopsAtTheFirstMemberWithoutName) {
  ReadIntoRecords(ReadBytes(FixturePath("project.REC")));
  ComputeAllMembers();
  MemberRaw[2].strName.clear();
  MemberRaw[0].strReadings[0] = "50";
  MemberRaw[1].strAngle = "3C";
  // 2 is the index of the nameless member; edits to the members before it still reach the save
  // copy in MemberInfo.
  EXPECT_EQ(RefreshSaveCopy(), 2);
  EXPECT_EQ(MemberInfo[0].nSavedCount, 3);
  EXPECT_EQ(MemberInfo[0].strReadings[0], "50");
  EXPECT_EQ(MemberInfo[1].strAngle, "3C");
  // A save's single pass stops there too, with nothing to write.
  MemberRaw[0].strReadings[0] = "51";
  std::string bytes = "left over";
  EXPECT_EQ(RefreshSaveCopyAndFormat(bytes), 2);
  // The old text is cleared, not kept, when the pass stops at a nameless member.
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(MemberInfo[0].strReadings[0], "51");
}

TEST_F(ProjectFileTest, WhatTheWriterWritesReadsBackTheSame) {
  // A count text the reader takes as n but that holds more than n's digits
  // (here a line break inside): written as it stood it would become another
  // count. The second case is the input that found it; the third holds a
  // number of twenty digits. The fuzzer's inputs end inside a member; the
  // commas added make them whole, so they still reach the writer.
  const std::string padding(100000, ',');
  const std::string inputs[] = {platform::Utf8ToGbk(OneMemberProject("1\n7")),
                                ReadBytes(FixturePath("fuzz-count-text-with-line-break.REC")) + padding,
                                ReadBytes(FixturePath("fuzz-number-of-twenty-digits.REC")) + padding};
  for (const std::string& input : inputs) {
    ResetAllRecords();
    ReadIntoRecords(input);
    // A save stops at the first nameless member, so names are filled in to let every member reach
    // the writer.
    for (int i = 0; i < MemberCount(); ++i)
      if (MemberRaw[i].strName.empty()) MemberRaw[i].strName = "M";
    const std::string written = SavedBytes();
    ResetAllRecords();
    ReadIntoRecords(written);
    // Saving again what was read back must match the first save.
    EXPECT_EQ(SavedBytes(), written);
    if (&input == &inputs[0]) {
      // "1\n7" is read as 1 and written as "1", so the line break does not reach the file.
      EXPECT_EQ(MemberRaw[0].strAreaCount, "1");
    }
  }
}
