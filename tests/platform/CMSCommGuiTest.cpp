/*
 * Drives CMSComm against a pseudo-terminal from PtyPair. Bytes are written into the other end and
 * read back through the OnComm signal, GetInput and the input buffer count. Each test opens the
 * port with the same calls as OpenAsTheDownloadDoes. The tests cover opening, delivery order,
 * discarding, settings parsing and ProbeSerialPort.
 */
#include "platform/qt/CMSComm.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "PtyPair.h"

using namespace platform;

namespace {

// All 256 byte values are included, NUL and high bytes too, so the test catches any value lost or
// altered on the way.
std::string AllByteValues() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

// An ASSERT here returns from this helper only, so callers check GetPortOpen themselves before
// going on.
void OpenAsTheDownloadDoes(CMSComm& comm, const std::string& device) {
  comm.SetCommPort(QString::fromStdString(device));
  comm.SetInputMode(1);
  ASSERT_TRUE(comm.SetSettings(QStringLiteral("9600,n,8,1")));
  comm.SetInputLen(100);
  comm.SetRThreshold(1);
  comm.SetRTSEnable(true);
  comm.SetPortOpen(true);
}

}  // namespace

TEST(CMSCommGuiTest, APseudoTerminalOpensThoughItRefusesRequestToSend) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  CMSComm comm;
  OpenAsTheDownloadDoes(comm, pty.path());
  EXPECT_TRUE(comm.GetPortOpen()) << comm.LastError().toStdString();
  EXPECT_TRUE(comm.LastError().isEmpty());
  // Opening succeeds with only a warning when RTS cannot be set, and LastError stays empty.
  EXPECT_FALSE(comm.LastWarning().isEmpty()) << "a pseudo-terminal has no RTS line";
  comm.SetPortOpen(false);
  EXPECT_FALSE(comm.GetPortOpen());
}

TEST(CMSCommGuiTest, EveryReceivedByteArrivesInOrderThroughOnComm) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  CMSComm comm;
  QByteArray received;
  int events = 0;
  int largestRead = 0;
  // Each OnComm takes what GetInput returns. Appending the chunks in order shows that reads
  // neither lose nor reorder bytes.
  QObject::connect(&comm, &CMSComm::OnComm, [&] {
    ++events;
    QByteArray chunk = comm.GetInput();
    largestRead = std::max(largestRead, int(chunk.size()));
    received += chunk;
  });
  OpenAsTheDownloadDoes(comm, pty.path());
  ASSERT_TRUE(comm.GetPortOpen());

  const std::string sent = AllByteValues() + AllByteValues();
  ASSERT_TRUE(pty.write(sent));
  // qWaitFor runs the event loop, which the notifications need, for up to five seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= int(sent.size()); }, 5000));
  EXPECT_EQ(received.toStdString(), sent);
  // InputLen 100: 512 bytes need at least six readings, each its own event.
  EXPECT_GE(events, 6);
  // No single GetInput returns more than the InputLen of 100 bytes.
  EXPECT_LE(largestRead, 100);
}

TEST(CMSCommGuiTest, AClosedPortRaisesNoEventsAndDiscardsOnRequest) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  CMSComm comm;
  OpenAsTheDownloadDoes(comm, pty.path());
  ASSERT_TRUE(comm.GetPortOpen());
  comm.SetRThreshold(0);  // collect without events to look at the buffer
  ASSERT_TRUE(pty.write("abcdef"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return comm.GetInBufferCount() == 6; }, 5000));
  // Setting the count to zero discards the six buffered bytes, so GetInput afterwards finds
  // nothing.
  comm.SetInBufferCount(0);
  EXPECT_EQ(comm.GetInBufferCount(), 0);
  EXPECT_TRUE(comm.GetInput().isEmpty());

  QSignalSpy spy(&comm, &CMSComm::OnComm);
  comm.SetRThreshold(1);
  comm.SetPortOpen(false);
  ASSERT_TRUE(pty.write("late"));
  // After closing, bytes written to the other end must neither raise OnComm nor reach the buffer,
  // so the test waits a short while and then looks.
  QTest::qWait(50);  // nothing may come; there is no event to wait for
  EXPECT_EQ(spy.count(), 0);
  EXPECT_TRUE(comm.GetInput().isEmpty());
}

TEST(CMSCommGuiTest, SettingsTextsAreCheckedAndAMissingDeviceDoesNotOpen) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"9600,n,8,1", true},   {"19200,E,7,2", true}, {"4800,o,5,1.5", true}, {"9600,n,8", false},
      {"9600,x,8,1", false},  {"9600,n,9,1", false}, {"fast,n,8,1", false},  {"9600,n,8,3", false},
  };
  CMSComm comm;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A rejected text leaves the settings unchanged, so the last accepted one, 4800,o,5,1.5,
    // survives the five rejected texts that follow it.
    EXPECT_EQ(comm.SetSettings(QString::fromUtf8(c.text)), c.accepted);
  }
  EXPECT_EQ(comm.GetSettings(), QStringLiteral("4800,o,5,1.5"));

  comm.SetCommPort(QStringLiteral("/dev/no-such-serial-port"));
  // Opening a path with no device fails: the port stays closed and LastError is set.
  comm.SetPortOpen(true);
  EXPECT_FALSE(comm.GetPortOpen());
  EXPECT_FALSE(comm.LastError().isEmpty());
}

TEST(CMSCommGuiTest, TheProbeTellsFreeBusyAndAbsentDevices) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const QString device = QString::fromStdString(pty.path());
  EXPECT_EQ(ProbeSerialPort(device), SerialPortState::Free);
  {
    CMSComm holder;
    OpenAsTheDownloadDoes(holder, pty.path());
    ASSERT_TRUE(holder.GetPortOpen());
    // While one CMSComm holds the device open, the probe reports it busy. The holder's destructor
    // closes it again.
    EXPECT_EQ(ProbeSerialPort(device), SerialPortState::Busy);
  }
  EXPECT_EQ(ProbeSerialPort(device), SerialPortState::Free) << "closing frees the port";
  EXPECT_EQ(ProbeSerialPort(QStringLiteral("/dev/no-such-serial-port")), SerialPortState::Absent);
}
