/*
 * A member view widget that builds four panels and a row of navigation buttons, and routes each
 * button to a command. OnInitialUpdate creates the panels once and wires the buttons through
 * kNavCommands, whose null entry saves the project instead. OnRecordsChanged is the single refresh
 * point: it clamps the current member and refills every panel, and the file and recompute commands
 * end with it. Each tool dialog is guarded by its own open flag, so only one copy exists at a
 * time. Printing and preview share OnPreparePrinting and OnPrint, and the scroll handlers move the
 * widget's contents.
 */
#include "oldview/CVelmoraView.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <iterator>

#include "app/AppState.h"
#include "app/CVelmoraApp.h"
#include "app/DialogLook.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "calc/StrengthComputation.h"
#include "datafiles/DataFileFlows.h"
#include "datafiles/DqybsjView.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/OperatorMode.h"
#include "dialogs/PclView.h"
#include "dialogs/ToolDialog.h"
#include "dialogs/XtszView.h"
#include "dialogs/XyxzView.h"
#include "form/ImgButton.h"
#include "form/NavButtons.h"
#include "grid/GridTypes.h"
#include "oldview/Panels.h"
#include "platform/qt/DialogTemplate.h"
#include "reports/PrintJob.h"
#include "reports/PrintPages.h"
#include "reports/ReportOutput.h"
#include "reports/ScbgView.h"

namespace {

// The command of each navigation button, in the buttons' order; "数据保存"
// has none, its button saves directly.
constexpr void (CVelmoraView::*kNavCommands[])() = {
    &CVelmoraView::OpenDataFile,     &CVelmoraView::OnProjectInfo,    &CVelmoraView::OnPersonnelInfo,
    &CVelmoraView::OnReadInstrument, nullptr,                         &CVelmoraView::OnGenerateReport,
    &CVelmoraView::PrintMembers,     &CVelmoraView::OnCoreCorrection, &CVelmoraView::OnEditCurve,
    &CVelmoraView::OnBatchProcess,   &CVelmoraView::OnSystemSettings,
};
// The table must hold one entry per button, so a button added without a command slot fails to
// compile.
static_assert(std::size(kNavCommands) == kNavButtonCount);
constexpr int kNavButtonTop = 160;

}  // namespace

// Sizes below the thresholds, including the invalid size given when there is no screen, become
// 1280x657. For 1280x657: pictureTop = 3 * ((657 - 131) / 5) = 315. The areas panel starts at x
// 176 with width 1102 and height (105 - 5) * 3 = 300. The pictures panel starts at y 505 with
// height 142. The members panel has width 171 and height 447.
PanelPlacement PlacePanels(QSize available) {
  // A screen smaller than the panels were drawn for gets the drawn layout.
  const int w = available.width() < 1260 ? 1280 : available.width();
  const int h = available.height() < 637 ? 657 : available.height();
  const int pictureTop = 3 * ((h - h / 5) / 5);
  PanelPlacement placed;
  placed.parameters = QRect(2, 2, w - 4, 158);
  placed.areas = QRect(w / 5 - 80, 203, w - w / 5 + 78, ((h - h / 5) / 5 - 5) * 3);
  placed.pictures = QRect(w / 5 - 80, pictureTop + 190, w - w / 5 + 78, h - pictureTop - 200);
  placed.members = QRect(2, 203, w / 5 - 85, h - 210);
  return placed;
}

PanelPlacement ScreenPanelPlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return PlacePanels(screen ? screen->availableGeometry().size() : QSize());
}

CVelmoraView::CVelmoraView(QWidget* parent) : QWidget(parent) {}

// Panels, buttons and the dialogs opened here are children: they go with the view.
CVelmoraView::~CVelmoraView() = default;

// A second call does nothing. OnRecordsChanged checks the same flag, because it reaches panels
// that exist only after this.
void CVelmoraView::OnInitialUpdate() {
  if (initialised_) return;
  initialised_ = true;
  m_pParameterPanel = new SFCK_View(*this);
  m_pParameterPanel->OnInitDialog();
  m_pAreaPanel = new SJXS_View(*this);
  m_pAreaPanel->OnInitDialog();
  m_pPicturePanel = new TPXS_View(*this);
  m_pPicturePanel->OnInitDialog();
  m_pMemberListPanel = new GJLB_View(*this);
  m_pMemberListPanel->OnInitDialog();

  // Button i runs kNavCommands[i]; the null slot saves the project file.
  m_pNavButtons = CreateNavButtons(this, kNavButtonTop, [this](int i) {
    if (kNavCommands[i])
      (this->*kNavCommands[i])();
    else
      SaveProjectFile();
  });
  OnRecordsChanged();
}

void CVelmoraView::paintEvent(QPaintEvent*) { PaintDialogBackground(this); }

void CVelmoraView::OnRecordsChanged() {
  if (!initialised_) return;
  // The current member stays among the members.
  AppState& state = State();
  // With 3 members and m_nCurMember 5, it becomes 2. With no members, max(0, -1) gives 0, so the
  // index is 0 even though no member exists; each panel checks the count itself.
  if (state.m_nCurMember >= MemberCount()) state.m_nCurMember = std::max(0, MemberCount() - 1);
  if (state.m_nCurMember < 0) state.m_nCurMember = 0;
  // The member list refills first, so a selection reset by rebuilding its rows is already in place
  // when the other panels redraw.
  m_pMemberListPanel->Refill();
  m_pParameterPanel->Refill();
  m_pAreaPanel->Refill();
  m_pPicturePanel->Refill();
}

void CVelmoraView::RecomputeAllMembers() {
  ::RecomputeAllMembers();
  // The same members with new results: the member list keeps its rows and
  // ticks (a changed member count still rebuilds them).
  KeepMemberGrid = 1;
  OnRecordsChanged();
}

// ---- Files ----

void CVelmoraView::OpenDataFile() {
  ::OpenDataFile(AfterLoad::RecomputeAllMembers);
  // KeepMemberGrid 0 lets the member grid rebuild its rows for the members just loaded.
  KeepMemberGrid = 0;
  OnRecordsChanged();
}

bool CVelmoraView::LoadDataFile(const std::string& path) {
  const LoadOutcome outcome = ::LoadDataFile(path, AfterLoad::RecomputeAllMembers);
  // The panels refill whatever the load outcome, so they show the records as they now stand.
  OnRecordsChanged();
  return outcome.result;
}

bool CVelmoraView::SaveProjectFile() { return ::SaveProjectFile(); }

// ---- Tool dialogs ----

void CVelmoraView::OnProjectInfo() {
  // Each tool dialog follows one pattern: its open flag stops a second copy, the dialog is created
  // as a child of this view, and the flag goes to OpenToolDialog with the dialog.
  if (m_bProjectDialogOpen) return;
  m_pProjectDialog = new GcxxView(this);
  OpenToolDialog(this, m_pProjectDialog, m_bProjectDialogOpen);
}

void CVelmoraView::OnPersonnelInfo() {
  if (m_bPersonnelDialogOpen) return;
  m_pPersonnelDialog = new RyxxView(this);
  OpenToolDialog(this, m_pPersonnelDialog, m_bPersonnelDialogOpen);
}

void CVelmoraView::OnReadInstrument() {
  if (m_bReadDialogOpen) return;
  // A received file loads through this view; the flag comes back only once
  // the dialog has really gone.
  auto* dialog = new DqybsjView(
      this, [this](const std::string& path) { LoadDataFile(path); }, [this] { m_bReadDialogOpen = 0; });
  m_pReadDialog = dialog;
  // Unlike the other tool dialogs, this one is shown and flagged here, and its second callback
  // clears the flag.
  m_bReadDialogOpen = 1;
  dialog->show();
}

void CVelmoraView::OnGenerateReport() {
  // No members gives a message in the report language, and no ticked members gives another. Only
  // then is the selection rewritten into member order; an open report dialog holds a pointer to
  // that same selection.
  if (MemberCount() == 0) {
    ShowReportMessage(msg::kAddMembersForReport, State().m_nLanguage);
    return;
  }
  if (MemberListSelection.nCount == 0) {
    ShowMessage(msg::kChooseMembersToPrint);
    return;
  }
  RewriteFullSelectionInMemberOrder(MemberListSelection);
  if (m_bReportDialogOpen) return;
  m_pReportDialog = new ScbgView(this, &MemberListSelection);
  OpenToolDialog(this, m_pReportDialog, m_bReportDialogOpen);
}

void CVelmoraView::OnCoreCorrection() {
  if (m_bCoreDialogOpen) return;
  // The dialog asks for the current member when it needs it, not when it opens, and recomputes all
  // members after its change.
  m_pCoreDialog = new XyxzView(
      this, [] { return State().m_nCurMember; }, [this] { RecomputeAllMembers(); });
  OpenToolDialog(this, m_pCoreDialog, m_bCoreDialogOpen);
}

void CVelmoraView::OnEditCurve() {
  if (m_bCurveDialogOpen) return;
  // Choosing a table in the curve dialog opens a separate editor for it, and finishing that editor
  // recomputes all members.
  m_pCurveDialog = new BjqxView(this, [this](const std::string& tableType, const std::string& templateText) {
    auto* editor = new Bjqx_TxView(this, tableType, templateText, [this] { RecomputeAllMembers(); });
    editor->show();
  });
  OpenToolDialog(this, m_pCurveDialog, m_bCurveDialogOpen);
}

void CVelmoraView::OnBatchProcess() {
  // BatchProcessChecks runs even when the batch dialog is already open.
  if (!BatchProcessChecks()) return;
  if (m_bBatchDialogOpen) return;
  m_pBatchDialog = new PclView(this);
  OpenToolDialog(this, m_pBatchDialog, m_bBatchDialogOpen);
}

void CVelmoraView::OnSystemSettings() {
  if (m_bSettingsDialogOpen) return;
  // Only the members that exist are looked at, never the record after the last.
  EvaluateHiddenModeTrigger(std::string());
  m_pSettingsDialog = new XtszView(this);
  OpenToolDialog(this, m_pSettingsDialog, m_bSettingsDialogOpen);
}

// ---- Printing ----

void CVelmoraView::PrintMembers() {
  // PrintThroughView receives preparation and page drawing as callbacks, together with
  // printJobDialogs_, which stays null unless SetPrintJobDialogs set it.
  const PrintingView view{[this](PrintInfo& info) { return OnPreparePrinting(info); },
                          [this](QPainter& painter, const PrintInfo& info) { OnPrint(painter, info); }};
  PrintThroughView(view, printJobDialogs_, this);
}

bool CVelmoraView::OnPreparePrinting(PrintInfo& info) {
  return PrepareRecordPrinting(info, MemberListSelection, this, [this] { SaveProjectFile(); });
}

void CVelmoraView::OnPrint(QPainter& painter, const PrintInfo& info) {
  PrintRecordPage(painter, MemberListSelection, info.currentPage);
}

namespace {

// The preview has no print dialog: the preparation offers every page.
class PreviewDialogs final : public PrintJobDialogs {
 public:
  // The print dialog always succeeds and progress is ignored, so OnPreparePrinting runs without
  // asking the user.
  bool ExecPrintDialog(QPrinter&, int, int, QWidget*) override { return true; }
  void BeginProgress(const QPrinter&, QWidget*) override {}
  void ShowPage(int) override {}
  bool Cancelled() override { return false; }
  void EndProgress() override {}
};

}  // namespace

void CVelmoraView::OnFilePrintPreview() {
  QPrinter& printer = RunPrinter();
  PreviewDialogs dialogs;
  PrintInfo info;
  info.printer = &printer;
  info.dialogs = &dialogs;
  // A refused preparation shows no preview.
  if (!OnPreparePrinting(info)) return;
  QPrintPreviewDialog preview(&printer, this);
  const int pages = info.maxPage;
  // Each paint request draws pages 1 to pages again, starting a new printer page before every page
  // but the first.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, pages](QPrinter* target) {
    QPainter painter(target);
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) target->newPage();
      PrintInfo pageInfo;
      pageInfo.printer = target;
      pageInfo.currentPage = page;
      pageInfo.maxPage = pages;
      OnPrint(painter, pageInfo);
    }
  });
  // m_runPreview, when set, replaces the modal exec.
  if (m_runPreview)
    m_runPreview(preview);
  else
    preview.exec();
}

// ---- Scrolling ----

namespace {

// ScrollFor turns the scroll code into a new position and a pixel distance. The bar always takes
// the new position, but the widget scrolls only along that bar's axis and only for a nonzero
// distance.
void ApplyScroll(CVelmoraView& view, ScrollBarState& bar, bool vertical, int code, int thumb) {
  const ScrollMove move = ScrollFor(vertical, code, bar, thumb);
  bar.position = move.position;
  if (move.pixels != 0) view.scroll(vertical ? 0 : move.pixels, vertical ? move.pixels : 0);
}

}  // namespace

void CVelmoraView::OnVScroll(int code, int thumb) { ApplyScroll(*this, m_vScroll, true, code, thumb); }
void CVelmoraView::OnHScroll(int code, int thumb) { ApplyScroll(*this, m_hScroll, false, code, thumb); }
