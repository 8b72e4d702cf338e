// "数据读取" on the main form: one download dialog at a time, and a transfer
// over a serial line ends with the members loaded, computed and shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cctype>
#include <string>

#include "../platform/PtyPair.h"
#include "FormTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "datafiles/DqybsjView.h"
#include "form/Ctest_FDSX.h"
#include "grid/GridCtrl.h"
#include "platform/ProgramDirectory.h"
#include "platform/Text.h"
#include "platform/qt/DialogTemplate.h"
#include "res/DqybsjTemplate.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"
#include "tables/TableLoaders.h"

namespace {

// Upper bound in milliseconds for each qWaitFor below; a condition still false after it fails the
// assertion.
constexpr int kWaitMs = 5000;

// The bytes a raw data file stands for: two hex digits each, separated by
// commas and line ends.
std::string BytesOfRawFile(const std::string& text) {
  // Only a pair of adjacent hex digits yields a byte, so commas and line ends are skipped: "3A,0F"
  // gives the two bytes 0x3A and 0x0F.
  std::string bytes;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      continue;
    bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    // Steps past the second digit so it is not read again as the first digit of another pair.
    ++i;
  }
  return bytes;
}

// Shipped tables are loaded before each test so the computation finds its curves, and reset
// afterwards so no test sees another's tables.
class ReadInstrumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStandardTables();
    LoadShippedTables();
  }
  void TearDown() override {
    // Frees a download dialog the form still holds when a failed assertion ended the test before
    // Exit was pressed; when the pointer is null the delete does nothing.
    delete shown.form->m_pReadDialog;
    ResetStandardTables();
  }

  void PressRead() {
    QTest::mouseClick(platform::GetDlgItemAs<QPushButton>(shown.form.get(), IDC_NAV_READ), Qt::LeftButton);
  }
  template <class T>
  T* DialogItem(int id) {
    return platform::GetDlgItemAs<T>(shown.form->m_pReadDialog, id);
  }

  ShownForm shown;
};

TEST_F(ReadInstrumentTest, ATransferEndsWithTheMembersComputedOnTheForm) {
  std::string fixture;
  ASSERT_TRUE(platform::ReadFileBytes(
      std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/datafiles/three-members.VKR2", fixture));
  const std::string stream = BytesOfRawFile(fixture);
  // A stream that is not a whole number of 16-byte units stops the test before anything is sent.
  ASSERT_EQ(stream.size() % 16, 0u);

  PressRead();
  DqybsjView* dialog = shown.form->m_pReadDialog;
  ASSERT_NE(dialog, nullptr);
  // A second press while the dialog is open must leave the form's pointer unchanged.
  PressRead();
  EXPECT_EQ(shown.form->m_pReadDialog, dialog) << "one download dialog at a time";

  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const std::string path = shown.AppDir() + "hammer.VKR2";
  DialogItem<QComboBox>(res::kDqybsjFormatCombo)->setCurrentIndex(1);
  // The path is queued before Browse is clicked, since the click's file dialog takes it from the
  // host.
  shown.host.pushFile(path);
  QTest::mouseClick(DialogItem<QPushButton>(res::kDqybsjBrowse), Qt::LeftButton);
  ASSERT_EQ(dialog->SavePath(), path);
  DialogItem<QComboBox>(res::kDqybsjPortCombo)->setEditText(QString::fromStdString(pty.path()));
  QTest::mouseClick(DialogItem<QPushButton>(res::kDqybsjStart), Qt::LeftButton);
  ASSERT_TRUE(dialog->Comm().GetPortOpen());

  // Chunks of 37 bytes cut the 16-byte units unevenly (the first carries two and 5 bytes of a
  // third), so the reader must join data split across reads; qWait lets the event loop read each
  // chunk.
  for (size_t sent = 0; sent < stream.size(); sent += 37) {
    ASSERT_TRUE(pty.write(std::string_view(stream).substr(sent, 37)));
    QTest::qWait(1);
  }
  ASSERT_TRUE(QTest::qWaitFor([] { return MemberCount() == 3; }, kWaitMs));

  std::string written;
  ASSERT_TRUE(platform::ReadFileBytes(path, written));
  EXPECT_EQ(written, fixture) << "the raw file is what our writer makes of the same bytes";
  // Only the computation's message: the 浙江卵石 member F102 finds its shipped table empty.
  ASSERT_EQ(shown.host.messages().size(), 1u);
  const std::string& told = shown.host.messages()[0].text;
  EXPECT_NE(told.find("ZJLS_qdhszb.txt"), std::string::npos) << told;
  // The member name is the text after the message's last line end; with no line end, rfind gives
  // npos and npos + 1 is 0, so the whole text is compared.
  EXPECT_EQ(told.substr(told.rfind('\n') + 1), "F102") << told;
  EXPECT_GT(MemberResult[0].fMean, 10.0f) << "computed on the national curve";
  EXPECT_EQ(platform::GetDlgItemAs<QLineEdit>(shown.form.get(), IDC_MEMBER_NAME)->text().toStdString(),
            MemberRaw[0].strName);
  // One header row plus the three members.
  EXPECT_EQ(shown.form->m_pMemberGrid->GetRowCount(), 4);

  QTest::mouseClick(DialogItem<QPushButton>(res::kDqybsjExit), Qt::LeftButton);
  // Exit closes the dialog through the event loop, so the test waits for the form to clear its
  // pointer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.form->m_pReadDialog == nullptr; }, kWaitMs));
  PressRead();
  EXPECT_NE(shown.form->m_pReadDialog, nullptr) << "the button works again once the dialog is gone";
}

}  // namespace
