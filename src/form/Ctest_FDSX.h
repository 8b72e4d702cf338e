#pragma once
#include <QWidget>

// The main form, the frame's only view.
class Ctest_FDSX : public QWidget {
 public:
  explicit Ctest_FDSX(QWidget* parent = nullptr);

  // Builds the controls once, when the form is first shown.
  void OnInitialUpdate();

 protected:
  void paintEvent(QPaintEvent* event) override;
};
