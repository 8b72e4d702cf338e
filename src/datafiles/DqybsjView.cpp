#include "datafiles/DqybsjView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>
#include <system_error>

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "platform/qt/DialogTemplate.h"
#include "res/DqybsjTemplate.h"

namespace {

constexpr const char* kPortSettings = "9600,n,8,1";
constexpr short kInputLen = 1024;
constexpr int kLogLinesInView = 16;

// The folder the path dialog starts in: "SaveData" beside the program, made
// when missing; the program's own folder when it cannot be made. Given with a
// trailing separator, so the dialog opens inside it with no file name.
std::string SaveDataFolder() {
  const std::string appDir = State().m_strAppDir;
  const std::string folder = platform::Sprintf("%s%s", appDir.c_str(), "SaveData");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (std::filesystem::is_directory(folder, error)) return folder + "/";
  return appDir;
}

// Asks before an existing file is replaced; true for OK.
bool MayReplace(const std::string& path) {
  const auto& question = msg::kReplaceExistingFile;
  const std::string text = platform::Sprintf(MessageText(question), path.c_str());
  return platform::CurrentHost().MessageBox(
             text, MessageCaption(question),
             platform::MB_OKCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONQUESTION) == platform::IDOK;
}

}  // namespace

DqybsjView::DqybsjView(QWidget* parent, DataFileLoader loader, std::function<void()> onGone)
    : CDialogEx(parent, true, true), m_loader(std::move(loader)), m_onGone(std::move(onGone)) {
  platform::BuildDialogControls(this, res::kDqybsjTemplate);
  m_comboPort = platform::GetDlgItemAs<QComboBox>(this, res::kDqybsjPortCombo);
  m_comboFormat = platform::GetDlgItemAs<QComboBox>(this, res::kDqybsjFormatCombo);
  m_editStatus = platform::GetDlgItemAs<QPlainTextEdit>(this, res::kDqybsjStatusEdit);
  m_listLog = platform::GetDlgItemAs<QListWidget>(this, res::kDqybsjLogList);
  // The serial control has no face while the program runs.
  if (QWidget* placeholder = platform::GetDlgItem(this, res::kDqybsjSerialControl)) placeholder->hide();

  // A typed device path stays a path, never a new list item.
  m_comboPort->setInsertPolicy(QComboBox::NoInsert);
  m_comboPort->installEventFilter(this);
  if (m_comboPort->lineEdit()) m_comboPort->lineEdit()->installEventFilter(this);
  connect(m_comboPort, qOverload<int>(&QComboBox::activated), this, [this] { OnPortSelChange(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kDqybsjBrowse), &QPushButton::clicked, this,
          [this] { OnBrowseSavePath(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kDqybsjStart), &QPushButton::clicked, this,
          [this] { OnStartRead(); });
  connect(platform::GetDlgItemAs<QPushButton>(this, res::kDqybsjExit), &QPushButton::clicked, this,
          [this] { OnExit(); });
  connect(&m_comm, &platform::CMSComm::OnComm, this, &DqybsjView::OnComm);
  OnInitDialog();
}

DqybsjView::~DqybsjView() {
  m_comm.SetPortOpen(false);
  if (m_onGone) m_onGone();
}

void DqybsjView::OnInitDialog() {
  m_comboFormat->setCurrentIndex(0);
  EnumeratePorts();
}

void DqybsjView::EnumeratePorts() {
  ComPortLists = ComPortListSet{};
  const QStringList devices = platform::SerialDevicePaths();
  for (const QString& device : devices) {
    const auto state = platform::ProbeSerialPort(device);
    if (state == platform::SerialPortState::Absent) continue;
    ComPortLists.all.push_back(device.toStdString());
    (state == platform::SerialPortState::Free ? ComPortLists.free : ComPortLists.busy)
        .push_back(device.toStdString());
  }
}

void DqybsjView::OnPortDropDown() {
  EnumeratePorts();
  if (ComPortLists.free.empty()) return;
  m_comboPort->clear();
  // Each port goes to the top, so the list runs from the last device down.
  for (const std::string& device : ComPortLists.free)
    m_comboPort->insertItem(0, QString::fromStdString(device));
}

void DqybsjView::OnPortSelChange() { m_strPort = m_comboPort->currentText().trimmed().toStdString(); }

void DqybsjView::OnBrowseSavePath() {
  const DownloadFormat* format = FindDownloadFormat(m_comboFormat->currentText().toStdString());
  if (!format) return;
  platform::FileChoice choice;
  choice.filter = format->filter;
  choice.initialDir = SaveDataFolder();
  // The replace question below is ours; the file dialog must not ask it too.
  choice.overwritePrompt = false;
  const auto chosen = platform::CurrentHost().ChooseSaveFile(choice);
  if (!chosen) return;
  m_strChosenPath = *chosen;
  if (!platform::HasExtension(m_strChosenPath, format->extension)) m_strChosenPath += format->extension;
  if (m_strChosenPath == format->extension) return;
  // The old file stays until a complete transfer replaces it.
  if (platform::FileExists(m_strChosenPath) && !MayReplace(m_strChosenPath)) return;
  m_strSavePath = m_strChosenPath;
  // The user has just agreed to replace whatever is there.
  m_strWrittenPath.clear();
  if (auto* edit = platform::GetDlgItemAs<QLineEdit>(this, res::kDqybsjSavePathEdit))
    edit->setText(QString::fromStdString(m_strSavePath));
  // A transfer that could not be written waits for this new path.
  if (m_receiver.Complete()) FinishTransfer();
}

void DqybsjView::OnStartRead() {
  // A transfer is running: it goes on undisturbed.
  if (m_comm.GetPortOpen()) return;
  m_strPort = m_comboPort->currentText().trimmed().toStdString();
  if (m_strPort.empty()) {
    ShowMessage(msg::kSelectPort);
    return;
  }
  if (m_strSavePath.empty()) {
    ShowMessage(msg::kSelectSavePath);
    return;
  }
  // The last transfer could not be written: try its path again before
  // anything new is received.
  if (m_receiver.Complete()) {
    FinishTransfer();
    return;
  }
  // The next transfer would replace the file of the last one: only when the
  // user says so; Cancel leaves time to choose another path.
  if (m_strSavePath == m_strWrittenPath && platform::FileExists(m_strSavePath) && !MayReplace(m_strSavePath))
    return;
  m_receiver.Reset();
  m_comm.SetCommPort(QString::fromStdString(m_strPort));
  m_comm.SetInputMode(1);
  m_comm.SetSettings(QString::fromLatin1(kPortSettings));
  m_comm.SetInputLen(kInputLen);
  m_comm.SetRThreshold(1);
  m_comm.SetRTSEnable(true);
  m_comm.SetPortOpen(true);
  if (m_comm.GetPortOpen()) {
    SetStatus(platform::Sprintf("串口%s开始接受数据…………", m_strPort.c_str()));
  } else {
    m_comm.SetPortOpen(false);
    SetStatus(platform::Sprintf("串口%s打开失败", m_strPort.c_str()));
  }
}

void DqybsjView::OnComm() {
  const QByteArray input = m_comm.GetInput();
  const bool grouping = FindDownloadFormat(m_comboFormat->currentText().toStdString()) != nullptr;
  std::vector<std::string> log;
  m_receiver.Receive(std::string_view(input.constData(), static_cast<size_t>(input.size())), grouping, log);
  for (const std::string& line : log) AppendLog(line);
  if (!m_receiver.Complete()) return;
  SetStatus(kTransferCompleteLog);
  // Closed before anything is written or loaded, whatever the format, so no
  // later reception can start a second save and load inside this one.
  m_comm.SetInBufferCount(0);
  m_comm.SetOutBufferCount(0);
  StopReceiving();
  FinishTransfer();
}

void DqybsjView::FinishTransfer() {
  if (!m_receiver.SaveRawData(m_strSavePath)) return;
  const std::string path = m_strSavePath;
  m_strWrittenPath = path;
  QMetaObject::invokeMethod(
      this, [this, path] { if (m_loader) m_loader(path); }, Qt::QueuedConnection);
}

void DqybsjView::StopReceiving() {
  m_comm.SetPortOpen(false);
  if (!m_receiver.Complete()) m_receiver.Reset();
}

void DqybsjView::AppendLog(const std::string& text) {
  m_listLog->addItem(QString::fromStdString(text));
  if (m_listLog->count() > kLogLinesInView) m_listLog->scrollToBottom();
}

void DqybsjView::SetStatus(const std::string& text) { m_editStatus->setPlainText(QString::fromStdString(text)); }

void DqybsjView::OnExit() {
  if (m_receiver.Incomplete()) {
    const int answer = ShowMessage(msg::kIncompleteExit, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2 |
                                                             platform::MB_ICONQUESTION);
    const bool wasOpen = m_comm.GetPortOpen();
    StopReceiving();
    // Cancel during a transfer stops listening and stays; otherwise the dialog goes.
    if (answer != platform::IDOK && wasOpen) return;
    EndDialog();
    return;
  }
  StopReceiving();
  EndDialog();
}

void DqybsjView::EndDialog() {
  hide();
  // Gone for good, so the owner's open flag is cleared by the destructor and a
  // new dialog never meets this one on the port.
  deleteLater();
}

void DqybsjView::reject() { OnExit(); }

void DqybsjView::closeEvent(QCloseEvent* event) {
  event->ignore();
  OnExit();
}

bool DqybsjView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_comboPort || (m_comboPort && watched == m_comboPort->lineEdit())) {
    bool dropping = false;
    if (event->type() == QEvent::MouseButtonPress && watched == m_comboPort) {
      dropping = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      dropping = key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                                              (key->modifiers() & Qt::AltModifier));
    }
    // The list is rebuilt before the box opens it.
    if (dropping && !m_comboPort->view()->isVisible()) OnPortDropDown();
  }
  return CDialogEx::eventFilter(watched, event);
}
