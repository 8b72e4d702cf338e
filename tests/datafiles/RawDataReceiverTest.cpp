/*
 * Drives RawDataReceiver with byte streams cut into receptions of varying sizes. It checks what
 * the receiver logs, what it collects into RawByteList as two-digit hex texts, when it reports the
 * transfer complete, and how saving and Reset clear it. Each full line of sixteen bytes is logged
 * as spaced hex. A line of sixteen FF bytes that starts on a line boundary ends the transfer and
 * is logged as EndOfTransferLine, followed by a closing message. The fixture resets records and
 * app state around each test because RawByteList and State() are shared by every receiver.
 */
#include "datafiles/RawDataReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Records.h"
#include "datafiles/RawDataFile.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// This is the end-of-transfer line, but only when it begins on a line boundary.
const std::string kEndLine(16, '\xFF');

// Ten data lines of distinct bytes, then the end-of-transfer line.
std::string TenLinesAndEnd() {
  std::string s;
  // The value i*7+3 wraps modulo 256 in the cast, and 7 being odd keeps all 160 bytes distinct.
  // The first line is 03, 0A, 11, …, 6C (15*7+3 = 108 = 0x6C), and 160 bytes make ten lines.
  for (int i = 0; i < 160; ++i) s += static_cast<char>(i * 7 + 3);
  return s + kEndLine;
}

std::vector<std::string> HexTexts(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::vector<std::string> out;
  // The high nibble comes first, then the low one, in upper-case digits. For example, byte 0xA7
  // gives "A7" and byte 0x05 gives "05".
  for (unsigned char b : bytes) out.push_back({digits[b >> 4], digits[b & 0xF]});
  return out;
}

// Feeds `stream` cut into receptions of the given sizes, cycling through them.
std::vector<std::string> Feed(RawDataReceiver& receiver, const std::string& stream,
                              const std::vector<size_t>& sizes) {
  std::vector<std::string> log;
  size_t pos = 0;
  // The sizes cycle, so {7, 13, 5, 31} cuts at 7, 20, 25, 56, 63 and so on. The last reception is
  // shortened to what is left, so every byte is fed exactly once.
  for (size_t i = 0; pos < stream.size(); ++i) {
    size_t n = std::min(sizes[i % sizes.size()], stream.size() - pos);
    // The true flag marks a known format, so lines are logged and the end line is looked for. The
    // false case further down only collects.
    receiver.Receive(std::string_view(stream).substr(pos, n), true, log);
    pos += n;
  }
  return log;
}

class RawDataReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    ResetAppState();
  }
  void TearDown() override {
    ResetAllRecords();
    ResetAppState();
  }
};

TEST_F(RawDataReceiverTest, LinesAndTheEndAreFoundHoweverTheStreamIsCut) {
  const std::string stream = TenLinesAndEnd();
  const struct {
    const char* name;
    std::vector<size_t> sizes;
  } cases[] = {
      {"one byte per reception", {1}},
      {"one line per reception", {16}},
      {"whole stream at once", {4096}},
      {"uneven receptions", {7, 13, 5, 31}},
      // 163 = ten lines and three bytes of the end line; the other thirteen follow.
      {"end line split across two receptions", {163, 13}},
      {"end line byte by byte after the data", {160, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllRecords();
    RawDataReceiver receiver;
    const auto log = Feed(receiver, stream, c.sizes);
    // There are ten data lines, the end line and the closing message, so 12 entries whatever the
    // cuts are.
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(log[0], "03 0A 11 18 1F 26 2D 34 3B 42 49 50 57 5E 65 6C");
    EXPECT_EQ(log[10], EndOfTransferLine);
    EXPECT_EQ(log[11], "数据传输完毕…………");
    EXPECT_TRUE(receiver.Complete());
    // 176 is the 160 data bytes plus the 16 of the end line. The end line's bytes are counted and
    // collected like any others.
    EXPECT_EQ(receiver.ByteCount(), 176);
    EXPECT_EQ(RawByteList, HexTexts(stream));
  }
}

TEST_F(RawDataReceiverTest, EveryByteValueIsKeptAsTwoUpperCaseDigits) {
  std::string stream;
  for (int i = 0; i < 256; ++i) stream += static_cast<char>(i);
  // Sixteen FF that straddle two lines are data, not the end of the transfer.
  stream += std::string(8, '\x01') + std::string(16, '\xFF') + std::string(8, '\x02');
  RawDataReceiver receiver;
  // Cuts of 3 and 11 bytes cross every line boundary at a different offset.
  auto log = Feed(receiver, stream, {3, 11});
  EXPECT_FALSE(receiver.Complete());
  // Sixteen lines come from the values 0 to 255 and two from the 32 bytes appended after them,
  // with no end marker and no closing message.
  ASSERT_EQ(log.size(), 18u);
  EXPECT_EQ(log[0], "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
  EXPECT_EQ(log[10], "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF");
  EXPECT_EQ(log[15], "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF");
  EXPECT_EQ(log[16], "01 01 01 01 01 01 01 01 FF FF FF FF FF FF FF FF");

  std::vector<std::string> more;
  receiver.Receive(kEndLine, true, more);
  ASSERT_TRUE(receiver.Complete());
  EXPECT_EQ(RawByteList, HexTexts(stream + kEndLine));

  const std::string path = ::testing::TempDir() + "receiver_all_bytes.VKR2";
  const std::string expected = FormatRawData(HexTexts(stream + kEndLine));
  // A successful save writes FormatRawData of every collected byte. It then empties RawByteList
  // and zeroes the count, so neither Complete nor Incomplete holds afterwards.
  ASSERT_TRUE(receiver.SaveRawData(path));
  std::string written;
  ASSERT_TRUE(platform::ReadFileBytes(path, written));
  EXPECT_EQ(written, expected);
  // 50 characters are sixteen two-digit texts (32), fifteen commas and the three line-end bytes.
  EXPECT_EQ(written.substr(0, 50), "00,01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F\r\r\n");
  EXPECT_TRUE(RawByteList.empty());
  EXPECT_EQ(receiver.ByteCount(), 0);
  EXPECT_FALSE(receiver.Incomplete());
  EXPECT_FALSE(receiver.Complete());
}

TEST_F(RawDataReceiverTest, AnAbortedTransferNeverPrefixesTheNextOne) {
  RawDataReceiver receiver;
  std::vector<std::string> log;
  // 21 bytes give one full line, which is logged, and leave five pending, so the transfer counts
  // as incomplete.
  receiver.Receive(std::string(21, '\x55'), true, log);  // cut off mid-line
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(receiver.Incomplete());

  // After Reset the five pending bytes must not lead the next stream. Its first line still has to
  // start with 03, as the check below requires.
  receiver.Reset();
  const std::string stream = TenLinesAndEnd();
  log = Feed(receiver, stream, {9});
  ASSERT_EQ(log.size(), 12u);
  EXPECT_EQ(log[0], "03 0A 11 18 1F 26 2D 34 3B 42 49 50 57 5E 65 6C");
  EXPECT_EQ(log[10], EndOfTransferLine);
  EXPECT_EQ(RawByteList, HexTexts(stream));
}

TEST_F(RawDataReceiverTest, BytesAfterTheEndLineAreDropped) {
  RawDataReceiver receiver;
  const std::string stream = TenLinesAndEnd();
  // In receptions of 100 bytes the end line (bytes 160 to 175) completes inside the second
  // reception. The 24 bytes after it there and the 16 of the third reception are neither logged
  // nor collected.
  auto log = Feed(receiver, stream + std::string(40, '\x12'), {100});
  EXPECT_EQ(log.size(), 12u);
  EXPECT_EQ(RawByteList, HexTexts(stream));
  EXPECT_EQ(receiver.ByteCount(), 176);
}

TEST_F(RawDataReceiverTest, WithoutAKnownFormatBytesAreOnlyCollected) {
  RawDataReceiver receiver;
  std::vector<std::string> log;
  const std::string stream = TenLinesAndEnd();
  // With no known format nothing is logged and the end line is not recognised, yet all 176 bytes
  // are kept.
  receiver.Receive(stream, false, log);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(receiver.Complete());
  EXPECT_EQ(RawByteList.size(), 176u);
}

TEST_F(RawDataReceiverTest, AFailedSaveKeepsEveryByteForAnotherPath) {
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  RawDataReceiver receiver;
  const std::string stream = TenLinesAndEnd();
  Feed(receiver, stream, {50});
  ASSERT_TRUE(receiver.Complete());

  // Each failed save shows one message in the current language: Chinese for 0 and English for 1.
  // That is why exactly two are recorded.
  for (int language : {0, 1}) {
    State().m_nLanguage = language;
    EXPECT_FALSE(receiver.SaveRawData(::testing::TempDir() + "no-such-dir/raw.VKR"));
  }
  ASSERT_EQ(host.messages().size(), 2u);
  EXPECT_EQ(host.messages()[0].text, "保存回弹仪原始数据失败\n文件夹不存在");
  EXPECT_EQ(host.messages()[0].caption, "保存");
  EXPECT_EQ(host.messages()[1].text, "Failed to save the original data of springback tester\nno such folder");
  // A failed save leaves the bytes and both flags as they were, so the same data can be saved to
  // another path afterwards.
  EXPECT_EQ(RawByteList, HexTexts(stream));
  EXPECT_TRUE(receiver.Complete());
  EXPECT_TRUE(receiver.Incomplete());

  const std::string path = ::testing::TempDir() + "receiver_second_path.VKR";
  ASSERT_TRUE(receiver.SaveRawData(path));
  std::string written;
  ASSERT_TRUE(platform::ReadFileBytes(path, written));
  EXPECT_EQ(written, FormatRawData(HexTexts(stream)));
}

TEST_F(RawDataReceiverTest, FormatsAreNamedInEitherLanguage) {
  const struct {
    const char* text;
    const char* extension;
  } cases[] = {
      {"旧版格式", ".VKR"}, {"Format 1", ".VKR"}, {"新版格式", ".VKR2"},
      {"Format 2", ".VKR2"}, {"", nullptr},   {"新版", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DownloadFormat* f = FindDownloadFormat(c.text);
    if (!c.extension) {
      EXPECT_EQ(f, nullptr);
      continue;
    }
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->extension, c.extension);
    EXPECT_EQ(std::string(f->filter),
              std::string("回弹仪数据文件 (*") + c.extension + ")|*" + c.extension + "|");
  }
}

}  // namespace
