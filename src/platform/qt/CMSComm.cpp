/*
 * Serial-port control in the manner of an MSComm object, built on QSerialPort. A settings text
 * such as "9600,n,8,1" is checked on SetSettings and applied only when SetPortOpen(true) opens the
 * port; request-to-send is applied after each open and whenever it changes while the port is open.
 * Incoming data raises readyRead, which runs Notify; Notify emits OnComm once the threshold count
 * is buffered and requeues itself while enough remains. Failures are kept as text in m_lastError
 * or m_lastWarning rather than thrown. Two free functions list serial devices and probe whether
 * one can be opened.
 */
#include "platform/qt/CMSComm.h"

#include <QSerialPortInfo>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {
namespace {

struct ParityCode {
  QChar letter;
  QSerialPort::Parity parity;
};
const ParityCode kParities[] = {
    {u'n', QSerialPort::NoParity},   {u'e', QSerialPort::EvenParity},
    {u'o', QSerialPort::OddParity},  {u'm', QSerialPort::MarkParity},
    {u's', QSerialPort::SpaceParity},
};

struct StopBitsCode {
  const char* text;
  QSerialPort::StopBits stopBits;
};
const StopBitsCode kStopBits[] = {
    {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}};

struct PortSettings {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// "9600,n,8,1" gives 9600 baud, no parity, 8 data bits and one stop bit; parity is matched
// case-insensitively; `out` is written only on success.
bool ParseSettings(const QString& text, PortSettings& out) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return false;
  PortSettings s;
  bool ok = false;
  s.baud = parts[0].trimmed().toInt(&ok);
  if (!ok || s.baud <= 0) return false;
  const QString parity = parts[1].trimmed().toLower();
  auto p = std::find_if(std::begin(kParities), std::end(kParities),
                        [&](const ParityCode& c) { return parity == QString(c.letter); });
  if (p == std::end(kParities)) return false;
  s.parity = p->parity;
  const int bits = parts[2].trimmed().toInt(&ok);
  if (!ok || bits < 5 || bits > 8) return false;
  // The cast holds because Qt's DataBits enumerators carry the bit counts 5 to 8.
  s.dataBits = static_cast<QSerialPort::DataBits>(bits);
  const QString stop = parts[3].trimmed();
  auto b = std::find_if(std::begin(kStopBits), std::end(kStopBits),
                        [&](const StopBitsCode& c) { return stop == QLatin1String(c.text); });
  if (b == std::end(kStopBits)) return false;
  s.stopBits = b->stopBits;
  out = s;
  return true;
}

short ClampToShort(qint64 n) {
  // Counts above 32767 are reported as 32767.
  return static_cast<short>(std::min<qint64>(n, std::numeric_limits<short>::max()));
}

// "ttyS10" → ("ttyS", 10) so that devices sort by their number.
std::pair<QString, long> NaturalKey(const QString& path) {
  int i = path.size();
  while (i > 0 && path[i - 1].isDigit()) --i;
  // A path with no trailing digits gets -1, so it sorts before numbered paths sharing its prefix;
  // "ttyS2" sorts before "ttyS10".
  return {path.left(i), i < path.size() ? path.mid(i).toLong() : -1};
}

}  // namespace

CMSComm::CMSComm(QObject* parent) : QObject(parent) {
  connect(&m_serial, &QSerialPort::readyRead, this, &CMSComm::Notify);
  // Only a resource error while the port is open closes it; other errors are left in the
  // QSerialPort state.
  connect(&m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    // A device that goes away (a USB adapter pulled out) leaves the port closed.
    if (e == QSerialPort::ResourceError && m_serial.isOpen()) {
      m_lastWarning = m_serial.errorString();
      m_serial.close();
    }
  });
}

CMSComm::~CMSComm() { m_serial.close(); }

bool CMSComm::SetSettings(const QString& settings) {
  PortSettings s;
  // A text that does not parse leaves the stored settings unchanged.
  if (!ParseSettings(settings, s)) return false;
  m_settings = settings;
  return true;
}

void CMSComm::SetRTSEnable(bool on) {
  m_rtsEnable = on;
  if (m_serial.isOpen()) ApplyRts();
}

void CMSComm::ApplyRts() {
  if (m_serial.setRequestToSend(m_rtsEnable)) return;
  // Pseudo-terminals and some adapters have no modem lines; the data still flows.
  m_lastWarning = m_serial.errorString();
  qWarning("serial port %s: request-to-send not set: %s", qPrintable(m_port), qPrintable(m_lastWarning));
  // Clearing the error keeps the port's error state from carrying into later calls.
  m_serial.clearError();
}

void CMSComm::SetPortOpen(bool open) {
  if (!open) {
    m_serial.close();
    return;
  }
  // An open port keeps the settings it was opened with; new settings take effect only after
  // closing and reopening.
  if (m_serial.isOpen()) return;
  PortSettings s;
  // If the stored text does not parse, `s` keeps its defaults of 9600,n,8,1.
  ParseSettings(m_settings, s);
  m_serial.setPortName(m_port);
  m_serial.setBaudRate(s.baud);
  m_serial.setParity(s.parity);
  m_serial.setDataBits(s.dataBits);
  m_serial.setStopBits(s.stopBits);
  m_serial.setFlowControl(QSerialPort::NoFlowControl);
  m_lastWarning.clear();
  // An empty port name records "no port" without trying to open.
  if (m_port.isEmpty() || !m_serial.open(QIODevice::ReadWrite)) {
    m_lastError = m_port.isEmpty() ? QStringLiteral("no port") : m_serial.errorString();
    m_serial.clearError();
    return;
  }
  m_lastError.clear();
  ApplyRts();
  // Bytes that arrived before the open are the line's, not this reception's.
  m_serial.clear(QSerialPort::Input);
}

short CMSComm::GetInBufferCount() const { return ClampToShort(m_serial.bytesAvailable()); }

void CMSComm::SetInBufferCount(short count) {
  // Only zero has an effect, discarding unread input; any other count is ignored.
  if (count == 0 && m_serial.isOpen()) m_serial.clear(QSerialPort::Input);
}

short CMSComm::GetOutBufferCount() const { return ClampToShort(m_serial.bytesToWrite()); }

void CMSComm::SetOutBufferCount(short count) {
  if (count == 0 && m_serial.isOpen()) m_serial.clear(QSerialPort::Output);
}

QByteArray CMSComm::GetInput() {
  if (!m_serial.isOpen()) return {};
  // An input length of zero or less reads everything buffered.
  return m_inputLen > 0 ? m_serial.read(m_inputLen) : m_serial.readAll();
}

void CMSComm::Notify() {
  // Cleared first so that a call from the timer allows the next one to be queued.
  m_notifyQueued = false;
  // A threshold of zero or less turns events off.
  if (m_rThreshold <= 0 || !m_serial.isOpen() || m_serial.bytesAvailable() < m_rThreshold) return;
  emit OnComm();
  // A handler that read at most InputLen bytes leaves the rest for another
  // event, raised once the handler has returned.
  if (!m_notifyQueued && m_serial.isOpen() && m_serial.bytesAvailable() >= m_rThreshold) {
    m_notifyQueued = true;
    QTimer::singleShot(0, this, &CMSComm::Notify);
  }
}

QStringList SerialDevicePaths() {
  QStringList paths;
  const auto ports = QSerialPortInfo::availablePorts();
  for (const QSerialPortInfo& info : ports) paths << info.systemLocation();
  std::sort(paths.begin(), paths.end(),
            [](const QString& a, const QString& b) { return NaturalKey(a) < NaturalKey(b); });
  // Runs after the sort, so equal paths sit next to each other.
  paths.removeDuplicates();
  return paths;
}

SerialPortState ProbeSerialPort(const QString& device) {
  QSerialPort port;
  port.setPortName(device);
  if (port.open(QIODevice::ReadWrite)) {
    port.close();
    return SerialPortState::Free;
  }
  // A permission error is taken as the device being held elsewhere; any other failure counts as
  // absent.
  return port.error() == QSerialPort::PermissionError ? SerialPortState::Busy : SerialPortState::Absent;
}

}  // namespace platform
