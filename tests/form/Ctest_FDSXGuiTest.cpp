/*
 * Exercises the main measurement form Ctest_FDSX through ShownForm. The tests cover its template
 * controls, the row of navigation buttons, the member and test-area grids, and the layout at
 * several client sizes. They also cover the saved parameter defaults, member selection by grid
 * ticks, stepping through pictures, load outcomes, the print and report checks, tool-dialog
 * tracking and the painted colours. Most tests set the global records first (MemberCount,
 * MemberRaw, MemberInfo, MemberSelection, State, the picture list). They then drive the form and
 * read those records and the controls back. ShownForm's host records every message box and answers
 * prompts from answers queued with pushAnswer.
 */
#include "form/Ctest_FDSX.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <vector>

#include "../platform/FolderEntries.h"
#include "../reports/PrintTestSupport.h"
#include "FormTestSupport.h"
#include "app/DialogLook.h"
#include "datafiles/DataFileFlows.h"
#include "datafiles/NumberText.h"
#include "form/ImgButton.h"
#include "form/UploadList.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"

namespace {

// Looks a control up by its template id on the shown form.
QWidget* Item(const ShownForm& shown, int id) { return platform::GetDlgItem(shown.form.get(), id); }

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Splits newline-separated UTF-8 text into the list a combo is expected to hold, in the same
// order.
QStringList Split(const char* items) { return QString::fromUtf8(items).split(QLatin1Char('\n')); }

// Returns a line edit's text or a combo's current text, and an empty string for a control of any
// other kind.
std::string Text(const QWidget* control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText().toStdString();
  return {};
}

// Sets the editable text directly rather than choosing a list item, so a combo can be given text
// outside its list.
void Type(QWidget* control, const std::string& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromStdString(text));
  if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setEditText(QString::fromStdString(text));
}

// Members with names and one test area each; the grid rows come from showing them.
void AddMembers(ShownForm& shown, int count) { ShowNewMembers(shown, count); }

// Clicks the tick box of a member-grid row, as the user does.
void ClickTick(ShownForm& shown, int row) {
  // The form is grabbed first, so it is laid out and painted before the box rectangle is read. The
  // click then lands at the box's centre on the grid's client area, and the event pass lets the
  // form update the selection.
  CGridCtrl* grid = shown.form->m_pMemberGrid;
  auto* cell = dynamic_cast<CGridCellCheck*>(grid->GetCell(row, 0));
  ASSERT_NE(cell, nullptr) << "row " << row;
  shown.Grab();
  const QPoint centre = cell->GetCheckBoxRect().ToQRect().center();
  QTest::mouseClick(grid->ClientArea(), Qt::LeftButton, {}, centre);
  QApplication::processEvents();
}

// Copies the first nCount indices of the global selection, in their stored order.
std::vector<int> Selection() {
  return std::vector<int>(MemberSelection.nIndex, MemberSelection.nIndex + MemberSelection.nCount);
}

// A cell that is not a tick cell counts as unticked.
bool Ticked(const ShownForm& shown, int row) {
  auto* cell = dynamic_cast<CGridCellCheck*>(shown.form->m_pMemberGrid->GetCell(row, 0));
  return cell && cell->GetCheck();
}

}  // namespace

// ---- Controls ----

TEST(Ctest_FDSXGuiTest, TemplateControlsExistWithTheirKindsAndLists) {
  // Every list control is editable and holds exactly these items in this order. The curve list
  // ends with a single space as its own item, the input edits accept typing and the result edits
  // are read-only.
  ShownForm shown;
  struct ComboCase {
    int id;
    const char* items;
  };
  const ComboCase combos[] = {
      {IDC_DESIGN_GRADE, "C--\nC15\nC20\nC25\nC30\nC35\nC40\nC45\nC50\nC55\nC60\nC65\nC70\nC75\nC80"},
      {IDC_CURVE,
       "山东曲线\n北京曲线\n辽宁曲线\n国家统一新版\n安徽低强度\n安徽高强度\n方程模板\n专业曲线\n江苏泵送\n"
       "国家高强度4.5J\n国家高强度5.5J\n山东高强度曲线\n青岛曲线\n青岛高强度曲线\n浙江卵石\n浙江碎石\n福建卵石\n"
       "福建碎石\n福建泵送\n河北曲线\n甘肃庆阳预拌混凝土曲线\n宁夏泵送\n贵州曲线\n河南商品混凝土曲线\n四川高强度\n"
       "上海结构混凝土曲线\n水运工程2.207J\n铁路工程曲线\n陕西泵送曲线\n "},
      {IDC_MEMBER_TYPE, "预制梁\n预制板\n预制柱\n预制墙\n现浇梁\n现浇板\n现浇柱\n现浇墙\n预制桁架\n其他"},
      {IDC_MOULD, "钢模\n木模\n铝模\n其他"},
      {IDC_LAYOUT, "从左至右\n从上至下\n对称布局\n其他"},
      {IDC_SURFACE, "侧面\n表面\n底面"},
      {IDC_ANGLE, "90\n60\n45\n30\n0\n-30\n-45\n-60\n-90\n15\n75\n-15\n-75"},
      {IDC_FINISH, "光洁\n粗糙"},
      {IDC_MOISTURE, "干燥\n潮湿"},
  };
  for (const ComboCase& c : combos) {
    auto* combo = qobject_cast<QComboBox*>(Item(shown, c.id));
    ASSERT_NE(combo, nullptr) << c.id;
    EXPECT_TRUE(combo->isEditable()) << c.id;
    EXPECT_EQ(Items(combo), Split(c.items)) << c.id;
  }

  const int edits[] = {IDC_MEMBER_NAME, IDC_INSTRUMENT_MODEL, IDC_INSTRUMENT_NO, IDC_CALIBRATION_NO,
                       IDC_CONCRETE_NO, IDC_POSITION,         IDC_COORDINATES,   IDC_CV};
  for (int id : edits) {
    auto* edit = qobject_cast<QLineEdit*>(Item(shown, id));
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_FALSE(edit->isReadOnly()) << id;
  }
  const int results[] = {IDC_STRENGTH_MIN, IDC_STRENGTH_MEAN, IDC_STRENGTH_STDDEV, IDC_STRENGTH_ESTIMATED,
                         IDC_CARBONATION_MEAN};
  for (int id : results) {
    auto* edit = qobject_cast<QLineEdit*>(Item(shown, id));
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_TRUE(edit->isReadOnly()) << id;
  }
  // Every unit reads "Mpa", the one beside the carbonation mean too.
  for (int id : {IDC_UNIT_MIN, IDC_UNIT_MEAN, IDC_UNIT_STDDEV, IDC_UNIT_ESTIMATED, IDC_UNIT_CARBONATION})
    EXPECT_EQ(Text(Item(shown, id)), "Mpa") << id;

  EXPECT_NE(qobject_cast<QDateEdit*>(Item(shown, IDC_CASTING_DATE)), nullptr);
  EXPECT_NE(qobject_cast<QDateEdit*>(Item(shown, IDC_TEST_DATE)), nullptr);
  auto* pumped = qobject_cast<QCheckBox*>(Item(shown, IDC_PUMPED));
  ASSERT_NE(pumped, nullptr);
  EXPECT_EQ(pumped->text(), QStringLiteral("是否泵送"));
  // The cell editor waits hidden, four characters at most.
  EXPECT_FALSE(shown.form->m_editAreaCell->isVisible());
  EXPECT_EQ(shown.form->m_editAreaCell->maxLength(), 4);
  // The members the handlers use are the template's controls.
  EXPECT_EQ(shown.form->m_comboAngle, Item(shown, IDC_ANGLE));
  EXPECT_EQ(shown.form->m_editCV, Item(shown, IDC_CV));
}

// The eleven buttons sit 110 pixels apart from x 20 to 1120 on the row at y 166, each 80 × 26 in
// the caption colour. Their bottom, 191, stays above the grids, which start at y 203.
TEST(Ctest_FDSXGuiTest, NavigationButtonsRunAcrossTheTopInOrder) {
  ShownForm shown;
  struct NavCase {
    int id;
    const char* caption;
    int left;
  };
  const NavCase buttons[] = {
      {1000, "文件管理", 20},  {1003, "工程信息", 130}, {1007, "人员信息", 240}, {1012, "数据读取", 350},
      {1019, "数据保存", 460}, {1025, "生成报告", 570}, {1027, "数据打印", 680}, {1030, "芯样修正", 790},
      {1035, "曲线编辑", 900}, {1041, "批量处理", 1010}, {1049, "系统设置", 1120},
  };
  ASSERT_EQ(std::size(buttons), shown.form->m_pNavButtons.size());
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    CImgButton* button = shown.form->m_pNavButtons[i];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(platform::GetDlgItem(shown.form.get(), buttons[i].id), button) << buttons[i].id;
    EXPECT_EQ(button->text(), QString::fromUtf8(buttons[i].caption));
    EXPECT_EQ(button->geometry(), QRect(buttons[i].left, 166, 80, 26)) << buttons[i].id;
    EXPECT_EQ(button->m_crText, RGB(0, 148, 143));
    // Between the parameter area and the grids.
    EXPECT_LT(button->geometry().bottom(), 203);
  }
  // The four picture and cloud buttons are also image buttons and are visible once the form is
  // shown.
  const std::pair<int, const char*> pictureButtons[] = {
      {1394, "上一张"}, {1395, "下一张"}, {1396, "云操作选项"}, {1397, "本地云数据"}};
  for (const auto& [id, caption] : pictureButtons) {
    auto* button = dynamic_cast<CImgButton*>(Item(shown, id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(button->isVisible());
  }
}

// Before any member is shown, the member grid has its heading row of five columns with a tick cell
// at the left. The test-area grid has one heading row, ten area rows and 25 columns, with one
// fixed row and one fixed column. Headings are split into two lines with a newline.
TEST(Ctest_FDSXGuiTest, GridsStartWithTheirHeadings) {
  ShownForm shown;
  CGridCtrl* members = shown.form->m_pMemberGrid;
  EXPECT_EQ(members->GetDlgCtrlID(), 1283u);
  EXPECT_EQ(members->GetRowCount(), 1);
  EXPECT_EQ(members->GetColumnCount(), 5);
  const char* memberHeadings[] = {"序号", "编号", "测区数", "等级", "龄期"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(members->GetItemText(0, c), memberHeadings[c]);
  EXPECT_NE(dynamic_cast<CGridCellCheck*>(members->GetCell(0, 0)), nullptr);
  EXPECT_EQ(Item(shown, IDC_MEMBER_GRID), members);
  EXPECT_EQ(Item(shown, IDC_AREA_GRID), shown.form->m_pAreaGrid);
  EXPECT_EQ(Item(shown, IDC_PICTURE), shown.form->m_wndPicture);

  CGridCtrl* areas = shown.form->m_pAreaGrid;
  EXPECT_EQ(areas->GetDlgCtrlID(), 1370u);
  EXPECT_EQ(areas->GetRowCount(), 11);
  EXPECT_EQ(areas->GetColumnCount(), 25);
  EXPECT_EQ(areas->GetFixedRowCount(), 1);
  EXPECT_EQ(areas->GetFixedColumnCount(), 1);
  EXPECT_EQ(areas->GetItemText(0, 1), "\n01");
  EXPECT_EQ(areas->GetItemText(0, 16), "\n16");
  EXPECT_EQ(areas->GetItemText(0, 17), "碳化\n平均");
  EXPECT_EQ(areas->GetItemText(0, 23), "修正后\n强度");
  EXPECT_EQ(areas->GetItemText(0, 24), "芯样\n修正");
  EXPECT_EQ(areas->GetItemText(1, 0), "测区1");
  EXPECT_EQ(areas->GetItemText(10, 0), "测区10");
  // Two-line headings must not be drawn on one line.
  EXPECT_EQ(areas->GetCell(0, 17)->GetFormat() & DT_SINGLELINE, 0u);
  EXPECT_EQ(areas->GetRowHeight(0), 43);
  EXPECT_EQ(areas->GetColumnWidth(0), 57);
  EXPECT_EQ(areas->GetColumnWidth(23), 55);
}

// ---- Layout ----

TEST(Ctest_FDSXGuiTest, LayoutFollowsTheClientSize) {
  // At 1280 × 720, the member grid fills x 0–320 from y 203 to the bottom, 720 − 203 = 517. The
  // area grid runs from x 325 to the right edge, 325 + 955 = 1280, and is 300 high, so the picture
  // and list start at 203 + 300 + 5 = 508. At 1920 × 1080 the area grid grows to 450 and the lower
  // row starts at 658, reaching 658 + 422 = 1080. Smaller clients give the 1280 × 720 geometry.
  struct LayoutCase {
    QSize client;
    QRect memberGrid, areaGrid, picture, list, previous, next, cloudOptions, localCloud;
  };
  const LayoutCase cases[] = {
      {{1280, 720},
       {0, 203, 320, 517},
       {325, 203, 955, 300},
       {325, 508, 376, 212},
       {851, 508, 269, 212},
       {721, 518, 80, 27},
       {721, 563, 80, 27},
       {1130, 518, 147, 50},
       {1130, 583, 147, 50}},
      {{1920, 1080},
       {0, 203, 320, 877},
       {325, 203, 1595, 450},
       {325, 658, 564, 422},
       {1039, 658, 721, 422},
       {909, 668, 80, 27},
       {909, 713, 80, 27},
       {1770, 668, 147, 50},
       {1770, 733, 147, 50}},
      // A smaller window is laid out as if it were 1280 × 720.
      {{1000, 600},
       {0, 203, 320, 517},
       {325, 203, 955, 300},
       {325, 508, 376, 212},
       {851, 508, 269, 212},
       {721, 518, 80, 27},
       {721, 563, 80, 27},
       {1130, 518, 147, 50},
       {1130, 583, 147, 50}},
  };
  ShownForm shown;
  for (const LayoutCase& c : cases) {
    shown.form->resize(c.client);
    QApplication::processEvents();
    SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height());
    EXPECT_EQ(shown.form->m_pMemberGrid->geometry(), c.memberGrid);
    EXPECT_EQ(shown.form->m_pAreaGrid->geometry(), c.areaGrid);
    EXPECT_EQ(shown.form->m_wndPicture->geometry(), c.picture);
    EXPECT_EQ(Item(shown, IDC_UPLOAD_LIST)->geometry(), c.list);
    EXPECT_EQ(shown.form->m_pBtnPrevPicture->geometry(), c.previous);
    EXPECT_EQ(shown.form->m_pBtnNextPicture->geometry(), c.next);
    EXPECT_EQ(shown.form->m_pBtnCloudOptions->geometry(), c.cloudOptions);
    EXPECT_EQ(shown.form->m_pBtnLocalCloudData->geometry(), c.localCloud);
    // The test-area grid and its scroll bar end inside the form.
    EXPECT_LE(shown.form->m_pAreaGrid->geometry().right(), std::max(c.client.width(), 1280) - 1);
    // The navigation buttons keep their place.
    EXPECT_EQ(shown.form->m_pNavButtons[10]->geometry(), QRect(1120, 166, 80, 26));
  }
}

// ---- Instrument and member defaults ----

TEST(Ctest_FDSXGuiTest, DefaultsAreEmptyWithoutTheirFile) {
  // Without the defaults file, loading empties every default field and also clears the copies held
  // in MemberInfo[0].
  ShownForm shown;
  MemberInfo[0].strInstrumentModel = "old";
  MemberInfo[0].strMemberType = "old";
  shown.form->LoadParameterDefaults();
  for (int id : {IDC_INSTRUMENT_MODEL, IDC_INSTRUMENT_NO, IDC_CALIBRATION_NO, IDC_CONCRETE_NO, IDC_POSITION,
                 IDC_COORDINATES, IDC_MEMBER_TYPE, IDC_MOULD, IDC_LAYOUT, IDC_MOISTURE, IDC_FINISH})
    EXPECT_EQ(Text(Item(shown, id)), "") << id;
  EXPECT_EQ(MemberInfo[0].strInstrumentModel, "");
  EXPECT_EQ(MemberInfo[0].strMemberType, "");
}

// Saving writes the eleven sections in a fixed order, each with one Name key, and discards
// whatever the file held before. An empty field still writes its section with an empty value.
// After every field is overwritten with changed, loading must restore each value to both its
// control and the MemberInfo[0] field reached through the member pointer.
TEST(Ctest_FDSXGuiTest, DefaultsAreSavedInOrderAndComeBack) {
  struct FieldCase {
    int id;
    std::string value;
    std::string MemberInfoRecord::*field;
  };
  const FieldCase fields[] = {
      {IDC_INSTRUMENT_MODEL, "HT225-V", &MemberInfoRecord::strInstrumentModel},
      {IDC_INSTRUMENT_NO, "", &MemberInfoRecord::strInstrumentNo},
      {IDC_CALIBRATION_NO, "JD-2024-17", &MemberInfoRecord::strCalibrationNo},
      {IDC_CONCRETE_NO, "C-07", &MemberInfoRecord::strConcreteNo},
      {IDC_POSITION, "三层东侧", &MemberInfoRecord::strPosition},
      {IDC_COORDINATES, "36.1,120.3", &MemberInfoRecord::strCoordinates},
      {IDC_MEMBER_TYPE, "现浇柱", &MemberInfoRecord::strMemberType},
      // A text outside the list still shows in the editable box.
      {IDC_MOULD, "塑料模", &MemberInfoRecord::strMould},
      {IDC_LAYOUT, "对称布局", &MemberInfoRecord::strLayout},
      {IDC_MOISTURE, "潮湿", &MemberInfoRecord::strMoisture},
      {IDC_FINISH, "光洁", &MemberInfoRecord::strFinish},
  };
  ShownForm shown;
  const std::string path = shown.AppDir() + "DivorUrorez_Jbcs.ini";
  // A file of another order and with stray content is rewritten whole.
  ASSERT_TRUE(platform::WriteGbkTextFile(path, "[布局选择]\r\nName=其他\r\n[other]\r\nkey=1\r\n"));
  const std::vector<std::string> before = FolderEntries(shown.AppDir());
  // The values are typed into the controls, and SaveParameterDefaults takes them from there.
  for (const FieldCase& f : fields) Type(Item(shown, f.id), f.value);
  ASSERT_TRUE(shown.form->SaveParameterDefaults());
  EXPECT_TRUE(shown.host.messages().empty());

  std::string text;
  ASSERT_TRUE(platform::ReadGbkTextFile(path, text));
  EXPECT_EQ(text,
            "[仪器型号]\r\nName=HT225-V\r\n[仪器编号]\r\nName=\r\n[检定编号]\r\nName=JD-2024-17\r\n"
            "[混凝土号]\r\nName=C-07\r\n[位置信息]\r\nName=三层东侧\r\n[坐标信息]\r\nName=36.1,120.3\r\n"
            "[构件类型]\r\nName=现浇柱\r\n[模具选择]\r\nName=塑料模\r\n[布局选择]\r\nName=对称布局\r\n"
            "[测试面潮湿干燥]\r\nName=潮湿\r\n[测试面光洁粗糙]\r\nName=光洁\r\n");
  // Saving leaves the same folder entries, so no temporary or backup file remains behind.
  EXPECT_EQ(FolderEntries(shown.AppDir()), before);

  for (const FieldCase& f : fields) Type(Item(shown, f.id), "changed");
  shown.form->LoadParameterDefaults();
  for (const FieldCase& f : fields) {
    EXPECT_EQ(Text(Item(shown, f.id)), f.value) << f.id;
    EXPECT_EQ(MemberInfo[0].*f.field, f.value) << f.id;
  }
}

// When the path is a folder, SaveParameterDefaults returns false, shows one 提示 message, and leaves
// the folder, its content and the other entries untouched.
TEST(Ctest_FDSXGuiTest, DefaultsThatCannotBeWrittenAreReportedAndLeaveTheOldFile) {
  ShownForm shown;
  // A folder where the file belongs cannot be replaced by a file.
  const std::string path = shown.AppDir() + "DivorUrorez_Jbcs.ini";
  ASSERT_TRUE(std::filesystem::create_directory(path));
  ASSERT_TRUE(platform::WriteGbkTextFile(path + "/keep", "x"));
  const std::vector<std::string> before = FolderEntries(shown.AppDir());
  Type(Item(shown, IDC_INSTRUMENT_MODEL), "HT225");
  EXPECT_FALSE(shown.form->SaveParameterDefaults());
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].caption, "提示");
  EXPECT_TRUE(std::filesystem::exists(path + "/keep"));
  EXPECT_EQ(FolderEntries(shown.AppDir()), before);
}

// ---- Member grid ----

TEST(Ctest_FDSXGuiTest, TicksBuildTheSelectionInMemberOrder) {
  // Rows are ticked in the order 5, 2, 9, yet the selection lists members 1, 4, 8 in member order,
  // since row r is member r − 1. The heading stays unticked while some members are not. Unticking
  // row 5 removes only member 4.
  ShownForm shown;
  AddMembers(shown, 10);
  ASSERT_EQ(shown.form->m_pMemberGrid->GetRowCount(), 11);
  for (int row : {5, 2, 9}) ClickTick(shown, row);
  EXPECT_EQ(Selection(), (std::vector<int>{1, 4, 8}));
  // The last click made its member current.
  EXPECT_EQ(State().m_nCurMember, 8);
  EXPECT_FALSE(Ticked(shown, 0));

  ClickTick(shown, 5);
  EXPECT_EQ(Selection(), (std::vector<int>{1, 8}));
}

// Ticking the last unticked member also ticks the heading. A click beside the heading's box clears
// every member, and a click inside it selects them all again.
TEST(Ctest_FDSXGuiTest, HeadingTickSelectsAndClearsEveryMember) {
  ShownForm shown;
  AddMembers(shown, 4);
  // Ticking the last unticked member ticks the heading as well.
  for (int row : {1, 2, 3}) ClickTick(shown, row);
  EXPECT_FALSE(Ticked(shown, 0));
  ClickTick(shown, 4);
  EXPECT_TRUE(Ticked(shown, 0));
  EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2, 3}));

  // Beside the box, in the same cell: the other state.
  CRect cell;
  ASSERT_TRUE(shown.form->m_pMemberGrid->GetCellRect(0, 0, cell));
  // Two-thirds of the way across the cell lies beside the box but still inside the heading cell.
  QTest::mouseClick(shown.form->m_pMemberGrid->ClientArea(), Qt::LeftButton, {},
                    QPoint((cell.left + 2 * cell.right) / 3, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(MemberSelection.nCount, 0);
  for (int row = 0; row <= 4; ++row) EXPECT_FALSE(Ticked(shown, row)) << row;

  // Inside the box: the grid ticks it, and every member follows.
  ClickTick(shown, 0);
  EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2, 3}));
  for (int row = 0; row <= 4; ++row) EXPECT_TRUE(Ticked(shown, row)) << row;
}

// Select All ticks every member and the heading. Unticking rows 2 and 4 leaves members 0, 2 and 4,
// so Invert selects 1 and 3 and clears the heading.
TEST(Ctest_FDSXGuiTest, SelectAllAndInvertKeepTheSelectionWithTheTicks) {
  ShownForm shown;
  AddMembers(shown, 5);
  ClickTick(shown, 2);
  shown.form->OnSelectAllMembers();
  EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(Ticked(shown, 0));

  ClickTick(shown, 2);
  ClickTick(shown, 4);
  shown.form->OnInvertMemberSelection();
  EXPECT_EQ(Selection(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(Ticked(shown, 0));
}

// UpdateMemberSelection drops every index at or beyond MemberCount, even while the grid still
// shows those rows ticked.
TEST(Ctest_FDSXGuiTest, SelectionNeverNamesAMemberThatIsGone) {
  ShownForm shown;
  AddMembers(shown, 6);
  shown.form->OnSelectAllMembers();
  // The grid still shows six ticked rows, but only three members are left.
  MemberCount() = 3;
  shown.form->UpdateMemberSelection();
  EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2}));
}

// With no members, a click on the heading cell leaves the existing selection and the current
// member as they were.
TEST(Ctest_FDSXGuiTest, ClicksWithoutMembersChangeNothing) {
  ShownForm shown;
  MemberSelection.nCount = 1;
  MemberSelection.nIndex[0] = 0;
  GridNotify click;
  click.code = NM_CLICK;
  click.iRow = 0;
  click.iColumn = 0;
  shown.form->OnMemberGridClick(click);
  EXPECT_EQ(Selection(), (std::vector<int>{0}));
  EXPECT_EQ(State().m_nCurMember, 0);
}

// A click in the name column of row 3 makes member 2 current and shows its name, without ticking
// it.
TEST(Ctest_FDSXGuiTest, MemberRowClickMakesTheMemberCurrent) {
  ShownForm shown;
  AddMembers(shown, 3);
  CRect cell;
  ASSERT_TRUE(shown.form->m_pMemberGrid->GetCellRect(3, 1, cell));
  QTest::mouseClick(shown.form->m_pMemberGrid->ClientArea(), Qt::LeftButton, {},
                    cell.ToQRect().center());
  EXPECT_EQ(State().m_nCurMember, 2);
  EXPECT_EQ(Text(Item(shown, IDC_MEMBER_NAME)), "M3");
  EXPECT_EQ(MemberSelection.nCount, 0);
}

// ---- Pictures ----

namespace {

// A small JPEG of one colour.
void WritePicture(const QString& path, QColor colour) {
  // A 40 × 30 JPEG at quality 95. JPEG is lossy, so the shown colour is compared with Near rather
  // than exactly.
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(path, "JPG", 95));
}

// Samples the centre of the picture widget's pixmap, and returns an invalid colour when no pixmap
// is set.
QColor ShownColour(const ShownForm& shown) {
  const QPixmap pixmap = shown.form->m_wndPicture->pixmap();
  if (pixmap.isNull()) return {};
  return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

// Each channel must lie within 11 of the expected value.
bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
         std::abs(a.blue() - b.blue()) < 12;
}

}  // namespace

// Pictures come from m_strFileDir/<member name>, in name order, without the hidden file, which
// gives three for B1. Next goes a → b → c → a, wrapping from index 2 to 0. Previous from 0 wraps
// back to index 2, which is blue.
TEST(Ctest_FDSXGuiTest, PicturesStepRoundTheMembersFolder) {
  ShownForm shown;
  const QString files = QString::fromStdString(shown.AppDir()) + "files";
  ASSERT_TRUE(QDir().mkpath(files + "/B1"));
  ASSERT_TRUE(QDir().mkpath(files + "/B2"));
  WritePicture(files + "/B1/a.jpg", Qt::red);
  WritePicture(files + "/B1/b.jpg", Qt::green);
  WritePicture(files + "/B1/c.jpg", Qt::blue);
  WritePicture(files + "/B1/.hidden.jpg", Qt::yellow);
  WritePicture(files + "/B2/only.jpg", Qt::magenta);
  State().m_strFileDir = files.toStdString();
  MemberCount() = 2;
  MemberRaw[0].strName = "B1";
  MemberRaw[1].strName = "B2";

  shown.form->ShowMemberPicture();
  EXPECT_EQ(PictureCount, 3);
  EXPECT_TRUE(Near(ShownColour(shown), Qt::red));
  const QColor steps[] = {Qt::green, Qt::blue, Qt::red};
  for (QColor expected : steps) {
    shown.form->m_pBtnNextPicture->click();
    EXPECT_TRUE(Near(ShownColour(shown), expected)) << PictureIndex;
  }
  shown.form->OnPreviousPicture();
  EXPECT_TRUE(Near(ShownColour(shown), Qt::blue));
  EXPECT_EQ(PictureIndex, 2);

  // Another member starts at its first picture.
  State().m_nCurMember = 1;
  shown.form->ShowMemberPicture();
  EXPECT_EQ(PictureIndex, 0);
  EXPECT_EQ(PictureCount, 1);
  EXPECT_TRUE(Near(ShownColour(shown), Qt::magenta));

  // A picture added later shows with the next showing of the member, not
  // with a repaint.
  WritePicture(files + "/B2/z.jpg", Qt::cyan);
  // A repaint does not list the folder again. Only the next ShowMemberPicture finds z.jpg, which
  // raises the count from 1 to 2.
  shown.form->repaint();
  EXPECT_EQ(PictureCount, 1);
  shown.form->ShowMemberPicture();
  EXPECT_EQ(PictureCount, 2);
}

TEST(Ctest_FDSXGuiTest, MemberWithoutPicturesShowsTheDefaultPicture) {
  // A member without a folder gets the one default picture from image/背景图片.jpg in the application
  // folder, and both buttons keep the index at 0.
  ShownForm shown;
  const QString appDir = QString::fromStdString(shown.AppDir());
  ASSERT_TRUE(QDir().mkpath(appDir + "image"));
  WritePicture(appDir + "image/背景图片.jpg", Qt::darkCyan);
  State().m_strFileDir = shown.AppDir() + "nowhere";
  MemberCount() = 1;
  MemberRaw[0].strName = "C1";
  shown.form->ShowMemberPicture();
  EXPECT_EQ(PictureCount, 1);
  EXPECT_EQ(PictureFiles[0], shown.AppDir() + "image/背景图片.jpg");
  EXPECT_TRUE(Near(ShownColour(shown), Qt::darkCyan));
  // Both buttons leave it shown.
  shown.form->OnNextPicture();
  shown.form->OnPreviousPicture();
  EXPECT_EQ(PictureIndex, 0);
  EXPECT_TRUE(Near(ShownColour(shown), Qt::darkCyan));
}

// Of 130 files, only the first 100 in name order are listed, p000 through p099.
TEST(Ctest_FDSXGuiTest, AFolderOfManyPicturesOffersTheFirstHundred) {
  ShownForm shown;
  const QString folder = QString::fromStdString(shown.AppDir()) + "many";
  ASSERT_TRUE(QDir().mkpath(folder));
  QImage tiny(2, 2, QImage::Format_RGB32);
  tiny.fill(Qt::gray);
  for (int i = 0; i < 130; ++i) ASSERT_TRUE(tiny.save(folder + QString::asprintf("/p%03d.jpg", i), "JPG"));
  shown.form->EnumeratePictures(folder.toStdString());
  EXPECT_EQ(PictureCount, 100);
  EXPECT_EQ(PictureFiles[0], folder.toStdString() + "/p000.jpg");
  EXPECT_EQ(PictureFiles[99], folder.toStdString() + "/p099.jpg");
}

// b.jpg is not an image, so stepping to it moves the index to 1 while the red picture stays shown.
TEST(Ctest_FDSXGuiTest, PictureThatDoesNotLoadLeavesTheOldOne) {
  ShownForm shown;
  const QString folder = QString::fromStdString(shown.AppDir()) + "D1";
  ASSERT_TRUE(QDir().mkpath(folder));
  WritePicture(folder + "/a.jpg", Qt::red);
  ASSERT_TRUE(platform::WriteGbkTextFile((folder + "/b.jpg").toStdString(), "not a picture"));
  shown.form->EnumeratePictures(folder.toStdString());
  PictureIndex = 0;
  shown.form->PaintPicture();
  shown.form->OnNextPicture();
  EXPECT_EQ(PictureIndex, 1);
  EXPECT_TRUE(Near(ShownColour(shown), Qt::red));
}

// ---- Commands ----

TEST(Ctest_FDSXGuiTest, LoadOutcomeShowsTheMembersOrEmptiesTheForm) {
  // A computed outcome that asks to show a member shows the current member, L2 at index 1, and
  // rebuilds the grid with a heading and two rows. An outcome that clears the form empties the
  // fields, reloads the defaults from the parameter file, and leaves only the heading row.
  ShownForm shown;
  const QString appDir = QString::fromStdString(shown.AppDir());
  MemberCount() = 2;
  MemberRaw[0].strName = "L1";
  MemberRaw[1].strName = "L2";
  State().m_nCurMember = 1;
  LoadOutcome computed;
  computed.computed = true;
  computed.effects.showMember = true;
  shown.form->ApplyLoadOutcome(computed);
  EXPECT_EQ(Text(Item(shown, IDC_MEMBER_NAME)), "L2");
  EXPECT_EQ(shown.form->m_pMemberGrid->GetRowCount(), 3);

  // Not one of our files: the form is emptied and the defaults come back.
  ASSERT_TRUE(platform::WritePrivateProfileString("仪器型号", "Name", std::string("HT225"),
                                                  shown.AppDir() + "DivorUrorez_Jbcs.ini"));
  MemberCount() = 0;
  LoadOutcome notOurs;
  notOurs.clearForm = true;
  shown.form->ApplyLoadOutcome(notOurs);
  EXPECT_EQ(Text(Item(shown, IDC_MEMBER_NAME)), "");
  EXPECT_EQ(Text(Item(shown, IDC_INSTRUMENT_MODEL)), "HT225");
  EXPECT_EQ(shown.form->m_pMemberGrid->GetRowCount(), 1);
}

// Project A's companion brings its template; project B, an older project
// without one, opened next, shows its template member without a strength
// and says why, instead of computing it with A's template.
TEST(Ctest_FDSXGuiTest, TheNextProjectDoesNotComputeWithTheLastProjectsTemplate) {
  // The shipped tables are needed for the curve list. Project A gets a companion .core file, which
  // B, copied from A after saving, lacks.
  ShownForm shown;
  ResetStandardTables();
  LoadShippedTables();
  QTemporaryDir dir;
  const std::string a = dir.filePath(QStringLiteral("A.REC")).toStdString();
  const std::string b = dir.filePath(QStringLiteral("B.REC")).toStdString();
  std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/datafiles/project.REC", a);
  // Template 1, A = 1, B = 1: the strength is the mean rebound plus 1.
  ASSERT_TRUE(platform::WriteFileAtomic(a + ".core", "CORE-CORRECTION 1\r\n[EQUATION-TEMPLATE]\r\n1\t1\t1\t0\t0\r\n"));
  shown.form->LoadDataFile(a);
  ASSERT_EQ(MemberCount(), 3);
  shown.host.clear();
  shown.host.pushAnswer(platform::IDNO);  // the first member only
  // Item 6 of the curve list is the equation template.
  emit shown.form->m_comboCurve->activated(6);
  EXPECT_EQ(Text(Item(shown, IDC_CURVE)), "方程模板");
  // Both sides are rounded to one decimal before comparison.
  EXPECT_EQ(OneDecimalText(MemberResult[0].fStrength[0]), OneDecimalText(MemberResult[0].fMeanRebound[0] + 1.0f));
  EXPECT_NE(Text(Item(shown, IDC_STRENGTH_MEAN)), "--");
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-project-A.png")));
  ASSERT_TRUE(SaveProjectFile());
  // The copy takes only the data file, so B opens without A's companion template.
  std::filesystem::copy_file(a, b);

  shown.host.clear();
  shown.host.pushAnswer(platform::IDNO);  // A was saved
  shown.form->LoadDataFile(b);
  EXPECT_EQ(Text(Item(shown, IDC_CURVE)), "方程模板");
  EXPECT_EQ(Text(Item(shown, IDC_STRENGTH_MEAN)), "--");
  EXPECT_EQ(Text(Item(shown, IDC_STRENGTH_ESTIMATED)), "--");
  // Row 1, column 21 of the area grid shows -- like the strength fields.
  EXPECT_EQ(shown.form->m_pAreaGrid->GetItemText(1, 21), "--");
  const std::vector<std::string> texts = shown.host.texts();
  // The second message must name the member whose template parameters are all zero.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("方程模板的参数均为0（未设置），请在“编辑曲线”中设置方程模板：\n三层梁KL-1"), std::string::npos)
      << texts[1];
  shown.Grab().save(QDir::temp().filePath(QStringLiteral("velmora-project-B.png")));
  ResetStandardTables();
}

// Each case clicks the print or report button and compares the ordered list of messages, text and
// caption, with the expected list. Print prompts in Chinese whatever the language. Report uses
// English text for language 1 and shows nothing for language 2. An unsaved project asks about
// saving first, answered by the queued IDNO, before the selection prompt. The print dialogs are
// scripted to decline, so no job runs.
TEST(Ctest_FDSXGuiTest, PrintAndReportChecks) {
  struct CheckCase {
    const char* name;
    int button;
    int members;
    std::vector<int> selection;
    bool modified;
    int language;
    std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  };
  const CheckCase cases[] = {
      {"print without members", IDC_NAV_PRINT, 0, {}, false, 0, {{"请添加构件", "数据打印"}}},
      {"print without members, English", IDC_NAV_PRINT, 0, {}, false, 1, {{"请添加构件", "数据打印"}}},
      {"print without ticks", IDC_NAV_PRINT, 3, {}, false, 0, {{"请选择需要打印的构件", "打印"}}},
      {"print unsaved, no ticks",
       IDC_NAV_PRINT,
       3,
       {},
       true,
       0,
       {{"是否保存(save)？", "打印"}, {"请选择需要打印的构件", "打印"}}},
      {"print with ticks", IDC_NAV_PRINT, 3, {1}, false, 0, {}},
      {"report without members", IDC_NAV_REPORT, 0, {}, false, 0, {{"请添加构件！", "生成报告"}}},
      {"report without members, English",
       IDC_NAV_REPORT,
       0,
       {},
       false,
       1,
       {{"Please add component！", "生成报告"}}},
      // Any other language asks in no language.
      {"report without members, language 2", IDC_NAV_REPORT, 0, {}, false, 2, {}},
      {"report without ticks, English", IDC_NAV_REPORT, 2, {}, false, 1, {{"请选择需要打印的构件", "打印"}}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm shown;
    MemberCount() = c.members;
    MemberSelection.nCount = static_cast<int>(c.selection.size());
    for (std::size_t i = 0; i < c.selection.size(); ++i) MemberSelection.nIndex[i] = c.selection[i];
    State().m_bModified = c.modified;
    State().m_nLanguage = c.language;
    shown.host.pushAnswer(platform::IDNO);
    ScriptedPrintDialogs printDialogs;
    printDialogs.accept = false;
    shown.form->SetPrintJobDialogs(&printDialogs);
    QTest::mouseClick(Item(shown, c.button), Qt::LeftButton);
    std::vector<std::pair<std::string, std::string>> shownMessages;
    for (const auto& m : shown.host.messages()) shownMessages.emplace_back(m.text, m.caption);
    EXPECT_EQ(shownMessages, c.messages);
  }
}

// A selection stored out of order, 2, 0, 1, is put into member order by either button. No message
// is shown.
TEST(Ctest_FDSXGuiTest, EveryMemberSelectedIsPrintedInMemberOrder) {
  for (int button : {IDC_NAV_PRINT, IDC_NAV_REPORT}) {
    ShownForm shown;
    MemberCount() = 3;
    MemberSelection.nCount = 3;
    MemberSelection.nIndex[0] = 2;
    MemberSelection.nIndex[1] = 0;
    MemberSelection.nIndex[2] = 1;
    ScriptedPrintDialogs printDialogs;
    printDialogs.accept = false;
    shown.form->SetPrintJobDialogs(&printDialogs);
    QTest::mouseClick(Item(shown, button), Qt::LeftButton);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2})) << button;
    EXPECT_TRUE(shown.host.messages().empty()) << button;
  }
}

// OpenToolDialog shows the widget and sets the given flag to 1, and the flag returns to 0 when the
// widget goes away, whether it is rejected or deleted.
TEST(Ctest_FDSXGuiTest, ToolDialogIsOpenUntilItGoesAway) {
  ShownForm shown;
  auto* dialog = new QDialog(shown.form.get());
  shown.form->OpenToolDialog(dialog, shown.form->m_bReportDialogOpen);
  EXPECT_EQ(shown.form->m_bReportDialogOpen, 1);
  EXPECT_TRUE(dialog->isVisible());
  dialog->reject();
  EXPECT_EQ(shown.form->m_bReportDialogOpen, 0);

  auto* another = new QWidget(shown.form.get(), Qt::Window);
  shown.form->OpenToolDialog(another, shown.form->m_bCurveDialogOpen);
  EXPECT_EQ(shown.form->m_bCurveDialogOpen, 1);
  delete another;
  EXPECT_EQ(shown.form->m_bCurveDialogOpen, 0);
}

// ---- Look ----

TEST(Ctest_FDSXGuiTest, ScreenshotShowsTheFormsColours) {
  // Colours are read from a 1280 × 720 grab. The pixel at (700, 195) lies between the buttons,
  // whose bottom is 191, and the grids, which start at 203. The pixel at (700, 490) lies in the
  // area grid below its rows.
  ShownForm shown;
  const QImage image = shown.Grab();
  image.save(QDir::temp().filePath(QStringLiteral("velmora-form-1280x720.png")));
  const QColor background = ColorFromColorRef(kDialogBackgroundColor);
  EXPECT_EQ(image.pixelColor(5, 5), background);
  EXPECT_EQ(image.pixelColor(700, 195), background);  // between the buttons and the grids
  // A data cell of the test-area grid.
  CRect cell;
  ASSERT_TRUE(shown.form->m_pAreaGrid->GetCellRect(3, 5, cell));
  const QPoint inCell = shown.form->m_pAreaGrid->ClientArea()->mapTo(shown.form.get(), cell.ToQRect().center());
  EXPECT_EQ(image.pixelColor(inCell), QColor(20, 174, 175));
  // The grid's empty area below its rows.
  EXPECT_EQ(image.pixelColor(700, 490), QColor(173, 176, 176));
  // The upload list's heading strip and its white body.
  const QRect list = Item(shown, IDC_UPLOAD_LIST)->geometry();
  EXPECT_EQ(image.pixelColor(list.left() + 3, list.top() + 3), background);
  EXPECT_EQ(image.pixelColor(list.center()), QColor(Qt::white));
  // Each navigation button shows its caption in the caption colour.
  const QRect button = shown.form->m_pNavButtons[0]->geometry();
  // Counts the pixels of the first navigation button within 40 per channel of RGB(0, 148, 143).
  // More than 20 such pixels means the caption is drawn in that colour.
  int captionPixels = 0;
  for (int y = button.top(); y <= button.bottom(); ++y)
    for (int x = button.left(); x <= button.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - 0) < 40 && std::abs(c.green() - 148) < 40 && std::abs(c.blue() - 143) < 40)
        ++captionPixels;
    }
  EXPECT_GT(captionPixels, 20);
}
