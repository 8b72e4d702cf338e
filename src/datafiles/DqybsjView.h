#pragma once
// The modeless download dialog: listens on a serial port until the rebound
// hammer's end-of-transfer line, writes the raw data file, closes the port and
// hands the file to its creator's loader.
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>
#include <string>

#include "app/DialogLook.h"
#include "datafiles/RawDataReceiver.h"
#include "platform/qt/CMSComm.h"

class DqybsjView : public CDialogEx {
 public:
  // Loads a data file into the members; the form passes its LoadDataFile.
  using DataFileLoader = std::function<void(const std::string& path)>;

  // `onGone` runs when the dialog really goes away, however that happens, so
  // the owner can clear its open flag only then.
  DqybsjView(QWidget* parent, DataFileLoader loader, std::function<void()> onGone = {});
  ~DqybsjView() override;

  // Handlers of the buttons, the port box and the serial control.
  void OnBrowseSavePath();
  void OnPortDropDown();
  void OnPortSelChange();
  void OnStartRead();
  void OnComm();
  void OnExit();

  const std::string& SavePath() const { return m_strSavePath; }
  platform::CMSComm& Comm() { return m_comm; }
  const RawDataReceiver& Receiver() const { return m_receiver; }

 protected:
  // Escape and the window's close box are "退出".
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  void EnumeratePorts();
  void AppendLog(const std::string& text);
  void SetStatus(const std::string& text);
  // Closes the port; an unfinished capture goes with it.
  void StopReceiving();
  // Writes a completed transfer; once it is on disk the load follows, after
  // the current event has returned.
  void FinishTransfer();
  void EndDialog();

  QComboBox* m_comboPort = nullptr;
  std::string m_strPort;  // device path of the chosen port; empty = none
  QComboBox* m_comboFormat = nullptr;
  std::string m_strChosenPath;
  std::string m_strSavePath;
  std::string m_strWrittenPath;  // the raw file this dialog last wrote
  platform::CMSComm m_comm;
  QPlainTextEdit* m_editStatus = nullptr;
  QListWidget* m_listLog = nullptr;
  RawDataReceiver m_receiver;
  DataFileLoader m_loader;
  std::function<void()> m_onGone;
};
