/*
 * Types the whole 新版格式 report into an empty document through CQelWordOffice, each step acting at
 * the writer's current selection. Font, bold and alignment are set before text is typed, and a
 * helper that sets none keeps the previous helper's settings. Project-wide facts come from
 * ProjectText, PersonnelText and member record 0, while the results table follows the context's
 * selection order.
 */
#include "reports/ReportNewFormat.h"

#include <memory>
#include <string>

#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "platform/Format.h"
#include "reports/QelWordOffice.h"
#include "reports/ReportOutput.h"

namespace {

// The report's wording; the blanks are part of the layout.
constexpr char kTitle[] = "检    测    报    告";
constexpr char kReportNumber[] = "编  号：";
constexpr char kTitleLinePrefix[] = "       ";  // seven blanks before each title-page line
constexpr char kTestedItem[] = "混凝土强度";
constexpr char kTestMethod[] = "回弹法";

constexpr char kSectionOne[] = "一、工程概况：";
constexpr char kSectionTwo[] = "二、检测方法：";
constexpr char kSectionThree[] = "三、检测结果";
constexpr char kSectionFour[] = "四、说明：";
constexpr char kSectionThreeText[] =
    "    根据回弹法检测混凝土抗压强度技术规程<<JGJ/T23-2011>>，当按单个构件检测时，若构件测区数少于10个，"
    "则该构件的混凝土推定强度值取该构件各测区中修正后的最小的混凝土强度换算值；若构件的测区强度中出现小于"
    "10.0Mpa时，则其推定强度小于10.0Mpa；若构件测区数不少于10个时，其强度推定值为强度平均值减去1.645倍的"
    "强度标准差。各构件的强度推定值见下表：";

// The project table's labels, each beside the project text of the same label.
constexpr const char* kProjectRows[] = {"工程名称", "委托单位", "施工单位", "设计单位",
                                        "监理单位", "监督单位", "工程地址"};

// There are five columns, but MemberTable fills only the first four, so 备注 stays empty in every
// row.
constexpr const char* kMemberHeadings[] = {"构件名称或编号", "强度推定值(MPa)", "强度平均值(MPa)",
                                           "强度标准差(MPa)", "备注"};

// The \r\n pairs break lines inside a single table cell; NotesTable appends the testing reason
// after the last one.
constexpr char kBasisHead[] = "检测依据：\r\n回弹法检测混凝土抗压强度技术规程(JGJ/T23-2011)\r\n设计图纸\r\n";
constexpr char kEquipmentNote[] = "检测仪器及设备:\r\n\r\n\r\n";
constexpr char kTimeNote[] = "检测时间及检测环境:\r\n\r\n\r\n";
constexpr char kDrawingsNote[] = "设计图纸:\r\n\r\n";
constexpr char kTesterLabel[] = "主检人:";
constexpr char kApproverLabel[] = "                                  审定人：";  // 34 blanks before
constexpr char kCheckerLine[] = "\r\n核对人：                                    批准人：";  // 36 blanks between

constexpr int kBold = 1;
constexpr int kNotBold = 0;
constexpr int kLeft = 0;
constexpr int kCentred = 1;
constexpr int kBlack = 0;

// Selection.TypeParagraph and TypeText, called on the writer's selection itself.
void Marks(CQelWordOffice& writer, int count) {
  // With no selection nothing is typed, while the formatting calls around it still run.
  if (!writer.m_selection) return;
  for (int i = 0; i < count; ++i) writer.m_selection->TypeParagraph();
}

void Type(CQelWordOffice& writer, const std::string& text) {
  if (writer.m_selection) writer.m_selection->TypeText(text);
}

// The colour is always kBlack; this three-argument form leaves the alignment as the previous step
// set it.
void FormatStep(CQelWordOffice& writer, const char* font, float size, int bold) {
  writer.SetFont(font, kBlack, size);
  writer.SetBold(bold);
}

void FormatStep(CQelWordOffice& writer, const char* font, float size, int bold, int alignment) {
  FormatStep(writer, font, size, bold);
  writer.SetAlignment(alignment);
}

// The heading is bold, 15-point and left-aligned; only bold is switched off for the body, so the
// body keeps the same font and size.
void Section(CQelWordOffice& writer, const char* heading, const std::string& paragraph) {
  FormatStep(writer, "宋体", 15.0f, kBold, kLeft);
  Type(writer, heading);
  Marks(writer, 1);
  writer.SetBold(kNotBold);
  Type(writer, paragraph);
  Marks(writer, 1);
}

void TitlePage(CQelWordOffice& writer) {
  Marks(writer, 5);
  FormatStep(writer, "黑体", 22.0f, kBold, kCentred);
  Type(writer, kTitle);
  Marks(writer, 1);
  FormatStep(writer, "宋体", 15.0f, kBold, kCentred);
  Type(writer, kReportNumber + ProjectText("报告编号"));
  Marks(writer, 6);
  FormatStep(writer, "宋体", 15.0f, kBold, kLeft);
  // The test date is member record 0's, whichever members are selected.
  const std::pair<const char*, std::string> lines[] = {
      {"工程名称：", ProjectText("工程名称")},
      {"委托单位：", ProjectText("委托单位")},
      {"检测项目：", kTestedItem},
      {"检测方法：", kTestMethod},
      {"检测日期：", MemberInfo[0].strTestDate},
  };
  // Each line is seven blanks, then the label, then its value, e.g. "       检测方法：回弹法".
  for (const auto& [label, value] : lines) writer.WriteText(kTitleLinePrefix + std::string(label) + value, 1);
  Marks(writer, 8);
}

void ProjectTable(CQelWordOffice& writer) {
  FormatStep(writer, "宋体", 13.0f, kNotBold);
  const int rows = static_cast<int>(std::size(kProjectRows));
  writer.InsertTable(rows, 2);
  // Table cells are 1-based, so label r of the array lands in row r + 1. Both columns use the same
  // label, so each label sits beside its own text.
  for (int r = 0; r < rows; ++r) writer.SetCellText(r + 1, 1, kProjectRows[r]);
  for (int r = 0; r < rows; ++r) writer.SetCellText(r + 1, 2, ProjectText(kProjectRows[r]));
  writer.MoveDown();
}

void MemberTable(CQelWordOffice& writer, const ReportContext& context) {
  FormatStep(writer, "宋体", 9.0f, kNotBold);
  // One heading row plus one row per selected member; an empty selection gives a table of headings
  // only.
  const int n = static_cast<int>(context.members.size());
  writer.InsertTable(n + 1, static_cast<int>(std::size(kMemberHeadings)));
  for (int c = 0; c < static_cast<int>(std::size(kMemberHeadings)); ++c)
    writer.SetCellText(1, c + 1, kMemberHeadings[c]);
  // A long project's members run over several pages under their headings.
  writer.SetRowPaging(1);
  for (int k = 0; k < n; ++k) {
    // Row k + 2 skips both the heading row and the 1-based numbering: the third selected member (k
    // = 2) fills row 4.
    const int m = context.members[k];
    const ShownStatistics shown = ShownStatisticsOf(m);
    writer.SetCellText(k + 2, 1, MemberRaw[m].strName);
    writer.SetCellText(k + 2, 2, OneDecimalShown(shown.estimated));
    writer.SetCellText(k + 2, 3, OneDecimalShown(shown.mean));
    writer.SetCellText(k + 2, 4, TwoDecimalShown(shown.stdDev));
  }
  writer.MoveDown();
}

void NotesTable(CQelWordOffice& writer) {
  FormatStep(writer, "宋体", 13.0f, kNotBold);
  writer.InsertTable(5, 1);
  writer.SetCellText(1, 1, kBasisHead + ProjectText("检测原因") + " ");
  writer.SetCellText(2, 1, kEquipmentNote);
  writer.SetCellText(3, 1, kTimeNote);
  writer.SetCellText(4, 1, kDrawingsNote);
  // All signatures share the last cell: tester and approver on one line, then checker and 批准人 on
  // the next, through the break at the start of kCheckerLine.
  writer.SetCellText(5, 1, kTesterLabel + PersonnelText("检测人1") + kApproverLabel + PersonnelText("审核人") +
                               kCheckerLine);
}

}  // namespace

void ReportNewFormat(const ReportContext& context) {
  // The word processor the report composes in; it keeps the document after
  // the writer has let go of it.
  const auto application = std::make_shared<WordApplication>();
  {
    CQelWordOffice writer;
    writer.m_application = application;
    // If no document can be created, the run ends with no file and no message.
    if (!writer.CreateDocument()) return;

    // The project is described by member record 0, selected or not.
    const MemberInfoRecord& first = MemberInfo[0];
    TitlePage(writer);
    ProjectTable(writer);
    Section(writer, kSectionOne,
            "    该工程由" + ProjectText("施工单位") + "承建，位于" + ProjectText("工程地址") +
                "，混凝土的设计强度等级为" + first.strDesignGrade + "，龄期为" + ProjectText("龄期") +
                "天，受委托单位" + ProjectText("委托单位") + "委托，对" + first.strConcreteNo +
                "的混凝土抗压等级进行检测。");
    // The area count in this text is member record 0's, not a total over the selection.
    Section(writer, kSectionTwo,
            platform::Sprintf("    根据回弹法检测混凝土抗压强度技术规程<<JGJ/T23-2011>>的要求，共布置%d个测区，"
                              "测区大小约为200mm*200mm，每个测区测量16个回弹值。按单个构件计算回弹法推定强度。",
                              MemberAreaCount(0)));
    Section(writer, kSectionThree, kSectionThreeText);
    MemberTable(writer, context);
    // Section four is typed here rather than through Section because its body is the notes table,
    // not a paragraph.
    FormatStep(writer, "宋体", 15.0f, kBold, kLeft);
    Type(writer, kSectionFour);
    Marks(writer, 1);
    NotesTable(writer);
  }
  // The writer's scope has closed by now; the document is taken from the application, which
  // outlived it.
  const office::DocxDocument& document = *application->ActiveDocument();
  DeliverReport(
      context, ".docx", [&document](const std::string& path) { document.Save(path); }, kNoReportMessage);
}
