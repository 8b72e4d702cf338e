#pragma once
// The small dialogs of member editing. The two modeless ones are made anew
// for every use as children of the form and reach it through the callback
// they are given; the three modal ones expose what the user confirmed.
#include <array>
#include <functional>
#include <string>

#include "app/DialogLook.h"
#include "app/Records.h"

class QComboBox;
class QLineEdit;

// Dialog 335, "添加构件": adds the number of members entered.
class CPlzjView : public CDialogEx {
 public:
  // `showMembers` shows the current member with rebuilt member rows.
  CPlzjView(QWidget* parent, std::function<void()> showMembers);
  void OnBnClickedOk();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> showMembers_;
};

// Dialog 355, "测区选择位置": the casting side of "河北曲线".
class CcqxzwzView : public CDialogEx {
 public:
  // `recompute` runs the form's computation after OK.
  CcqxzwzView(QWidget* parent, std::function<void()> recompute);
  void OnBnClickedOk();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> recompute_;
};

// Dialog 339, "修改数据": the sixteen readings and the carbonation of one test
// area, opened with the area's current values.
class XgsjView : public CDialogEx {
 public:
  XgsjView(QWidget* parent, const std::array<std::string, kReadingsPerArea>& readings,
           const std::string& carbonation);
  void OnBnClickedOk();

  const std::array<std::string, kReadingsPerArea>& Readings() const { return m_strReadings; }
  const std::string& Carbonation() const { return m_strCarbonation; }

 private:
  std::array<std::string, kReadingsPerArea> m_strReadings;
  std::string m_strCarbonation;
};

// Dialog 340, "批量修改数据": limits and carbonation of the batch change.
class PlxgView : public CDialogEx {
 public:
  explicit PlxgView(QWidget* parent);
  // Closes with OK only when both limits and the carbonation are in range.
  void OnBnClickedOk();

  int m_nMin = 0;
  int m_nMax = 0;
  std::string m_strCarbonation;
  int m_nAllAreas = 0;
  int m_nAllMembers = 0;
};

// Dialog 342, "批量增加测区": the number of test areas to add.
class plzjcqView : public CDialogEx {
 public:
  explicit plzjcqView(QWidget* parent);
  void OnBnClickedOk();

  // The count entered; 0 when none was.
  long long m_nCount = 0;
};
