/*
 * Drives the DqybsjView dialog through its real widgets: a recording host answers its file and
 * message requests, and a pseudo-terminal pair plays the instrument on the far end of a serial
 * line. Vkr2Member and VkrMember build the byte streams of the newer and older formats, and
 * HexTexts turns them into the two-digit texts that the saved file and RawByteList hold. The
 * fixture resets records, tables and app state, then opens the dialog with a loader that records
 * each load and the state around it before running LoadDataFile. Play feeds a stream in uneven
 * pieces and waits for each one to be counted, so a test can check the saved bytes, the filled
 * records, the log and the questions asked.
 */
#include "datafiles/DqybsjView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../platform/PtyPair.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "datafiles/DataFileFlows.h"
#include "datafiles/RawDataFile.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "platform/Text.h"
#include "platform/qt/DialogTemplate.h"
#include "res/DqybsjTemplate.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace fs = std::filesystem;
using platform::IDCANCEL;
using platform::IDOK;

namespace {

// The upper bound for every QTest::qWaitFor here, so a step that never happens fails after five
// seconds instead of hanging.
constexpr int kWaitMs = 5000;
// Exactly one 16-byte line, so the dialog's log shows it as a line of its own, the one compared
// with EndOfTransferLine.
const std::string kEndLine(16, '\xFF');

// One newer-format member: six header lines and `areas` reading lines.
std::string Vkr2Member(unsigned char number, int areas) {
  // Lines are 16 bytes and the string starts zero-filled, so every byte not set below is 00; three
  // areas give 16 * 9 = 144 bytes.
  std::string s(16 * (6 + areas), '\0');
  // The F0 byte and the member number become the member's name, so number 0x01 loads as "F001".
  const char header[] = {'\xF0', static_cast<char>(number), 0x15, 0x03, 0x05};  // F0nn, 2021/3/5
  std::copy(std::begin(header), std::end(header), s.begin());
  // The newer format keeps the area count in byte 11 of its fourth header line, offset 59.
  s[16 * 3 + 11] = static_cast<char>(areas);
  // Only the odd offsets are set, so each of the sixteen values across header lines five and six
  // reads as 00 10.
  for (int j = 0; j < 8; ++j) s[16 * 4 + 2 * j + 1] = s[16 * 5 + 2 * j + 1] = 0x10;  // carbonation 1.0
  // Each byte reads back as its two hex digits, so area k holds 3x values that start at digit k
  // and wrap at ten; area 1, j 15 gives 0x30 + 16 % 10 = 0x36, the "36" the first test checks.
  for (int k = 0; k < areas; ++k)
    for (int j = 0; j < 16; ++j) s[16 * (6 + k) + j] = static_cast<char>(0x30 + (j + k) % 10);
  return s;
}

// One older-format member: two header lines and `areas` reading lines.
std::string VkrMember(unsigned char number, int areas) {
  // The older format has only two header lines, so three areas take 16 * 5 = 80 bytes.
  std::string s(16 * (2 + areas), '\0');
  s[0] = '\xF0';
  s[1] = static_cast<char>(number);
  // Here the area count is byte 2 of the first line itself.
  s[2] = static_cast<char>(areas);
  for (int j = 0; j < 4; ++j) s[8 + 2 * j] = 0x15;       // carbonation 1.5
  // Four values in the first line and eight in the second make twelve, so the last of them is
  // strCarbonation[11], the one a test reads as "1.5".
  for (int j = 0; j < 8; ++j) s[16 + 2 * j] = 0x15;
  // Older-format readings cycle through 40..45, unlike the 30..39 of the newer format.
  for (int k = 0; k < areas; ++k)
    for (int j = 0; j < 16; ++j) s[16 * (2 + k) + j] = static_cast<char>(0x40 + (j + k) % 6);
  return s;
}

// What the hammer sends for two members: F001 with three test areas and F002 with two.
std::string TwoMemberVkr2Stream() { return Vkr2Member(0x01, 3) + Vkr2Member(0x02, 2) + kEndLine; }

// Each byte becomes two upper-case hex digits, 0xF0 giving "F0"; the unsigned char keeps bytes
// above 0x7F from turning into negative table indexes.
std::vector<std::string> HexTexts(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::vector<std::string> out;
  for (unsigned char b : bytes) out.push_back({digits[b >> 4], digits[b & 0xF]});
  return out;
}

// A file that cannot be read gives a marker rather than a failed assertion, so the comparison that
// follows fails with readable text.
std::string FileBytes(const std::string& path) {
  std::string bytes;
  return platform::ReadFileBytes(path, bytes) ? bytes : std::string("<unreadable>");
}

// Unlike the data-file fixture, the app directory is the program directory, which the file
// dialog's initial folder is then built from.
class DqybsjViewGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    ResetAppState();
    ResetStandardTables();
    State().m_strAppDir = platform::ProgramDirectory();
    LoadAllStandardTables();
    // The scratch folder is named after the test alone, and it is cleared first so files left by
    // an earlier run cannot trigger a replace question.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("dqybsj_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    platform::SetHost(&host);
  }
  void TearDown() override {
    delete dialog;  // one that went away is already null
    platform::SetHost(nullptr);
    ResetAllRecords();
    ResetStandardTables();
    ResetAppState();
  }

  std::string PathIn(const std::string& name) const { return (dir_ / name).string(); }

  // The dialog as the form opens it, loading with the form's loader; loads
  // and its going away are recorded.
  DqybsjView* Open() {
    // The loader records the moment of each load: the path, whether the port was still open,
    // whether the dialog's reception handler was on the stack, and the file's bytes as written.
    // Only then does it run the real LoadDataFile so that the records fill. The last lambda counts
    // the dialog's going-away notification.
    dialog = new DqybsjView(
        nullptr,
        [this](const std::string& path) {
          loads.push_back(path);
          portOpenAtLoad = dialog->Comm().GetPortOpen();
          // The counters are unequal only while the bracketed OnComm handler is still running.
          loadInsideReception = receptionsBegun != receptionsEnded;
          fileAtLoad = FileBytes(path);
          outcomes.push_back(LoadDataFile(path));
        },
        [this] { ++gone; });
    // Bracket the dialog's own handler to see whether a load starts inside it.
    auto& comm = dialog->Comm();
    // Direct connections run in the order they were made, so after removing the dialog's own slot
    // and adding it back between two counters, receptionsBegun rises before the handler and
    // receptionsEnded after it.
    QObject::disconnect(&comm, &platform::CMSComm::OnComm, dialog, nullptr);
    QObject::connect(&comm, &platform::CMSComm::OnComm, [this] { ++receptionsBegun; });
    QObject::connect(&comm, &platform::CMSComm::OnComm, dialog.data(), &DqybsjView::OnComm);
    QObject::connect(&comm, &platform::CMSComm::OnComm, [this] { ++receptionsEnded; });
    dialog->show();
    return dialog;
  }

  template <class T>
  T* Item(int id) const {
    // The tests compare the result with nullptr where the presence of a control is itself the
    // thing under test.
    return platform::GetDlgItemAs<T>(dialog.data(), id);
  }
  void Click(int id) { QTest::mouseClick(Item<QPushButton>(id), Qt::LeftButton); }
  std::string Status() const { return Item<QPlainTextEdit>(res::kDqybsjStatusEdit)->toPlainText().toStdString(); }
  std::string SavePathShown() const {
    return Item<QLineEdit>(res::kDqybsjSavePathEdit)->text().toStdString();
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    auto* list = Item<QListWidget>(res::kDqybsjLogList);
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  // Format 0 older, 1 newer; the file dialog answers `path`.
  void ChoosePath(int format, std::optional<std::string> path) {
    // The format is set before the click because the browse handler picks its filter and extension
    // from this combo; std::nullopt queues a cancelled file dialog.
    Item<QComboBox>(res::kDqybsjFormatCombo)->setCurrentIndex(format);
    host.pushFile(std::move(path));
    Click(res::kDqybsjBrowse);
  }
  void Start(const std::string& device) {
    // The port combo is editable, so any device path, including the pty's, can be typed into it.
    Item<QComboBox>(res::kDqybsjPortCombo)->setEditText(QString::fromStdString(device));
    Click(res::kDqybsjStart);
  }

  // Plays the hammer: small uneven pieces, each taken in before the next is
  // sent, the last ten bytes (most of the end line) with `after` on their own.
  void Play(PtyPair& pty, const std::string& stream, const std::string& after = {}) {
    // For the 288-byte two-member stream the loop sends 278 bytes in 24 pieces (three cycles of
    // 71, then 5, 11, 7, 3, 16 and a trimmed 23), leaving ten for the last write.
    const size_t sizes[] = {5, 11, 7, 3, 16, 29};
    const size_t lastPiece = 10;
    size_t sent = 0;
    for (size_t i = 0; sent + lastPiece < stream.size(); ++i) {
      // The cap keeps the last ten bytes out of the loop whatever the stream size.
      const size_t n = std::min(sizes[i % std::size(sizes)], stream.size() - lastPiece - sent);
      ASSERT_TRUE(pty.write(std::string_view(stream).substr(sent, n)));
      sent += n;
      // Waiting for the exact count before the next write keeps two pieces from arriving in one
      // read, which is what makes them separate receptions.
      ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Receiver().ByteCount() == int(sent); }, kWaitMs))
          << "received " << dialog->Receiver().ByteCount() << " of " << sent;
    }
    // This write is not awaited; the tests wait on the load or message that should follow. Any
    // `after` bytes travel in the same write as the end line.
    ASSERT_TRUE(pty.write(stream.substr(sent) + after));
  }

  platform::RecordingHost host;
  QPointer<DqybsjView> dialog;
  std::vector<std::string> loads;
  std::vector<LoadOutcome> outcomes;
  // Both flags start at the value a test would reject, so a passing check means the loader
  // actually ran and set them.
  bool portOpenAtLoad = true;
  bool loadInsideReception = true;
  std::string fileAtLoad;
  int receptionsBegun = 0;
  int receptionsEnded = 0;
  int gone = 0;

 private:
  fs::path dir_;
};

// The labels are looked up by their raw template ids; the size comes from the template's 309 by
// 230 dialog units.
TEST_F(DqybsjViewGuiTest, TheDialogHasEveryControlOfItsTemplateAndTheToolDialogLook) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("读取仪表数据"));
  EXPECT_EQ(dialog->size(), QSize(platform::DialogUnitsToPixelsX(309), platform::DialogUnitsToPixelsY(230)));
  const struct {
    int id;
    const char* text;
  } texts[] = {{1236, "选择端口"}, {1279, "选择格式"}, {1322, "保存路径"}};
  for (const auto& t : texts) {
    auto* label = Item<QLabel>(t.id);
    ASSERT_NE(label, nullptr) << t.id;
    EXPECT_EQ(label->text().toStdString(), t.text);
  }
  EXPECT_EQ(Item<QPushButton>(res::kDqybsjBrowse)->text(), QStringLiteral("保存路径"));
  EXPECT_EQ(Item<QPushButton>(res::kDqybsjStart)->text(), QStringLiteral("开始读取"));
  EXPECT_EQ(Item<QPushButton>(res::kDqybsjExit)->text(), QStringLiteral("退出"));
  auto* format = Item<QComboBox>(res::kDqybsjFormatCombo);
  ASSERT_EQ(format->count(), 2);
  EXPECT_EQ(format->currentText(), QStringLiteral("旧版格式"));
  EXPECT_EQ(format->itemText(1), QStringLiteral("新版格式"));
  EXPECT_TRUE(Item<QComboBox>(res::kDqybsjPortCombo)->isEditable()) << "a device path can be typed";
  ASSERT_NE(Item<QListWidget>(res::kDqybsjLogList), nullptr);
  ASSERT_NE(Item<QPlainTextEdit>(res::kDqybsjStatusEdit), nullptr);
  ASSERT_NE(Item<QLineEdit>(res::kDqybsjSavePathEdit), nullptr);
  EXPECT_FALSE(platform::GetDlgItem(dialog.data(), res::kDqybsjSerialControl)->isVisible());

  // The dialog colour shows behind the static texts; edits stay white.
  const QImage image = dialog->grab().toImage();
  auto* label = Item<QLabel>(1236);
  // The point sits one pixel inside the label's bottom-right corner, where only the background
  // shows.
  EXPECT_EQ(image.pixelColor(label->geometry().bottomRight() - QPoint(1, 1)), QColor(198, 223, 223));
  EXPECT_EQ(image.pixelColor(Item<QLineEdit>(res::kDqybsjSavePathEdit)->geometry().center()),
            QColor(Qt::white));
}

TEST_F(DqybsjViewGuiTest, ATwoMemberTransferOverASerialLineIsWrittenAndLoaded) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  Open();
  const std::string path = PathIn("download.VKR2");
  // An existing file at the chosen path is what makes the browse step ask the replace question.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "earlier data"));

  // The answer is queued before browsing because the question comes during ChoosePath, not at
  // Start.
  host.pushAnswer(IDOK);  // replace the earlier file
  ChoosePath(1, PathIn("download"));
  ASSERT_EQ(host.fileRequests().size(), 1u);
  EXPECT_EQ(host.fileRequests()[0].filter, "回弹仪数据文件 (*.VKR2)|*.VKR2|");
  EXPECT_EQ(host.fileRequests()[0].initialDir, platform::ProgramDirectory() + "SaveData/");
  EXPECT_EQ(host.fileRequests()[0].defaultName, "");
  // The file dialog's own overwrite prompt is off; the dialog asks its own question instead.
  EXPECT_FALSE(host.fileRequests()[0].overwritePrompt);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "文件" + path + "已经存在,是否替换?");
  EXPECT_EQ(host.messages()[0].caption, "提示");
  EXPECT_EQ(host.messages()[0].type, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONQUESTION);
  EXPECT_EQ(dialog->SavePath(), path);
  EXPECT_EQ(SavePathShown(), path);
  EXPECT_EQ(FileBytes(path), "earlier data") << "replaced only by complete new data";

  Start(pty.path());
  ASSERT_TRUE(dialog->Comm().GetPortOpen()) << Status();
  EXPECT_EQ(Status(), "串口" + pty.path() + "开始接受数据…………");

  const std::string stream = TwoMemberVkr2Stream();
  Play(pty, stream);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.empty(); }, kWaitMs));
  EXPECT_EQ(loads, std::vector<std::string>{path});
  EXPECT_FALSE(portOpenAtLoad) << "the port closes before the load";
  EXPECT_FALSE(loadInsideReception) << "the load runs after the reception returned";
  EXPECT_GT(receptionsBegun, 10) << "the pieces came as separate receptions";
  // The saved file covers the whole stream, end line included, in the hex-text form.
  EXPECT_EQ(fileAtLoad, FormatRawData(HexTexts(stream)));
  EXPECT_EQ(FileBytes(path), fileAtLoad);
  // The byte list is emptied once the data has been saved.
  EXPECT_TRUE(RawByteList.empty());

  // The members the hammer sent are in the records and computed.
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].computed);
  ASSERT_EQ(MemberCount(), 2);
  EXPECT_EQ(MemberRaw[0].strName, "F001");
  EXPECT_EQ(MemberRaw[0].nAreaCount, 3);
  EXPECT_EQ(MemberRaw[1].strName, "F002");
  EXPECT_EQ(MemberRaw[1].nAreaCount, 2);
  EXPECT_EQ(MemberInfo[0].strTestDate, "2021/3/5");
  EXPECT_EQ(MemberInfo[1].strCurve, "国家统一新版");
  EXPECT_EQ(MemberRaw[1].strCarbonation[15], "1.0");
  EXPECT_EQ(MemberRaw[1].strReadings[16 + 15], "36");
  // Readings 30..39, 30..35 without the three highest and the three lowest.
  EXPECT_NEAR(MemberResult[0].fMeanRebound[0], 33.5f, 0.001f);
  EXPECT_GT(MemberResult[1].fEstimated, 0.0f);

  const auto log = Log();
  // 288 bytes give 18 logged lines, and the completion text adds one more.
  ASSERT_EQ(log.size(), stream.size() / 16 + 1);
  EXPECT_EQ(log[0], "F0 01 15 03 05 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(log[log.size() - 2], EndOfTransferLine);
  EXPECT_EQ(log.back(), "数据传输完毕…………");
  EXPECT_EQ(Status(), "数据传输完毕…………");
  EXPECT_EQ(host.messages().size(), 1u) << "nothing asked after the replace question";

  // A finished transfer leaves without a question and frees the port.
  Click(res::kDqybsjExit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, kWaitMs));
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(host.messages().size(), 1u);
  // The device can be opened again only if the dialog closed the port on the way out.
  EXPECT_EQ(platform::ProbeSerialPort(QString::fromStdString(pty.path())), platform::SerialPortState::Free);
}

TEST_F(DqybsjViewGuiTest, DataThatCannotBeWrittenIsKeptForAnotherPath) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  Open();
  // The folder does not exist, so the save at the end of the transfer fails.
  ChoosePath(0, PathIn("missing-folder/raw.VKR"));
  Start(pty.path());
  ASSERT_TRUE(dialog->Comm().GetPortOpen()) << Status();
  const std::string stream = VkrMember(0x07, 4) + kEndLine;
  Play(pty, stream);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !host.messages().empty(); }, kWaitMs));
  EXPECT_EQ(host.messages()[0].text, "保存回弹仪原始数据失败\n文件夹不存在");
  EXPECT_EQ(host.messages()[0].caption, "保存");
  // Letting queued events run proves that no load was merely waiting in the queue.
  QApplication::processEvents();
  EXPECT_TRUE(loads.empty()) << "nothing to load";
  EXPECT_FALSE(dialog->Comm().GetPortOpen());
  EXPECT_EQ(RawByteList, HexTexts(stream)) << "every received byte is kept";

  // Another path, typed with a lower-case extension that already fits.
  ChoosePath(0, PathIn("raw.vkr"));
  EXPECT_EQ(dialog->SavePath(), PathIn("raw.vkr"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.empty(); }, kWaitMs));
  EXPECT_EQ(loads, std::vector<std::string>{PathIn("raw.vkr")});
  EXPECT_EQ(fileAtLoad, FormatRawData(HexTexts(stream)));
  // A lower-case extension is still an older-format file.
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].computed);
  ASSERT_EQ(MemberCount(), 1);
  EXPECT_EQ(MemberRaw[0].strName, "F007");
  EXPECT_EQ(MemberRaw[0].nAreaCount, 4);
  EXPECT_EQ(MemberRaw[0].strCarbonation[11], "1.5");
  EXPECT_TRUE(RawByteList.empty());
  EXPECT_EQ(host.messages().size(), 1u);
}

TEST_F(DqybsjViewGuiTest, AnAbortedTransferLeavesNothingForTheNextOne) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  Open();
  const std::string path = PathIn("second.VKR2");
  ChoosePath(1, path);
  Start(pty.path());
  // Twenty-one bytes are one complete 16-byte line and five more, an unfinished transfer.
  ASSERT_TRUE(pty.write(std::string(21, '\x42')));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Receiver().ByteCount() == 21; }, kWaitMs));

  // "开始读取" again while receiving changes nothing.
  Click(res::kDqybsjStart);
  EXPECT_TRUE(dialog->Comm().GetPortOpen());
  EXPECT_EQ(dialog->Receiver().ByteCount(), 21);

  // "退出", then Cancel: listening stops, the dialog stays.
  host.pushAnswer(IDCANCEL);
  Click(res::kDqybsjExit);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "数据接收不完整，是否退出数据传输");
  // Cancel keeps the dialog open, but the port is closed and both the byte list and the receiver's
  // count start over.
  EXPECT_FALSE(dialog->Comm().GetPortOpen());
  EXPECT_TRUE(RawByteList.empty());
  EXPECT_EQ(dialog->Receiver().ByteCount(), 0);
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());

  Start(pty.path());
  ASSERT_TRUE(dialog->Comm().GetPortOpen());
  const std::string stream = TwoMemberVkr2Stream();
  // Bytes after the end line belong to no transfer.
  Play(pty, stream, std::string(24, '\x33'));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.empty(); }, kWaitMs));
  EXPECT_EQ(fileAtLoad, FormatRawData(HexTexts(stream)));
  const auto log = Log();
  // The extra first entry is the one full line logged from the aborted transfer; its five spare
  // bytes are gone.
  ASSERT_EQ(log.size(), 1 + stream.size() / 16 + 1);
  EXPECT_EQ(log[1], "F0 01 15 03 05 00 00 00 00 00 00 00 00 00 00 00") << "grouped from its own first byte";
  QApplication::processEvents();
  // The 24 bytes after the end line cause no second load.
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(DqybsjViewGuiTest, ASecondTransferAsksBeforeItReplacesTheFirstFile) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  Open();
  // The loads after each transfer ask about the members in memory; only the
  // replace questions count here.
  auto replaceQuestions = [&] {
    std::vector<platform::RecordingHost::Message> asked;
    // The replace question is the only message whose text starts with "文件", as the first transfer
    // test shows.
    for (const auto& m : host.messages())
      if (m.text.starts_with("文件")) asked.push_back(m);
    return asked;
  };
  const std::string path = PathIn("first.VKR");
  ChoosePath(0, path);
  Start(pty.path());
  const std::string first = VkrMember(0x01, 2) + kEndLine;
  Play(pty, first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 1; }, kWaitMs));
  // A path with no file yet needs no question.
  EXPECT_TRUE(host.messages().empty());

  // Cancel: nothing starts and the first transfer's file stays.
  host.pushAnswer(IDCANCEL);
  // The first transfer created the file, so starting again on the same path asks before opening
  // the port.
  Start(pty.path());
  ASSERT_EQ(replaceQuestions().size(), 1u);
  EXPECT_EQ(replaceQuestions()[0].text, "文件" + path + "已经存在,是否替换?");
  EXPECT_EQ(replaceQuestions()[0].type,
            platform::MB_OKCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONQUESTION);
  EXPECT_FALSE(dialog->Comm().GetPortOpen());
  EXPECT_EQ(FileBytes(path), FormatRawData(HexTexts(first)));

  // Another path is taken without a question; the one after it asks again.
  const std::string other = PathIn("second.VKR");
  ChoosePath(0, other);
  Start(pty.path());
  // The new path has no file yet, so no further replace question is asked.
  EXPECT_EQ(replaceQuestions().size(), 1u);
  ASSERT_TRUE(dialog->Comm().GetPortOpen());
  const std::string second = VkrMember(0x02, 3) + kEndLine;
  Play(pty, second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 2; }, kWaitMs));
  EXPECT_EQ(FileBytes(path), FormatRawData(HexTexts(first)));
  EXPECT_EQ(FileBytes(other), FormatRawData(HexTexts(second)));

  // OK replaces it with the next complete transfer.
  host.pushAnswer(IDOK);
  Start(pty.path());
  ASSERT_EQ(replaceQuestions().size(), 2u);
  EXPECT_EQ(replaceQuestions()[1].text, "文件" + other + "已经存在,是否替换?");
  ASSERT_TRUE(dialog->Comm().GetPortOpen());
  Play(pty, first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 3; }, kWaitMs));
  EXPECT_EQ(FileBytes(other), FormatRawData(HexTexts(first)));
}

TEST_F(DqybsjViewGuiTest, ThePathDialogStartsInsideSaveDataWithNoName) {
  Open();
  struct Case {
    const char* name;
    bool blocked;  // a file named "SaveData" stands where the folder would go
  };
  for (const Case& c : {Case{"fresh", false}, Case{"blocked", true}}) {
    // Each case has its own app directory, so the case that blocks the folder cannot affect the
    // other.
    const std::string appDir = PathIn(c.name) + "/";
    fs::create_directories(appDir);
    if (c.blocked) {
      ASSERT_TRUE(platform::WriteFileAtomic(appDir + "SaveData", "not a folder"));
    }
    State().m_strAppDir = appDir;
    host.clear();
    ChoosePath(0, std::nullopt);
    ASSERT_EQ(host.fileRequests().size(), 1u) << c.name;
    // When a file stands in the way, the file dialog falls back to the app directory itself.
    EXPECT_EQ(host.fileRequests()[0].initialDir, c.blocked ? appDir : appDir + "SaveData/") << c.name;
    EXPECT_EQ(host.fileRequests()[0].defaultName, "") << c.name;
    // Browsing creates the SaveData folder when nothing is in the way.
    EXPECT_EQ(fs::is_directory(appDir + "SaveData"), !c.blocked) << c.name;
  }
}

TEST_F(DqybsjViewGuiTest, ExitAlwaysClosesThePortAndGoesOnlyWhenItShould) {
  enum class Way { Button, Escape, CloseBox };
  const struct {
    const char* name;
    bool receiving;
    int answer;
    Way way;
    // The question is asked on every way out, even before a transfer; only Cancel while receiving
    // keeps the dialog open.
    bool goes;
  } cases[] = {
      {"before a transfer, OK", false, IDOK, Way::Button, true},
      {"before a transfer, Cancel", false, IDCANCEL, Way::Escape, true},
      {"while receiving, OK", true, IDOK, Way::CloseBox, true},
      {"while receiving, Cancel", true, IDCANCEL, Way::Button, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    host.clear();
    gone = 0;
    Open();
    if (c.receiving) {
      ChoosePath(1, PathIn("exit.VKR2"));
      Start(pty.path());
      ASSERT_TRUE(dialog->Comm().GetPortOpen());
    }
    host.pushAnswer(c.answer);
    switch (c.way) {
      case Way::Button: Click(res::kDqybsjExit); break;
      case Way::Escape: QTest::keyClick(dialog.data(), Qt::Key_Escape); break;
      case Way::CloseBox: dialog->close(); break;
    }
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "数据接收不完整，是否退出数据传输");
    EXPECT_EQ(host.messages()[0].type, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONQUESTION);
    // Whatever the answer, the port is free afterwards.
    EXPECT_EQ(platform::ProbeSerialPort(QString::fromStdString(pty.path())), platform::SerialPortState::Free)
        << "the port is closed either way";
    if (c.goes) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, kWaitMs));
      EXPECT_EQ(gone, 1) << "the owner learns it only now";
    } else {
      QApplication::processEvents();
      ASSERT_FALSE(dialog.isNull());
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(gone, 0);
      // The dialog that stayed is deleted here to show that the owner's notification comes from
      // its destruction.
      delete dialog;
      EXPECT_EQ(gone, 1);
    }
  }

  // Language 1 switches both the question and its caption to English.
  State().m_nLanguage = 1;
  host.clear();
  Open();
  host.pushAnswer(IDCANCEL);
  Click(res::kDqybsjExit);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "Incomplete data reception, exit?");
  EXPECT_EQ(host.messages()[0].caption, "Tips");
}

TEST_F(DqybsjViewGuiTest, StartingNeedsAPortAndAPathAndTellsWhetherThePortOpened) {
  const struct {
    int language;
    const char* port;
    bool path;
    const char* message;
  } cases[] = {
      {0, "", false, "请选择端口！"},
      {1, "", true, "Please select port！"},
      {0, "/dev/ttyS0", false, "请选择原始文件保存地址!"},
      {1, "/dev/ttyS0", false, "Please select the original file storage address！"},
  };
  // The first two cases show the port is checked before the path: with neither, and with only a
  // path, the port message comes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    State().m_nLanguage = c.language;
    host.clear();
    Open();
    if (c.path) ChoosePath(1, PathIn("start.VKR2"));
    Start(c.port);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, c.message);
    EXPECT_EQ(host.messages()[0].caption, "提示");
    EXPECT_FALSE(dialog->Comm().GetPortOpen());
    // The QPointer goes null on deletion, so TearDown does not delete this dialog again.
    delete dialog;
  }

  State().m_nLanguage = 0;
  host.clear();
  Open();
  ChoosePath(1, PathIn("start.VKR2"));
  // A device that cannot be opened shows no message box; the failure is reported only in the
  // status edit.
  Start("/dev/no-such-serial-port");
  EXPECT_TRUE(host.messages().empty());
  EXPECT_FALSE(dialog->Comm().GetPortOpen());
  EXPECT_EQ(Status(), "串口/dev/no-such-serial-port打开失败");
}

TEST_F(DqybsjViewGuiTest, ChoosingAPathChangesItOnlyWhenTheUserConfirms) {
  Open();
  const std::string first = PathIn("first.VKR");
  ChoosePath(0, first);
  EXPECT_EQ(dialog->SavePath(), first);
  EXPECT_TRUE(host.messages().empty()) << "a new file needs no question";

  ChoosePath(0, std::nullopt);  // cancelled
  EXPECT_EQ(dialog->SavePath(), first);
  EXPECT_EQ(SavePathShown(), first);
  EXPECT_TRUE(host.messages().empty());

  const std::string existing = PathIn("existing.VKR2");
  ASSERT_TRUE(platform::WriteFileAtomic(existing, "keep me"));
  // Cancel on the replace question leaves both the earlier path and the existing file as they
  // were.
  host.pushAnswer(IDCANCEL);
  ChoosePath(1, existing);
  EXPECT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(dialog->SavePath(), first);
  EXPECT_EQ(SavePathShown(), first);
  EXPECT_EQ(FileBytes(existing), "keep me");

  // The extension follows the format, whatever the case it was typed in.
  const struct {
    int format;
    const char* typed;
    const char* kept;
  } extensions[] = {
      {0, "a", "a.VKR"},          {1, "b", "b.VKR2"},         {0, "c.vkr", "c.vkr"},
      {1, "d.Vkr2", "d.Vkr2"},    {1, "e.VKR", "e.VKR.VKR2"},
  };
  for (const auto& e : extensions) {
    SCOPED_TRACE(e.typed);
    ChoosePath(e.format, PathIn(e.typed));
    EXPECT_EQ(dialog->SavePath(), PathIn(e.kept));
  }

  // No known format: no file dialog at all.
  const size_t requests = host.fileRequests().size();
  // Index -1 leaves the combo with no format selected.
  Item<QComboBox>(res::kDqybsjFormatCombo)->setCurrentIndex(-1);
  Click(res::kDqybsjBrowse);
  EXPECT_EQ(host.fileRequests().size(), requests);
}

TEST_F(DqybsjViewGuiTest, ThePortListOffersTheFreeDevicesFromTheLastDown) {
  Open();
  auto* combo = Item<QComboBox>(res::kDqybsjPortCombo);
  // Before any search the list holds five entries, starting with /dev/ttyS0.
  ASSERT_EQ(combo->count(), 5);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("/dev/ttyS0"));

  // Opening the list with the mouse searches the ports first.
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
  if (ComPortLists.free.empty()) {
    EXPECT_EQ(combo->count(), 5) << "with no free port the list stays";
    return;
  }
  // Another test process may hold a device for a moment, so the probe's own
  // answer is the reference, not a second probe.
  ASSERT_EQ(combo->count(), int(ComPortLists.free.size()));
  EXPECT_EQ(ComPortLists.all.size(), ComPortLists.free.size() + ComPortLists.busy.size());
  for (int i = 0; i < combo->count(); ++i) {
    // Item i is the i-th device from the end of the free list, so the list runs from the last free
    // device down.
    const std::string& device = ComPortLists.free[ComPortLists.free.size() - 1 - i];
    EXPECT_EQ(combo->itemText(i).toStdString(), device);
    EXPECT_EQ(std::count(ComPortLists.busy.begin(), ComPortLists.busy.end(), device), 0);
  }
  combo->setCurrentIndex(0);
  // After picking the first free device, the selection handler is called by hand before Start.
  dialog->OnPortSelChange();
  Click(res::kDqybsjStart);  // no path yet: the port was taken, the path is asked for
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "请选择原始文件保存地址!");
}

}  // namespace
