// The earlier member view built by hand, as the program never builds it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "../calc/MissingCorrectionMembers.h"
#include "../form/FormTestSupport.h"
#include "../reports/PrintTestSupport.h"
#include "app/MemberEditing.h"
#include "dialogs/MemberDialogs.h"
#include "dialogs/XyxzView.h"
#include "calc/StrengthComputation.h"
#include "form/ImgButton.h"
#include "form/MemberGrid.h"
#include "form/MemberDisplay.h"
#include "form/UploadList.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "oldview/CVelmoraView.h"
#include "oldview/Panels.h"
#include "oldview/ViewScrolling.h"
#include "platform/qt/DialogTemplate.h"
#include "res/OldViewTemplates.h"

namespace {

// Builds the member view around a fresh set of records. The constructor resets every global record
// and editing state and points the app directory at a temporary folder. It then creates `members`
// members on the given curve, computes them if there are any, and shows the view at 1280 × 720.
// Tests then change the global records directly and drive the view through its handlers.
class ShownView {
 public:
  explicit ShownView(int members = 0, const char* curve = "国家统一新版") {
    ResetAppState();
    ResetAllRecords();
    ResetMemberEditing();
    // The trailing slash matters because AppDir and the tests build paths such as "image/F001" by
    // appending to this string.
    State().m_strAppDir = dir_.path().toStdString() + "/";
    LoadShippedTables();
    for (int i = 0; i < members; ++i) {
      InitialiseNewMember(i);
      MemberInfo[i].strCurve = curve;
    }
    MemberCount() = members;
    // Results are computed only when members exist, so views built with no members start with
    // empty results.
    if (members > 0) ::RecomputeAllMembers();
    view = std::make_unique<CVelmoraView>();
    view->resize(1280, 720);
    // Every dialog the view runs through m_runModal returns 0 at once instead of waiting for a
    // user. Tests that need a filled-in dialog replace this lambda.
    view->m_runModal = [](QDialog&) { return 0; };
    view->OnInitialUpdate();
    view->show();
    // Lets the show and layout events run so that geometry and painted pixels are settled before
    // any test reads them.
    QApplication::processEvents();
  }
  ~ShownView() {
    // The view is destroyed first, while the recording host is still installed and the temporary
    // folder still exists; only then are the global records cleared.
    view.reset();
    ResetAllRecords();
    ResetAppState();
  }
  std::string AppDir() const { return dir_.path().toStdString() + "/"; }
  // Sends the member list panel the same notification a grid click would. Row 0 is the heading
  // row, so member i sits at row i + 1: Click(3, 1) makes member 2 current.
  void Click(int row, int col) {
    GridNotify notify;
    notify.iRow = row;
    notify.iColumn = col;
    view->m_pMemberListPanel->OnGridClick(notify);
  }
  void Tick(int row) {
    // Column 0 of the member grid holds check cells. Ticking one changes only the cell, with no
    // click notification sent.
    dynamic_cast<CGridCellCheck*>(view->m_pMemberListPanel->m_pGrid->GetCell(row, 0))->SetCheck(true);
  }

  // Records every message the view shows and supplies queued answers and file choices, so tests
  // can check the message texts and counts.
  platform::RecordingHost host;
  std::unique_ptr<CVelmoraView> view;

 private:
  QTemporaryDir dir_;
  // Declared after `host`, so the host exists before it is installed for the view's whole life.
  platform::ScopedHost scoped_{host};
};

TEST(CVelmoraViewGuiTest, PanelsPlaceThemselvesFromTheScreen) {
  struct Case {
    QSize available;
    QRect parameters, areas, pictures, members;
  };
  // Every size below the drawn layout gives the same placement. At 1280 × 800 the extra 143 pixels
  // of height (800 - 657) go to the three lower panels: areas +69, pictures +74, members +143. The
  // pictures panel stays 2 pixels below the areas panel: 203 + 369 + 2 = 574.
  const Case cases[] = {
      // Smaller than the drawn layout: laid out for 1280 × 657.
      {{800, 600}, {2, 2, 1276, 158}, {176, 203, 1102, 300}, {176, 505, 1102, 142}, {2, 203, 171, 447}},
      {{1259, 636}, {2, 2, 1276, 158}, {176, 203, 1102, 300}, {176, 505, 1102, 142}, {2, 203, 171, 447}},
      {{1280, 800}, {2, 2, 1276, 158}, {176, 203, 1102, 369}, {176, 574, 1102, 216}, {2, 203, 171, 590}},
  };
  for (const Case& c : cases) {
    const PanelPlacement placed = PlacePanels(c.available);
    EXPECT_EQ(placed.parameters, c.parameters);
    EXPECT_EQ(placed.areas, c.areas);
    EXPECT_EQ(placed.pictures, c.pictures);
    EXPECT_EQ(placed.members, c.members);
  }
  ShownView shown;
  // The view that was actually shown must match what PlacePanels gives for the real screen,
  // whatever that screen's size.
  const PanelPlacement placed = PlacePanels(QGuiApplication::primaryScreen()->availableGeometry().size());
  EXPECT_EQ(shown.view->m_pParameterPanel->geometry(), placed.parameters);
  EXPECT_EQ(shown.view->m_pAreaPanel->geometry(), placed.areas);
  EXPECT_EQ(shown.view->m_pPicturePanel->geometry(), placed.pictures);
  EXPECT_EQ(shown.view->m_pMemberListPanel->geometry(), placed.members);
  ASSERT_NE(shown.view->m_pNavButtons[10], nullptr);
  // The eleventh navigation button sits at the bottom edge of the parameters panel (2 + 158 =
  // 160).
  EXPECT_EQ(shown.view->m_pNavButtons[10]->pos(), QPoint(1120, 160));
  EXPECT_EQ(shown.view->m_pNavButtons[0]->size(), QSize(80, 26));
}

TEST(CVelmoraViewGuiTest, ScrollCodesMoveByTheirPixels) {
  struct Case {
    bool vertical;
    int code, position, thumb;
    int newPosition, pixels;
  };
  // Horizontal moves go 4 pixels per step, negative when moving right: 5→6 gives -4, 5→10 gives
  // -20, 90→100 gives -40. LINEUP at 0, ENDSCROLL and a vertical PAGEDOWN leave both the position
  // and the pixels unchanged.
  const Case cases[] = {
      {true, SB_THUMBTRACK, 10, 4, 4, 30}, {true, SB_TOP, 3, 0, 0, 30},   {false, SB_LINEUP, 0, 0, 0, 0},
      {false, SB_LINEDOWN, 5, 0, 6, -4},   {false, SB_PAGEDOWN, 5, 0, 10, -20}, {true, SB_PAGEDOWN, 5, 0, 5, 0},
      {false, SB_BOTTOM, 90, 0, 100, -40}, {true, SB_ENDSCROLL, 7, 0, 7, 0},
  };
  for (const Case& c : cases) {
    const ScrollMove move = ScrollFor(c.vertical, c.code, {0, 100, c.position}, c.thumb);
    EXPECT_EQ(move.position, c.newPosition) << c.code;
    EXPECT_EQ(move.pixels, c.pixels) << c.code;
  }
}

TEST(CVelmoraViewGuiTest, EarlierDisplayTables) {
  ShownView shown;
  struct Case {
    const char* curve;
    const char* pumped;
    float min, mean, estimated;
    const char* minText;
    const char* meanText;
    const char* estimatedText;
  };
  // The same curve can give different texts depending on the pumped code. For 贵州曲线, 55 shows as
  // ">50" when not pumped and as "55.0" when pumped. For 安徽高强度 pumped, 55 falls below the range
  // ("<60") and 95 above it (">90").
  const Case cases[] = {
      {"国家高强度5.5J", "00", 70, 80, 70, "70.0", ">79.9", "70.0"},
      {"安徽高强度", "01", 55, 95, 58, "<60", ">90", "<60"},
      {"贵州曲线", "00", 55, 55, 55, ">50", ">50", ">50"},
      {"贵州曲线", "01", 55, 55, 55, "55.0", "55.0", "55.0"},
  };
  for (const Case& c : cases) {
    MemberInfo[0].strCurve = c.curve;
    MemberRaw[0].strPumped = c.pumped;
    MemberResult[0].fMin = c.min;
    MemberResult[0].fMean = c.mean;
    MemberResult[0].fEstimated = c.estimated;
    const auto texts = EarlierStatisticsTextsOf(0);
    ASSERT_TRUE(texts.has_value()) << c.curve;
    EXPECT_EQ(texts->min, c.minText) << c.curve;
    EXPECT_EQ(texts->mean, c.meanText) << c.curve;
    EXPECT_EQ(texts->estimated, c.estimatedText) << c.curve;
  }
  MemberInfo[0].strCurve = "宁夏泵送";
  // A curve with no earlier table gives no texts at all, rather than empty strings.
  EXPECT_FALSE(EarlierStatisticsTextsOf(0).has_value());
}

// Reads a parameter panel control's text by its resource id.
std::string PanelText(const ShownView& shown, int id) {
  return platform::ControlText(platform::GetDlgItem(shown.view->m_pParameterPanel, id));
}

TEST(CVelmoraViewGuiTest, CoefficientComesFromTheEarlierComputationAndIsToldOncePerMemberInView) {
  // Strengths of 30 for all ten areas with MemberCV 0.01: the panel must show EarlierMemberCV, not
  // MemberCV.
  ShownView shown(2, "山东曲线");
  // Ten areas within the curve's range each, as a computation leaves them.
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 10; ++k) MemberResult[i].fStrength[k] = 30;
    MemberResult[i].fMin = MemberResult[i].fMax = MemberResult[i].fMean = 30;
    MemberCV[i] = 0.01f;
    EarlierMemberCV[i] = 0.15f;  // widens to just above 0.15
  }
  // Cleared so that only messages from this refill are counted.
  shown.host.clear();
  shown.view->OnRecordsChanged();
  EXPECT_EQ(PanelText(shown, res::kOvCv), "0.15");
  // The coefficient is over its limit, so the refill gives exactly one notice.
  EXPECT_EQ(shown.host.messages().size(), 1u);
  // Painting alone neither refills nor tells; a refill after a computation
  // that leaves the member above its limit tells nothing new.
  shown.view->m_pParameterPanel->repaint();
  shown.view->repaint();
  QApplication::processEvents();
  shown.view->OnRecordsChanged();
  // Still one: painting and a refill of the same member must not repeat the notice.
  EXPECT_EQ(shown.host.messages().size(), 1u);
  // Each member chosen comes into view.
  shown.Click(2, 1);
  // Row 2 is member 1, which has not been in view before, so it gets its own notice.
  EXPECT_EQ(shown.host.messages().size(), 2u);
  shown.Click(1, 1);
  // Returning to member 0 tells again, because it is coming back into view.
  ASSERT_EQ(shown.host.messages().size(), 3u);
  EXPECT_EQ(shown.host.messages()[2].text, "构件变异系数超出上限！");
}

// An area its curve gave no strength holds a 0 nobody measured: the earlier
// view shows "--" for it and for the member's statistics and coefficient, as
// the form does; the other areas keep the view's own limits.
TEST(CVelmoraViewGuiTest, AnAreaWithoutAStrengthShowsNoFigure) {
  ShownView shown(1, "山东曲线");
  // All 16 readings of each of the ten areas are 36, so every area gets a real strength before the
  // two areas are changed by hand.
  for (int k = 0; k < 10; ++k)
    for (int j = 0; j < 16; ++j) MemberRaw[0].strReadings[16 * k + j] = "36";
  ::RecomputeAllMembers();
  // The first area measured below the curve's range; the second as a
  // computation leaves one its curve gave no strength.
  MemberResult[0].fStrength[0] = MemberResult[0].fStrengthBeforeCore[0] = 8;
  MemberResult[0].bNoStrength[1] = true;
  MemberResult[0].fStrength[1] = MemberResult[0].fStrengthBeforeCore[1] = 0;
  shown.view->OnRecordsChanged();
  // Row k + 1 holds area k. Column 21 shows the strength before coring and column 23 the strength
  // after it, as the Sichuan case in the next test shows.
  CGridCtrl& areas = *shown.view->m_pAreaPanel->m_pGrid;
  EXPECT_EQ(areas.GetItemText(2, 21), "--");
  EXPECT_EQ(areas.GetItemText(2, 23), "--");
  EXPECT_EQ(areas.GetItemText(1, 21), "<10");  // a measured strength below the limits
  // The third area keeps its computed figure, so the dashes are limited to the area without a
  // strength.
  EXPECT_NE(areas.GetItemText(3, 21), "--");
  for (int id : {res::kOvStrengthMin, res::kOvStrengthMean, res::kOvStrengthStdDev, res::kOvStrengthEstimated,
                 res::kOvCv})
    EXPECT_EQ(PanelText(shown, id), "--") << id;
  // Saved for inspection only; nothing is asserted about the image.
  shown.view->grab().save(QDir::temp().filePath(QStringLiteral("velmora-earlier-view-no-strength.png")));
}

TEST(CVelmoraViewGuiTest, AreaColumnsUseTheEarlierLimits) {
  ShownView shown(1, "安徽低强度");
  // Strengths set by hand, as a pumped member's would be: 安徽低强度 has no
  // formula for the view's not-pumped members.
  MemberResult[0].bNoStrength[0] = false;
  MemberResult[0].fStrength[0] = 80;
  MemberResult[0].fStrengthBeforeCore[0] = 80;
  // The two rule sets differ for the same 80: the earlier rules print the figure, the default
  // rules cap it at ">60".
  EXPECT_EQ(AreaRowTexts(0, 0, DisplayRules::Earlier)[21], "80.0");
  EXPECT_EQ(AreaRowTexts(0, 0)[21], ">60");
  MemberInfo[0].strCurve = "四川高强度";
  MemberResult[0].fStrength[0] = 70;
  MemberResult[0].fStrengthBeforeCore[0] = 60;
  MemberResult[0].fCoreAmount = 10;
  // Column 21 takes fStrengthBeforeCore (60) and column 23 takes fStrength (70), so both the
  // before-coring and after-coring values are visible.
  EXPECT_EQ(AreaRowTexts(0, 0, DisplayRules::Earlier)[21], "60.0");
  EXPECT_EQ(AreaRowTexts(0, 0, DisplayRules::Earlier)[23], "70.0");
  MemberInfo[0].strCurve = "宁夏泵送";
  // A curve without an earlier table leaves both strength columns empty, while column 22 still
  // prints a figure.
  const auto texts = AreaRowTexts(0, 0, DisplayRules::Earlier);
  EXPECT_EQ(texts[21], "");
  EXPECT_EQ(texts[23], "");
  EXPECT_EQ(texts[22], "0.0");
}

// The earlier view's area table: "--" for a correction the Shandong tables
// could not give, after the curve editor's computation.
TEST(CVelmoraViewGuiTest, ACorrectionNotGivenShowsAsDashes) {
  ShownView shown;
  // The members are put in place before the computation, so their correction columns come from the
  // same computation the curve editor runs.
  calctest::PutMissingCorrectionMembers();
  ::RecomputeAllMembers();
  SJXS_View& panel = *shown.view->m_pAreaPanel;
  for (int i = 0; i < calctest::kMissingCorrectionMemberCount; ++i) {
    const calctest::MissingCorrectionMember& m = calctest::kMissingCorrectionMembers[i];
    // Labels each failure with the member's description, since every member is checked over the
    // same rows.
    SCOPED_TRACE(m.what);
    State().m_nCurMember = i;
    panel.Refill();
    // A heading row plus ten areas.
    ASSERT_EQ(panel.m_pGrid->GetRowCount(), 11);
    for (int row = 1; row <= 10; ++row) {
      // Columns 19 and 20 hold the angle and surface corrections, and every area of a member must
      // show the member's expected text.
      EXPECT_EQ(panel.m_pGrid->GetItemText(row, 19), m.angleCorrection) << row;
      EXPECT_EQ(panel.m_pGrid->GetItemText(row, 20), m.surfaceCorrection) << row;
    }
  }
  // Member 0 is made current again before the grab, so the saved picture shows a known member.
  State().m_nCurMember = 0;
  panel.Refill();
  QApplication::processEvents();
  panel.grab().save(QDir::temp().filePath(QStringLiteral("velmora-earlier-correction-not-given.png")));
}

// The face box shows the member's own face: a code none of the three shows
// no item, never the face of the member shown before, and stays as read.
TEST(CVelmoraViewGuiTest, FaceAndAngleBoxesShowNoItemForCodesTheyDoNotList) {
  ShownView shown(1);
  SFCK_View& panel = *shown.view->m_pParameterPanel;
  const auto* face = platform::GetDlgItemAs<QComboBox>(&panel, res::kOvSurface);
  const auto* angle = platform::GetDlgItemAs<QComboBox>(&panel, res::kOvAngle);
  struct Case {
    const char* face;
    const char* faceText;
    const char* direction;
    const char* angle;
    const char* angleText;
  };
  // Codes the boxes do not list give no current item and empty text: face "03" and "1", direction
  // "02", angle "7Z", and all-empty codes. The same angle "3C" shows "60" under direction "00" but
  // nothing under "02".
  const Case cases[] = {
      {"01", "表面", "00", "3C", "60"}, {"03", "", "02", "3C", ""},  {"02", "底面", "01", "5A", "-90"},
      {"1", "", "01", "7Z", ""},        {"00", "侧面", "00", "00", "0"}, {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    MemberRaw[0].strCastingFace = c.face;
    MemberRaw[0].strAngleDirection = c.direction;
    MemberRaw[0].strAngle = c.angle;
    // Each Refill must replace the previous case's choice, so an unlisted code never leaves the
    // last member's face or angle showing.
    panel.Refill();
    EXPECT_EQ(face->currentText().toStdString(), c.faceText) << c.face;
    // No current item (index below 0) exactly when the expected text is empty.
    EXPECT_EQ(face->currentIndex() < 0, *c.faceText == '\0') << c.face;
    EXPECT_EQ(angle->currentText().toStdString(), c.angleText) << c.direction << c.angle;
    EXPECT_EQ(angle->currentIndex() < 0, *c.angleText == '\0') << c.direction << c.angle;
    // The codes stay as read.
    EXPECT_EQ(MemberRaw[0].strCastingFace, c.face);
    EXPECT_EQ(MemberRaw[0].strAngleDirection, c.direction);
    EXPECT_EQ(MemberRaw[0].strAngle, c.angle);
  }
}

TEST(CVelmoraViewGuiTest, NewMembersAreNamedAfterTheirIndex) {
  // The new member gets index 8, so its number is 8 + 1 in three digits: "F009". It becomes
  // current, and the grid grows to a heading plus nine rows.
  ShownView shown(8);
  shown.view->m_pMemberListPanel->OnAddMember();
  EXPECT_EQ(MemberCount(), 9);
  EXPECT_EQ(MemberRaw[8].strName, "F009");
  EXPECT_EQ(State().m_nCurMember, 8);
  EXPECT_EQ(shown.view->m_pMemberListPanel->m_pGrid->GetRowCount(), 10);
}

TEST(CVelmoraViewGuiTest, DeletingMembersTwoAndFourKeepsEachMembersResults) {
  ShownView shown(5);
  // Each member gets distinct values so a shifted record would show: mean 10·(i+1) and earlier
  // coefficient 0.01·(i+1).
  for (int i = 0; i < 5; ++i) {
    MemberResult[i].fMean = 10.0f * (i + 1);
    EarlierMemberCV[i] = 0.01f * (i + 1);
  }
  // Rows 2 and 4 are members 1 and 3 ("F002" and "F004").
  shown.Tick(2);
  shown.Tick(4);
  // Answers the confirmation that deleting asks for.
  shown.host.pushAnswer(platform::IDYES);
  shown.view->m_pMemberListPanel->OnDeleteMembers();
  ASSERT_EQ(MemberCount(), 3);
  const char* names[] = {"F001", "F003", "F005"};
  const float means[] = {10, 30, 50};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MemberRaw[i].strName, names[i]);
    EXPECT_FLOAT_EQ(MemberResult[i].fMean, means[i]);
    // The earlier coefficient moves with its member: 10 / 1000 = 0.01 for F001, 30 / 1000 = 0.03
    // for F003.
    EXPECT_FLOAT_EQ(EarlierMemberCV[i], means[i] / 1000);
  }
  EXPECT_EQ(shown.view->m_pMemberListPanel->m_pGrid->GetRowCount(), 4);
}

TEST(CVelmoraViewGuiTest, HeadingTickSelectsEveryMemberInOrder) {
  ShownView shown(3);
  // Row 0 column 0 is the heading's tick. It toggles every member, and the indices are stored in
  // member order.
  shown.Click(0, 0);  // a click beside the unticked box: every row ticked
  ASSERT_EQ(MemberListSelection.nCount, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MemberListSelection.nIndex[i], i);
  shown.Click(0, 0);  // again: every row unticked
  EXPECT_EQ(MemberListSelection.nCount, 0);
  // The main form relies on the flag staying set.
  EXPECT_TRUE(State().m_bDataChanged);
  shown.Click(0, 0);
  // A third click ticks everything again, yet the main form's selection stays empty.
  EXPECT_EQ(MemberSelection.nCount, 0);  // the main form's list is not touched
  // A rebuilt, unticked list holds no selection.
  KeepMemberGrid = 0;
  shown.view->OnRecordsChanged();
  EXPECT_EQ(MemberListSelection.nCount, 0);
}

TEST(CVelmoraViewGuiTest, ReportAndPrintChecks) {
  ShownView shown;
  // With no members, generating a report only reports the empty list under the report caption.
  shown.view->OnGenerateReport();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "请添加构件！");
  EXPECT_EQ(shown.host.messages()[0].caption, "生成报告");
  shown.host.clear();
  // Any preview run fails the test, so printing with no members must stop at its message.
  shown.view->m_runPreview = [](QDialog&) { FAIL() << "nothing to preview"; };
  shown.view->OnFilePrintPreview();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].caption, "打印");
}

TEST(CVelmoraViewGuiTest, ReportWithEverythingTickedRewritesTheListAndOpensOnce) {
  ShownView shown(3);
  shown.host.clear();
  shown.view->OnGenerateReport();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  // Three members but nothing ticked: the report asks for a choice and opens nothing.
  EXPECT_EQ(shown.host.messages()[0].text, "请选择需要打印的构件");
  MemberListSelection.nCount = 3;  // heading ticked: count only
  shown.view->OnGenerateReport();
  // Only the count was set, so generating the report must write the indices 0..2 itself.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MemberListSelection.nIndex[i], i);
  ASSERT_TRUE(shown.view->m_pReportDialog);
  EXPECT_EQ(shown.view->m_bReportDialogOpen, 1);
  QWidget* first = shown.view->m_pReportDialog;
  shown.view->OnGenerateReport();
  // A second request while the dialog is open reuses the same dialog.
  EXPECT_EQ(shown.view->m_pReportDialog.data(), first);
  // Closing it gives this view's button back.
  first->close();
  QApplication::processEvents();
  // The open flag clears only once the close event has been processed.
  EXPECT_EQ(shown.view->m_bReportDialogOpen, 0);
  shown.host.clear();
  shown.view->OnGenerateReport();
  EXPECT_TRUE(shown.host.messages().empty());
  // Only non-null is checked here, because a new dialog may reuse the old one's address.
  EXPECT_NE(shown.view->m_pReportDialog.data(), nullptr);
}

TEST(CVelmoraViewGuiTest, BatchChecksAndHiddenModeLookOnlyAtMembers) {
  ShownView shown(3);
  // Member 2 on a different curve from members 0 and 1 makes the batch refuse, and no batch dialog
  // is created.
  MemberInfo[2].strCurve = "山东曲线";
  shown.host.clear();
  shown.view->OnBatchProcess();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "批构件中存在不同的规程曲线！");
  EXPECT_FALSE(shown.view->m_pBatchDialog);
  // A position code on the record after the last member must not switch hidden mode on, since only
  // records below MemberCount count.
  MemberInfo[3].strPosition = "QMZ";  // the record after the last member
  shown.view->OnSystemSettings();
  EXPECT_EQ(State().m_bHiddenMode, 0);
}

TEST(CVelmoraViewGuiTest, OpenCancelledEndsQuietlyAndWrongKindIsReported) {
  ShownView shown(2);
  // Queues a cancelled file choice.
  shown.host.pushFile(std::nullopt);
  shown.view->OpenDataFile();
  // The only message allowed is the question about saving the current data, which may come before
  // the file dialog.
  EXPECT_TRUE(shown.host.messages().empty() || shown.host.messages().back().text == "是否保存原始文件？");
  EXPECT_EQ(MemberCount(), 2);
  shown.host.clear();
  // The call returns true, but it reports the wrong file kind and leaves both members in place.
  EXPECT_TRUE(shown.view->LoadDataFile(shown.AppDir() + "data.vkx"));
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "请打开正确的回弹仪文件！");
  EXPECT_EQ(MemberCount(), 2);
}

TEST(CVelmoraViewGuiTest, TypingIntoTheTable) {
  ShownView shown(1);
  // The tick of the only member must survive the edits, as checked at the end.
  shown.Click(0, 0);  // every member ticked: edits keep the ticks
  SJXS_View& panel = *shown.view->m_pAreaPanel;
  GridNotify notify;
  notify.iRow = 1;
  notify.iColumn = 1;
  // A double-click on row 1, column 1 opens the editor on area 0, reading 0.
  panel.OnGridDblClick(notify);
  ASSERT_TRUE(panel.m_editor->isVisible());
  shown.host.clear();
  panel.OnEditorChange("-5");
  EXPECT_EQ(MemberRaw[0].strReadings[0], "00");
  ASSERT_EQ(shown.host.messages().size(), 1u);
  // The rejected -5 leaves the reading as stored and shows the range message.
  EXPECT_EQ(shown.host.messages()[0].text, "超出范围！");
  // Even a rejected entry moves the editor on one column.
  EXPECT_EQ(panel.ClickedCellColumn, 2);
  panel.OnEditorChange("35");
  // Column c of the readings holds reading c - 1, so the entry made in column 2 lands in index 1.
  EXPECT_EQ(MemberRaw[0].strReadings[1], "35");
  EXPECT_EQ(panel.ClickedCellColumn, 3);

  // Column 17 holds the area's carbonation depth.
  notify.iColumn = 17;
  panel.OnGridDblClick(notify);
  panel.OnEditorChange("1.5");
  EXPECT_EQ(MemberRaw[0].strCarbonation[0], "1.5");
  panel.OnGridDblClick(notify);
  panel.OnEditorChange("12.");
  // "12." is rejected, so the carbonation keeps its stored "00".
  EXPECT_EQ(MemberRaw[0].strCarbonation[0], "00");
  EXPECT_EQ(MemberListSelection.nCount, 1);
  EXPECT_TRUE(shown.view->m_pMemberListPanel->m_memberGrid->IsTicked(1));
  // An editor left open over an area that is gone stores nothing.
  notify.iRow = 10;
  notify.iColumn = 1;
  panel.OnGridDblClick(notify);
  // Shrinks the member to five areas while the editor is still open on area 9 (row 10).
  MemberRaw[0].nAreaCount = 5;
  panel.OnEditorChange("44");
  EXPECT_EQ(MemberRaw[0].strReadings[16 * 9], "00");
}

TEST(CVelmoraViewGuiTest, TestAreasAddAndDelete) {
  ShownView shown(1);
  SJXS_View& panel = *shown.view->m_pAreaPanel;
  // Adding one area to the default ten gives 11 areas and 12 grid rows, counting the heading.
  panel.OnAddTestArea();
  EXPECT_EQ(MemberRaw[0].nAreaCount, 11);
  EXPECT_EQ(panel.m_pGrid->GetRowCount(), 12);
  GridNotify notify;
  notify.iRow = 2;
  notify.iColumn = 0;
  // A right-click on row 2 chooses area 1 for deletion.
  panel.OnGridRClick(notify);
  MemberRaw[0].strReadings[16 * 2] = "33";
  shown.host.pushAnswer(platform::IDYES);
  panel.OnDeleteTestArea();
  EXPECT_EQ(MemberRaw[0].nAreaCount, 10);
  // Area 2's readings move down into area 1, so "33" is now at 16 · 1.
  EXPECT_EQ(MemberRaw[0].strReadings[16], "33");
  notify.iRow = 0;
  // A right-click on the heading row leaves no area chosen, so the next deletion only asks for
  // one.
  panel.OnGridRClick(notify);
  shown.host.clear();
  panel.OnDeleteTestArea();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "请选择测区！");
}

TEST(CVelmoraViewGuiTest, DuplicateNameIsRefusedAloud) {
  ShownView shown(2);
  auto* name = platform::GetDlgItemAs<QLineEdit>(shown.view->m_pParameterPanel, res::kOvMemberName);
  // Member 0's field is given member 1's name.
  name->setText("F002");
  shown.host.clear();
  shown.view->m_pParameterPanel->OnMemberNameKillFocus();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "构件名称不允许相同！");
  // The refused name is undone both in the field and in the record.
  EXPECT_EQ(name->text(), "F001");
  EXPECT_EQ(MemberRaw[0].strName, "F001");
}

TEST(CVelmoraViewGuiTest, PicturesWrapAndAMemberWithoutShowsNothing) {
  ShownView shown(2);
  // Pictures are looked up in a folder named after the member under the app directory.
  const QString folder = QString::fromStdString(shown.AppDir() + "image/F001");
  QDir().mkpath(folder);
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder + "/" + name, "JPG"));
  }
  TPXS_View& panel = *shown.view->m_pPicturePanel;
  shown.view->OnRecordsChanged();
  ASSERT_EQ(panel.PictureCount, 3);
  // The list is in name order, so "a.jpg" comes first.
  EXPECT_EQ(panel.PictureList[0], folder.toStdString() + "/a.jpg");
  panel.OnPreviousPicture();
  // Going back from the first picture wraps round to the last, index 2.
  EXPECT_EQ(panel.PictureIndex, 2);
  panel.OnNextPicture();
  EXPECT_EQ(panel.PictureIndex, 0);
  EXPECT_FALSE(panel.m_wndPicture->pixmap().isNull());
  // Row 2 is member 1 ("F002"), which has no picture folder, so the list and the picture both
  // empty.
  shown.Click(2, 1);
  EXPECT_EQ(panel.PictureCount, 0);
  EXPECT_TRUE(panel.m_wndPicture->pixmap().isNull());
}

TEST(CVelmoraViewGuiTest, GrabShowsTheFourPanels) {
  ShownView shown(3);
  shown.view->OnRecordsChanged();
  const QImage image = shown.view->grab().toImage();
  // The image is saved to the parent of the temporary folder, so it outlives the test.
  image.save(QString::fromStdString(shown.AppDir() + "../earlier-view.png"));
  // The view's own background between the panels.
  EXPECT_EQ(image.pixelColor(5, 170), QColor(198, 223, 223));
}

TEST(CVelmoraViewGuiTest, UnitBoxesOnGreyStatisticsOnThePanelsColour) {
  ShownView shown(3);
  shown.view->OnRecordsChanged();
  SFCK_View& panel = *shown.view->m_pParameterPanel;
  using namespace res;
  const QImage image = panel.grab().toImage();
  const struct {
    int id;
    QColor background;
  } cases[] = {
      {kOvUnitMin, QColor(204, 204, 204)},         {kOvUnitMean, QColor(204, 204, 204)},
      {kOvUnitStdDev, QColor(204, 204, 204)},      {kOvUnitEstimated, QColor(204, 204, 204)},
      {kOvUnitCarbonation, QColor(204, 204, 204)}, {kOvStrengthMean, QColor(198, 223, 223)},
      {kOvCv, QColor(198, 223, 223)},
  };
  for (const auto& c : cases) {
    const QWidget* box = platform::GetDlgItem(&panel, c.id);
    ASSERT_NE(box, nullptr) << c.id;
    // Just inside the frame, clear of the text.
    const QPoint inside = box->geometry().topRight() + QPoint(-3, 3);
    EXPECT_EQ(image.pixelColor(inside), c.background) << c.id;
  }
  // Also checks that the unit box holds its unit text.
  EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(&panel, kOvUnitMin)->text(), "Mpa");
}

TEST(CVelmoraViewGuiTest, ListsMarkTheFocusedRowInTheirOwnColourWithoutSelection) {
  ShownView shown(1);
  const struct {
    const char* name;
    my_listcontrol* list;
    QColor focusBack;
  } cases[] = {
      {"hidden member list", shown.view->m_pMemberListPanel->m_list, QColor(75, 149, 229)},
      {"upload list", shown.view->m_pPicturePanel->m_list, QColor(216, 227, 228)},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.list, nullptr) << c.name;
    // Both lists start empty in a view with one member.
    EXPECT_EQ(c.list->rowCount(), 0) << c.name;
    if (c.list->columnCount() == 0) c.list->setColumnCount(1);
    c.list->setRowCount(2);
    for (int row = 0; row < 2; ++row) c.list->setItem(row, 0, new QTableWidgetItem(QString()));
    c.list->setCurrentCell(0, 0);
    // Row 1 is selected while row 0 keeps the focus, so the two pixels compared below tell focus
    // and selection apart.
    c.list->selectRow(1);  // a selected row that is not the focused one shows no highlight
    // NoUpdate moves the current cell back to row 0 without changing which rows are selected.
    c.list->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    const QImage image = c.list->viewport()->grab().toImage();
    const QRect focused = c.list->visualItemRect(c.list->item(0, 0));
    const QRect selected = c.list->visualItemRect(c.list->item(1, 0));
    EXPECT_EQ(image.pixelColor(focused.topLeft() + QPoint(2, 2)), c.focusBack) << c.name;
    EXPECT_EQ(image.pixelColor(selected.topLeft() + QPoint(2, 2)), QColor(Qt::white)) << c.name;
  }
  // The member list's own list widget exists but is not shown inside the view.
  EXPECT_FALSE(shown.view->m_pMemberListPanel->m_list->isVisibleTo(shown.view.get()));
}

TEST(CVelmoraViewGuiTest, PrintingTakesTheListsMembersOnePageEach) {
  ShownView shown(4);
  ScriptedPrintDialogs dialogs;
  dialogs.outputFile = QString::fromStdString(shown.AppDir() + "print.pdf");
  shown.view->SetPrintJobDialogs(&dialogs);
  State().m_bModified = false;
  // Members 1 and 3 are ticked, so printing gives one page each, pages 1 and 2.
  MemberListSelection.nCount = 2;
  MemberListSelection.nIndex[0] = 1;
  MemberListSelection.nIndex[1] = 3;
  MemberSelection.nCount = 0;  // the main form's list plays no part
  shown.view->PrintMembers();
  EXPECT_EQ(dialogs.maxPage, 2);
  EXPECT_EQ(dialogs.pagesShown, (std::vector<int>{1, 2}));
  EXPECT_TRUE(QFile::exists(dialogs.outputFile));

  int previewed = 0;
  shown.view->m_runPreview = [&previewed](QDialog&) { ++previewed; };
  shown.view->OnFilePrintPreview();
  // The last message is evaluated only when the check fails, and shows why the preview did not
  // run.
  EXPECT_EQ(previewed, 1) << (shown.host.messages().empty() ? "" : shown.host.messages().back().text);
}

TEST(CVelmoraViewGuiTest, NamesAndTheLimitOfMembers) {
  // Member 99 gets the number 100, so names keep at least three digits.
  ShownView shown(99);
  shown.view->m_pMemberListPanel->OnAddMember();
  EXPECT_EQ(MemberRaw[99].strName, "F100");
  // At a count of 998 a new member is refused: the count stays and the limit message is shown.
  MemberCount() = 998;
  shown.host.clear();
  shown.view->m_pMemberListPanel->OnAddMember();
  EXPECT_EQ(MemberCount(), 998);
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "构件数量已达到上限！");
}

TEST(CVelmoraViewGuiTest, DeletingEveryMemberEmptiesEveryPanel) {
  ShownView shown(2);
  // Ticks rows 1 and 2, which are both members.
  shown.Tick(1);
  shown.Tick(2);
  shown.host.pushAnswer(platform::IDYES);
  shown.view->m_pMemberListPanel->OnDeleteMembers();
  EXPECT_EQ(MemberCount(), 0);
  // Each grid keeps only its heading row.
  EXPECT_EQ(shown.view->m_pMemberListPanel->m_pGrid->GetRowCount(), 1);
  EXPECT_EQ(shown.view->m_pAreaPanel->m_pGrid->GetRowCount(), 1);
  EXPECT_EQ(platform::ControlText(platform::GetDlgItem(shown.view->m_pParameterPanel, res::kOvMemberName)), "");
  EXPECT_EQ(shown.view->m_pPicturePanel->PictureCount, 0);
}

TEST(CVelmoraViewGuiTest, BatchChangesAndBatchAddedAreas) {
  ShownView shown(1);
  SJXS_View& panel = *shown.view->m_pAreaPanel;
  // Plays the batch-change dialog as if the user had entered 30 as both the minimum and maximum
  // reading, a carbonation of "1.5" and "all areas", then accepted.
  shown.view->m_runModal = [](QDialog& dialog) {
    auto& limits = dynamic_cast<PlxgView&>(dialog);
    limits.m_nMin = limits.m_nMax = 30;
    limits.m_strCarbonation = "1.5";
    limits.m_nAllAreas = 1;
    return int(QDialog::Accepted);
  };
  panel.OnBatchModify();
  for (int k = 0; k < 10; ++k) {
    // Index 15 is the last reading of area k, so every area's row was filled to its end.
    EXPECT_EQ(MemberRaw[0].strReadings[16 * k + 15], "30");
    EXPECT_EQ(MemberRaw[0].strCarbonation[k], "1.5");
  }
  // Fourteen areas, to reach the ceiling shown below.
  MemberRaw[0].nAreaCount = 14;
  struct Case {
    long long count;
    int areasAfter;
    bool refused;
  };
  // 14 + 3 = 17 areas is refused with one message. 14 + 2 = 16 is accepted silently, which makes
  // 16 the ceiling for this member.
  for (const Case& c : {Case{3, 14, true}, Case{2, 16, false}}) {
    // Captures the case by reference, which is valid because the lambda is replaced before the
    // next case runs.
    shown.view->m_runModal = [&c](QDialog& dialog) {
      dynamic_cast<plzjcqView&>(dialog).m_nCount = c.count;
      return int(QDialog::Accepted);
    };
    shown.host.clear();
    panel.OnBatchAddTestAreas();
    EXPECT_EQ(MemberRaw[0].nAreaCount, c.areasAfter);
    EXPECT_EQ(shown.host.messages().size(), c.refused ? 1u : 0u);
  }
  // A batch-added area starts with readings of "00" and a carbonation of "0.0".
  EXPECT_EQ(MemberRaw[0].strReadings[16 * 15], "00");
  EXPECT_EQ(MemberRaw[0].strCarbonation[15], "0.0");
  shown.host.clear();
  panel.OnAddTestArea();
  ASSERT_EQ(shown.host.messages().size(), 1u);
  EXPECT_EQ(shown.host.messages()[0].text, "超出上限！");
  EXPECT_EQ(MemberRaw[0].nAreaCount, 16);
}

TEST(CVelmoraViewGuiTest, CurveChangeAsksAboutEveryMember) {
  ShownView shown(3);
  struct Case {
    int answer;
    const char* lastCurve;
  };
  // Answering No changes only the shown member 0. Yes also gives member 2 the chosen curve.
  for (const Case& c : {Case{platform::IDNO, "国家统一新版"}, Case{platform::IDYES, "山东曲线"}}) {
    shown.host.clear();
    shown.host.pushAnswer(c.answer);
    shown.view->m_pParameterPanel->OnCurveCloseUp(0);
    ASSERT_EQ(shown.host.messages().size(), 1u);
    EXPECT_EQ(shown.host.messages()[0].text, "是否应用到所有构件？");
    EXPECT_EQ(MemberInfo[0].strCurve, "山东曲线");
    // Member 2 keeps its previous curve after No and takes the new one after Yes.
    EXPECT_EQ(MemberInfo[2].strCurve, c.lastCurve);
  }
  // The panel's own choices: the codes stored and the boxes left free.
  struct Choice {
    int item;
    const char* pumped;
    bool pumpedFree, faceFree, angleFree;
  } choices[] = {
      {24, "01", false, false, false},  // 四川高强度: pumped, side cast, horizontal
      {5, "01", false, false, true},    // 安徽高强度: the angle stays free
      {8, "01", false, true, true},     // 江苏泵送: face and angle stay free
      {9, "00", false, false, false},   // 国家高强度4.5J: horizontal, as stored
      {14, "01", false, false, false},  // 浙江卵石
      {3, "00", true, true, true},      // 国家统一新版 frees them all again
  };
  const QWidget* panel = shown.view->m_pParameterPanel;
  for (const Choice& c : choices) {
    // Face "02" and angle "5A" are set before each choice, so the reset to "00" and "0000" that
    // follows comes from the choice itself.
    MemberRaw[0].strCastingFace = "02";
    MemberRaw[0].strAngle = "5A";
    // Each choice answers No, so only member 0 is changed.
    shown.host.pushAnswer(platform::IDNO);
    shown.view->m_pParameterPanel->OnCurveCloseUp(c.item);
    EXPECT_EQ(MemberInfo[0].strCurve, CurveNames[c.item]);
    EXPECT_EQ(MemberRaw[0].strPumped, c.pumped) << c.item;
    EXPECT_EQ(MemberRaw[0].strCastingFace, "00") << c.item;
    EXPECT_EQ(MemberRaw[0].strAngleDirection + MemberRaw[0].strAngle, "0000") << c.item;
    EXPECT_EQ(platform::GetDlgItemAs<QCheckBox>(panel, res::kOvPumped)->isChecked(), std::string(c.pumped) == "01")
        << c.item;
    EXPECT_EQ(platform::GetDlgItem(panel, res::kOvPumped)->isEnabled(), c.pumpedFree) << c.item;
    EXPECT_EQ(platform::GetDlgItem(panel, res::kOvSurface)->isEnabled(), c.faceFree) << c.item;
    EXPECT_EQ(platform::GetDlgItem(panel, res::kOvAngle)->isEnabled(), c.angleFree) << c.item;
    // The angle box shows "0" for every choice, matching the stored "0000".
    EXPECT_EQ(platform::ControlText(platform::GetDlgItem(panel, res::kOvAngle)), "0") << c.item;
  }
}

// "是否应用到所有构件？" Yes in this panel goes by the panel's own choices:
// 四川高强度 is pumped here and 江苏泵送 leaves the face free.
TEST(CVelmoraViewGuiTest, CurveAppliedToAllMembersGivesWhatThePanelsChoiceFixes) {
  struct Codes {
    const char* pumped;
    const char* face;
    const char* angle;  // direction "01"
  };
  // Every member has a different pumped and face code, but all have direction "01", so any change
  // the curve forces can be seen.
  constexpr Codes kMembers[] = {{"00", "00", "2D"}, {"01", "02", "3C"}, {"00", "01", "1E"}};
  const struct {
    int item;
    const char* pumped;  // nullptr: each member's own
    bool sideFace;
  } cases[] = {
      {0, nullptr, false},  // 山东曲线
      {2, "01", false},     // 辽宁曲线
      {8, "01", false},     // 江苏泵送: the face stays free in this panel
      {24, "01", true},     // 四川高强度: pumped in this panel
      {6, "00", true},      // 方程模板
  };
  for (const auto& c : cases) {
    // A fresh view for each case, so every case starts from these codes.
    ShownView shown(3);
    for (int i = 0; i < 3; ++i) {
      MemberRaw[i].strPumped = kMembers[i].pumped;
      MemberRaw[i].strCastingFace = kMembers[i].face;
      MemberRaw[i].strAngleDirection = "01";
      MemberRaw[i].strAngle = kMembers[i].angle;
    }
    shown.host.pushAnswer(platform::IDYES);
    shown.view->m_pParameterPanel->OnCurveCloseUp(c.item);
    // (方程模板 is not set in this run: the notice of the members without strength follows.)
    ASSERT_FALSE(shown.host.texts().empty()) << c.item;
    EXPECT_EQ(shown.host.texts()[0], "是否应用到所有构件？") << c.item;
    // Member 0 is the one shown, whose codes the panel's own choice sets. Only members 1 and 2
    // show what applying to all does, and their angle codes are always kept.
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(MemberInfo[i].strCurve, CurveNames[c.item]) << i;
      EXPECT_EQ(MemberRaw[i].strPumped, c.pumped ? c.pumped : kMembers[i].pumped) << c.item << " " << i;
      EXPECT_EQ(MemberRaw[i].strCastingFace, c.sideFace ? "00" : kMembers[i].face) << c.item << " " << i;
      EXPECT_EQ(MemberRaw[i].strAngleDirection + MemberRaw[i].strAngle, std::string("01") + kMembers[i].angle)
          << c.item << " " << i;
    }
  }
}

TEST(CVelmoraViewGuiTest, SichuanHighChosenIsPumpedAndGetsItsStrengths) {
  ShownView shown(1);
  MemberRawRecord& raw = MemberRaw[0];
  for (int k = 0; k < raw.nAreaCount; ++k) {
    raw.strCarbonation[k] = "0.0";
    for (int j = 0; j < 16; ++j) raw.strReadings[16 * k + j] = "45";
  }
  shown.view->RecomputeAllMembers();
  // Readings of 45 with no carbonation give 52.7 under the default curve, as the first strength
  // before the switch.
  ASSERT_EQ(OneDecimalText(MemberResult[0].fStrength[0]), "52.7");  // 国家统一新版
  shown.view->m_pParameterPanel->OnCurveCloseUp(24);
  // 0.244 · 45^1.5652 = 94.4, pumped; unpumped the computation writes nothing
  // and the 国家统一新版 strengths would stay under the new name.
  EXPECT_EQ(raw.strPumped, "01");
  // All areas are recomputed under the new curve, not only the first.
  for (int k = 0; k < raw.nAreaCount; ++k) EXPECT_EQ(OneDecimalText(MemberResult[0].fStrength[k]), "94.4") << k;
  const QWidget* panel = shown.view->m_pParameterPanel;
  // The panel's minimum follows the new strengths.
  EXPECT_EQ(platform::ControlText(platform::GetDlgItem(panel, res::kOvStrengthMin)), "94.4");
  EXPECT_TRUE(platform::GetDlgItemAs<QCheckBox>(panel, res::kOvPumped)->isChecked());
  // Showing the member again keeps it pumped.
  shown.view->OnRecordsChanged();
  EXPECT_EQ(raw.strPumped, "01");
}

TEST(CVelmoraViewGuiTest, GradeWithNothingTickedWritesTheCurrentMember) {
  ShownView shown(3);
  State().m_nCurMember = 1;
  // An empty ticked list, so the grade goes to the current member only.
  MemberListSelection = MemberSelectionList{};
  // Item 5 of the grade box is "C35".
  shown.view->m_pParameterPanel->OnGradeCloseUp(5);
  EXPECT_EQ(MemberInfo[1].strDesignGrade, "C35");
  EXPECT_EQ(MemberInfo[0].strDesignGrade, "");
  // A stale entry beyond the members is never written.
  MemberListSelection.nCount = 1;
  MemberListSelection.nIndex[0] = 7;
  shown.view->m_pParameterPanel->OnGradeCloseUp(6);
  // Index 7 is past the three members, so the grade is not written.
  EXPECT_EQ(MemberInfo[7].strDesignGrade, "");
}

TEST(CVelmoraViewGuiTest, AtMostAHundredPicturesAreListed) {
  ShownView shown(1);
  const QString folder = QString::fromStdString(shown.AppDir() + "image/F001");
  QDir().mkpath(folder);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // File names p000 to p100 are zero-padded, so they sort in number order. 101 are written, one
  // more than the list takes.
  for (int i = 0; i < 101; ++i) ASSERT_TRUE(image.save(folder + QString("/p%1.jpg").arg(i, 3, 10, QChar('0')), "JPG"));
  shown.view->OnRecordsChanged();
  EXPECT_EQ(shown.view->m_pPicturePanel->PictureCount, 100);
}

TEST(CVelmoraViewGuiTest, ShowsTheDemoProjectInItsFourPanels) {
  ShownView shown;
  // The sample project under the source tree, with eight members.
  const std::string path = std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC";
  EXPECT_TRUE(shown.view->LoadDataFile(path));
  // The first message is evaluated only when the expectation fails, that is, when there is one.
  EXPECT_TRUE(shown.host.messages().empty()) << shown.host.messages()[0].text;
  ASSERT_EQ(MemberCount(), 8);
  // Row 3 is member 2.
  shown.Click(3, 1);
  EXPECT_EQ(State().m_nCurMember, 2);
  EXPECT_EQ(shown.view->m_pMemberListPanel->m_pGrid->GetRowCount(), 9);
  EXPECT_EQ(shown.view->m_pMemberListPanel->m_pGrid->GetItemText(3, 1), MemberRaw[2].strName);
  const QWidget* parameters = shown.view->m_pParameterPanel;
  EXPECT_EQ(platform::ControlText(platform::GetDlgItem(parameters, res::kOvMemberName)), MemberRaw[2].strName);
  CGridCtrl& areas = *shown.view->m_pAreaPanel->m_pGrid;
  ASSERT_EQ(areas.GetRowCount(), MemberRaw[2].nAreaCount + 1);
  EXPECT_EQ(areas.GetItemText(1, 1), MemberRaw[2].strReadings[0]);
  // Column 18 holds the area's mean rebound, printed with one decimal.
  EXPECT_EQ(areas.GetItemText(1, 18), OneDecimalText(MemberResult[2].fMeanRebound[0]));
  if (!MemberInfo[2].strTestDate.empty()) {
    auto* picker = platform::GetDlgItemAs<QDateEdit>(parameters, res::kOvTestDate);
    // A stored test date must be read into the picker rather than leaving it at its minimum.
    EXPECT_NE(picker->date(), picker->minimumDate());
  }
  shown.view->grab().save(QString::fromStdString(shown.AppDir() + "../earlier-view-demo.png"));
}

TEST(CVelmoraViewGuiTest, MenusOnlyInOperatorModeAndEnglishRowsDoTheSame) {
  ShownView shown(2);
  std::vector<std::string> shown_items;
  QAction* addArea = nullptr;
  // Stands in for showing the menu: it records the item texts and triggers the first item, as if
  // the user had chosen it.
  shown.view->m_popupMenu = [&](QMenu& menu) {
    shown_items.clear();
    for (QAction* action : menu.actions()) shown_items.push_back(action->text().toStdString());
    addArea = menu.actions().value(0);
    if (addArea) addArea->trigger();
  };
  GridNotify notify;
  notify.iRow = 1;
  notify.iColumn = 1;
  shown.view->m_pAreaPanel->OnGridRClick(notify);
  // Outside the hidden, unlocked mode a right-click shows no menu items at all.
  EXPECT_TRUE(shown_items.empty());
  State().m_bHiddenMode = 1;
  State().m_bOperatorUnlocked = 1;
  State().m_nLanguage = 1;
  shown.view->m_pAreaPanel->OnGridRClick(notify);
  // With the English language setting the same five items appear with English labels. Triggering
  // the first one adds an area, giving 11.
  ASSERT_EQ(shown_items.size(), 5u);
  EXPECT_EQ(shown_items[0], "Add Survey Area");
  EXPECT_EQ(MemberRaw[0].nAreaCount, 11);
  State().m_nLanguage = 0;
  // The member list's menu also has five items; its first item adds a member, giving 3.
  shown.view->m_pMemberListPanel->OnGridRightClick(notify);
  ASSERT_EQ(shown_items.size(), 5u);
  EXPECT_EQ(shown_items[0], "增加构件");
  EXPECT_EQ(MemberCount(), 3);
}

TEST(CVelmoraViewGuiTest, ADialogOpenedHereRecomputesThroughThisViewAndGoesWithIt) {
  ShownView shown(1);
  shown.view->OnCoreCorrection();
  auto* dialog = dynamic_cast<XyxzView*>(shown.view->m_pCoreDialog.data());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(shown.view->m_bCoreDialogOpen, 1);
  // Readings typed meanwhile: only a computation run through this view shows them.
  for (std::string& reading : MemberRaw[0].strReadings) reading = "40";
  const QWidget* mean = platform::GetDlgItem(shown.view->m_pParameterPanel, res::kOvStrengthMean);
  EXPECT_EQ(platform::ControlText(mean), "<10");
  // Accepting the dialog recomputes through this view, which refills the panel and clears the open
  // flag once events have run.
  dialog->OnBnClickedOk();
  QApplication::processEvents();
  EXPECT_EQ(shown.view->m_bCoreDialogOpen, 0);
  EXPECT_GT(MemberResult[0].fMean, 10.0f);
  EXPECT_EQ(platform::ControlText(mean), OneDecimalText(MemberResult[0].fMean));

  shown.view->OnProjectInfo();
  // A guarded pointer becomes null when the dialog is destroyed, which shows the dialog goes with
  // the view.
  QPointer<QWidget> project = shown.view->m_pProjectDialog;
  ASSERT_TRUE(project);
  shown.view.reset();
  EXPECT_FALSE(project);
}

}  // namespace
