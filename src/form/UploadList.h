#pragma once
// The upload list beside the cloud buttons: column headings painted in the
// form's colours over an empty white list. Nothing fills it yet.
#include <QHeaderView>
#include <QTableWidget>

// Headings on the form's blue-green with white separators and boxed texts.
class my_headcontrol : public QHeaderView {
 public:
  explicit my_headcontrol(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Background of the focused row; its text is white and no row shows the
// system's selection highlight.
constexpr unsigned kUploadFocusBackColor = 0x00E4E3D8;  // RGB(216,227,228)
// The member list's own list marks its focused row in blue.
constexpr unsigned kMemberListFocusBackColor = 0x00E5954B;  // RGB(75,149,229)

class my_listcontrol : public QTableWidget {
 public:
  explicit my_listcontrol(QWidget* parent = nullptr, unsigned focusBackColor = kUploadFocusBackColor);

  // The seven columns, grid lines, full-row selection and white background.
  void SetUpColumns();

  my_headcontrol* Header() const { return header_; }

 private:
  my_headcontrol* header_;
};
