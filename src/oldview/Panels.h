#pragma once
// The four panels of the earlier member view. Each fills itself from the
// records when the view asks (never while painting) and writes the records
// at once when the user edits.
#include <QImage>
#include <QWidget>

#include <array>
#include <string>

#include "app/Records.h"
#include "calc/CvLimitNotice.h"

class CGridCtrl;
class CImgButton;
class CVelmoraView;
class MemberGrid;
class QLabel;
class QLineEdit;
class my_listcontrol;
struct GridNotify;

// ---- 311: the member list ----
class GJLB_View : public QWidget {
 public:
  explicit GJLB_View(CVelmoraView& view);
  void OnInitDialog();
  void Refill();
  void OnGridClick(const GridNotify& notify);
  void OnGridRightClick(const GridNotify& notify);
  void OnAddMember();
  void OnBatchAddMembers();
  void OnDeleteMembers();
  void OnSelectAll();
  void OnInvertSelection();

  CGridCtrl* m_pGrid = nullptr;
  MemberGrid* m_memberGrid = nullptr;
  // Hidden and empty under the grid; it draws its focused row all the same.
  my_listcontrol* m_list = nullptr;

 private:
  CVelmoraView& view_;
};

// ---- 312: the test-area table ----
class SJXS_View : public QWidget {
 public:
  explicit SJXS_View(CVelmoraView& view);
  void OnInitDialog();
  void Refill();
  void OnGridRClick(const GridNotify& notify);
  void OnGridDblClick(const GridNotify& notify);
  void OnEditorChange(const QString& text);
  void OnEditorEnter();
  void OnEditorKillFocus();
  void OnAddTestArea();
  void OnModifyTestArea();
  void OnBatchModify();
  void OnBatchAddTestAreas();
  void OnDeleteTestArea();

  CGridCtrl* m_pGrid = nullptr;
  QLineEdit* m_editor = nullptr;
  int ClickedCellRow = 0;
  int ClickedCellColumn = 0;
  std::array<std::string, kMaxAreas> CoreCorrectionTexts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenEditor(int row, int col);
  // The clicked row as a test area of the current member, or -1.
  int ClickedArea() const;
  // The editor stands on a test area of the member it was opened for.
  bool EditStillValid() const;
  void CommitReading(const std::string& typed, bool moveOn);
  void CommitCarbonation(const std::string& typed);
  CVelmoraView& view_;
  int editMember_ = -1;
  unsigned editMemberSet_ = 0;
};

// ---- 310: the member parameters ----
class SFCK_View : public QWidget {
 public:
  explicit SFCK_View(CVelmoraView& view);
  void OnInitDialog();
  void Refill();
  void OnMemberNameKillFocus();
  void OnCurveCloseUp(int item);
  void OnGradeCloseUp(int item);
  void OnMemberTypeCloseUp(int item);
  void OnSurfaceCloseUp(int item);
  void OnAngleCloseUp(int item);
  void OnPumpedClicked(bool ticked);
  void LoadParameterDefaults();
  bool SaveParameterDefaults();
  // A text field of record 0 or of the current member left: stored, remembered.
  void OnTextFieldKillFocus(int id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The members a grade, type, face or angle change writes.
  std::vector<int> SelectedScope() const;
  CVelmoraView& view_;
  // Which member's coefficient the panel last told above its limit.
  CvLimitNotice cvLimitNotice_;
};

// ---- 314: the pictures ----
class TPXS_View : public QWidget {
 public:
  explicit TPXS_View(CVelmoraView& view);
  void OnInitDialog();
  // Scans the current member's folder and shows its first listed picture.
  void Refill();
  void OnPreviousPicture();
  void OnNextPicture();
  void ShowPicture();

  std::array<std::string, kMaxPictures> PictureList;
  int PictureCount = 0;
  int PictureIndex = 0;
  QLabel* m_wndPicture = nullptr;
  my_listcontrol* m_list = nullptr;
  std::array<CImgButton*, 4> m_pButtons{};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CVelmoraView& view_;
};
