/*
 * Lays out and drives the main measurement form. The constructor picks up the template's controls.
 * OnInitialUpdate builds the navigation buttons, the member and test-area grids, the picture frame
 * and its buttons once, and OnSize re-places them at every resize. Navigation buttons dispatch
 * through kNavCommands to file flows, printing and modeless tool dialogs, most guarded by an open
 * flag so a button opens one dialog at a time. Picture browsing shares PictureFiles, PictureCount
 * and PictureIndex, and member-grid clicks set m_nCurMember before ShowMember redraws.
 */
#include "form/Ctest_FDSX.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/AppState.h"
#include "app/CVelmoraApp.h"
#include "app/Messages.h"
#include "app/DialogLook.h"
#include "app/Records.h"
#include "datafiles/DataFileFlows.h"
#include "datafiles/DqybsjView.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/OperatorMode.h"
#include "dialogs/PclView.h"
#include "dialogs/XtszView.h"
#include "dialogs/ToolDialog.h"
#include "dialogs/XyxzView.h"
#include "form/GridText.h"
#include "form/ImgButton.h"
#include "form/MemberGrid.h"
#include "form/NavButtons.h"
#include "form/ParameterDefaults.h"
#include "form/Pictures.h"
#include "form/TextFromStart.h"
#include "form/UploadList.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/Profile.h"
#include "platform/qt/DialogTemplate.h"
#include "reports/PrintJob.h"
#include "reports/PrintPages.h"
#include "reports/ReportOutput.h"
#include "reports/ScbgView.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"

namespace {

// The form is laid out for at least this client size; a smaller window shows
// the upper left part.
constexpr int kMinLayoutWidth = 1280;
constexpr int kMinLayoutHeight = 720;
// Top of both grids, under the navigation buttons.
constexpr int kGridTop = 203;
// The navigation buttons sit between the parameter area and the grids.
constexpr int kNavButtonTop = 166;
// The member grid holds its columns and a scroll bar; the test-area grid
// still fits the minimum width beside it.
constexpr int kMemberGridWidth = 320;
// Five pixels past the member grid's 320, leaving a gap between the two grids.
constexpr int kAreaGridLeft = 325;

constexpr unsigned kButtonCaptionColor = RGB(0, 148, 143);

const char* const kDefaultsFileName = "DivorUrorez_Jbcs.ini";
const char* const kDefaultPictureName = "背景图片.jpg";

// The command of each navigation button, in the buttons' order. "数据保存"
// answers whether it saved, which the button has no use for; its entry has no
// command and the button calls it directly.
constexpr void (Ctest_FDSX::*kNavCommands[])() = {
    &Ctest_FDSX::OpenDataFile,     &Ctest_FDSX::OnProjectInfo,    &Ctest_FDSX::OnPersonnelInfo,
    &Ctest_FDSX::OnReadInstrument, nullptr,                       &Ctest_FDSX::OnGenerateReport,
    &Ctest_FDSX::PrintMembers,     &Ctest_FDSX::OnCoreCorrection, &Ctest_FDSX::OnEditCurve,
    &Ctest_FDSX::OnBatchProcess,   &Ctest_FDSX::OnSystemSettings,
};
// A button's index is used directly in kNavCommands, so the table must have exactly one entry per
// navigation button.
static_assert(std::size(kNavCommands) == kNavButtonCount);

// The form's controls of the instrument and member defaults, in the file's order.
constexpr ParameterDefaultControls kDefaultControls = {
    IDC_INSTRUMENT_MODEL, IDC_INSTRUMENT_NO, IDC_CALIBRATION_NO, IDC_CONCRETE_NO, IDC_POSITION, IDC_COORDINATES,
    IDC_MEMBER_TYPE,      IDC_MOULD,         IDC_LAYOUT,         IDC_MOISTURE,    IDC_FINISH,
};

constexpr int kUnitEdits[] = {IDC_UNIT_MIN, IDC_UNIT_MEAN, IDC_UNIT_STDDEV, IDC_UNIT_ESTIMATED,
                              IDC_UNIT_CARBONATION};

struct GridHeading {
  int col;
  const char* text;
};


// Columns 17 to 24 follow the sixteen reading columns; each newline splits a heading over the tall
// row 0.
constexpr GridHeading kAreaGridResultHeadings[] = {
    {17, "碳化\n平均"}, {18, "平均\n回弹"}, {19, "角度\n修正"},   {20, "面\n修正"},
    {21, "换算\n强度"}, {22, "泵送\n修正"}, {23, "修正后\n强度"}, {24, "芯样\n修正"},
};

// The member pointer lets OnInitialUpdate store each created button in its own field within one
// loop.
struct PictureButton {
  CImgButton* Ctest_FDSX::*button;
  int id;
  const char* caption;
  ButtonFace face;
};

constexpr PictureButton kPictureButtons[] = {
    {&Ctest_FDSX::m_pBtnPrevPicture, IDC_PREVIOUS_PICTURE, "上一张", ButtonFace::Small},
    {&Ctest_FDSX::m_pBtnNextPicture, IDC_NEXT_PICTURE, "下一张", ButtonFace::Small},
    {&Ctest_FDSX::m_pBtnCloudOptions, IDC_CLOUD_OPTIONS, "云操作选项", ButtonFace::Large},
    {&Ctest_FDSX::m_pBtnLocalCloudData, IDC_LOCAL_CLOUD_DATA, "本地云数据", ButtonFace::Large},
};

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(const char* text) { return QString::fromUtf8(text); }

using platform::ControlText;
using platform::SetControlText;

// The statistics on the dialog colour, their units on grey, the labels over
// the form's background.
constexpr BoxColour kResultBoxColours[] = {
    {IDC_STRENGTH_MIN, kDialogBackgroundColor},  {IDC_STRENGTH_MEAN, kDialogBackgroundColor},
    {IDC_STRENGTH_STDDEV, kDialogBackgroundColor}, {IDC_STRENGTH_ESTIMATED, kDialogBackgroundColor},
    {IDC_CARBONATION_MEAN, kDialogBackgroundColor}, {IDC_UNIT_MIN, kUnitBoxColor},
    {IDC_UNIT_MEAN, kUnitBoxColor},                {IDC_UNIT_STDDEV, kUnitBoxColor},
    {IDC_UNIT_ESTIMATED, kUnitBoxColor},           {IDC_UNIT_CARBONATION, kUnitBoxColor},
};

QFont ButtonFont() {
  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setPixelSize(14);
  font.setWeight(QFont::Light);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont GridFont() { return QFont(QStringLiteral("Microsoft Sans Serif"), 9); }


// With only kItemFormat in the mask, SetItem is given the cell's format and nothing else.
void SetFormat(CGridCtrl* grid, int row, int col, UINT format) {
  GridItem item;
  item.row = row;
  item.col = col;
  item.mask = kItemFormat;
  item.nFormat = format;
  grid->SetItem(&item);
}

// The fallback picture in the image folder of the application directory.
std::string DefaultPicturePath() { return State().m_strAppDir + "image/" + kDefaultPictureName; }

}  // namespace

Ctest_FDSX::Ctest_FDSX(QWidget* parent) : QWidget(parent) {
  // The template's controls must exist before the lookups below, which find them by id.
  platform::BuildDialogControls(this, FormTemplate3303);
  using platform::GetDlgItemAs;
  m_comboFace = GetDlgItemAs<QComboBox>(this, IDC_SURFACE);
  m_comboAngle = GetDlgItemAs<QComboBox>(this, IDC_ANGLE);
  m_checkPumped = GetDlgItemAs<QCheckBox>(this, IDC_PUMPED);
  m_comboCurve = GetDlgItemAs<QComboBox>(this, IDC_CURVE);
  m_comboMoisture = GetDlgItemAs<QComboBox>(this, IDC_MOISTURE);
  m_comboFinish = GetDlgItemAs<QComboBox>(this, IDC_FINISH);
  m_dateCasting = GetDlgItemAs<QDateEdit>(this, IDC_CASTING_DATE);
  m_dateTest = GetDlgItemAs<QDateEdit>(this, IDC_TEST_DATE);
  m_comboMemberType = GetDlgItemAs<QComboBox>(this, IDC_MEMBER_TYPE);
  m_comboMould = GetDlgItemAs<QComboBox>(this, IDC_MOULD);
  m_comboLayout = GetDlgItemAs<QComboBox>(this, IDC_LAYOUT);
  m_editModel = GetDlgItemAs<QLineEdit>(this, IDC_INSTRUMENT_MODEL);
  m_editPosition = GetDlgItemAs<QLineEdit>(this, IDC_POSITION);
  m_editCalibration = GetDlgItemAs<QLineEdit>(this, IDC_CALIBRATION_NO);
  m_editInstrumentNo = GetDlgItemAs<QLineEdit>(this, IDC_INSTRUMENT_NO);
  m_editConcrete = GetDlgItemAs<QLineEdit>(this, IDC_CONCRETE_NO);
  m_editCoordinates = GetDlgItemAs<QLineEdit>(this, IDC_COORDINATES);
  m_comboGrade = GetDlgItemAs<QComboBox>(this, IDC_DESIGN_GRADE);
  m_editMin = GetDlgItemAs<QLineEdit>(this, IDC_STRENGTH_MIN);
  m_editMean = GetDlgItemAs<QLineEdit>(this, IDC_STRENGTH_MEAN);
  m_editStdDev = GetDlgItemAs<QLineEdit>(this, IDC_STRENGTH_STDDEV);
  m_editEstimated = GetDlgItemAs<QLineEdit>(this, IDC_STRENGTH_ESTIMATED);
  m_editCarbonation = GetDlgItemAs<QLineEdit>(this, IDC_CARBONATION_MEAN);
  m_editCV = GetDlgItemAs<QLineEdit>(this, IDC_CV);
  m_editAreaCell = GetDlgItemAs<QLineEdit>(this, IDC_AREA_CELL_EDIT);

  for (const char* curve : CurveNames) m_comboCurve->addItem(Q(curve));
  m_comboCurve->setCurrentIndex(-1);
  // Several curve names are wider than the box.
  ShowLongItemsFromStart(m_comboCurve);
  // These statistics are the computation's results, shown but not typed.
  for (QLineEdit* result : {m_editMin, m_editMean, m_editStdDev, m_editEstimated, m_editCarbonation})
    result->setReadOnly(true);
  ColourBoxes(this, kResultBoxColours);

  // The upload list fills the template's place holder, so it moves with it.
  QWidget* listPlace = platform::GetDlgItem(this, IDC_UPLOAD_LIST);
  auto* listLayout = new QVBoxLayout(listPlace);
  listLayout->setContentsMargins(0, 0, 0, 0);
  // Sitting in a zero-margin layout inside the placeholder, the list takes whatever geometry
  // OnSize gives the placeholder.
  m_listUpload = new my_listcontrol(listPlace);
  listLayout->addWidget(m_listUpload);

  // Both grids start without a parent and get one only in OnInitialUpdate, which is why the
  // destructor checks for a parent.
  m_pMemberGrid = new CGridCtrl;
  m_memberGrid = new MemberGrid(m_pMemberGrid, MemberSelection);
  m_memberGrid->setParent(this);
  m_pAreaGrid = new CGridCtrl;
}

Ctest_FDSX::~Ctest_FDSX() {
  // The download dialog tells the form when it goes; let it go while the form
  // can still hear it.
  delete m_pReadDialog;
  delete m_pProjectDialog;
  delete m_pPersonnelDialog;
  delete m_pCoreDialog;
  delete m_pSettingsDialog;
  // Grids made but never placed have no parent to delete them.
  if (!m_pMemberGrid->parent()) delete m_pMemberGrid;
  if (!m_pAreaGrid->parent()) delete m_pAreaGrid;
}

void Ctest_FDSX::OnInitialUpdate() {
  // The body runs once; OnSize does nothing until this flag is set, because the grids, frame and
  // buttons it places do not exist yet.
  if (initialised_) return;
  initialised_ = true;

  for (int id : kUnitEdits) SetControlText(platform::GetDlgItem(this, id), "Mpa");

  const QFont buttonFont = ButtonFont();
  // The button index picks its command from kNavCommands; the one null entry calls SaveProjectFile
  // and drops its result.
  m_pNavButtons = CreateNavButtons(this, kNavButtonTop, [this](int i) {
    if (kNavCommands[i])
      (this->*kNavCommands[i])();
    else
      SaveProjectFile();
  });

  // Never below the minimum layout size, so a small window clips the form rather than squeezing
  // it.
  const int width = std::max(this->width(), kMinLayoutWidth);
  const int height = std::max(this->height(), kMinLayoutHeight);

  // Member grid: one row per member under the heading, a tick box in column 0.
  CGridCtrl* members = m_pMemberGrid;
  // The geometry set here is provisional: the OnSize call at the end of this method places both
  // grids.
  m_memberGrid->Create(this, CRect(0, kGridTop, kMemberGridWidth, height), IDC_MEMBER_GRID);
  const QFont gridFont = GridFont();
  // Both codes are checked on each notification; any other code is ignored, and the handler always
  // returns 0.
  members->SetNotifyHandler([this](NMHDR* header) -> LRESULT {
    if (header->code == NM_CLICK) OnMemberGridClick(*static_cast<GridNotify*>(header));
    if (header->code == NM_RCLICK) OnMemberGridRightClick(*static_cast<GridNotify*>(header));
    return 0;
  });

  // Test-area grid: ten numbered rows, sixteen readings and the results.
  CGridCtrl* areas = m_pAreaGrid;
  // Starts at height / 1.6, which OnSize replaces with height / 2.4; at 720 that is 450, then 300.
  areas->Create(CRect(kAreaGridLeft, kGridTop, width, static_cast<int>(height / 1.6)), this, IDC_AREA_GRID,
                WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  platform::SetControlId(areas, IDC_AREA_GRID);
  areas->SetBackgroundColor(RGB(173, 176, 176));
  areas->SetCellBackColor(RGB(20, 174, 175));
  areas->SetGridLineColor(RGB(43, 145, 144));
  areas->SetFixedBackColor(kDialogBackgroundColor);
  areas->EnableDragDrop(false);
  areas->SetEditEnabled(false);
  // Eleven rows: the heading and ten test areas. Twenty-five columns: the area label, sixteen
  // readings and eight results.
  areas->SetRowCount(11);
  areas->SetColumnCount(25);
  areas->SetFixedRowCount(1);
  areas->SetFixedColumnCount(1);
  // AutoSize runs before the fixed heights and widths below, which override what it chose.
  areas->AutoSize();
  areas->EnableSelection(false);
  areas->EnableTitleTips(false);
  areas->OnSetFont(&gridFont);
  areas->SetRowHeight(0, 43);
  // The widths below sum to 57 + 16×32 + 6×47 + 55 + 47 = 953 pixels.
  for (int r = 1; r <= 10; ++r) areas->SetRowHeight(r, 23);
  areas->SetColumnWidth(0, 57);
  for (int c = 1; c <= 16; ++c) areas->SetColumnWidth(c, 32);
  for (int c = 17; c <= 22; ++c) areas->SetColumnWidth(c, 47);
  areas->SetColumnWidth(23, 55);
  areas->SetColumnWidth(24, 47);
  char text[32];
  for (int c = 1; c <= kReadingsPerArea; ++c) {
    // The leading newline puts the number on the heading's second line; column 3 reads 03.
    std::snprintf(text, sizeof text, "\n%02d", c);
    SetGridItem(*areas, 0, c, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  for (const GridHeading& heading : kAreaGridResultHeadings)
    SetGridItem(*areas, 0, heading.col, heading.text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  for (int r = 1; r <= 10; ++r) {
    std::snprintf(text, sizeof text, "测区%d", r);
    SetGridItem(*areas, r, 0, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // Two-line headings need the multi-line format.
  for (int c = 1; c <= 24; ++c) SetFormat(areas, 0, c, DT_CENTER | DT_VCENTER);
  // Only right clicks and double clicks on the test-area grid are handled.
  areas->SetNotifyHandler([this](NMHDR* header) -> LRESULT {
    if (header->code == NM_RCLICK) OnAreaGridRightClick(*static_cast<GridNotify*>(header));
    if (header->code == NM_DBLCLK) OnAreaGridDblClick(*static_cast<GridNotify*>(header));
    return 0;
  });

  // The frame gets its geometry only from OnSize.
  m_wndPicture = new QLabel(this);
  platform::SetControlId(m_wndPicture, IDC_PICTURE);
  m_wndPicture->setFrameShape(QFrame::Box);
  m_wndPicture->setLineWidth(1);
  m_wndPicture->show();

  m_listUpload->SetUpColumns();

  for (const PictureButton& entry : kPictureButtons) {
    auto* button = new CImgButton(Q(entry.caption), entry.face, this);
    platform::SetControlId(button, entry.id);
    button->SizeToContent();
    button->m_crText = kButtonCaptionColor;
    button->setFont(buttonFont);
    button->show();
    // Stored before the two connects below, which read m_pBtnPrevPicture and m_pBtnNextPicture.
    this->*entry.button = button;
  }
  connect(m_pBtnPrevPicture, &QPushButton::clicked, this, [this] { OnPreviousPicture(); });
  connect(m_pBtnNextPicture, &QPushButton::clicked, this, [this] { OnNextPicture(); });

  LoadParameterDefaults();

  // The cell edit starts hidden and accepts at most four characters.
  m_editAreaCell->hide();
  m_editAreaCell->setMaxLength(4);
  ConnectMemberEditing();

  // The first layout runs once every control exists, so the default picture is then scaled to a
  // sized frame.
  OnSize();
  ShowDefaultPicture();
}

// ---- Layout ----

void Ctest_FDSX::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  OnSize();
}

void Ctest_FDSX::OnSize() {
  if (!initialised_) return;
  const int width = std::max(this->width(), kMinLayoutWidth);
  const int height = std::max(this->height(), kMinLayoutHeight);

  // The member grid runs from kGridTop to the bottom; at 720 high it is 517 tall.
  m_pMemberGrid->setGeometry(0, kGridTop, kMemberGridWidth, height - kGridTop);
  // The test-area grid ends at the form's right edge, so its scroll bar stays
  // in sight.
  m_pAreaGrid->setGeometry(kAreaGridLeft, kGridTop, width - kAreaGridLeft, static_cast<int>(height / 2.4));
  const int pictureTop = kGridTop + m_pAreaGrid->height();

  // At 1280×720 the frame is 376 wide and 212 tall at y 508, which puts pictureRight at 701.
  m_wndPicture->setGeometry(kAreaGridLeft, pictureTop + 5, static_cast<int>(width / 3.4),
                            height - pictureTop - 5);
  const int pictureRight = kAreaGridLeft + m_wndPicture->width();

  // The list starts 150 past the frame; at 1280 wide it runs from 851 to 1120, clear of the
  // 147-wide cloud buttons at width − 150 = 1130.
  platform::GetDlgItem(this, IDC_UPLOAD_LIST)
      ->setGeometry(pictureRight + 150, pictureTop + 5, width - pictureRight - 310, height - pictureTop - 5);

  m_pBtnPrevPicture->setGeometry(pictureRight + 20, pictureTop + 15, 80, 27);
  m_pBtnNextPicture->setGeometry(pictureRight + 20, pictureTop + 60, 80, 27);
  m_pBtnCloudOptions->setGeometry(width - 150, pictureTop + 15, 147, 50);
  m_pBtnLocalCloudData->setGeometry(width - 150, pictureTop + 80, 147, 50);

  // The shown picture is rescaled to the frame's new size.
  ShowPictureImage();
}

void Ctest_FDSX::paintEvent(QPaintEvent*) { PaintDialogBackground(this); }

// ---- Files ----

void Ctest_FDSX::ApplyLoadOutcome(const LoadOutcome& outcome) {
  // When the outcome asks for both, the computed effects are applied before the form is cleared.
  if (outcome.computed) ApplyComputeEffects(outcome.effects);
  if (outcome.clearForm) ClearForm();
}

// The :: calls the free function of the same name rather than this member.
void Ctest_FDSX::LoadDataFile(const std::string& path) { ApplyLoadOutcome(::LoadDataFile(path)); }

void Ctest_FDSX::OpenDataFile() { ApplyLoadOutcome(::OpenDataFile()); }

bool Ctest_FDSX::SaveProjectFile() { return ::SaveProjectFile(); }

// ---- Instrument and member defaults ----

std::string Ctest_FDSX::ParameterDefaultsPath() { return State().m_strAppDir + kDefaultsFileName; }

void Ctest_FDSX::LoadParameterDefaults() { ::LoadParameterDefaults(this, kDefaultControls); }

bool Ctest_FDSX::SaveParameterDefaults() { return ::SaveParameterDefaults(this, kDefaultControls); }

// ---- Pictures ----

void Ctest_FDSX::EnumeratePictures(const std::string& folder) {
  // Every entry is cleared first, so no name from an earlier folder remains past the new count.
  for (std::string& entry : PictureFiles) entry.clear();
  PictureCount = ListPictures(folder, PictureFiles, kMaxPictures);
  // An empty or unreadable folder still yields one entry, the default picture, so PictureCount is
  // never 0 after this.
  if (PictureCount == 0) {
    PictureFiles[0] = DefaultPicturePath();
    PictureCount = 1;
  }
}

std::string Ctest_FDSX::MemberPictureFolder() {
  const AppState& state = State();
  const int member = state.m_nCurMember;
  // No data directory, a current member out of range or an unnamed member gives an empty folder.
  if (state.m_strFileDir.empty() || member < 0 || member >= kMemberRecords) return {};
  const std::string& name = MemberRaw[member].strName;
  if (name.empty()) return {};
  return JoinPicturePath(state.m_strFileDir, name);
}

void Ctest_FDSX::ShowMemberPicture() {
  const std::string folder = MemberPictureFolder();
  // The index restarts only when the folder changes, and is then reset below if the folder now
  // holds fewer files.
  if (folder != pictureFolder_) PictureIndex = 0;
  pictureFolder_ = folder;
  EnumeratePictures(folder);
  if (PictureIndex < 0 || PictureIndex >= PictureCount) PictureIndex = 0;
  PaintPicture();
}

void Ctest_FDSX::ShowDefaultPicture() {
  for (std::string& entry : PictureFiles) entry.clear();
  PictureFiles[0] = DefaultPicturePath();
  PictureCount = 1;
  PictureIndex = 0;
  pictureFolder_.clear();
  PaintPicture();
}

void Ctest_FDSX::PaintPicture() {
  // Bounded by the array size, not by PictureCount; an empty entry draws nothing.
  if (PictureIndex < 0 || PictureIndex >= kMaxPictures) return;
  const std::string& path = PictureFiles[PictureIndex];
  if (path.empty()) return;
  QImage image(Q(path));
  // A file that does not load leaves the picture as it was.
  if (image.isNull()) return;
  shownImage_ = image;
  ShowPictureImage();
}

void Ctest_FDSX::ShowPictureImage() {
  // The frame is null before OnInitialUpdate; a null image or an empty frame leaves the pixmap as
  // it is.
  if (!m_wndPicture || shownImage_.isNull()) return;
  const QSize size = m_wndPicture->contentsRect().size();
  if (size.isEmpty()) return;
  m_wndPicture->setPixmap(StretchedPicture(shownImage_, size));
}

void Ctest_FDSX::OnPreviousPicture() {
  // Wraps from the first picture to the last: with 3 pictures, index 0 goes to 2.
  PictureIndex = PictureIndex - 1 < 0 ? PictureCount - 1 : PictureIndex - 1;
  PaintPicture();
}

void Ctest_FDSX::OnNextPicture() {
  // Wraps from the last picture back to 0.
  PictureIndex = PictureIndex + 1 >= PictureCount ? 0 : PictureIndex + 1;
  PaintPicture();
}

// ---- Navigation commands ----

void Ctest_FDSX::OpenToolDialog(QWidget* dialog, unsigned char& openFlag) {
  ::OpenToolDialog(this, dialog, openFlag);
}

void Ctest_FDSX::OnProjectInfo() {
  if (m_bProjectDialogOpen) return;
  // OpenToolDialog sets the flag and clears it once the dialog finishes or is destroyed.
  m_pProjectDialog = new GcxxView(this);
  OpenToolDialog(m_pProjectDialog, m_bProjectDialogOpen);
}

void Ctest_FDSX::OnPersonnelInfo() {
  if (m_bPersonnelDialogOpen) return;
  m_pPersonnelDialog = new RyxxView(this);
  OpenToolDialog(m_pPersonnelDialog, m_bPersonnelDialogOpen);
}

void Ctest_FDSX::OnReadInstrument() {
  if (m_bReadDialogOpen) return;
  // The flag comes back only when the dialog is really gone, so a second one
  // never competes for the same port.
  m_pReadDialog = new DqybsjView(
      this, [this](const std::string& path) { LoadDataFile(path); },
      [this] {
        // The dialog's own closing callback clears both the pointer and the flag; OpenToolDialog's
        // signals are not used here.
        m_pReadDialog = nullptr;
        m_bReadDialogOpen = 0;
      });
  m_bReadDialogOpen = 1;
  m_pReadDialog->show();
}

void Ctest_FDSX::OnCoreCorrection() {
  if (m_bCoreDialogOpen) return;
  m_pCoreDialog = new XyxzView(
      this, [] { return State().m_nCurMember; }, [this] { ComputeAllMembers(); });
  OpenToolDialog(m_pCoreDialog, m_bCoreDialogOpen);
}
void Ctest_FDSX::OnSystemSettings() {
  // The trigger is evaluated only when the dialog opens.
  if (m_bSettingsDialogOpen) return;
  // The position edit's current text counts alongside the members' stored positions.
  EvaluateHiddenModeTrigger(m_editPosition->text().toStdString());
  m_pSettingsDialog = new XtszView(this);
  OpenToolDialog(m_pSettingsDialog, m_bSettingsDialogOpen);
}

void Ctest_FDSX::OnEditCurve() {
  if (m_bCurveDialogOpen) return;
  // The table editor belongs to the form: the selection dialog ends as soon
  // as it has opened one.
  m_pCurveDialog = new BjqxView(this, [this](const std::string& tableType, const std::string& templateText) {
    // The form has one computation: a member the user never touched shows what
    // any later edit would show too.
    auto* editor = new Bjqx_TxView(this, tableType, templateText, [this] { ComputeAllMembers(); });
    // Each chosen table opens a new editor that no flag tracks, so several editors can be open
    // together.
    editor->show();
  });
  OpenToolDialog(m_pCurveDialog, m_bCurveDialogOpen);
}

void Ctest_FDSX::OnBatchProcess() {
  // The checks, with their messages, run before the open flag is looked at, so they run even while
  // the dialog is already open.
  if (!BatchProcessChecks()) return;
  if (m_bBatchDialogOpen) return;
  m_pBatchDialog = new PclView(this);
  OpenToolDialog(m_pBatchDialog, m_bBatchDialogOpen);
}

void Ctest_FDSX::RewriteFullSelectionInMemberOrder() { ::RewriteFullSelectionInMemberOrder(MemberSelection); }

void Ctest_FDSX::OnGenerateReport() {
  // No members, then nothing ticked, each stops with its own message.
  if (MemberCount() == 0) {
    ShowReportMessage(msg::kAddMembersForReport, State().m_nLanguage);
    return;
  }
  if (MemberSelection.nCount == 0) {
    ShowMessage(msg::kChooseMembersToPrint);
    return;
  }
  // The selection is put into member order before the open flag is checked, so this runs even
  // while the report dialog is open.
  RewriteFullSelectionInMemberOrder();
  if (m_bReportDialogOpen) return;
  m_pReportDialog = new ScbgView(this);
  // The pointer is cleared on destruction, besides the flag that OpenToolDialog resets.
  connect(m_pReportDialog, &QObject::destroyed, this, [this] { m_pReportDialog = nullptr; });
  OpenToolDialog(m_pReportDialog, m_bReportDialogOpen);
}

void Ctest_FDSX::PrintMembers() {
  if (MemberCount() == 0) {
    ShowMessage(msg::kAddMembersBeforePrinting);
    return;
  }
  // The two callbacks route page preparation and page drawing back to this form for
  // PrintThroughView.
  const PrintingView view{[this](PrintInfo& info) { return OnPreparePrinting(info); },
                          [this](QPainter& painter, const PrintInfo& info) { OnPrint(painter, info); }};
  PrintThroughView(view, printJobDialogs_, this);
}

bool Ctest_FDSX::OnPreparePrinting(PrintInfo& info) {
  // The lambda drops SaveProjectFile's result.
  return PrepareRecordPrinting(info, MemberSelection, this, [this] { SaveProjectFile(); });
}

void Ctest_FDSX::OnPrint(QPainter& painter, const PrintInfo& info) {
  // Each page is drawn from MemberSelection by its current page number.
  PrintRecordPage(painter, MemberSelection, info.currentPage);
}

// ---- Member grid ----

bool Ctest_FDSX::eventFilter(QObject* watched, QEvent* event) {
  // Member-editing events are consumed first; all others go on to QWidget.
  if (FilterMemberEditingEvent(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

void Ctest_FDSX::OnMemberGridClick(const GridNotify& notify) {
  const int count = MemberCount();
  const int row = notify.iRow;
  // Nothing happens with no members or a click that hits no row.
  if (count <= 0 || row < 0) return;
  // A click on the heading's tick column goes to OnHeadingClick; the selection is rebuilt below.
  if (row == 0 && notify.iColumn == 0) m_memberGrid->OnHeadingClick();
  // Rows 1 to count are members 0 to count − 1: a click on row 3 makes member 2 current and
  // restarts its pictures at index 0.
  if (row > 0 && row <= count) {
    // Any open cell edit is ended before the current member changes.
    EndCellEdit();
    KeepMemberGrid = 1;
    PictureIndex = 0;
    State().m_bDataChanged = true;
    State().m_nCurMember = row - 1;
  }
  // Clicks on the heading or past the last member still rebuild the selection and redraw the
  // current member.
  UpdateMemberSelection();
  KeepMemberGrid = 1;
  ShowMember();
}

void Ctest_FDSX::UpdateMemberSelection() { m_memberGrid->RebuildSelection(); }

void Ctest_FDSX::OnSelectAllMembers() {
  m_memberGrid->SelectAll();
  // The selection follows the ticks at once, so a report started next prints
  // what the grid shows.
  UpdateMemberSelection();
}

void Ctest_FDSX::OnInvertMemberSelection() {
  // As with selecting all, the selection is rebuilt at once so it matches the ticks.
  m_memberGrid->Invert();
  UpdateMemberSelection();
}
