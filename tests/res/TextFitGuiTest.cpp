// Every text of every dialog, list and grid column fits its control in both
// languages, in the font the program gives it.
#include "TextFit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "app/AboutView.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "datafiles/DqybsjView.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MemberDialogs.h"
#include "dialogs/PclView.h"
#include "dialogs/XtszView.h"
#include "dialogs/XyxzView.h"
#include "grid/GridCtrl.h"
#include "oldview/CVelmoraView.h"
#include "platform/Host.h"
#include "res/FormTemplate3303.h"
#include "reports/ScbgView.h"
#include "tables/StandardTables.h"

namespace {

// Indexed by the value put in m_nLanguage: 0 is Chinese, 1 is English. The names appear in failure
// messages and image file names.
constexpr const char* kLanguages[] = {"Chinese", "English"};

// A name as the demo has them and one of twelve characters.
constexpr const char* kMemberNames[] = {"一层柱KZ-1", "3#楼二层梁KL12-1"};

// `name` labels failure messages and saved images. `open` builds a fresh widget on each call,
// which the caller then owns.
struct DialogCase {
  const char* name;
  std::function<QWidget*()> open;
};

// The readings the change-area dialog is opened with.
const std::array<std::string, kReadingsPerArea> kReadings{"36", "38", "40", "35", "37", "39", "41", "36",
                                                          "38", "40", "42", "37", "39", "36", "38", "40"};

QWidget* CurveTable(const char* type) { return new Bjqx_TxView(nullptr, type, "国家统一新版", {}); }

// Each entry is opened once per language.
const DialogCase kDialogs[] = {
    {"About", [] { return static_cast<QWidget*>(new AboutView); }},
    {"settings", [] { return static_cast<QWidget*>(new XtszView(nullptr)); }},
    {"core correction", [] { return static_cast<QWidget*>(new XyxzView(nullptr, [] { return 0; }, {})); }},
    {"project", [] { return static_cast<QWidget*>(new GcxxView(nullptr)); }},
    {"personnel", [] { return static_cast<QWidget*>(new RyxxView(nullptr)); }},
    {"report format", [] { return static_cast<QWidget*>(new ScbgView(nullptr)); }},
    {"download", [] { return static_cast<QWidget*>(new DqybsjView(nullptr, {})); }},
    {"curve choice", [] { return static_cast<QWidget*>(new BjqxView(nullptr, {})); }},
    {"strength table", [] { return CurveTable("测区混凝土强度换算表"); }},
    {"pumped strength table", [] { return CurveTable("泵送混凝土强度换算表"); }},
    {"angle table", [] { return CurveTable("角度修正表"); }},
    {"surface table", [] { return CurveTable("测试面修正表"); }},
    {"batch statistics", [] { return static_cast<QWidget*>(new PclView(nullptr)); }},
    {"add members", [] { return static_cast<QWidget*>(new CPlzjView(nullptr, {})); }},
    {"change area", [] { return static_cast<QWidget*>(new XgsjView(nullptr, kReadings, "1.5")); }},
    {"batch change", [] { return static_cast<QWidget*>(new PlxgView(nullptr)); }},
    {"add areas", [] { return static_cast<QWidget*>(new plzjcqView(nullptr)); }},
    {"casting side", [] { return static_cast<QWidget*>(new CcqxzwzView(nullptr, {})); }},
};

// Where a developer finds the grabbed windows to look at.
void Keep(QWidget* window, const std::string& name) {
  // Saved as a PNG named velmora-fit-<name>.png in the system's temp directory, replacing any
  // earlier one. A failed save does not fail the test.
  window->grab().toImage().save(QDir::temp().filePath(QString::fromStdString("velmora-fit-" + name + ".png")));
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    // State and records are reset before the app directory is pointed at this test's own temporary
    // directory.
    ResetAllRecords();
    State().m_strAppDir = dir_.path().toStdString() + "/";
    // The tables are reset before the shipped ones are loaded, so no earlier test's custom rows
    // remain.
    ResetStandardTables();
    LoadShippedTables();
    // The batch dialog lists the members by name.
    MemberCount() = static_cast<int>(std::size(kMemberNames));
    for (int i = 0; i < MemberCount(); ++i) MemberRaw[i].strName = kMemberNames[i];
  }
  void TearDown() override {
    // The tests change the language, so it is put back to 0 for the next test.
    State().m_nLanguage = 0;
    ResetStandardTables();
    ResetAllRecords();
    ResetAppState();
  }

  platform::RecordingHost host;
  // `scoped` is built from `host`, so `host` must stay declared above it.
  platform::ScopedHost scoped{host};
  // QTemporaryDir removes its directory when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(TextFitTest, EveryDialogShowsItsTextsWholeInBothLanguages) {
  for (const DialogCase& dialog : kDialogs) {
    for (int language = 0; language < 2; ++language) {
      State().m_nLanguage = language;
      std::unique_ptr<QWidget> window(dialog.open());
      // The unique_ptr owns the window, so Qt must not delete it on close.
      window->setAttribute(Qt::WA_DeleteOnClose, false);
      window->show();
      // Pending events run so layout and sizes settle before anything is measured.
      QApplication::processEvents();
      const std::vector<TextOverflow> overflows = TextOverflows(window.get());
      // EXPECT rather than ASSERT: every dialog and language is still checked, and the image is
      // still saved, after a failure.
      EXPECT_TRUE(overflows.empty()) << dialog.name << ", " << kLanguages[language] << ":\n" << Describe(overflows);
      Keep(window.get(), std::string(dialog.name) + "-" + kLanguages[language]);
    }
  }
}

// The widest values each column of the form's grids shows, besides the demo's.
struct ColumnValues {
  int gridId;
  int column;
  std::vector<std::string> values;
};

// Each value is measured by GridColumnOverflows against the grid's default cell and that column's
// width; none is written into a cell.
const std::vector<ColumnValues> kWidestValues = {
    {IDC_MEMBER_GRID, 0, {"999"}},
    {IDC_MEMBER_GRID, 1, {std::begin(kMemberNames), std::end(kMemberNames)}},
    {IDC_MEMBER_GRID, 2, {"16"}},
    {IDC_MEMBER_GRID, 3, {"C100"}},
    {IDC_MEMBER_GRID, 4, {"28天以上", "14天以上"}},
    {IDC_AREA_GRID, 0, {"测区16"}},
    {IDC_AREA_GRID, 1, {"60"}},
    {IDC_AREA_GRID, 17, {"6.0", "—"}},
    {IDC_AREA_GRID, 18, {"60.0"}},
    {IDC_AREA_GRID, 19, {"-4.5"}},
    {IDC_AREA_GRID, 20, {"-3.5"}},
    {IDC_AREA_GRID, 21, {"108.8", ">108.8", "<10.0"}},
    {IDC_AREA_GRID, 22, {"0.0"}},
    {IDC_AREA_GRID, 23, {"108.8", ">108.8", "<10.0"}},
    {IDC_AREA_GRID, 24, {"108.8"}},
};

TEST_F(TextFitTest, TheFormShowsTheDemoAndTheWidestValuesWhole) {
  for (int language = 0; language < 2; ++language) {
    ShownForm shown(1600, 1000);
    State().m_nLanguage = language;
    // The tables are reset and reloaded on each language pass before the demo data is loaded.
    ResetStandardTables();
    LoadShippedTables();
    shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
    shown.Grab();
    std::vector<TextOverflow> overflows = TextOverflows(shown.form.get());
    for (const ColumnValues& column : kWidestValues) {
      // A missing grid stops the test, since the lines below would dereference it.
      auto* grid = dynamic_cast<CGridCtrl*>(platform::GetDlgItem(shown.form.get(), column.gridId));
      ASSERT_NE(grid, nullptr) << column.gridId;
      const auto more = GridColumnOverflows(*grid, column.column, column.values);
      overflows.insert(overflows.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(overflows.empty()) << "form, " << kLanguages[language] << ":\n" << Describe(overflows);
    // By the grids' own rule, with the heading's tick box: no cell of the
    // demo is shortened.
    for (int id : {IDC_MEMBER_GRID, IDC_AREA_GRID}) {
      auto* grid = dynamic_cast<CGridCtrl*>(platform::GetDlgItem(shown.form.get(), id));
      ASSERT_NE(grid, nullptr) << id;
      for (int r = 0; r < grid->GetRowCount(); ++r)
        for (int c = 0; c < grid->GetColumnCount(); ++c)
          EXPECT_EQ(grid->GetCellToolTip(r, c), "") << "grid " << id << " row " << r << " column " << c << ", "
                                                    << kLanguages[language];
    }
    Keep(shown.form.get(), std::string("form-") + kLanguages[language]);
  }
}

// The earlier member view's four panels, with the demo's members.
TEST_F(TextFitTest, TheEarlierViewShowsItsTextsWhole) {
  for (int language = 0; language < 2; ++language) {
    State().m_nLanguage = language;
    ShownForm shown;
    ResetStandardTables();
    LoadShippedTables();
    shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
    CVelmoraView view;
    view.resize(1280, 720);
    // Any modal dialog the view asks to run returns 0 at once, so OnInitialUpdate cannot block the
    // test.
    view.m_runModal = [](QDialog&) { return 0; };
    view.OnInitialUpdate();
    view.show();
    // Pending events run so the shown view lays out before measuring.
    QApplication::processEvents();
    const std::vector<TextOverflow> overflows = TextOverflows(&view);
    EXPECT_TRUE(overflows.empty()) << "earlier view, " << kLanguages[language] << ":\n" << Describe(overflows);
    Keep(&view, std::string("earlier-view-") + kLanguages[language]);
  }
}

}  // namespace
