/*
 * Converts between a rebound hammer's data-file text and FileMember records, in both directions.
 * DecodeInstrumentFile reduces the file to DecodingText, then walks it record by record using the
 * RecordLayout of the chosen format. Each field is two characters at a character offset, and each
 * complete record is handed to DecodeRecord. EncodeInstrumentBytes uses the same layouts the other
 * way: it maps each offset to a byte index in a list of two-digit strings and closes the list with
 * the line IsEndLine recognizes. Curve names use the shared index table both ways.
 */
#include "datafiles/InstrumentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/Curves.h"
#include "datafiles/FileText.h"
#include "platform/Format.h"
#include "tables/StandardTables.h"

using platform::Sprintf;

namespace {

// The newer instrument's curve index (byte 8 of a record's first line).
constexpr Curve kInstrumentCurves[] = {
    Curve::National,     Curve::Shanghai,     Curve::JiangsuPumped,  Curve::Shandong,
    Curve::Beijing,      Curve::Liaoning,     Curve::ShaanxiPumped,  Curve::FujianGravel,
    Curve::FujianPebble, Curve::ZhejiangGravel, Curve::ZhejiangPebble,
};

}  // namespace

const char* InstrumentCurveName(int index) {
  // The index is checked against the table size, so CurveByte can count up from 0 until it gets
  // nullptr.
  if (index < 0 || index >= static_cast<int>(std::size(kInstrumentCurves))) return nullptr;
  return CurveNames[static_cast<size_t>(kInstrumentCurves[index])];
}

namespace {

// Line k of a record starts at kLine * k; the same stride places test-area lines in ReadingOffset
// and header bytes in EncodeInstrumentBytes.
constexpr int kLine = 35;  // 32 hex digits and CR CR LF
constexpr int kEndLineDigits = 32;

// Where the fields of a record lie, counted from its start.
struct RecordLayout {
  // Characters before the first test-area line: 70 for the older format, 210 for the newer.
  int headerLength;
  int name;
  // Offset of the hex test-area count, which decides how many reading lines follow the header.
  int areaCount;
  int castingFace, angleDirection, angle, pumped;
  int carbonationCount;
  int testDate;  // year, month and day bytes; -1 when not carried
  int curve;     // -1 when not carried
  // Offset of carbonation slot j.
  int (*carbonation)(int j);
};

// Slots 0 to 3 lie on the first header line at 16, 20, 24, 28; slots 4 to 11 start the second line
// at 35, so slot 11 is at 63.
constexpr int OlderCarbonation(int j) { return j < 4 ? 16 + 4 * j : kLine + 4 * (j - 4); }
constexpr int NewerCarbonation(int j) { return j < 8 ? 142 + 4 * j : 177 + 4 * (j - 8); }

// The -1 date and curve offsets make DecodeRecord and EncodeInstrumentBytes skip those fields.
constexpr RecordLayout kOlder{2 * kLine, 0, 4, 6, 8, 10, 12, 12, -1, -1, OlderCarbonation};
constexpr RecordLayout kNewer{6 * kLine, 0, 127, 129, 131, 133, 135, 16, 4, 16, NewerCarbonation};

const RecordLayout& LayoutOf(InstrumentFormat format) {
  return format == InstrumentFormat::Older ? kOlder : kNewer;
}

// For example, older k=1, j=3 gives 70 + 35 + 6 = 111.
int ReadingOffset(const RecordLayout& layout, int k, int j) {
  return layout.headerLength + kLine * k + 2 * j;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The field as strtol reads it in base 16: white space, a sign, hex digits; 0 when none.
int HexValue(std::string_view field) {
  size_t p = 0;
  while (p < field.size() && IsSpace(field[p])) ++p;
  bool negative = false;
  // Only one leading sign is taken; digits stop at the first non-hex character, so "1G" gives 1.
  if (p < field.size() && (field[p] == '+' || field[p] == '-')) negative = field[p++] == '-';
  int value = 0;
  // Callers pass two-character fields, so "1A" gives 26 and "FF" gives 255.
  for (; p < field.size(); ++p) {
    const char c = field[p];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else break;
    value = value * 16 + digit;
  }
  return negative ? -value : value;
}

// The instrument's two digits as tenths of a millimetre, printed "%.1f".
std::string CarbonationText(std::string_view field) {
  // "35" becomes "3.5", which is what "%.1f" prints for 35 / 10.0f.
  if (field.size() == 2 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' && field[1] <= '9')
    return {field[0], '.', field[1]};  // what "%.1f" prints for the tenths of two digits
  // Any other text, such as hex digits, becomes platform::Atoi's value divided by ten.
  const float depth = static_cast<float>(platform::Atoi(std::string(field))) / 10.0f;
  return Sprintf("%.1f", static_cast<double>(depth));
}

bool IsEndLine(std::string_view text, size_t pos) {
  if (text.size() - pos < kEndLineDigits) return false;
  for (size_t p = pos; p < pos + kEndLineDigits; ++p)
    if (text[p] != 'F') return false;
  return true;
}

// The record may lack the file's final CR CR LF, but every field read ends at most 3 characters
// before its full length.
void DecodeRecord(std::string_view record, const RecordLayout& layout, int n, FileMember& m) {
  auto field = [&](int offset, int width = 2) { return record.substr(offset, width); };
  m.strName = GbkField(field(layout.name, 4));
  m.nAreaCount = n;
  m.strAreaCount = Sprintf("%d", n);
  m.strCastingFace = GbkField(field(layout.castingFace));
  m.strAngleDirection = GbkField(field(layout.angleDirection));
  m.strAngle = GbkField(field(layout.angle));
  m.strPumped = GbkField(field(layout.pumped));
  m.strCarbonation.resize(layout.carbonationCount);
  for (int j = 0; j < layout.carbonationCount; ++j)
    m.strCarbonation[j] = CarbonationText(field(layout.carbonation(j)));
  m.strReadings.reserve(kReadingsPerArea * n, 2 * kReadingsPerArea * n);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < kReadingsPerArea; ++j) {
      const std::string_view reading = field(ReadingOffset(layout, k, j));
      // Plain ASCII readings keep their bytes; other readings go through GbkField.
      if (IsAscii(reading))
        m.strReadings.push_back(reading);
      else
        m.strReadings.push_back(GbkField(reading));
    }
  if (layout.testDate >= 0) {
    const int year = HexValue(field(layout.testDate));
    const int month = HexValue(field(layout.testDate + 2));
    const int day = HexValue(field(layout.testDate + 4));
    m.hasTestDate = true;
    // A date of 15 0C 1F gives "2021/12/31"; a year below 10 gets the extra zero, so 09 gives
    // "2009".
    m.strTestDate = Sprintf(year >= 10 ? "20%d/%d/%d" : "200%d/%d/%d", year, month, day);
  }
  if (layout.curve >= 0) {
    // An index outside the table, such as FF, leaves hasCurve and strCurve as they were.
    if (const char* curve = InstrumentCurveName(HexValue(field(layout.curve)))) {
      m.hasCurve = true;
      m.strCurve = curve;
    }
  }
}

}  // namespace

std::string DecodingText(std::string_view fileBytes) {
  fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
  if (!fileBytes.empty()) fileBytes.remove_suffix(1);
  std::string text;
  text.reserve(fileBytes.size());
  for (char c : fileBytes)
    if (c != ' ' && c != ',') text.push_back(c);
  return text;
}

ReadStatus DecodeInstrumentFile(std::string_view fileBytes, InstrumentFormat format,
                                FileContents& contents) {
  const std::string text = DecodingText(fileBytes);
  // Text opening with anything but 'F' is refused as another kind of file.
  if (text.empty() || text[0] != 'F') return ReadStatus::Refused(RefusalCause::NotThisKind);
  const RecordLayout& layout = LayoutOf(format);
  const std::string_view all(text);

  std::vector<FileMember> members;
  size_t pos = 0;
  // A last record without its line end makes pos += length overshoot by 3, which also ends the
  // loop.
  while (pos < all.size() && !IsEndLine(all, pos)) {
    // The count sits in the header, which must be there before it is read.
    const int i = static_cast<int>(members.size());
    // The headerLength - 3 bound allows for a header-only last record; the count byte at 4 or 127
    // lies inside it.
    if (all.size() - pos < static_cast<size_t>(layout.headerLength - 3))
      return ReadStatus::Refused(RefusalCause::EndsInsideMember, i);
    const int n = HexValue(all.substr(pos + layout.areaCount, 2));
    if (n < 0 || n > kMaxAreas) return ReadStatus::Refused(RefusalCause::AreaCount, i, std::to_string(n));
    // A record is whole when the digits of its last line are there; the line
    // end of the file's very last line does not reach the decoding text.
    const size_t length = static_cast<size_t>(layout.headerLength + kLine * n);
    if (all.size() - pos < length - 3) return ReadStatus::Refused(RefusalCause::EndsInsideMember, i);
    // The limit is checked only when a further whole record is present, so exactly kMaxMembers
    // records are accepted.
    if (i == kMaxMembers) return ReadStatus::Refused(RefusalCause::TooManyMembers);
    DecodeRecord(all.substr(pos, length), layout, n, members.emplace_back());
    pos += length;
  }
  contents = FileContents{};
  contents.members = std::move(members);
  return {};
}

namespace {

// The two digits of a depth "d.d" as the instrument sends them.
std::string CarbonationByte(const std::string& text) {
  // "3.5" gives lround(35.0), written "35"; a depth rounding outside 0..99 tenths, such as "12.0",
  // is written "00".
  const long tenths = std::lround(platform::Atof(text) * 10.0);
  return tenths >= 0 && tenths <= 99 ? Sprintf("%02ld", tenths) : "00";
}

// "7" becomes "07"; empty or longer texts become "00".
std::string TwoDigits(std::string_view text) {
  if (text.size() == 2) return std::string(text);
  if (text.size() == 1) return "0" + std::string(text);
  return "00";
}

std::string CurveByte(const std::string& curve) {
  for (int c = 0; InstrumentCurveName(c); ++c)
    if (curve == InstrumentCurveName(c)) return Sprintf("%02X", c);
  return "FF";
}

void PutDate(const std::string& date, std::vector<std::string>& line) {
  int year = 0, month = 0, day = 0;
  // A date not in the form y/m/d leaves the three date bytes at 00.
  if (std::sscanf(date.c_str(), "%d/%d/%d", &year, &month, &day) != 3) return;
  // Year 2021 gives 21, written "15"; the mask keeps years outside 2000..2255 to two digits.
  line[2] = Sprintf("%02X", static_cast<unsigned>(year - 2000) & 0xFF);
  line[3] = Sprintf("%02X", static_cast<unsigned>(month) & 0xFF);
  line[4] = Sprintf("%02X", static_cast<unsigned>(day) & 0xFF);
}

}  // namespace

std::vector<std::string> EncodeInstrumentBytes(const std::vector<FileMember>& members,
                                               InstrumentFormat format) {
  const RecordLayout& layout = LayoutOf(format);
  const int headerLines = layout.headerLength / kLine;
  std::vector<std::string> bytes;
  for (size_t i = 0; i < members.size(); ++i) {
    const FileMember& m = members[i];
    // One string per header byte; bytes no field claims are sent as "00".
    std::vector<std::string> header(kReadingsPerArea * headerLines, "00");
    auto put = [&](int offset, const std::string& value) {
      header[kReadingsPerArea * (offset / kLine) + (offset % kLine) / 2] = value;
    };
    // The instrument numbers its members F001, F002, ...; a name it could not
    // hold is numbered so.
    const std::string name =
        m.strName.size() == 4 ? m.strName : Sprintf("F0%02X", static_cast<unsigned>(i + 1) & 0xFF);
    put(layout.name, name.substr(0, 2));
    put(layout.name + 2, name.substr(2, 2));
    // This count is also the number of reading lines written below, so decoding computes the same
    // record length.
    const int n = ClampedAreaCount(m.nAreaCount);
    put(layout.areaCount, Sprintf("%02X", n));
    put(layout.castingFace, TwoDigits(m.strCastingFace));
    put(layout.angleDirection, TwoDigits(m.strAngleDirection));
    put(layout.angle, TwoDigits(m.strAngle));
    put(layout.pumped, TwoDigits(m.strPumped));
    for (int j = 0; j < layout.carbonationCount && j < static_cast<int>(m.strCarbonation.size()); ++j)
      put(layout.carbonation(j), CarbonationByte(m.strCarbonation[j]));
    if (layout.testDate >= 0) PutDate(m.strTestDate, header);
    if (layout.curve >= 0) put(layout.curve, CurveByte(m.strCurve));
    bytes.insert(bytes.end(), header.begin(), header.end());
    for (int k = 0; k < n; ++k)
      for (int j = 0; j < kReadingsPerArea; ++j) {
        const size_t index = static_cast<size_t>(kReadingsPerArea * k + j);
        // Missing readings are sent as "00", keeping each test area sixteen bytes.
        bytes.push_back(TwoDigits(index < m.strReadings.size() ? m.strReadings[index] : ""));
      }
  }
  // Sixteen FF bytes form the end line; an empty member list yields only this line.
  bytes.insert(bytes.end(), kReadingsPerArea, "FF");
  return bytes;
}
