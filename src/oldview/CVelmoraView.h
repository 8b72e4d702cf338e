#pragma once
// The earlier member view: the eleven navigation commands of the main form
// over four panels of its own (member parameters, test-area table, pictures,
// member list). The application never creates it; it stands beside the form.
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "oldview/ViewScrolling.h"

class CImgButton;
class QDialog;
class QMenu;
class QPainter;
struct PrintInfo;
class PrintJobDialogs;
class SFCK_View;
class SJXS_View;
class TPXS_View;
class GJLB_View;

// Where the four panels stand in the view for a screen's available size; a
// screen narrower than 1260 counts as 1280 wide, one lower than 637 as 657 high.
struct PanelPlacement {
  QRect parameters, areas, pictures, members;
};
PanelPlacement PlacePanels(QSize available);
// The placement for the screen the program runs on.
PanelPlacement ScreenPanelPlacement();

class CVelmoraView : public QWidget {
 public:
  explicit CVelmoraView(QWidget* parent = nullptr);
  ~CVelmoraView() override;

  // Creates the four panels and the navigation buttons; runs once.
  void OnInitialUpdate();

  // The records changed: every panel refills from them, in one pass.
  void OnRecordsChanged();
  // The earlier computation, then the panels refill.
  void RecomputeAllMembers();

  // ---- Commands ----
  void OpenDataFile();
  // False only for a project file with a wrong header.
  bool LoadDataFile(const std::string& path);
  bool SaveProjectFile();
  void OnProjectInfo();
  void OnPersonnelInfo();
  void OnReadInstrument();
  void OnGenerateReport();
  void OnCoreCorrection();
  void OnEditCurve();
  void OnBatchProcess();
  void OnSystemSettings();

  // ---- Printing ----
  // The navigation button and the print and direct-print commands.
  void PrintMembers();
  void OnFilePrint() { PrintMembers(); }
  void OnFilePrintDirect() { PrintMembers(); }
  // The same preparation, then the pages in a preview window.
  void OnFilePrintPreview();
  bool OnPreparePrinting(PrintInfo& info);
  void OnPrint(QPainter& painter, const PrintInfo& info);
  void SetPrintJobDialogs(PrintJobDialogs* dialogs) { printJobDialogs_ = dialogs; }
  // Runs the preview dialog; tests replace it.
  std::function<void(QDialog&)> m_runPreview;

  // ---- Scrolling ----
  void OnVScroll(int code, int thumb);
  void OnHScroll(int code, int thumb);
  ScrollBarState m_vScroll;
  ScrollBarState m_hScroll;

  // How the panels run a modal dialog and pop up a menu; tests replace them.
  std::function<int(QDialog&)> m_runModal;
  std::function<void(QMenu&)> m_popupMenu;

  // ---- Panels, buttons, dialogs ----
  SFCK_View* m_pParameterPanel = nullptr;
  SJXS_View* m_pAreaPanel = nullptr;
  TPXS_View* m_pPicturePanel = nullptr;
  GJLB_View* m_pMemberListPanel = nullptr;
  std::array<CImgButton*, 11> m_pNavButtons{};  // 1000 … 1049

  QPointer<QWidget> m_pProjectDialog;
  QPointer<QWidget> m_pPersonnelDialog;
  QPointer<QWidget> m_pReadDialog;
  QPointer<QWidget> m_pReportDialog;
  QPointer<QWidget> m_pCoreDialog;
  QPointer<QWidget> m_pCurveDialog;
  QPointer<QWidget> m_pBatchDialog;
  QPointer<QWidget> m_pSettingsDialog;
  unsigned char m_bProjectDialogOpen = 0;
  unsigned char m_bPersonnelDialogOpen = 0;
  unsigned char m_bReadDialogOpen = 0;
  unsigned char m_bReportDialogOpen = 0;
  unsigned char m_bSettingsDialogOpen = 0;
  unsigned char m_bBatchDialogOpen = 0;
  unsigned char m_bCoreDialogOpen = 0;
  unsigned char m_bCurveDialogOpen = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool initialised_ = false;
  PrintJobDialogs* printJobDialogs_ = nullptr;
};
