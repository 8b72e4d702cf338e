/*
 * Tests decoding of instrument download text in its two record layouts, and encoding back to the
 * same text. The helpers build records as vectors of two-character hex bytes, sixteen to a line.
 * An older record has two header lines and a newer one six, and each is followed by one line of
 * sixteen "40" readings per test area. The records are turned into file text through
 * InstrumentFileOf or FormatRawData and decoded with DecodeInstrumentFile, or fixture files are
 * read directly. The tests pin field positions, the text of dates, curves and carbonation, how
 * records are told apart, and that a refused file leaves the output as it was.
 */
#include "datafiles/InstrumentFile.h"

#include <gtest/gtest.h>

#include "datafiles/RawDataFile.h"
#include "DataFileTestSupport.h"

using namespace datafilestest;

namespace {

// Sixteen "00" bytes with some bytes set.
std::vector<std::string> Line(std::initializer_list<std::pair<int, const char*>> set = {}) {
  // Every value must be a two-character byte text, and each index b must lie in 0..15, or the
  // write goes past the vector.
  std::vector<std::string> line(16, "00");
  for (auto [b, value] : set) line[b] = value;
  return line;
}

void Append(std::vector<std::string>& bytes, const std::vector<std::string>& line) {
  bytes.insert(bytes.end(), line.begin(), line.end());
}

// One older record: header lines with `line0` bytes set, n reading lines of "40".
std::vector<std::string> OlderRecord(std::initializer_list<std::pair<int, const char*>> line0,
                                     int n, std::initializer_list<std::pair<int, const char*>> line1 = {}) {
  // The older layout holds the area count at byte 2 of the first header line, as callers pairing
  // {2, "03"} with three reading lines show; line1 carries later fields such as the twelfth
  // carbonation byte.
  std::vector<std::string> bytes;
  Append(bytes, Line(line0));
  Append(bytes, Line(line1));
  for (int k = 0; k < n; ++k) Append(bytes, std::vector<std::string>(16, "40"));
  return bytes;
}

std::vector<std::string> NewerRecord(std::initializer_list<std::pair<int, const char*>> line0,
                                     int n) {
  std::vector<std::string> bytes;
  Append(bytes, Line(line0));
  Append(bytes, Line());
  Append(bytes, Line());
  // n is written as two uppercase hex digits at byte 11 of the fourth line, so 15 becomes "0F";
  // the buffer has room for two digits and the NUL, so n must stay below 256.
  char count[3];
  std::snprintf(count, sizeof count, "%02X", n);
  Append(bytes, Line({{11, count}}));
  Append(bytes, Line());
  Append(bytes, Line());
  for (int k = 0; k < n; ++k) Append(bytes, std::vector<std::string>(16, "40"));
  return bytes;
}

// Uses EXPECT, not ASSERT, so a failed decode still returns whatever contents holds and the
// calling test goes on.
FileContents Decode(const std::string& file, InstrumentFormat format) {
  FileContents contents;
  EXPECT_EQ(DecodeInstrumentFile(file, format, contents).ok(), true);
  return contents;
}

}  // namespace

TEST(InstrumentFileTest, OlderFixtureDecodesEveryFieldAndNoPhantomMember) {
  const FileContents c = Decode(ReadBytes(FixturePath("three-members.VKR")), InstrumentFormat::Older);
  // Count byte 0F before 01 and angle 0F before 00 both hold "F0": still three members.
  ASSERT_EQ(c.members.size(), 3u);
  const FileMember& m = c.members[0];
  EXPECT_EQ(m.strName, "F001");
  EXPECT_EQ(m.nAreaCount, 10);
  EXPECT_EQ(m.strAreaCount, "10");
  EXPECT_EQ(m.strCastingFace + m.strAngleDirection + m.strAngle + m.strPumped, "00000000");
  const std::vector<std::string> carbonation = {"1.5", "0.0", "1.0", "2.0", "0.5", "3.0",
                                                "6.0", "0.8", "1.2", "1.5", "2.5", "4.0"};
  EXPECT_EQ(m.strCarbonation, carbonation);
  // Ten areas of sixteen readings give 160; index 16*9+15 = 159 is the last reading of the tenth
  // area.
  ASSERT_EQ(m.strReadings.size(), 160u);
  EXPECT_EQ(m.strReadings[0], "36");
  EXPECT_EQ(m.strReadings[15], "43");
  EXPECT_EQ(m.strReadings[16 * 9 + 15], "28");
  EXPECT_FALSE(m.hasCurve);
  EXPECT_FALSE(m.hasTestDate);

  EXPECT_EQ(c.members[1].strName, "F602");
  EXPECT_EQ(c.members[1].nAreaCount, 15);
  EXPECT_EQ(c.members[1].strCastingFace + c.members[1].strAngleDirection + c.members[1].strAngle +
                c.members[1].strPumped,
            "01013C01");
  // 16*14 = 224 is the first reading of the fifteenth area.
  EXPECT_EQ(c.members[1].strReadings[16 * 14], "43");
  EXPECT_EQ(c.members[2].strName, "F703");
  EXPECT_EQ(c.members[2].strAngle, "0F");
  EXPECT_EQ(c.members[2].strCastingFace, "02");
  EXPECT_EQ(c.members[2].nAreaCount, 2);
}

TEST(InstrumentFileTest, NewerFixtureDecodesDatesCurvesAndSixteenCarbonationValues) {
  const FileContents c =
      Decode(ReadBytes(FixturePath("three-members.VKR2")), InstrumentFormat::Newer);
  ASSERT_EQ(c.members.size(), 3u);
  EXPECT_EQ(c.members[0].strTestDate, "2021/3/5");
  EXPECT_EQ(c.members[0].strCurve, "国家统一新版");
  // The newer layout carries sixteen carbonation values, where the older tests read indices 0 to
  // 11.
  EXPECT_EQ(c.members[0].strCarbonation.size(), 16u);
  EXPECT_EQ(c.members[0].strCarbonation[15], "1.5");
  EXPECT_EQ(c.members[0].nAreaCount, 10);
  EXPECT_EQ(c.members[1].strTestDate, "2005/12/31");
  EXPECT_EQ(c.members[1].strCurve, "浙江卵石");
  EXPECT_EQ(c.members[1].nAreaCount, 15);
  EXPECT_EQ(c.members[1].strAngle, "5A");
  EXPECT_EQ(c.members[1].strPumped, "01");
  EXPECT_EQ(c.members[2].strName, "F603");
  EXPECT_EQ(c.members[2].strAngle, "0F");
  EXPECT_EQ(c.members[2].strTestDate, "2024/10/31");
  EXPECT_FALSE(c.members[2].hasCurve);
  // Two test areas of sixteen readings each.
  EXPECT_EQ(c.members[2].strReadings.size(), 32u);
}

TEST(InstrumentFileTest, BothFormatsRoundTripByteForByte) {
  for (auto [name, format] : {std::pair{"three-members.VKR", InstrumentFormat::Older},
                              std::pair{"three-members.VKR2", InstrumentFormat::Newer}}) {
    const std::string file = ReadBytes(FixturePath(name));
    const FileContents c = Decode(file, format);
    // Encoded members go through the same text formatting as downloads, so separators and line
    // ends are compared too.
    EXPECT_EQ(FormatRawData(EncodeInstrumentBytes(c.members, format)), file) << name;
    // The download's file: every line ends CR CR LF, the last is sixteen FF.
    EXPECT_EQ(file.substr(file.size() - 50), "FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF\r\r\n")
        << name;
    // Each line is sixteen two-digit bytes, fifteen commas and CR CR LF: 32 + 15 + 3 = 50
    // characters.
    EXPECT_EQ(file.size() % 50, 0u) << name;
  }
}

TEST(InstrumentFileTest, CarbonationBytesAreDecimalTenths) {
  // Bytes read as decimal digits of tenths: "15" is 1.5 and "99" is 9.9; "1A" and "A0" pin the
  // texts given for bytes holding a hex letter.
  const std::pair<const char*, const char*> cases[] = {
      {"15", "1.5"}, {"00", "0.0"}, {"1A", "0.1"}, {"08", "0.8"}, {"99", "9.9"}, {"A0", "0.0"}};
  for (auto [byte, text] : cases) {
    // The same byte goes to byte 8 of the first header line and byte 14 of the second, read back
    // as the first and twelfth carbonation values; the count byte stays 00, so no reading lines
    // follow.
    const FileContents older = Decode(
        InstrumentFileOf(OlderRecord({{0, "F0"}, {1, "01"}, {8, byte}}, 0, {{14, byte}})),
        InstrumentFormat::Older);
    ASSERT_EQ(older.members.size(), 1u);
    EXPECT_EQ(older.members[0].strCarbonation[0], text) << byte;
    EXPECT_EQ(older.members[0].strCarbonation[11], text) << byte;
  }
}

TEST(InstrumentFileTest, EveryTwoDigitCarbonationByteIsPrintedAsItsTenths) {
  for (int tenths = 0; tenths < 100; ++tenths) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02d", tenths);
    const FileContents c =
        Decode(InstrumentFileOf(NewerRecord({{0, "F0"}, {1, "01"}}, 0)).replace(4 * 50 + 3, 2, byte),
               InstrumentFormat::Newer);
    char text[8];
    // The expected text is printf on the float tenths value: 37 gives 3.7f, printed "3.7".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(tenths / 10.0f));
    EXPECT_EQ(c.members[0].strCarbonation[0], text);
  }
}

TEST(InstrumentFileTest, NewerTestDateFollowsTheYearRule) {
  // The year byte is read as hex and added to 2000, and month and day as hex without padding: 15
  // 03 05 gives 2021/3/5 and 05 0C 1F gives 2005/12/31. Zeros pass unchecked as 2000/0/0.
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"15", "03", "05", "2021/3/5"},  {"05", "0C", "1F", "2005/12/31"},
      {"0A", "01", "01", "2010/1/1"},  {"09", "0A", "0B", "2009/10/11"},
      {"00", "00", "00", "2000/0/0"},
  };
  for (auto [y, m, d, date] : cases) {
    const FileContents c = Decode(
        InstrumentFileOf(NewerRecord({{0, "F0"}, {1, "01"}, {2, y}, {3, m}, {4, d}}, 1)),
        InstrumentFormat::Newer);
    ASSERT_EQ(c.members.size(), 1u);
    EXPECT_EQ(c.members[0].strTestDate, date);
  }
}

TEST(InstrumentFileTest, CurveIndexTable) {
  const char* curves[] = {"国家统一新版", "上海结构混凝土曲线", "江苏泵送", "山东曲线",
                          "北京曲线",     "辽宁曲线",           "陕西泵送曲线", "福建碎石",
                          "福建卵石",     "浙江碎石",           "浙江卵石"};
  // Curve bytes 00 to 0A at byte 8 of the first header line index the eleven names in order; 0B,
  // 10 and FF, just past and far past the table, leave hasCurve false.
  for (int c = 0; c < 11; ++c) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02X", c);
    const FileContents contents =
        Decode(InstrumentFileOf(NewerRecord({{0, "F0"}, {1, "01"}, {8, byte}}, 0)),
               InstrumentFormat::Newer);
    EXPECT_TRUE(contents.members[0].hasCurve) << c;
    EXPECT_EQ(contents.members[0].strCurve, curves[c]) << c;
  }
  for (const char* byte : {"0B", "10", "FF"}) {
    const FileContents contents =
        Decode(InstrumentFileOf(NewerRecord({{0, "F0"}, {1, "01"}, {8, byte}}, 0)),
               InstrumentFormat::Newer);
    EXPECT_FALSE(contents.members[0].hasCurve) << byte;
  }
}

TEST(InstrumentFileTest, MarkerLikeBytesInsideRecordsAddNoMember) {
  // A day byte 1F before 00, angle 0F before 00 and fifteen test areas: every
  // record holds "F0" somewhere, each name starts with F6 or F7.
  std::vector<std::string> bytes;
  // Once commas are removed, neighbouring bytes run together: day 1F then 00 reads "1F00" and
  // count 0F then 00 reads "0F00". Both hold "F0", which must not start a member.
  Append(bytes, NewerRecord({{0, "F6"}, {1, "01"}, {2, "15"}, {3, "01"}, {4, "1F"}}, 15));
  Append(bytes, NewerRecord({{0, "F6"}, {1, "02"}}, 0));
  // The first record spans 6 header lines and 15 reading lines; 3 * 16 + 14 then reaches byte 14
  // of the second record's fourth line.
  bytes[6 * 16 + 15 * 16 + 3 * 16 + 14] = "0F";  // second record's angle
  const FileContents c = Decode(InstrumentFileOf(bytes), InstrumentFormat::Newer);
  ASSERT_EQ(c.members.size(), 2u);
  EXPECT_EQ(c.members[0].strName, "F601");
  EXPECT_EQ(c.members[0].nAreaCount, 15);
  EXPECT_EQ(c.members[1].strName, "F602");
  EXPECT_EQ(c.members[1].strAngle, "0F");

  // Older layout: count 0F at byte 2 and byte 5 set to 0F, each followed by 00. The second record
  // itself begins with F0 and must still be found.
  std::vector<std::string> older = OlderRecord({{0, "F7"}, {1, "01"}, {2, "0F"}, {5, "0F"}}, 15);
  Append(older, OlderRecord({{0, "F0"}, {1, "02"}, {2, "01"}}, 1));
  const FileContents o = Decode(InstrumentFileOf(older), InstrumentFormat::Older);
  ASSERT_EQ(o.members.size(), 2u);
  EXPECT_EQ(o.members[0].strName, "F701");
  EXPECT_EQ(o.members[1].strName, "F002");
}

TEST(InstrumentFileTest, RefusesWhatWouldLeaveTheRecords) {
  std::vector<std::string> thousand;
  // A thousand records, each without readings, one more than the 999 that the newer-format check
  // below accepts.
  for (int i = 0; i < 1000; ++i) Append(thousand, OlderRecord({{0, "F0"}, {1, "01"}}, 0));
  std::string cut = InstrumentFileOf(OlderRecord({{0, "F0"}, {1, "01"}, {2, "03"}}, 3));
  // 2 * 50 + 50 + 20 = 170 characters keep both header lines, the first reading line and 20
  // characters of the next.
  cut.resize(2 * 50 + 50 + 20);  // the second reading line cut short
  const std::pair<const char*, std::string> cases[] = {
      {"not beginning with F", InstrumentFileOf(OlderRecord({{0, "E0"}, {1, "01"}}, 0))},
      {"empty", ""},
      {"seventeen test areas", InstrumentFileOf(OlderRecord({{0, "F0"}, {1, "01"}, {2, "11"}}, 17))},
      {"count FF", InstrumentFileOf(OlderRecord({{0, "F0"}, {1, "01"}, {2, "FF"}}, 0))},
      {"negative count", InstrumentFileOf(OlderRecord({{0, "F0"}, {1, "01"}, {2, "-1"}}, 0))},
      {"record cut short", cut},
      {"a thousand members", InstrumentFileOf(thousand)},
  };
  for (const auto& [name, file] : cases) {
    FileContents contents;
    // Pre-sizing to two lets the size check show a refused decode neither clears nor partly fills
    // the output.
    contents.members.resize(2);
    EXPECT_FALSE(DecodeInstrumentFile(file, InstrumentFormat::Older, contents).ok())
        << name;
    EXPECT_EQ(contents.members.size(), 2u) << name;
  }
  std::vector<std::string> most;
  // kMaxMembers newer records, one reading each, are all accepted; the size check ties that limit
  // to 999.
  for (int i = 0; i < kMaxMembers; ++i) Append(most, NewerRecord({{0, "F0"}, {1, "01"}}, 1));
  EXPECT_EQ(Decode(InstrumentFileOf(most), InstrumentFormat::Newer).members.size(), 999u);
}

TEST(InstrumentFileTest, DecodingTextAndFilesWithoutEndLine) {
  // Up to the first NUL, without the last character, spaces and commas.
  EXPECT_EQ(DecodingText(std::string("F0, 01,0A\r\r\nXY\0ZZ", 17)), "F0010A\r\r\nX");
  // Records that end the text without the end-of-transfer line are whole.
  std::string file = FormatRawData(OlderRecord({{0, "F0"}, {1, "01"}, {2, "02"}}, 2));
  EXPECT_EQ(Decode(file, InstrumentFormat::Older).members.size(), 1u);
  // Whatever follows the end line is not read.
  file = InstrumentFileOf(OlderRecord({{0, "F0"}, {1, "01"}}, 0)) + "F0,01,FF\r\r\n";
  EXPECT_EQ(Decode(file, InstrumentFormat::Older).members.size(), 1u);
  // Only an end line: an instrument without stored members.
  EXPECT_EQ(Decode(InstrumentFileOf({}), InstrumentFormat::Newer).members.size(), 0u);
}
