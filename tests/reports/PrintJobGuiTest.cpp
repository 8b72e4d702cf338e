/*
 * Drives the form's print button from end to end. A PrintingForm fills the shared member records,
 * hands the form a ScriptedPrintDialogs whose script answers the print dialog and the cancel
 * checks, and the job writes a PDF that PdfPages reads back page by page. The tests check which
 * member lands on which page, the questions and messages before the dialog, the printer settings
 * each job starts from, cancelling, an output file that can't be written, the shipped sample
 * project and figures left out of the sheet. The last group runs QtPrintJobDialogs by itself
 * against real Qt dialogs.
 */
#include "reports/PrintJob.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

#include "../form/FormTestSupport.h"
#include "PrintTestSupport.h"
#include "RecordSheetTestSupport.h"
#include "app/AppState.h"
#include "app/Records.h"
#include "calc/ShownStrengths.h"
#include "platform/Format.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"

namespace {

// The text of each page of a PDF file, read back by another program.
std::vector<std::string> PdfPages(const QString& path) {
  // Asks pdftotext for UTF-8 text on standard output ("-"), so the page text can be matched byte
  // for byte against the UTF-8 literals of the tests.
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                QStringLiteral("-")});
  // A missing program, a run longer than sixty seconds or a failing exit all give an empty list,
  // which the callers' page-count assertions then report as a failure.
  if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return {};
  const std::string text = pdftotext.readAllStandardOutput().toStdString();
  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed, so each feed closes one page and any text after the
  // last feed is dropped. Example: "a\fb\f" gives {"a", "b"}.
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(text.substr(start, feed - start));
  return pages;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Member m is called "KZ-m", so member 4 is "KZ-4". With the five members used here no name is
// contained in another, so finding a name on a page identifies the member.
std::string MemberName(int m) { return "KZ-" + std::to_string(m); }

// The main form with `members` members of ten test areas, printing through the script.
struct PrintingForm {
  // Sets the global member count before filling each member with ten areas. It then points the
  // form at the scripted dialogs, so the click opens no real dialog, and sends the output into the
  // temporary directory.
  explicit PrintingForm(int members) {
    MemberCount() = members;
    for (int m = 0; m < members; ++m) FillRecordMember(m, 10, MemberName(m));
    shown.form->SetPrintJobDialogs(&dialogs);
    dialogs.outputFile = dir.filePath(QStringLiteral("sheets.pdf"));
  }
  // Writes the global MemberSelection in the given order, as ticking would. The entries are not
  // checked against the member count, so a case can leave entries that name no member.
  void Select(const std::vector<int>& members) {
    MemberSelection.nCount = static_cast<int>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) MemberSelection.nIndex[i] = members[i];
  }
  void ClickPrint() {
    // Clicks the form's real print button, so the checks, the dialog and every page have run by
    // the time this returns and the results can be inspected at once.
    QTest::mouseClick(platform::GetDlgItem(shown.form.get(), IDC_NAV_PRINT), Qt::LeftButton);
  }
  // Each message box the recording host saw, as (text, caption) in the order shown, so tests
  // compare against plain pairs.
  std::vector<std::pair<std::string, std::string>> Messages() const {
    std::vector<std::pair<std::string, std::string>> messages;
    for (const auto& m : shown.host.messages()) messages.emplace_back(m.text, m.caption);
    return messages;
  }

  ShownForm shown;
  ScriptedPrintDialogs dialogs;
  // Holds the output PDF and is removed together with the PrintingForm.
  QTemporaryDir dir;
};

TEST(PrintJobGuiTest, OneSheetPerSelectedMemberInSelectionOrder) {
  using Range = std::optional<std::pair<int, int>>;
  struct Case {
    const char* name;
    std::vector<int> selection;
    Range range;
    int pageCount;
    std::vector<std::pair<int, int>> pages;  // page number, member shown
    std::vector<int> selectionAfter;
  };
  // pageCount is the total printed in each page line, pages lists (page number, member) in print
  // order, and selectionAfter is MemberSelection after the job. The range 2 to 3 of four pages
  // prints pages 2 and 3, showing members 2 and 3, and each page still reads "of 4". A full
  // selection given backwards is printed and left in member order. A range of 2 to 7 with three
  // pages stops at page 3.
  const Case cases[] = {
      {"members 1, 2 and 4 of five", {1, 2, 4}, {}, 3, {{1, 1}, {2, 2}, {3, 4}}, {1, 2, 4}},
      {"pages 2 to 3 of four", {0, 2, 3, 4}, Range({2, 3}), 4, {{2, 2}, {3, 3}}, {0, 2, 3, 4}},
      {"every member, rewritten in member order",
       {4, 3, 2, 1, 0},
       {},
       5,
       {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}},
       {0, 1, 2, 3, 4}},
      // Entries 6 and 9 are left from a larger project: they name no member.
      {"entries beyond the members", {1, 6, 3, 9}, {}, 2, {{1, 1}, {2, 3}}, {1, 6, 3, 9}},
      {"a range beyond the pages", {0, 1, 2}, Range({2, 7}), 3, {{2, 1}, {3, 2}}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh form for each case, because the records and the selection are global and the
    // previous case's job may have rewritten the selection.
    PrintingForm printing(5);
    printing.Select(c.selection);
    printing.dialogs.range = c.range;
    printing.ClickPrint();

    EXPECT_TRUE(printing.Messages().empty());
    // Exactly one print dialog, and it offers pages starting at 1.
    EXPECT_EQ(printing.dialogs.dialogsShown, 1);
    EXPECT_EQ(printing.dialogs.minPage, 1);
    const std::vector<std::string> pages = PdfPages(printing.dialogs.outputFile);
    // ASSERT, since the loop below indexes c.pages with the page index.
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const auto& [pageNumber, member] = c.pages[p];
      // The total is the job's page count, not the number of pages printed: with range 2 to 3 of
      // four, both pages carry the total 4 with their own numbers 2 and 3.
      const std::string pageLine =
          "共" + std::to_string(c.pageCount) + "页，第" + std::to_string(pageNumber) + "页";
      EXPECT_TRUE(Contains(pages[p], pageLine)) << p << ":\n" << pages[p];
      EXPECT_TRUE(Contains(pages[p], MemberName(member))) << p;
      // No other member's name may appear, so a sheet never mixes two members' data.
      for (int other = 0; other < 5; ++other)
        if (other != member) {
          EXPECT_FALSE(Contains(pages[p], MemberName(other))) << p << " shows " << other;
        }
      // Both table titles of the record sheet are on every page.
      EXPECT_TRUE(Contains(pages[p], "回弹法测试原始记录表"));
      EXPECT_TRUE(Contains(pages[p], "回弹法混凝土强度计算表"));
    }
    // A full selection stays rewritten in member order after the job. Partial selections and
    // entries naming no member come back unchanged.
    EXPECT_EQ(std::vector<int>(MemberSelection.nIndex, MemberSelection.nIndex + MemberSelection.nCount),
              c.selectionAfter);
    // ShowPage recorded whether the owner's window was enabled while a page was drawn. The window
    // must have been disabled then, enabled again afterwards, and the progress must have been
    // ended.
    EXPECT_FALSE(printing.dialogs.windowEnabledDuringPages);
    EXPECT_TRUE(printing.shown.form->isEnabled());
    EXPECT_TRUE(printing.dialogs.progressEnded);
  }
}

TEST(PrintJobGuiTest, ChecksBeforeTheDialog) {
  struct Case {
    const char* name;
    int members;
    std::vector<int> selection;
    bool modified;
    int answer;
    std::vector<std::pair<std::string, std::string>> messages;
    int dialogs;
  };
  // With no members the job stops with one message before asking anything. With unsaved changes it
  // first asks to save, and the queued answer replies. An empty selection then adds a second
  // message and shows no dialog. No goes straight on to the dialog. Yes tries to save, and
  // printing still goes on.
  const Case cases[] = {
      {"no members", 0, {}, true, platform::IDYES, {{"请添加构件", "数据打印"}}, 0},
      {"changed data, nothing ticked",
       3,
       {},
       true,
       platform::IDNO,
       {{"是否保存(save)？", "打印"}, {"请选择需要打印的构件", "打印"}},
       0},
      {"changed data, No", 3, {0}, true, platform::IDNO, {{"是否保存(save)？", "打印"}}, 1},
      // The save asks for a file name and is cancelled; printing goes on.
      {"changed data, Yes, save cancelled",
       3,
       {0},
       true,
       platform::IDYES,
       {{"是否保存(save)？", "打印"}},
       1},
      {"saved data", 3, {0, 2}, false, platform::IDYES, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintingForm printing(c.members);
    printing.Select(c.selection);
    // The unsaved-changes flag decides whether the save question comes. pushAnswer queues the
    // reply to the first question the host asks.
    State().m_bModified = c.modified;
    printing.shown.host.pushAnswer(c.answer);
    // Every dialog is cancelled, so no case reaches the pages: progress never begins and no PDF
    // exists.
    printing.dialogs.accept = false;
    printing.ClickPrint();
    EXPECT_EQ(printing.Messages(), c.messages);
    EXPECT_EQ(printing.dialogs.dialogsShown, c.dialogs);
    EXPECT_FALSE(printing.dialogs.progressBegun);
    EXPECT_FALSE(QFile::exists(printing.dialogs.outputFile));
  }
}

// The first dialog switches the printer to A3 landscape at 300 dpi. The second job's dialog then
// records the printer it was handed, which must be A4 portrait at 600 dpi again, so a choice made
// for one job does not carry over to the next.
TEST(PrintJobGuiTest, EveryJobStartsOnA4PortraitAt600Dpi) {
  PrintingForm printing(2);
  printing.Select({0, 1});
  printing.dialogs.choosesOtherPaper = true;
  printing.ClickPrint();
  EXPECT_EQ(printing.dialogs.dialogsShown, 1);
  ASSERT_EQ(PdfPages(printing.dialogs.outputFile).size(), 2u);

  printing.dialogs.choosesOtherPaper = false;
  // A new output file, so the second page count reads only the second job's output.
  printing.dialogs.outputFile = printing.dir.filePath(QStringLiteral("second.pdf"));
  printing.ClickPrint();
  EXPECT_EQ(printing.dialogs.dialogsShown, 2);
  EXPECT_EQ(printing.dialogs.layoutAtDialog.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(printing.dialogs.layoutAtDialog.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(printing.dialogs.resolutionAtDialog, 600);
  EXPECT_EQ(PdfPages(printing.dialogs.outputFile).size(), 2u);
}

// Cancelled turns true once pagesShown holds one page, so only page 1 is drawn. Afterwards no
// output file exists, no message was shown, the form is enabled and the progress has ended.
TEST(PrintJobGuiTest, CancelAfterTheFirstPageLeavesNoFile) {
  PrintingForm printing(3);
  printing.Select({0, 1, 2});
  printing.dialogs.cancelAfterPage = 1;
  printing.ClickPrint();
  EXPECT_EQ(printing.dialogs.pagesShown, std::vector<int>{1});
  EXPECT_FALSE(QFile::exists(printing.dialogs.outputFile));
  EXPECT_TRUE(printing.Messages().empty());
  EXPECT_TRUE(printing.shown.form->isEnabled());
  EXPECT_TRUE(printing.dialogs.progressEnded);
}

// A file in a folder that doesn't exist makes the job fail to start. It shows one message and
// draws no page, yet still enables the form again and ends the progress.
TEST(PrintJobGuiTest, AnOutputFileThatCannotBeWrittenStopsTheJob) {
  PrintingForm printing(2);
  printing.Select({0, 1});
  printing.dialogs.outputFile = printing.dir.filePath(QStringLiteral("no-such-folder/sheets.pdf"));
  printing.ClickPrint();
  const std::vector<std::pair<std::string, std::string>> expected{{"未能启动打印作业。", "Velmora"}};
  EXPECT_EQ(printing.Messages(), expected);
  EXPECT_TRUE(printing.dialogs.pagesShown.empty());
  EXPECT_TRUE(printing.shown.form->isEnabled());
  EXPECT_TRUE(printing.dialogs.progressEnded);
}

TEST(PrintJobGuiTest, TheDemoProjectPrintsEveryTickedMember) {
  // Loads the shipped standard tables so the sample's curves compute. They are reset at the end so
  // that later tests see the default tables again.
  ResetStandardTables();
  LoadShippedTables();
  PrintingForm printing(0);
  // A copy: the offer to save must never reach the shipped sample.
  const QString demo = printing.dir.filePath(QStringLiteral("demo.REC"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/samples/demo.REC"), demo));
  printing.shown.form->LoadDataFile(demo.toStdString());
  // The sample holds eight members; the loop below and the page total of 8 rely on that.
  ASSERT_EQ(MemberCount(), 8);
  printing.shown.form->OnSelectAllMembers();
  // The job asks to save first; the queued No lets it go on without writing the copy.
  printing.shown.host.pushAnswer(platform::IDNO);
  printing.ClickPrint();

  const std::vector<std::pair<std::string, std::string>> expected{{"是否保存(save)？", "打印"}};
  EXPECT_EQ(printing.Messages(), expected);
  const std::vector<std::string> pages = PdfPages(printing.dialogs.outputFile);
  ASSERT_EQ(pages.size(), 8u);
  for (int m = 0; m < 8; ++m) {
    // The paper shows what the form's statistics edits show, marks included.
    const StatisticsTexts shown = StatisticsTextsOf(m);
    EXPECT_TRUE(Contains(pages[m], MemberRaw[m].strName)) << m;
    EXPECT_TRUE(Contains(pages[m], platform::Sprintf("共8页，第%d页", m + 1))) << m;
    EXPECT_TRUE(Contains(pages[m], "平均值=" + shown.mean)) << m;
    EXPECT_TRUE(Contains(pages[m], "推定值=" + shown.estimated)) << m;
    EXPECT_FALSE(Contains(pages[m], "100.0")) << m;
  }
  ResetStandardTables();
}

TEST(PrintJobGuiTest, FiguresTheComputationNeverGaveAreNotPrinted) {
  PrintingForm printing(4);
  // Every member gets the same figures, so any difference between pages comes from the per-member
  // settings below.
  for (int m = 0; m < 4; ++m) {
    MemberResult[m].fMin = 30.0f;
    MemberResult[m].fMean = 31.4f;
    MemberResult[m].fStdDev = 2.5f;
    MemberResult[m].fEstimated = 27.3f;
  }
  // Member 1's fourth area got no strength from its curve; member 2's curve
  // has no statistics; member 3 has nine areas.
  MemberResult[1].bNoStrength[3] = true;
  MemberResult[1].fStrength[3] = 0.0f;
  MemberInfo[2].strCurve = "宁夏泵送";
  MemberRaw[3].nAreaCount = 9;
  printing.Select({0, 1, 2, 3});
  // Cleared so no save question comes before the dialog.
  State().m_bModified = false;
  printing.ClickPrint();

  const std::vector<std::string> pages = PdfPages(printing.dialogs.outputFile);
  ASSERT_EQ(pages.size(), 4u);
  struct Expected {
    std::vector<std::string> held;
    std::vector<std::string> absent;
  };
  // Member 0 prints all its figures, and its minimum 30.0 stands alone on a line. Member 1, with
  // an area lacking a strength, shows "--" in place of every figure. Member 2's curve gives no
  // statistics, so nothing follows "=". Member 3, with nine areas, keeps its mean and estimate but
  // shows no standard deviation.
  const Expected expected[] = {
      {{"平均值=31.4", "标准差=2.50", "推定值=27.3", "\n30.0\n"}, {"\n--\n"}},
      // The area's own cells too. The reader runs the estimate into the remark beside it.
      {{"平均值=--", "标准差=--", "推定值=-", "\n--\n"}, {"平均值=3", "推定值=2"}},
      {{"平均值=", "推定值="}, {"平均值=3", "推定值=2", "\n30.0\n", "--"}},
      {{"平均值=31.4", "标准差=--", "推定值=27.3"}, {"标准差=2"}},
  };
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::string& text : expected[p].held) EXPECT_TRUE(Contains(pages[p], text)) << p << ": " << text;
    for (const std::string& text : expected[p].absent) EXPECT_FALSE(Contains(pages[p], text)) << p << ": " << text;
  }
  // Left beside the other pictures of the tests, to be looked at.
  const QString look = QDir::temp().filePath(QStringLiteral("velmora-no-figure-record-sheets.pdf"));
  // QFile::copy won't overwrite an existing file, so the earlier copy is removed first.
  QFile::remove(look);
  QFile::copy(printing.dialogs.outputFile, look);
}

// ---- Qt's dialogs ----

QProgressDialog* ShownProgressDialog() {
  // Returns the first visible top-level progress dialog, or null when none is shown, which is how
  // the test sees that EndProgress hid it.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) return progress;
  return nullptr;
}

TEST(QtPrintJobDialogsGuiTest, ProgressShowsThePageAndTakesTheCancel) {
  // The owner is shown so it has a window of its own to compare with the progress dialog's.
  QWidget owner;
  owner.show();
  QTemporaryDir dir;
  // A high-resolution printer writing a PDF into a temporary folder, so no real printer is needed.
  // The document name is expected in the progress label.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("sheets.pdf")));
  printer.setDocName(QStringLiteral("Velmora"));

  QtPrintJobDialogs dialogs;
  dialogs.BeginProgress(printer, &owner);
  dialogs.ShowPage(3);
  QProgressDialog* progress = ShownProgressDialog();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), QStringLiteral("正在打印"));
  EXPECT_TRUE(progress->labelText().contains(QStringLiteral("第 3 页")));
  EXPECT_TRUE(progress->labelText().contains(QStringLiteral("Velmora")));
  // Outside the owner's window, which the job disables.
  EXPECT_NE(progress->window(), owner.window());
  // Saves a picture of the dialog next to the other test pictures.
  progress->grab().save(QDir::temp().filePath(QStringLiteral("velmora-print-progress.png")));
  EXPECT_FALSE(dialogs.Cancelled());

  // Finds the cancel button by its label; clicking it must make Cancelled report true.
  QAbstractButton* cancel = nullptr;
  for (QAbstractButton* button : progress->findChildren<QAbstractButton*>())
    if (button->text() == QStringLiteral("取消")) cancel = button;
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_TRUE(dialogs.Cancelled());
  // After EndProgress no visible progress dialog remains.
  dialogs.EndProgress();
  EXPECT_EQ(ShownProgressDialog(), nullptr);
}

TEST(QtPrintJobDialogsGuiTest, PrintDialogOffersThePagesOfTheJob) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("sheets.pdf")));
  QtPrintJobDialogs dialogs;
  // The same dialogs object is used for a rejected run and then an accepted one; ExecPrintDialog
  // returns which of the two happened.
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    int minPage = 0;
    int maxPage = 0;
    // ExecPrintDialog blocks in the dialog's event loop, so a zero-delay timer queued before the
    // call runs inside it. The timer reads the offered page bounds and then closes the dialog.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      // When the active modal widget is not a print dialog, the bounds stay 0 and the checks below
      // fail.
      if (!dialog) return;
      minPage = dialog->minPage();
      maxPage = dialog->maxPage();
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
    EXPECT_EQ(dialogs.ExecPrintDialog(printer, 1, 4, nullptr), accept);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 4);
  }
}

// Runs only where Qt finds no printer. PrintToFileWithoutPrinters must then switch to PDF output
// named Output.pdf in the home folder.
TEST(QtPrintJobDialogsGuiTest, WithoutPrintersThePdfFileIsOffered) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this system has printers";
  QPrinter printer(QPrinter::HighResolution);
  PrintToFileWithoutPrinters(printer);
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer.outputFileName(), QDir::home().filePath(QStringLiteral("Output.pdf")));
}

}  // namespace
