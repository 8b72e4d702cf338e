#pragma once
// The main form, the frame's only view: the member parameter controls of
// template 3303, the eleven navigation buttons, the member grid, the
// test-area grid, the member's picture and the upload list.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/CvLimitNotice.h"
#include "calc/StrengthComputation.h"

class CGridCtrl;
class CImgButton;
class MemberGrid;
class my_listcontrol;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QDialog;
class QLineEdit;
class QMenu;
class QPaintEvent;
class QPainter;
class QResizeEvent;
struct GridNotify;
struct LoadOutcome;
struct ParameterField;
namespace res {
struct MenuResource;
}
struct PrintInfo;
class PrintJobDialogs;

class GcxxView;
class RyxxView;
class DqybsjView;
class ScbgView;
class XyxzView;
class BjqxView;
class PclView;
class XtszView;

class Ctest_FDSX : public QWidget {
 public:
  explicit Ctest_FDSX(QWidget* parent = nullptr);
  ~Ctest_FDSX() override;

  // Builds the created controls and reads the defaults; runs once.
  void OnInitialUpdate();

  // ---- Showing the records ----
  // Brings every control in line with the records of the current member.
  void ShowMember();
  // Empties the form before a file is loaded and after members are deleted.
  void ClearForm();
  // Recomputes every member and applies what the computation asks of the form.
  void ComputeAllMembers();
  // Applies the computation's effects on the casting-surface and angle boxes
  // and, when effects.showMember, shows the current member.
  void ApplyComputeEffects(const ComputeEffects& effects);

  // ---- Files ----
  // Loads a data or project file into the records and shows the result.
  void LoadDataFile(const std::string& path);
  bool SaveProjectFile();
  void OpenDataFile();
  // What a load asks of the form: show the computed members or empty the form.
  void ApplyLoadOutcome(const LoadOutcome& outcome);

  // ---- Instrument and member defaults ----
  void LoadParameterDefaults();
  // False when the file could not be written (the old file is then kept).
  bool SaveParameterDefaults();

  // ---- Pictures ----
  // Fills PictureFiles and PictureCount from the .jpg files of `folder`.
  void EnumeratePictures(const std::string& folder);
  // Enumerates the current member's pictures and shows entry PictureIndex;
  // PictureIndex starts again at 0 when the member changed. ShowMember's
  // picture step.
  void ShowMemberPicture();
  // Puts the default picture in entry 0 and shows it. ClearForm's picture step.
  void ShowDefaultPicture();
  // Shows entry PictureIndex of PictureFiles in the picture control.
  void PaintPicture();
  void OnPreviousPicture();
  void OnNextPicture();

  // ---- Navigation commands ----
  void OnProjectInfo();
  void OnPersonnelInfo();
  // Opens the instrument download dialog (once at a time).
  void OnReadInstrument();
  void OnGenerateReport();
  // Prints the record sheets of the selected members, one page each.
  void PrintMembers();
  // The checks, the printer settings and the print dialog before a print
  // job; true when printing may go on.
  bool OnPreparePrinting(PrintInfo& info);
  // Draws the record sheet of the job's current page.
  void OnPrint(QPainter& painter, const PrintInfo& info);
  // The print and progress dialogs of the print command (nullptr: Qt's).
  void SetPrintJobDialogs(PrintJobDialogs* dialogs) { printJobDialogs_ = dialogs; }
  // Shows a modeless tool dialog and keeps `openFlag` set until it goes away.
  void OpenToolDialog(QWidget* dialog, unsigned char& openFlag);
  void OnCoreCorrection();
  void OnEditCurve();
  void OnBatchProcess();
  void OnSystemSettings();

  // ---- Member grid ----
  void OnMemberGridClick(const GridNotify& notify);
  void OnSelectAllMembers();
  void OnInvertMemberSelection();
  // Rewrites MemberSelection from the ticks of the member grid, in row order.
  void UpdateMemberSelection();

  // ---- Member editing ----
  // Right-clicks record LastGridCell and, in operator mode, open the grid's menu.
  void OnMemberGridRightClick(const GridNotify& notify);
  void OnAreaGridRightClick(const GridNotify& notify);
  void OnAreaGridDblClick(const GridNotify& notify);
  // The member grid's and the test-area grid's menus in the current language;
  // each action runs its row's command. The caller owns the menu.
  QMenu* BuildMemberMenu(QWidget* parent = nullptr);
  QMenu* BuildAreaMenu(QWidget* parent = nullptr);
  void OnAddMember();
  void OnBatchAddMembers();
  void OnDeleteMembers();
  void OnAddTestArea();
  void OnModifyTestArea();
  void OnBatchModify();
  void OnBatchAddTestAreas();
  void OnDeleteTestArea();
  // The in-place editor: what the user types, losing the focus, Enter.
  void OnCellEditChange(const QString& text);
  void OnCellEditKillFocus();
  void OnCellEditEnter();
  // Hides the editor without storing anything.
  void EndCellEdit();
  // Members ticked in the member grid, in member order.
  std::vector<int> TickedMembers() const;
  // The parameter fields.
  void OnMemberNameKillFocus();
  void OnCurveCloseUp(int item);
  void OnPumpedClicked(bool ticked);
  void OnParameterField(const ParameterField& field, int item);

  // How a modal dialog runs and how a context menu pops up; tests replace them.
  std::function<int(QDialog&)> m_runModal;
  std::function<void(QMenu&)> m_popupMenu;

  // ---- Controls (created by the template or by the initial update) ----
  CGridCtrl* m_pMemberGrid = nullptr;  // 1283
  MemberGrid* m_memberGrid = nullptr;  // its rows, ticks and MemberSelection
  CGridCtrl* m_pAreaGrid = nullptr;    // 1370
  QLabel* m_wndPicture = nullptr;      // 1284
  my_listcontrol* m_listUpload = nullptr;  // 1097
  std::array<CImgButton*, 11> m_pNavButtons{};  // 1000 ... 1049
  CImgButton* m_pBtnPrevPicture = nullptr;     // 1394
  CImgButton* m_pBtnNextPicture = nullptr;     // 1395
  CImgButton* m_pBtnCloudOptions = nullptr;    // 1396
  CImgButton* m_pBtnLocalCloudData = nullptr;  // 1397

  // The modeless tool dialogs, each open once at a time.
  // Null again once the dialog is gone.
  QPointer<GcxxView> m_pProjectDialog;
  QPointer<RyxxView> m_pPersonnelDialog;
  DqybsjView* m_pReadDialog = nullptr;
  ScbgView* m_pReportDialog = nullptr;
  QPointer<XyxzView> m_pCoreDialog;
  BjqxView* m_pCurveDialog = nullptr;
  PclView* m_pBatchDialog = nullptr;
  QPointer<XtszView> m_pSettingsDialog;
  unsigned char m_bProjectDialogOpen = 0;
  unsigned char m_bPersonnelDialogOpen = 0;
  unsigned char m_bReadDialogOpen = 0;
  unsigned char m_bReportDialogOpen = 0;
  unsigned char m_bSettingsDialogOpen = 0;
  unsigned char m_bBatchDialogOpen = 0;
  unsigned char m_bCoreDialogOpen = 0;
  unsigned char m_bCurveDialogOpen = 0;

  QComboBox* m_comboFace = nullptr;        // 1088
  QComboBox* m_comboAngle = nullptr;       // 1091
  QCheckBox* m_checkPumped = nullptr;      // 1132
  QComboBox* m_comboCurve = nullptr;       // 1078
  QComboBox* m_comboMoisture = nullptr;    // 1095
  QComboBox* m_comboFinish = nullptr;      // 1093
  QDateEdit* m_dateCasting = nullptr;      // 1070
  QDateEdit* m_dateTest = nullptr;         // 1076
  QComboBox* m_comboMemberType = nullptr;  // 1081
  QComboBox* m_comboMould = nullptr;       // 1085
  QComboBox* m_comboLayout = nullptr;      // 1087
  QLineEdit* m_editModel = nullptr;        // 1032
  QLineEdit* m_editPosition = nullptr;     // 1008
  QLineEdit* m_editCalibration = nullptr;  // 1011
  QLineEdit* m_editInstrumentNo = nullptr; // 1006
  QLineEdit* m_editConcrete = nullptr;     // 1034
  QLineEdit* m_editCoordinates = nullptr;  // 1013
  QComboBox* m_comboGrade = nullptr;       // 1072
  QLineEdit* m_editMin = nullptr;          // 1036
  QLineEdit* m_editMean = nullptr;         // 1040
  QLineEdit* m_editStdDev = nullptr;       // 1038
  QLineEdit* m_editEstimated = nullptr;    // 1042
  QLineEdit* m_editCarbonation = nullptr;  // 1050
  QLineEdit* m_editCV = nullptr;           // 1018
  QLineEdit* m_editAreaCell = nullptr;     // 1004
  // The member name edit 1031 is reached by its id.

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the grids, the picture, the list and the picture and cloud buttons.
  void OnSize();

  bool eventFilter(QObject* watched, QEvent* event) override;
  static std::string ParameterDefaultsPath();
  // The current member's picture folder; empty before a data file was opened.
  static std::string MemberPictureFolder();
  // Stretches the loaded picture over the picture control.
  void ShowPictureImage();
  // A selection of every member becomes 0 … MemberCount − 1.
  static void RewriteFullSelectionInMemberOrder();

  bool initialised_ = false;
  std::string pictureFolder_;  // folder of the last enumeration
  QImage shownImage_;          // the picture shown, unstretched
  // Which member's coefficient the form last told above its limit.
  CvLimitNotice cvLimitNotice_;

  // Connects the member-editing handlers; part of the initial update.
  void ConnectMemberEditing();
  // Enter and the fields that act on losing the focus; true when consumed.
  bool FilterMemberEditingEvent(QObject* watched, QEvent* event);
  void ShowContextMenu(const res::MenuResource& menu, void (Ctest_FDSX::*const* commands)());
  QMenu* BuildContextMenu(const res::MenuResource& menu, void (Ctest_FDSX::*const* commands)(), QWidget* parent);
  void OpenCellEditor(int row, int col);
  // Ends an open edit; false (after its message) when there is no member.
  bool BeginTestAreaCommand();
  // Shows the current member again without rebuilding the member rows.
  void ShowMemberKeepingRows();
  // Runs a modal dialog; true when it ended with OK and the members are still those it was opened for.
  bool RunModalOnTheSameMembers(QDialog& dialog);
  bool CellEditStillValid() const;
  // The cell the editor was opened over, for the member it was opened for.
  struct CellEdit {
    bool open = false;
    int member = -1;
    int row = -1;
    int col = -1;
    unsigned memberSet = 0;
  } cellEdit_;
  PrintJobDialogs* printJobDialogs_ = nullptr;
};
