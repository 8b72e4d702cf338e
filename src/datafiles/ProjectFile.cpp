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

// Writes the GBK bytes of the lines, each ended by CR LF.
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  void Text(const std::string& text) {
    if (!IsPlainAscii(text))
      out_ += platform::Utf8ToGbk(FieldText(text));
    else if (text.size() <= 4)
      for (char c : text) out_.push_back(c);  // most texts are readings and codes
    else
      out_ += text;
    out_ += ',';
  }
  void OneDecimal(float x) {
    out_ += OneDecimalText(x);
    out_ += ',';
  }
  void TwoDecimals(float x) { out_ += Sprintf("%.2f,", static_cast<double>(x)); }
  void EndLine() { out_ += "\r\n"; }

 private:
  // Readings and codes: nothing to mend or convert.
  static bool IsPlainAscii(const std::string& text) {
    for (char c : text)
      if (static_cast<unsigned char>(c) >= 0x80 || c == ',' || c == '\r' || c == '\n') return false;
    return true;
  }
  std::string& out_;
};

void WriteMember(LineWriter& w, const MemberInfoRecord& m) {
  const int n = ClampedAreaCount(m.nAreaCount);
  // The count text decides how many lines a reader takes: it must say n and
  // nothing else.
  const std::string count = Sprintf("%d", n);
  w.Text(m.strName);
  w.Text(m.strAreaCount == count ? m.strAreaCount : count);
  for (const std::string* text : std::initializer_list<const std::string*>{
           &m.strCurve, &m.strCastingFace, &m.strAngleDirection, &m.strAngle,
                                  &m.strPumped, &m.strMemberType, &PersonnelInfo[0], &m.strTestDate,
                                  &m.strPosition, &m.strCoordinates, &m.strDesignGrade,
                                  &m.strCastingDate})
    w.Text(*text);
  w.EndLine();
  for (int k = 0; k < n; ++k) {
    for (int j = 0; j < kReadingsPerArea; ++j) w.Text(m.strReadings[kReadingsPerArea * k + j]);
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
    while (pos_ < text_.size() && text_[pos_] != ',') ++pos_;
    std::string_view field = text_.substr(start, pos_ - start);
    if (pos_ < text_.size())
      ++pos_;  // past the comma
    else
      ranOut_ = true;
    return field;
  }
  // A field was not closed by its comma: the text ended inside it or before it.
  bool RanOut() const { return ranOut_; }
  // A field stored as cut.
  std::string Text() { return GbkField(Next()); }
  // A field whose CR and LF are removed.
  std::string Clean() {
    std::string out;
    for (char c : Next())
      if (c != '\r' && c != '\n') out.push_back(c);
    return GbkField(std::move(out));
  }
  // A reading: CR and LF removed, kept in the list.
  void CleanInto(TextList& list) {
    std::string_view field = Next();
    while (!field.empty() && (field[0] == '\r' || field[0] == '\n')) field.remove_prefix(1);
    bool plain = true;
    for (char c : field)
      if (c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x80) plain = false;
    if (plain) {
      list.push_back(field);
      return;
    }
    std::string out;
    for (char c : field)
      if (c != '\r' && c != '\n') out.push_back(c);
    list.push_back(GbkField(std::move(out)));
  }
  float Float() { return static_cast<float>(FieldNumber(Next())); }
  float CleanFloat() { return static_cast<float>(FieldNumber(Clean())); }

 private:
  std::string_view text_;
  size_t pos_;
  bool ranOut_ = false;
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
std::string CarbonationText(const std::string& text) {
  const size_t point = text.find('.');
  const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
  bool canonical = point != std::string::npos && point + 2 == text.size() && point > digitsFrom &&
                   point - digitsFrom <= 14 && (text[digitsFrom] != '0' || point == digitsFrom + 1);
  for (size_t p = digitsFrom; canonical && p < text.size(); ++p)
    canonical = p == point || (text[p] >= '0' && text[p] <= '9');
  return canonical ? text : Sprintf("%.1f", FieldNumber(text));
}

// A member is whole when the comma after its estimated strength is there.
ReadStatus ReadMember(FieldReader& r, int i, FileMember& m) {
  m.hasDescription = true;
  m.strName = r.Clean();
  m.strAreaCount = r.Text();
  const int n = platform::Atoi(m.strAreaCount);
  if (r.RanOut()) return ReadStatus::Refused(RefusalCause::EndsInsideMember, i);
  if (n < 0 || n > kMaxAreas) return ReadStatus::Refused(RefusalCause::AreaCount, i, n);
  m.nAreaCount = n;
  for (std::string* text : {&m.strCurve, &m.strCastingFace, &m.strAngleDirection, &m.strAngle,
                            &m.strPumped, &m.strMemberType, &m.strPersonnel, &m.strTestDate,
                            &m.strPosition, &m.strCoordinates, &m.strDesignGrade,
                            &m.strCastingDate})
    *text = r.Text();
  m.strReadings.reserve(kReadingsPerArea * n, 2 * kReadingsPerArea * n);
  for (int j = 0; j < kReadingsPerArea * n; ++j) r.CleanInto(m.strReadings);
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

int RefreshSaveCopy() {
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  MemberInfo[0].nSavedCount = MemberCount();
  for (int i = 0; i < count; ++i) {
    const MemberRawRecord& raw = MemberRaw[i];
    if (raw.strName.empty()) return i;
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
  }
  return -1;
}

std::string ProjectFileBytes() {
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  std::string out;
  out.reserve(1024 + static_cast<size_t>(count) * 1600);
  LineWriter w(out);
  out += kHeader;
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
  out += Sprintf("%d,", count);
  w.EndLine();
  for (int i = 0; i < count; ++i) WriteMember(w, MemberInfo[i]);
  out += kEndLine;
  w.EndLine();
  return platform::ToTextMode(out);
}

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
  const int count = platform::Atoi(std::string(r.Next()));
  if (count < 1 || count > kMaxMembers) return ReadStatus::Refused(RefusalCause::MemberCount, -1, count);
  read.members.resize(count);
  for (int i = 0; i < count; ++i)
    if (ReadStatus status = ReadMember(r, i, read.members[i]); !status.ok()) return status;
  contents = std::move(read);
  return {};
}
