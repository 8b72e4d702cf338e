#pragma once
// The program's message texts. Most exist in Chinese and English; the
// language of the application state chooses. Messages with one text show it in
// both languages.
#include "platform/Host.h"

struct BilingualMessage {
  const char* zh;
  const char* en;         // nullptr: the Chinese text is shown in both languages
  const char* captionZh;
  const char* captionEn;  // nullptr: the Chinese caption in both languages
};

// Text and caption for the current language.
const char* MessageText(const BilingualMessage& message);
const char* MessageCaption(const BilingualMessage& message);

// Shows the message through the current host; returns the host's answer.
int ShowMessage(const BilingualMessage& message, unsigned type = platform::MB_OK);

// Picks the text of a bilingual pair of control or caption texts.
const char* Bilingual(const char* zh, const char* en);

namespace msg {

// ---- application ----
inline constexpr BilingualMessage kSaveQuestion{"是否保存(save)？", nullptr, "提示", nullptr};

// ---- instrument download ----
inline constexpr BilingualMessage kSelectPort{"请选择端口！", "Please select port！", "提示", "提示"};
inline constexpr BilingualMessage kSelectSavePath{"请选择原始文件保存地址!",
                                                  "Please select the original file storage address！",
                                                  "提示", "提示"};
// %s: the chosen path.
inline constexpr BilingualMessage kReplaceExistingFile{"文件%s已经存在,是否替换?",
                                                       "File %s already exists, replace or not?", "提示",
                                                       "提示"};
inline constexpr BilingualMessage kIncompleteExit{"数据接收不完整，是否退出数据传输",
                                                  "Incomplete data reception, exit?", "提示", "Tips"};
inline constexpr BilingualMessage kRawDataSaveFailed{
    "保存回弹仪原始数据失败", "Failed to save the original data of springback tester", "保存", nullptr};

// ---- standard tables ----
// Shown while the main frame is created, before a language can be chosen: Chinese only.
inline constexpr BilingualMessage kReadAngleModifyFailed{"读取国家角度修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadCastModifyFailed{"读取不同浇筑面的回弹值修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadIntensityModifyFailed{"读取测区混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadPumpIntensityModifyFailed{"读取测区泵送混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadBJIntensityModifyFailed{"读取北京曲线测区泵送混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadSDIntensityModifyFailed{"读取山东测区泵送混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadLNPumpIntensityModifyFailed{"读取辽宁测区泵送混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadSD_JDZxzbFailed{"读取山东角度修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadSD_BS_CEMxzbFailed{"读取山东泵送-不同浇筑面的回弹值修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadSD_sxxxsbFailed{"读取推定区间上下限系数表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadSD_GLBSljzbFailed{"读取读取格拉布斯临界值表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadZJLS_qdhszbFailed{"读取浙江卵石测区混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadFJ_JDZxzbFailed{"读取福建角度修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadGZ_JDZxzbFailed{"读取贵州角度修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadGZ_CSMxzbFailed{"读取贵州曲线不同浇筑面的回弹值修正表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadGZ_FB_qdhszbFailed{"读取贵州曲线非泵送混凝土强度换算表失败", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadHEN_hntqdhsbFailed{"读取河南商品混凝土曲线混凝土强度换算表失败", nullptr, "提示", nullptr};

// ---- computation ----
inline constexpr BilingualMessage kCarbonationAboveTwo{"碳化值>2", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kEditCustomPumpedTable{
    "请编辑专业曲线-测区泵送混凝土强度换算值表",
    "Please edit the table of conversion values for pumped concrete strength from professional "
    "curves to test areas！",
    "提示", "提示"};

// The one message after a computation that lists the members whose curve gave
// test areas no strength: the heading (with the caption), then per reason its
// line (ending with a colon) and the members' names.
inline constexpr BilingualMessage kNoStrengthHeading{
    "以下构件有测区没有换算强度（显示为“--”）：",
    "These members have test areas without a converted strength (shown as \"--\"):", "提示", "提示"};
// %s: the table's file beside the program.
inline constexpr BilingualMessage kNoStrengthEmptyTableFile{
    "规程曲线的换算表文件%s中没有数据，请检测单位将本地区的换算表放入程序目录下的该文件：",
    "The curve's conversion table file %s holds no values; a laboratory puts its regional table "
    "into this file in the program's folder:",
    nullptr, nullptr};
// %s: the angle or casting-face correction table's file beside the program.
inline constexpr BilingualMessage kNoStrengthCorrectionTableFile{
    "规程曲线的修正表文件%s中没有测区所需的修正值，请检测单位将本地区的修正表放入程序目录下的该文件：",
    "The curve's correction table file %s holds no value for the test area; a laboratory puts its "
    "regional table into this file in the program's folder:",
    nullptr, nullptr};
// %s: the curve editor's table type.
inline constexpr BilingualMessage kNoStrengthEmptyCustomTable{
    "专业曲线的“%s”为空，请在“编辑曲线”中填写后点击“保存至专用曲线”：",
    "The professional curve's \"%s\" is empty; fill it in \"Edit curve\" and click \"保存至专用曲线\":",
    nullptr, nullptr};
// %s: the custom table's name in the curve editor. The 15° code and codes
// outside the lists have no column in these tables.
inline constexpr BilingualMessage kNoStrengthCustomCorrectionLacking{
    "专业曲线的“%s”中没有测区所需的修正值（测区平均回弹值的行，或构件测试角度、测试面的列），"
    "请在“编辑曲线”中填写后点击“保存至专用曲线”，或改用表中所列的角度、测试面：",
    "The professional curve's \"%s\" holds no value for the test area (no row for its mean "
    "rebound, or no column for the member's angle or test face); fill it in \"Edit curve\" and "
    "click \"保存至专用曲线\", or use an angle or test face the table lists:",
    nullptr, nullptr};
// Each member is named with its direction and angle codes, which no angle
// table reads, in brackets.
inline constexpr BilingualMessage kNoStrengthAngleCodesNotRead{
    "构件的测试角度代码（括号内为方向代码、角度代码）在角度修正表中没有对应的修正值，"
    "请在“测试角度”中重新选择该构件的角度：",
    "The member's test angle codes (in brackets: direction code, angle code) have no value in "
    "the angle correction table; choose the member's angle again in \"测试角度\":",
    nullptr, nullptr};
// Each member is named with its casting-face code, which no casting-face
// table reads, in brackets.
inline constexpr BilingualMessage kNoStrengthFaceCodeNotRead{
    "构件的浇筑面代码（括号内）在浇筑面修正表中没有对应的修正值，"
    "请在“测试角度”的第一个选择框中重新选择该构件的浇筑面（侧面、表面、底面）：",
    "The member's casting face code (in brackets) has no value in the casting face correction "
    "table; choose the member's casting face again (侧面, 表面, 底面) in the first box of "
    "\"测试角度\":",
    nullptr, nullptr};
inline constexpr BilingualMessage kNoStrengthNoFormula{
    "规程曲线没有适用于该构件泵送状态的换算公式：",
    "The curve has no formula for the member's pumped state:", nullptr, nullptr};
inline constexpr BilingualMessage kNoStrengthSettingNotListed{
    "规程曲线没有适用于所选浇筑面、浇筑位置或方程模板的换算公式：",
    "The curve has no formula for the chosen casting face, casting side or equation template:",
    nullptr, nullptr};
inline constexpr BilingualMessage kNoStrengthNoTemplate{
    "方程模板的参数均为0（未设置），请在“编辑曲线”中设置方程模板：",
    "The equation template's parameters are all 0 (not set); set the template in \"Edit curve\":",
    nullptr, nullptr};
inline constexpr BilingualMessage kNoStrengthCarbonationNotListed{
    "测区碳化深度不是规程曲线所列的值：",
    "The carbonation depth of a test area is not one the curve lists:", nullptr, nullptr};
inline constexpr BilingualMessage kNoStrengthBeyondTable{
    "测区读数超出规程曲线或其换算表的范围：",
    "The reading of a test area lies beyond the curve or its conversion table:", nullptr, nullptr};
// After the names shown, %d: how many more members.
inline constexpr BilingualMessage kNoStrengthMoreMembers{"等，另有%d个构件", " and %d more", nullptr,
                                                         nullptr};
// A member without a name, %d: its number counted from 1.
inline constexpr BilingualMessage kNoStrengthUnnamedMember{"第%d个构件", "member %d", nullptr, nullptr};

// ---- saving and opening files ----
inline constexpr BilingualMessage kAddMembers{"请添加构件！", "Please add components！", "数据保存",
                                              nullptr};
inline constexpr BilingualMessage kEmptyMemberName{"构件名称不可为空！",
                                                   "Component names cannot be empty！", "提示",
                                                   nullptr};
inline constexpr BilingualMessage kSaveOriginalQuestion{"是否保存原始文件？", nullptr, "提示",
                                                        nullptr};
inline constexpr BilingualMessage kWrongFileKind{"请打开正确的回弹仪文件！",
                                                 "Please open the correct springback file！", "提示",
                                                 nullptr};
inline constexpr BilingualMessage kFileFormatError{
    "文件格式错误，请使用新版回弹仪工程文件！",
    "File format error, please use the new version of springback engineering file！", "提示",
    nullptr};
// The path follows these two.
inline constexpr BilingualMessage kProjectSaveFailed{"工程文件保存失败：",
                                                     "Failed to save the project file: ",
                                                     "数据保存", nullptr};
inline constexpr BilingualMessage kFileOpenFailed{"无法读取文件：", "Cannot read the file: ",
                                                  "提示", nullptr};
// A corrections file beside a project that another user made: the path follows.
inline constexpr BilingualMessage kForeignCoreCorrections{
    "芯样修正文件不属于工程文件的所有者，已忽略：",
    "The core correction file does not belong to the owner of the project file and was ignored: ", "提示",
    nullptr};
// A project's companion that is not used at all, or whose curve editor
// settings are not used (its core corrections are): the second line says why.
inline constexpr BilingualMessage kCompanionRefused{
    "工程的芯样修正和曲线编辑设置文件无法使用，已忽略：",
    "The project's file of core corrections and curve editor settings cannot be used and was ignored:",
    "提示", nullptr};
inline constexpr BilingualMessage kCurveSettingsRefused{
    "工程保存的方程模板和专业曲线已损坏，未采用，当前的方程模板和专业曲线保持不变：",
    "The equation template and professional curve saved with the project are damaged and were not used; "
    "those in use stay as they are:",
    "提示", nullptr};
// The second line of such a message: %s the companion's path, %d the line at fault.
inline constexpr BilingualMessage kCompanionNotACompanion{
    "%s：不是芯样修正和曲线编辑设置文件", "%s: not a file of core corrections and curve editor settings", nullptr,
    nullptr};
inline constexpr BilingualMessage kCompanionTooLarge{"%s：文件超过4 MB", "%s: the file is larger than 4 MB",
                                                     nullptr, nullptr};
inline constexpr BilingualMessage kCompanionUnknownSection{"%s：第%d行是未知的部分",
                                                           "%s: line %d begins an unknown section", nullptr,
                                                           nullptr};
inline constexpr BilingualMessage kCompanionRepeatedSection{"%s：第%d行的部分已出现过",
                                                            "%s: the section of line %d appeared before",
                                                            nullptr, nullptr};
inline constexpr BilingualMessage kCompanionEmptySection{"%s：第%d行的部分没有内容",
                                                         "%s: the section of line %d is empty", nullptr, nullptr};
inline constexpr BilingualMessage kCompanionDamagedLine{"%s：第%d行无法读取", "%s: line %d cannot be read",
                                                        nullptr, nullptr};
inline constexpr BilingualMessage kCompanionNoPermission{"%s：没有读取权限", "%s: no permission to read it",
                                                         nullptr, nullptr};
inline constexpr BilingualMessage kCompanionNotAFile{"%s：不是普通文件", "%s: not a regular file", nullptr,
                                                     nullptr};
inline constexpr BilingualMessage kCompanionReadError{"%s：读取时出错", "%s: reading it failed", nullptr,
                                                      nullptr};
// After a save over a project whose companion was refused at its opening:
// the user's own file was kept under a new name, which follows.
inline constexpr BilingualMessage kCompanionSetAside{
    "工程原有的芯样修正和曲线编辑设置文件无法使用，已改名保留为：",
    "The project's former file of core corrections and curve editor settings could not be used and was kept "
    "as: ",
    "数据保存", nullptr};
// Or the file was left where it is: the second line says why, the third what
// that means.
inline constexpr BilingualMessage kCompanionNotWritten{
    "工程文件已保存，但芯样修正和曲线编辑设置文件未写入，原有文件保持不变：",
    "The project file was saved, but its file of core corrections and curve editor settings was not written; "
    "the file there was left as it is:",
    "数据保存", nullptr};
inline constexpr BilingualMessage kCompanionOfAnotherUser{"%s：不属于工程文件的所有者",
                                                          "%s: it does not belong to the owner of the project file",
                                                          nullptr, nullptr};
// The owner's own entry at the companion's name, put there after the one
// refused at opening.
inline constexpr BilingualMessage kCompanionNotTheRefused{"%s：不是打开工程时无法使用的那个文件",
                                                          "%s: it is not the file that could not be used when "
                                                          "the project was opened",
                                                          nullptr, nullptr};
// %s the companion's path, then the system's reason.
inline constexpr BilingualMessage kCompanionNotMovable{"%s：无法改名保留（%s）", "%s: it could not be set aside (%s)",
                                                       nullptr, nullptr};
inline constexpr BilingualMessage kCompanionNotSaved{
    "因此，本次的芯样修正和曲线编辑设置没有随工程保存",
    "The core corrections and curve editor settings of this run were therefore not saved with the project",
    nullptr, nullptr};
// The second line of a refused data file: %s the path, then the member
// (counted from 1) and the count where the cause has them.
inline constexpr BilingualMessage kRefusedNotThisKind{"%s：不是此类文件", "%s: not a file of this kind",
                                                      nullptr, nullptr};
inline constexpr BilingualMessage kRefusedMemberCount{"%s：构件数%s不在1…999之内",
                                                      "%s: the member count %s is outside 1…999", nullptr,
                                                      nullptr};
inline constexpr BilingualMessage kRefusedTooManyMembers{"%s：构件数超过999", "%s: more than 999 members",
                                                         nullptr, nullptr};
inline constexpr BilingualMessage kRefusedAreaCount{"%s：第%d个构件的测区数%s不在0…16之内",
                                                    "%s: member %d has a test-area count of %s, outside 0…16",
                                                    nullptr, nullptr};
inline constexpr BilingualMessage kRefusedEndsInsideMember{"%s：文件在第%d个构件中途结束",
                                                           "%s: the file ends inside member %d", nullptr,
                                                           nullptr};
inline constexpr BilingualMessage kRefusedTooLarge{"%s：文件超过64 MB", "%s: the file is larger than 64 MB",
                                                   nullptr, nullptr};
// The system's reason a file could not be written, the second line of a failed save.
inline constexpr BilingualMessage kWriteNoPermission{"没有写入权限", "no permission to write", nullptr,
                                                     nullptr};
inline constexpr BilingualMessage kWriteNoSpace{"磁盘空间不足", "no space left on the device", nullptr,
                                                nullptr};
inline constexpr BilingualMessage kWriteIsFolder{"该路径是一个文件夹", "the path is a folder", nullptr,
                                                 nullptr};
inline constexpr BilingualMessage kWriteNoFolder{"文件夹不存在", "no such folder", nullptr, nullptr};

// ---- main form commands ----
inline constexpr BilingualMessage kAddMembersBeforePrinting{"请添加构件", nullptr, "数据打印", nullptr};
inline constexpr BilingualMessage kAddMembersToPrint{"请添加构件！", "Please add component！", "打印", "打印"};
inline constexpr BilingualMessage kSaveBeforePrinting{"是否保存(save)？", nullptr, "打印", nullptr};
inline constexpr BilingualMessage kChooseMembersToPrint{"请选择需要打印的构件", nullptr, "打印", nullptr};
inline constexpr BilingualMessage kAddMembersForReport{"请添加构件！", "Please add component！", "生成报告",
                                                       "生成报告"};
inline constexpr BilingualMessage kParameterDefaultsNotSaved{
    "仪器参数默认值保存失败！", "The instrument parameter defaults could not be saved！", "提示", "提示"};

// ---- member editing ----
inline constexpr BilingualMessage kMemberLimitReached{"构件数量已达到上限！",
                                                      "The number of components has reached the upper limit！",
                                                      "增加构件", nullptr};
inline constexpr BilingualMessage kEnterMemberQuantity{"请输入要增加的构件数量！", "Please input quantity！",
                                                       "提示", nullptr};
inline constexpr BilingualMessage kMemberQuantityOverLimit{
    "构件数量超出上限！", "The number of components exceeds the upper limit！", "提示", nullptr};
inline constexpr BilingualMessage kSelectMembersToDelete{"请选择要删除的构件！",
                                                         "Please select the component to delete！", "删除构件",
                                                         nullptr};
inline constexpr BilingualMessage kConfirmDeleteMembers{"确认删除？(Are you sure?)", nullptr, "删除构件", nullptr};
// The caption is the application's title.
inline constexpr BilingualMessage kCellOutOfRange{"超出范围！", "Out of range！", "Velmora", nullptr};
inline constexpr BilingualMessage kAddMemberFirst{"请先添加构件！", "Please add component first！", "提示", nullptr};
inline constexpr BilingualMessage kTestAreasOverLimit{"超出上限！", "Over limit！", "提示", nullptr};
inline constexpr BilingualMessage kSelectMemberFirst{"请先选择构件！", "Please select component！", "提示", nullptr};
inline constexpr BilingualMessage kSelectTestArea{"请选择测区！", "Please select survey area！", "提示", nullptr};
inline constexpr BilingualMessage kAddTestAreaFirst{"请添加测区！", "Please select survey area！", "提示", nullptr};
inline constexpr BilingualMessage kConfirmDeleteTestArea{"确认删除？(Are you sure?)", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kReadingNotInRange{
    "测点回弹值不在范围内！", "The rebound value of the measuring point is not within the range！", "提示",
    nullptr};
inline constexpr BilingualMessage kCarbonationNotInRange{"碳化值不在范围内！",
                                                         "The carbonation value is not in the range！", "提示",
                                                         nullptr};
inline constexpr BilingualMessage kMinReboundOutOfRange{"最小回弹值超出范围！",
                                                        "The minimum rebound value is out of range！", "提示",
                                                        nullptr};
inline constexpr BilingualMessage kMaxReboundOutOfRange{"最大回弹值超出范围！",
                                                        "The maximum rebound value is out of range！", "提示",
                                                        nullptr};
inline constexpr BilingualMessage kCarbonationOutOfRange{"碳化值超出范围！",
                                                         "The carbonation value is out of range！", "提示", nullptr};
inline constexpr BilingualMessage kLimitError{"限定错误！", "Limit error！", "提示", nullptr};
inline constexpr BilingualMessage kEnterValue{"请输入数值！", "Please enter the value！", "提示", nullptr};
inline constexpr BilingualMessage kDuplicateMemberName{"构件名称不允许相同！",
                                                       "Component names are not allowed to be the same！", "提示",
                                                       nullptr};
inline constexpr BilingualMessage kEditCustomCurve{
    "请编辑专业曲线-测区混凝土强度换算值表",
    "Please edit the professional curve - concrete strength conversion table in the survey area！", "提示",
    nullptr};
inline constexpr BilingualMessage kApplyCurveToAllMembers{"是否应用到所有构件？", nullptr, "", nullptr};

// (end of member editing)

// ---- tool dialogs ----
inline constexpr BilingualMessage kInfoDefaultsNotSaved{"默认值保存失败！", "The defaults could not be saved！",
                                                        "提示", "提示"};

// (end of tool dialogs)

// ---- curve editor and batch statistics ----
// Asked in Chinese whatever the language.
inline constexpr BilingualMessage kCurveEditorSaveQuestion{"是否保存", nullptr, "提示", nullptr};
inline constexpr BilingualMessage kCurveEditorEditCustomTable{
    "请编辑专业曲线-测区混凝土强度换算值表",
    "Please edit the professional curve - concrete strength conversion table in the survey area！",
    "提示", "提示"};
// The batch button's refusals.
inline constexpr BilingualMessage kBatchTooFewMembers{"构件数量太少！", "Too few components！", "批量处理",
                                                      "批量处理"};
inline constexpr BilingualMessage kBatchTooFewAreas{"测区数量太少！",
                                                    "The number of survey areas is too small！",
                                                    "批量处理", "批量处理"};
inline constexpr BilingualMessage kBatchDifferentCurves{
    "批构件中存在不同的规程曲线！", "There are different discipline curves in batch components！",
    "批量处理", "批量处理"};
// The batch dialog's reports.
inline constexpr BilingualMessage kBatchSelectMembers{"请选择构件！", "Please select component！", "提示",
                                                      "提示"};
inline constexpr BilingualMessage kBatchAreasTooFew{"测区数量太少！",
                                                    "The number of survey areas is too small！", "提示",
                                                    "提示"};
// Followed on the next line by the names of the ticked members it concerns.
inline constexpr BilingualMessage kBatchMembersWithoutStrength{
    "以下构件有测区没有换算强度，不能批处理：",
    "These components have test areas without a converted strength and cannot be batch processed:",
    "提示", "提示"};
inline constexpr BilingualMessage kBatchSdAboveCeiling{"标准差超出上限！",
                                                       "Standard deviation out of upper limit！", "提示",
                                                       "提示"};
inline constexpr BilingualMessage kBatchCvAboveCeiling{
    "变异系数超出上限！", "Coefficient of variation exceeds upper limit！", "提示", "提示"};
inline constexpr BilingualMessage kBatchMaxOutlier{"fun,n为统计离群值！", "fun,n is a statistical outlier！",
                                                   "提示", "提示"};
inline constexpr BilingualMessage kBatchMaxStraggler{"fun,n为歧离值！", "fun,n is the dissociation value！",
                                                     "提示", "提示"};
inline constexpr BilingualMessage kBatchMaxNoOutlier{"fun,n没有离群值！", "fun,n has no outliers！", "提示",
                                                     "提示"};
inline constexpr BilingualMessage kBatchMinOutlier{"fun,1为统计离群值！", "fun,1 is a statistical outlier！",
                                                   "提示", "提示"};
inline constexpr BilingualMessage kBatchMinStraggler{"fun,1为歧离值！", "fun,1 is the dissociation value！",
                                                     "提示", "提示"};
inline constexpr BilingualMessage kBatchMinNoOutlier{"fun,1没有离群值！", "fun,1 has no outliers！", "提示",
                                                     "提示"};

// (end of curve editor and batch statistics)

// ---- printing ----
// The job could not be started on the printer or its output file; captioned
// with the application's name.
inline constexpr BilingualMessage kPrintJobNotStarted{"未能启动打印作业。", nullptr, "Velmora", nullptr};

// (end of printing)

// ---- reports ----
inline constexpr BilingualMessage kSelectReportFormat{"请选择报告格式！", "Please select the report format！", "",
                                                      ""};
inline constexpr BilingualMessage kReportGenerated{"生成报告成功！请查看。",
                                                   "Report generated successfully! Please see the！", "", ""};
// Followed by the written file's path: the report is there, but no program
// on the machine takes it. Nothing failed, so no warning and the caption of
// the report's success message.
inline constexpr BilingualMessage kReportWrittenNoProgram{
    "报告已生成并保存，但本机没有设置可以打开它的程序：",
    "The report was generated and saved, but no program on this computer is set up to open it:", "", ""};
// Followed by the document layer's text: a template missing or lacking what a
// generator writes.
inline constexpr BilingualMessage kReportFailed{"生成报告失败：", "Report generation failed: ", "生成报告",
                                                "Generating reports"};
// Followed by the file and the system's reason.
inline constexpr BilingualMessage kReportNotSaved{"报告文件无法保存：", "The report file could not be saved: ",
                                                  "生成报告", "Generating reports"};
// The grouped summary report's short ending, in every language.
inline constexpr BilingualMessage kGroupedReportGenerated{"报告生成成功！", nullptr, "", nullptr};
// The document writer's own messages: Chinese or the system's own English in
// every language, the application's title as caption.
inline constexpr BilingualMessage kWriterNoApplication{"Application为空,Documents创建失败!", nullptr, "Tarnwick-V1.1",
                                                       nullptr};
inline constexpr BilingualMessage kWriterNoDocuments{"Documents创建失败!", nullptr, "Tarnwick-V1.1", nullptr};
inline constexpr BilingualMessage kWriterNoDocument{"Document获取失败!", nullptr, "Tarnwick-V1.1", nullptr};
inline constexpr BilingualMessage kWriterNoSelection{"Select获取失败!", nullptr, "Tarnwick-V1.1", nullptr};
inline constexpr BilingualMessage kWriterFontWithoutSelection{"Select为空，字体设置失败!", nullptr, "Tarnwick-V1.1",
                                                              nullptr};
// (end of reports)

}  // namespace msg
