#pragma once
// Our serial control in place of the hosted serial-communications control:
// the properties the download sets and reads, and one OnComm signal per
// reception, over QSerialPort on the user-interface thread. Ports are named by
// their device paths (/dev/ttyUSB0).
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

namespace platform {

class CMSComm : public QObject {
  Q_OBJECT

 public:
  explicit CMSComm(QObject* parent = nullptr);
  ~CMSComm() override;

  // The device path; used by the next open.
  void SetCommPort(const QString& device) { m_port = device; }
  QString GetCommPort() const { return m_port; }
  // "baud,parity,data bits,stop bits" such as "9600,n,8,1"; a text that names
  // no serial setting is refused with false and changes nothing.
  bool SetSettings(const QString& settings);
  QString GetSettings() const { return m_settings; }
  // 0 text, 1 binary; both deliver the bytes as they came.
  void SetInputMode(long mode) { m_inputMode = mode; }
  long GetInputMode() const { return m_inputMode; }
  // Most bytes one read of Input takes; 0 takes all.
  void SetInputLen(short length) { m_inputLen = length; }
  // Received bytes waiting that raise OnComm; 0 raises none.
  void SetRThreshold(short threshold) { m_rThreshold = threshold; }
  // Request-to-send while the port is open. A device that refuses it (a
  // pseudo-terminal) still opens; the refusal is kept in LastWarning().
  void SetRTSEnable(bool on);

  // True opens the port with the settings above, false closes it; an open
  // port is not opened again.
  void SetPortOpen(bool open);
  bool GetPortOpen() const { return m_serial.isOpen(); }

  // Bytes received and not yet read; writing 0 discards them.
  short GetInBufferCount() const;
  void SetInBufferCount(short count);
  // Bytes not yet sent; writing 0 discards them.
  short GetOutBufferCount() const;
  void SetOutBufferCount(short count);

  // The received bytes not yet read, at most InputLen of them.
  QByteArray GetInput();

  // Why the last open failed; empty after a successful open.
  QString LastError() const { return m_lastError; }
  // What the device refused while it was open, such as request-to-send.
  QString LastWarning() const { return m_lastWarning; }

 signals:
  // Raised when at least RThreshold received bytes wait to be read.
  void OnComm();

 private:
  void ApplyRts();
  void Notify();

  QSerialPort m_serial;
  QString m_port;
  QString m_settings = QStringLiteral("9600,n,8,1");
  long m_inputMode = 0;
  short m_inputLen = 0;
  short m_rThreshold = 0;
  bool m_rtsEnable = false;
  bool m_notifyQueued = false;
  QString m_lastError;
  QString m_lastWarning;
};

// The serial devices of this system by path, in natural order (ttyS2 before ttyS10).
QStringList SerialDevicePaths();

enum class SerialPortState { Free, Busy, Absent };

// Whether the device can be opened now: Busy when it exists but another holder
// or the permissions refuse it, Absent when there is no such device.
SerialPortState ProbeSerialPort(const QString& device);

}  // namespace platform
