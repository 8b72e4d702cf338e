/*
 * Turns one report value, and the row it is written for, into a cell's text or into no text at
 * all. ValueText picks the member (the row's, or record 0) and then, according to the value's
 * kind, reads the member's raw, info or result record, the project and personnel texts, or the
 * shown statistics. GradePercentText gives the estimated strength as a percentage of the design
 * grade's number.
 */
#include "reports/ReportValues.h"

#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "datafiles/NumberText.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "reports/ReportContext.h"
#include "reports/WordReport.h"

namespace {

// The format takes temperature, then humidity: "%s℃，%s%%" with the texts 20 and 65 gives
// "20℃，65%".
std::string TemperatureHumidity(const char* format) {
  return platform::Sprintf(format, ProjectText("环境温度").c_str(), ProjectText("环境湿度").c_str());
}

}  // namespace

std::optional<std::string> GradePercentText(float estimated, const std::string& designGrade) {
  // The grade is converted to GBK and its last two bytes are read, with digits parsed from the
  // left. "C30" gives 30, while "C7" gives 0 because its tail starts with C.
  const std::string gbk = platform::Utf8ToGbk(designGrade);
  const std::string tail = gbk.size() > 2 ? gbk.substr(gbk.size() - 2) : gbk;
  int g = 0;
  for (const char c : tail) {
    if (c < '0' || c > '9') break;
    g = g * 10 + (c - '0');
  }
  // A grade without such a number gives no text rather than a division by zero.
  if (g == 0) return std::nullopt;
  // Computed in single precision, as the form's figures always were.
  const float percent = static_cast<float>(estimated / g * 100.0);
  // For example, an estimate of 25.3 and grade 30 give 25.3 / 30 * 100 = 84.33, which goes to
  // OneDecimalText with a percent sign appended.
  return OneDecimalText(percent) + "%";
}

std::optional<std::string> ValueText(const ReportValue& value, const ValueRow& row) {
  // Record0 values read member 0, whatever member the row is for.
  const int m = value.whose == Whose::Record0 ? 0 : row.member;
  const MemberRawRecord& raw = MemberRaw[m];
  const MemberInfoRecord& info = MemberInfo[m];
  const MemberResultRecord& result = MemberResult[m];
  switch (value.value) {
    case Value::Literal: return std::string(value.text);
    case Value::Project: return ProjectText(value.text);
    case Value::Personnel: return PersonnelText(value.text);

    case Value::Name: return raw.strName;
    case Value::AreaCountText: return raw.strAreaCount;
    case Value::DesignGrade: return info.strDesignGrade;
    case Value::MemberType: return info.strMemberType;
    case Value::CastingDate: return info.strCastingDate;
    case Value::TestDate: return info.strTestDate;
    case Value::Curve: return info.strCurve;
    case Value::PositionInfo: return info.strPosition;
    case Value::InstrumentModel: return info.strInstrumentModel;
    case Value::InstrumentNo: return info.strInstrumentNo;
    case Value::CalibrationNo: return info.strCalibrationNo;
    case Value::ConcreteNo: return info.strConcreteNo;
    case Value::Mould: return info.strMould;
    case Value::Layout: return info.strLayout;
    case Value::Moisture: return info.strMoisture;
    case Value::Finish: return info.strFinish;
    case Value::Coordinates: return info.strCoordinates;

    case Value::AreaCountNumber: return platform::Sprintf("%d", raw.nAreaCount);
    // Sequence0 prints the row's position as it stands and Sequence1 prints one more, so position
    // 0 gives "0" and "1".
    case Value::Sequence0: return platform::Sprintf("%d", row.position);
    case Value::Sequence1: return platform::Sprintf("%d", row.position + 1);

    case Value::Pumped: return PumpedText(raw.strPumped);
    case Value::Surface: return SurfaceText(raw.strCastingFace);
    case Value::Angle: return AngleText(raw.strAngleDirection, raw.strAngle);

    case Value::Mean: return OneDecimalShown(ShownStatisticsOf(m).mean);
    case Value::StdDev: return TwoDecimalShown(ShownStatisticsOf(m).stdDev);
    case Value::Min: return OneDecimalShown(ShownStatisticsOf(m).min);
    case Value::Max: return OneDecimalShown(ShownMaximum(m));
    case Value::Estimated: return OneDecimalShown(ShownStatisticsOf(m).estimated);
    case Value::CarbonationMean: return OneDecimalText(result.fCarbonationMean);
    case Value::AreaStrength:
      // A slot beyond the member's areas holds whatever an earlier computation left.
      if (value.area < 1 || value.area > ClampedAreaCount(raw.nAreaCount)) return std::nullopt;
      return OneDecimalShown(ShownAreaStrength(m, value.area - 1));
    case Value::GradePercent: {
      // A percentage of a mark would be one of a stand-in.
      const ShownValue estimated = ShownStatisticsOf(m).estimated;
      if (estimated.mark) return std::nullopt;
      return GradePercentText(static_cast<float>(estimated.number), info.strDesignGrade);
    }

    case Value::TemperatureHumidityWords: return TemperatureHumidity("%s℃，湿度%s");
    case Value::TemperatureHumidityPercent: return TemperatureHumidity("%s℃，%s%%");
    case Value::TemperatureHumiditySpaced: return TemperatureHumidity("%s℃ %s%%");
  }
  // Reached only for a kind outside the cases above, which then gives no text.
  return std::nullopt;
}
