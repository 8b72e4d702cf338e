#include "datafiles/ProjectFile.h"

#include <algorithm>

#include "app/Records.h"
#include "datafiles/FileText.h"
#include "datafiles/NumberText.h"
#include "platform/Format.h"
#include "platform/Text.h"

using platform::Sprintf;

namespace {

constexpr std::string_view kHeader = "FFFFFFFFFFFFFFFF";
constexpr std::string_view kEndLine = "DDDDDD";

// ---- writing ----

// Writes the GBK bytes of the lines as the text-mode stream leaves them on
// disk: each line ended by CR CR LF. No other line feed reaches the file (texts
// lose theirs), so nothing else would change in text mode.
class LineWriter {
 public:
  // `expected`: about the bytes to come, so the output seldom grows.
  LineWriter(std::string& out, size_t expected) : out_(out), n_(out.size()) { out_.resize(n_ + expected); }
  // The bytes written end the output.
  ~LineWriter() { out_.resize(n_); }

  void Text(const std::string& text) {
    if (!IsPlainAscii(text)) {
      Raw(platform::Utf8ToGbk(FieldText(text)));
    } else {
      char* p = Room(text.size() + 1);
      for (char c : text) *p++ = c;
      n_ += text.size();
    }
    Put(',');
  }
  // The sixteen readings of a test area, most often two plain characters each.
  void Readings(const std::string* readings) {
    bool twoPlain = true;
    for (int j = 0; j < kReadingsPerArea && twoPlain; ++j)
      twoPlain = readings[j].size() == 2 && IsPlainAscii(readings[j]);
    if (!twoPlain) {
      for (int j = 0; j < kReadingsPerArea; ++j) Text(readings[j]);
      return;
    }
    char* p = Room(3 * kReadingsPerArea);
    for (int j = 0; j < kReadingsPerArea; ++j, p += 3) {
      p[0] = readings[j][0];
      p[1] = readings[j][1];
      p[2] = ',';
    }
    n_ += 3 * kReadingsPerArea;
  }
  void OneDecimal(float x) {
    char* p = Room(kOneDecimalMaxChars + 1);
    const int length = OneDecimalChars(x, p);
    p[length] = ',';
    n_ += static_cast<size_t>(length) + 1;
  }
  void TwoDecimals(float x) { Raw(Sprintf("%.2f,", static_cast<double>(x))); }
  void Raw(std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), Room(bytes.size()));
    n_ += bytes.size();
  }
  void EndLine() {
    char* p = Room(3);
    p[0] = '\r';
    p[1] = '\r';
    p[2] = '\n';
    n_ += 3;
  }

 private:
  // Readings and codes: nothing to mend or convert.
  static bool IsPlainAscii(const std::string& text) {
    for (char c : text)
      if (static_cast<unsigned char>(c) >= 0x80 || c == ',' || c == '\r' || c == '\n') return false;
    return true;
  }
  void Put(char c) {
    *Room(1) = c;
    ++n_;
  }
  // Where the next `count` bytes go. The output grows in large steps and is
  // cut to what was written at the end, so no byte is written twice.
  char* Room(size_t count) {
    if (n_ + count > out_.size()) out_.resize(std::max(2 * out_.size(), n_ + count + 4096));
    return out_.data() + n_;
  }

  std::string& out_;
  size_t n_;
};

void WriteMember(LineWriter& w, const MemberInfoRecord& m) {
  static constexpr std::string_view kCountTexts[] = {"0", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                     "9", "10", "11", "12", "13", "14", "15", "16"};
  const int n = ClampedAreaCount(m.nAreaCount);
  // The count text decides how many lines a reader takes: it must say n and
  // nothing else.
  const std::string_view count = kCountTexts[n];
  w.Text(m.strName);
  if (m.strAreaCount == count) {
    w.Text(m.strAreaCount);
  } else {
    w.Raw(count);
    w.Raw(",");
  }
  for (const std::string* text : std::initializer_list<const std::string*>{
           &m.strCurve, &m.strCastingFace, &m.strAngleDirection, &m.strAngle,
                                  &m.strPumped, &m.strMemberType, &PersonnelInfo[0], &m.strTestDate,
                                  &m.strPosition, &m.strCoordinates, &m.strDesignGrade,
                                  &m.strCastingDate})
    w.Text(*text);
  w.EndLine();
  for (int k = 0; k < n; ++k) {
    w.Readings(&m.strReadings[kReadingsPerArea * k]);
    w.EndLine();
  }
  for (int k = 0; k < n; ++k) w.OneDecimal(m.fMeanRebound[k]);
  w.EndLine();
  for (int k = 0; k < n; ++k) w.Text(m.strCarbonation[k]);
  w.EndLine();
  w.OneDecimal(m.fCarbonationMean);
  w.EndLine();
  for (const float* values : {m.fAngleCorrection, m.fSurfaceCorrection, m.fCorrectedRebound,
                              m.fStrength}) {
    for (int k = 0; k < n; ++k) w.OneDecimal(values[k]);
    w.EndLine();
  }
  w.OneDecimal(m.fMax);
  w.OneDecimal(m.fMin);
  w.OneDecimal(m.fMean);
  w.TwoDecimals(m.fStdDev);
  w.OneDecimal(m.fEstimated);
  w.EndLine();
}

// ---- reading ----

// Fields run from one comma to the next; line ends are no separators, so the
// line end before a line's first field is part of that field.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text, size_t start) : text_(text), pos_(start) {}

  std::string_view Next() {
    const size_t start = pos_;
    const size_t size = text_.size();
    const char* text = text_.data();
    size_t p = pos_;
    while (p < size && text[p] != ',') ++p;
    if (p == size) ranOut_ = true;
    pos_ = p < size ? p + 1 : p;  // past the comma
    return text_.substr(start, p - start);
  }
  // A field was not closed by its comma: the text ended inside it or before it.
  bool RanOut() const { return ranOut_; }
  // A field stored as cut.
  std::string Text() { return GbkField(Next()); }
  // A field whose CR and LF are removed.
  std::string Clean() { return GbkField(CleanBytes()); }
  // A reading: CR and LF removed, kept in the list.
  void CleanInto(TextList& list) {
    const std::string_view field = CleanBytes();
    if (IsAscii(field))
      list.push_back(field);
    else
      list.push_back(GbkField(field));
  }
  // The sixteen readings of a test area. A line of sixteen plain two-character
  // fields, as our writer makes them, is taken whole; anything else field by
  // field.
  void ReadingsInto(TextList& list) {
    const size_t size = text_.size();
    const char* text = text_.data();
    size_t p = pos_;
    while (p < size && (text[p] == '\r' || text[p] == '\n')) ++p;
    constexpr int kWidth = 3;  // two characters and the comma
    bool plain = size - p >= static_cast<size_t>(kWidth * kReadingsPerArea);
    for (int j = 0; plain && j < kReadingsPerArea; ++j) {
      const char* field = text + p + kWidth * j;
      plain = IsPlainByte(field[0]) && IsPlainByte(field[1]) && field[2] == ',';
    }
    if (!plain) {
      for (int j = 0; j < kReadingsPerArea; ++j) CleanInto(list);
      return;
    }
    list.AppendTwoCharTexts(text + p, kReadingsPerArea, kWidth);
    pos_ = p + kWidth * kReadingsPerArea;
  }
  // Numbers as atof reads them: white space before them is skipped.
  float Float() {
    std::string_view field = Next();
    while (!field.empty() && IsSpace(field.front())) field.remove_prefix(1);
    return static_cast<float>(FieldNumber(field));
  }
  // The values of our own files take the short road: "%.1f" right up to the comma.
  float CleanFloat() {
    const char* text = text_.data();
    const char* end = text + text_.size();
    const char* p = text + pos_;
    while (p < end && (*p == '\r' || *p == '\n')) ++p;
    double value;
    const char* stop = ShortDecimal(p, end, value);
    if (stop != p && stop < end && *stop == ',') {
      pos_ = static_cast<size_t>(stop - text) + 1;
      return static_cast<float>(value);
    }
    return static_cast<float>(FieldNumber(CleanBytes()));
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // A byte a field keeps as it stands: ASCII, no separator, no line break.
  static bool IsPlainByte(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != ',' && c != '\r' && c != '\n';
  }
  // The next field without CR and LF, still in the file's bytes. Almost always
  // they only lead it (the line end before a line's first field), and the
  // field is a view of the text; otherwise it is gathered in scratch_.
  std::string_view CleanBytes() {
    const size_t size = text_.size();
    const char* text = text_.data();
    size_t p = pos_;
    while (p < size && (text[p] == '\r' || text[p] == '\n')) ++p;
    const size_t start = p;
    bool lineBreakInside = false;
    for (; p < size && text[p] != ','; ++p) lineBreakInside |= text[p] == '\r' || text[p] == '\n';
    if (p == size) ranOut_ = true;
    pos_ = p < size ? p + 1 : p;  // past the comma
    const std::string_view field = text_.substr(start, p - start);
    if (!lineBreakInside) return field;
    scratch_.clear();
    for (char c : field)
      if (c != '\r' && c != '\n') scratch_.push_back(c);
    return scratch_;
  }

  std::string_view text_;
  size_t pos_;
  bool ranOut_ = false;
  std::string scratch_;
};

void ReadProject(FieldReader& r, FileProject& p) {
  for (int k = 0; k < kProjectInfoCount; ++k) p.projectInfo[k] = k == 0 ? r.Clean() : r.Text();
  for (int k = 0; k < kPersonnelInfoCount - 1; ++k) p.personnelInfo[k] = k == 0 ? r.Clean() : r.Text();
  p.strMould = r.Clean();
  p.strLayout = r.Text();
  p.strMoisture = r.Text();
  p.strFinish = r.Text();
  p.strInstrumentModel = r.Clean();
  p.strCalibrationNo = r.Text();
  p.strInstrumentNo = r.Text();
  p.strConcreteNo = r.Text();
  p.strCoordinates = r.Text();
}

// Depths are re-formatted "%.1f" from the value read; a text in that form
// already (at most fifteen digits) stays as it is.
std::string CarbonationText(std::string_view text) {
  const size_t point = text.find('.');
  const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
  bool canonical = point != std::string::npos && point + 2 == text.size() && point > digitsFrom &&
                   point - digitsFrom <= 14 && (text[digitsFrom] != '0' || point == digitsFrom + 1);
  for (size_t p = digitsFrom; canonical && p < text.size(); ++p)
    canonical = p == point || (text[p] >= '0' && text[p] <= '9');
  return canonical ? std::string(text) : Sprintf("%.1f", FieldNumber(text));
}

// A member is whole when the comma after its estimated strength is there.
ReadStatus ReadMember(FieldReader& r, int i, FileMember& m) {
  m.hasDescription = true;
  m.strName = r.Clean();
  m.strAreaCount = r.Text();
  const CountField areas = ReadCountField(m.strAreaCount);
  if (r.RanOut()) return ReadStatus::Refused(RefusalCause::EndsInsideMember, i);
  if (areas.value < 0 || areas.value > kMaxAreas) return ReadStatus::Refused(RefusalCause::AreaCount, i, areas.text);
  const int n = static_cast<int>(areas.value);
  m.nAreaCount = n;
  for (std::string* text : {&m.strCurve, &m.strCastingFace, &m.strAngleDirection, &m.strAngle,
                            &m.strPumped, &m.strMemberType, &m.strPersonnel, &m.strTestDate,
                            &m.strPosition, &m.strCoordinates, &m.strDesignGrade,
                            &m.strCastingDate})
    *text = r.Text();
  m.strReadings.reserve(kReadingsPerArea * n, 2 * kReadingsPerArea * n);
  for (int k = 0; k < n; ++k) r.ReadingsInto(m.strReadings);
  for (int k = 0; k < n; ++k) m.fMeanRebound[k] = r.CleanFloat();
  m.strCarbonation.resize(n);
  for (std::string& carbonation : m.strCarbonation) carbonation = CarbonationText(r.Clean());
  m.fCarbonationMean = r.Float();
  for (float* values : {m.fAngleCorrection, m.fSurfaceCorrection, m.fCorrectedRebound, m.fStrength})
    for (int k = 0; k < n; ++k) values[k] = r.CleanFloat();
  m.fMax = r.CleanFloat();
  m.fMin = r.Float();
  m.fMean = r.Float();
  m.fStdDev = r.Float();
  m.fEstimated = r.Float();
  if (r.RanOut()) return ReadStatus::Refused(RefusalCause::EndsInsideMember, i);
  return {};
}

}  // namespace

namespace {

// Refreshes member i's save copy; false when the member has no name.
bool RefreshMemberCopy(int i) {
  const MemberRawRecord& raw = MemberRaw[i];
  if (raw.strName.empty()) return false;
  const MemberResultRecord& result = MemberResult[i];
  MemberInfoRecord& copy = MemberInfo[i];
  const int n = ClampedAreaCount(raw.nAreaCount);
  copy.strName = raw.strName;
  copy.strAreaCount = raw.strAreaCount;
  copy.nAreaCount = raw.nAreaCount;
  copy.strCastingFace = raw.strCastingFace;
  copy.strAngleDirection = raw.strAngleDirection;
  copy.strAngle = raw.strAngle;
  copy.strPumped = raw.strPumped;
  for (int j = 0; j < kReadingsPerArea * n; ++j) AssignText(copy.strReadings[j], raw.strReadings[j]);
  for (int k = 0; k < n; ++k) {
    copy.fMeanRebound[k] = result.fMeanRebound[k];
    copy.fAngleCorrection[k] = result.fAngleCorrection[k];
    copy.fSurfaceCorrection[k] = result.fSurfaceCorrection[k];
    copy.strCarbonation[k] = raw.strCarbonation[k];
    copy.fCorrectedRebound[k] = result.fCorrectedRebound[k];
    copy.fStrength[k] = result.fStrength[k];
  }
  copy.fCarbonationMean = result.fCarbonationMean;
  copy.fMin = result.fMin;
  copy.fMax = result.fMax;
  copy.fMean = result.fMean;
  copy.fStdDev = result.fStdDev;
  copy.fEstimated = result.fEstimated;
  return true;
}

// The file bytes from the save copy; with `refresh`, each member's copy is
// refreshed just before it is written, while its records are still in the
// cache. Stops at the first member without a name (*unnamed its index).
std::string FormatProject(bool refresh, int* unnamed) {
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  if (refresh) MemberInfo[0].nSavedCount = MemberCount();
  std::string out;
  {
    // About 1.5 kB for a member of sixteen test areas.
    LineWriter w(out, 1024 + static_cast<size_t>(count) * 1800);
    w.Raw(kHeader);
    w.EndLine();
    for (const std::string& text : ProjectInfo) w.Text(text);
    w.EndLine();
    for (int k = 0; k < kPersonnelInfoCount - 1; ++k) w.Text(PersonnelInfo[k]);
    w.EndLine();
    const MemberInfoRecord& project = MemberInfo[0];
    for (const std::string* text : {&project.strMould, &project.strLayout, &project.strMoisture,
                                    &project.strFinish})
      w.Text(*text);
    w.EndLine();
    for (const std::string* text : {&project.strInstrumentModel, &project.strCalibrationNo,
                                    &project.strInstrumentNo, &project.strConcreteNo,
                                    &project.strCoordinates})
      w.Text(*text);
    w.Raw(Sprintf("%d,", count));
    w.EndLine();
    for (int i = 0; i < count; ++i) {
      if (refresh && !RefreshMemberCopy(i)) {
        if (unnamed) *unnamed = i;
        return {};
      }
      WriteMember(w, MemberInfo[i]);
    }
    w.Raw(kEndLine);
    w.EndLine();
  }
  if (unnamed) *unnamed = -1;
  return out;
}

}  // namespace

int RefreshSaveCopy() {
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  MemberInfo[0].nSavedCount = MemberCount();
  for (int i = 0; i < count; ++i)
    if (!RefreshMemberCopy(i)) return i;
  return -1;
}

int RefreshSaveCopyAndFormat(std::string& bytes) {
  int unnamed = -1;
  bytes = FormatProject(true, &unnamed);
  return unnamed;
}

std::string ProjectFileBytes() { return FormatProject(false, nullptr); }

bool WriteProjectFile(const std::string& path, int* errorNumber) {
  return platform::WriteFileAtomic(path, ProjectFileBytes(), errorNumber);
}

ReadStatus ParseProjectFile(std::string_view fileBytes, FileContents& contents) {
  const std::string_view text = fileBytes.substr(0, fileBytes.find('\0'));
  if (text.substr(0, kHeader.size()) != kHeader) return ReadStatus::Refused(RefusalCause::NotThisKind);
  FieldReader r(text, kHeader.size());
  FileContents read;
  read.hasProject = true;
  ReadProject(r, read.project);
  // Our writer never writes a project without members, and a count read from
  // a cut or foreign text is 0 too.
  const CountField members = ReadCountField(r.Next());
  if (members.value < 1 || members.value > kMaxMembers)
    return ReadStatus::Refused(RefusalCause::MemberCount, -1, members.text);
  const int count = static_cast<int>(members.value);
  read.members.resize(count);
  for (int i = 0; i < count; ++i)
    if (ReadStatus status = ReadMember(r, i, read.members[i]); !status.ok()) return status;
  contents = std::move(read);
  return {};
}
