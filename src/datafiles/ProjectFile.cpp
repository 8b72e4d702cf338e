#include "datafiles/ProjectFile.h"

#include <algorithm>

#include "app/Records.h"
#include "datafiles/FileText.h"
#include "platform/Format.h"
#include "platform/Text.h"

using platform::Sprintf;

namespace {

constexpr std::string_view kHeader = "FFFFFFFFFFFFFFFF";
constexpr std::string_view kEndLine = "DDDDDD";

int AreaCountOf(int n) { return std::clamp(n, 0, kMaxAreas); }

// ---- writing ----

class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  void Text(const std::string& text) {
    out_ += FieldText(text);
    out_ += ',';
  }
  void OneDecimal(float x) { Number("%.1f,", x); }
  void TwoDecimals(float x) { Number("%.2f,", x); }
  void EndLine() { out_ += "\r\n"; }

 private:
  void Number(const char* format, float x) { out_ += Sprintf(format, static_cast<double>(x)); }
  std::string& out_;
};

void WriteMember(LineWriter& w, const MemberInfoRecord& m) {
  const int n = AreaCountOf(m.nAreaCount);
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
    if (pos_ >= text_.size()) return {};
    const size_t comma = text_.find(',', pos_);
    const size_t end = comma == std::string_view::npos ? text_.size() : comma;
    std::string_view field = text_.substr(pos_, end - pos_);
    pos_ = comma == std::string_view::npos ? text_.size() : comma + 1;
    return field;
  }
  // A field stored as cut.
  std::string Text() { return GbkField(Next()); }
  // A field whose CR and LF are removed.
  std::string Clean() {
    std::string_view field = Next();
    if (field.find_first_of("\r\n") == std::string_view::npos) return GbkField(field);
    std::string out;
    for (char c : field)
      if (c != '\r' && c != '\n') out.push_back(c);
    return GbkField(out);
  }
  float Float() { return static_cast<float>(platform::Atof(std::string(Next()))); }
  float CleanFloat() { return static_cast<float>(platform::Atof(Clean())); }

 private:
  std::string_view text_;
  size_t pos_;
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

bool ReadMember(FieldReader& r, FileMember& m) {
  m.hasDescription = true;
  m.strName = r.Clean();
  m.strAreaCount = r.Text();
  const int n = platform::Atoi(m.strAreaCount);
  if (n < 0 || n > kMaxAreas) return false;
  m.nAreaCount = n;
  for (std::string* text : {&m.strCurve, &m.strCastingFace, &m.strAngleDirection, &m.strAngle,
                            &m.strPumped, &m.strMemberType, &m.strPersonnel, &m.strTestDate,
                            &m.strPosition, &m.strCoordinates, &m.strDesignGrade,
                            &m.strCastingDate})
    *text = r.Text();
  m.strReadings.resize(kReadingsPerArea * n);
  for (std::string& reading : m.strReadings) reading = r.Clean();
  for (int k = 0; k < n; ++k) m.fMeanRebound[k] = r.CleanFloat();
  m.strCarbonation.resize(n);
  for (std::string& carbonation : m.strCarbonation)
    carbonation = Sprintf("%.1f", platform::Atof(r.Clean()));
  m.fCarbonationMean = r.Float();
  for (float* values : {m.fAngleCorrection, m.fSurfaceCorrection, m.fCorrectedRebound, m.fStrength})
    for (int k = 0; k < n; ++k) values[k] = r.CleanFloat();
  m.fMax = r.CleanFloat();
  m.fMin = r.Float();
  m.fMean = r.Float();
  m.fStdDev = r.Float();
  m.fEstimated = r.Float();
  return true;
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
    const int n = AreaCountOf(raw.nAreaCount);
    copy.strName = raw.strName;
    copy.strAreaCount = raw.strAreaCount;
    copy.nAreaCount = raw.nAreaCount;
    copy.strCastingFace = raw.strCastingFace;
    copy.strAngleDirection = raw.strAngleDirection;
    copy.strAngle = raw.strAngle;
    copy.strPumped = raw.strPumped;
    std::copy(raw.strReadings, raw.strReadings + kReadingsPerArea * n, copy.strReadings);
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

std::string FormatProjectFile() {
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
  return out;
}

bool WriteProjectFile(const std::string& path) {
  return platform::WriteGbkTextFile(path, FormatProjectFile());
}

ReadStatus ParseProjectFile(std::string_view fileBytes, FileContents& contents) {
  const std::string_view text = fileBytes.substr(0, fileBytes.find('\0'));
  if (text.substr(0, kHeader.size()) != kHeader) return ReadStatus::BadFormat;
  FieldReader r(text, kHeader.size());
  FileContents read;
  read.hasProject = true;
  ReadProject(r, read.project);
  const int count = platform::Atoi(std::string(r.Next()));
  if (count < 0 || count > kMaxMembers) return ReadStatus::BadFormat;
  read.members.resize(count);
  for (FileMember& m : read.members)
    if (!ReadMember(r, m)) return ReadStatus::BadFormat;
  contents = std::move(read);
  return ReadStatus::Ok;
}
