#pragma once
// What a data file holds, read completely before any record is touched: a
// file that turns out to be bad leaves the members in memory as they were.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Records.h"

// Texts kept end to end in one buffer: a full file holds a quarter of a
// million readings of two characters, too many for a string each.
class TextList {
 public:
  void push_back(std::string_view text) {
    if (text.size() <= 4)
      for (char c : text) chars_.push_back(c);  // a reading: cheaper than a copy call
    else
      chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
  }
  // `count` texts of two characters each, the first at `from`, one every
  // `stride` characters.
  void AppendTwoCharTexts(const char* from, int count, int stride) {
    size_t at = chars_.size();
    chars_.resize(at + 2 * static_cast<size_t>(count));
    for (int j = 0; j < count; ++j, from += stride, at += 2) {
      chars_[at] = from[0];
      chars_[at + 1] = from[1];
      ends_.push_back(static_cast<std::uint32_t>(at + 2));
    }
  }
  std::string_view operator[](size_t i) const {
    const std::uint32_t begin = i ? ends_[i - 1] : 0;
    return std::string_view(chars_).substr(begin, ends_[i] - begin);
  }
  size_t size() const { return ends_.size(); }
  void reserve(size_t texts, size_t chars) {
    ends_.reserve(texts);
    chars_.reserve(chars);
  }

 private:
  std::string chars_;
  std::vector<std::uint32_t> ends_;
};

// One member as a file carries it. Fields a format does not carry keep their
// defaults and are not applied.
struct FileMember {
  // MemberRaw
  std::string strName;
  int nAreaCount = 0;
  std::string strAreaCount;
  std::string strCastingFace;
  std::string strAngleDirection;
  std::string strAngle;
  std::string strPumped;
  std::vector<std::string> strCarbonation;  // the slots the file carries
  TextList strReadings;                     // 16 per test area

  // MemberInfo: the newer instrument format carries the test date and a curve index
  bool hasTestDate = false;
  bool hasCurve = false;
  std::string strTestDate;
  std::string strCurve;

  // Project file only: the member line and the stored results.
  bool hasDescription = false;
  std::string strMemberType;
  std::string strPersonnel;  // first personnel text, repeated on every member line
  std::string strPosition;
  std::string strCoordinates;
  std::string strDesignGrade;
  std::string strCastingDate;
  float fMeanRebound[kMaxAreas] = {};
  float fCarbonationMean = 0;
  float fAngleCorrection[kMaxAreas] = {};
  float fSurfaceCorrection[kMaxAreas] = {};
  float fCorrectedRebound[kMaxAreas] = {};
  float fStrength[kMaxAreas] = {};
  float fMax = 0, fMin = 0, fMean = 0, fStdDev = 0, fEstimated = 0;
};

// The project-wide part of a project file.
struct FileProject {
  std::string projectInfo[kProjectInfoCount];
  std::string personnelInfo[kPersonnelInfoCount - 1];  // the certificate number is not stored
  std::string strMould, strLayout, strMoisture, strFinish;
  std::string strInstrumentModel, strCalibrationNo, strInstrumentNo, strConcreteNo;
  std::string strCoordinates;
};

struct FileContents {
  bool hasProject = false;  // a project file
  FileProject project;
  std::vector<FileMember> members;
};

// Why a file was refused; the refusal names it beside the program's message.
enum class RefusalCause {
  None,
  NotThisKind,       // wrong header: not a file of this kind
  MemberCount,       // a project's member count outside 1..999
  TooManyMembers,    // an instrument file holding more than 999 members
  AreaCount,         // a member's test-area count outside 0..16
  EndsInsideMember,  // the text runs out before the member is complete
  TooLarge,          // far beyond any file of ours; not read at all
};

// The outcome of reading a data file. `member` (from 0) and `count` say where
// and what, for the causes that concern a member or a count. The count is the
// number as the file holds it, however large: a message never shows it wrapped.
struct ReadStatus {
  RefusalCause cause = RefusalCause::None;
  int member = -1;
  std::string count = "0";

  bool ok() const { return cause == RefusalCause::None; }
  static ReadStatus Refused(RefusalCause cause, int member = -1, std::string count = "0") {
    return {cause, member, std::move(count)};
  }
};

// A count field as atoi reads it (leading blanks, a sign, digits), but whole:
// `text` is its number without leading zeros or "+" ("0" when it has none),
// `value` the number, held at ±10^18 when it is larger still.
struct CountField {
  std::string text;
  long long value = 0;
};
CountField ReadCountField(std::string_view field);

// Replaces the members in memory by the file's: clears the loaded members,
// fills MemberRaw, MemberInfo and (from a project file) MemberResult, the
// project and personnel texts, and sets MemberCount. The contents must have
// been read successfully (at most 999 members of at most 16 test areas).
void ApplyFileContents(const FileContents& contents);
