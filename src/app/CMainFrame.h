#pragma once
#include <QMainWindow>

#include <functional>

// The single main window; it holds the form as its only view.
class CMainFrame : public QMainWindow {
 public:
  explicit CMainFrame(QWidget* parent = nullptr);

  // Determines the program directory and loads the standard tables; the
  // window exists but is not shown yet.
  int OnCreate();

  // The form's project save, run by the close prompt; true when it completed.
  void SetProjectSaver(std::function<bool()> saver) { saveProject_ = std::move(saver); }

  // Shows the window maximised, whatever show command was asked for.
  void ActivateFrame();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::function<bool()> saveProject_;
};

// The frame of the run, or nullptr before it exists.
CMainFrame* MainFrame();
