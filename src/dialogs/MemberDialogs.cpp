/*
 * Small member dialogs built from templates, each with OK wired to its OnBnClickedOk and Cancel to
 * reject. The two modeless ones delete themselves when closed and act through callbacks the form
 * passes in. The others check their input and keep the results in members, which the caller reads
 * after accept.
 */
#include "dialogs/MemberDialogs.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cctype>
#include <climits>

#include "app/AppState.h"
#include "app/MemberEditing.h"
#include "app/Messages.h"
#include "calc/TextNumbers.h"
#include "platform/qt/DialogTemplate.h"
#include "res/MemberDialogTemplates.h"
#include "tables/StandardTables.h"

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

std::string ControlText(const QWidget* dialog, int id) {
  return platform::ControlText(platform::GetDlgItem(dialog, id));
}

// A control that is neither a label nor a button gets no text.
void SetText(QWidget* control, const char* text) {
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(Q(text));
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(Q(text));
}

// OK runs the dialog's own handler; Cancel ends it.
template <class Dialog>
void ConnectButtons(Dialog* dialog) {
  QObject::connect(platform::GetDlgItemAs<QPushButton>(dialog, platform::IDOK), &QPushButton::clicked, dialog,
                   [dialog] { dialog->OnBnClickedOk(); });
  QObject::connect(platform::GetDlgItemAs<QPushButton>(dialog, platform::IDCANCEL), &QPushButton::clicked,
                   dialog, [dialog] { dialog->reject(); });
}

// A modeless dialog of the form: a window of its own that goes when closed.
template <class Dialog>
void BuildModeless(Dialog* dialog, const platform::DialogTemplate& dialogTemplate) {
  dialog->setWindowFlag(Qt::Dialog);
  // With this attribute, the close() that follows accept() in the OK handlers also ends the
  // object.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  platform::BuildDialogControls(dialog, dialogTemplate);
  ConnectButtons(dialog);
}

// A count typed as text: its whole number, 0 for text that is none, and a
// number too large for any limit when the digits overflow.
long long TypedCount(const std::string& text) {
  // When TypedWholeNumber refuses the text, digits and blanks only, after an optional plus, give
  // LLONG_MAX, so "99999999999" counts as too large rather than 0; any other refused text gives 0.
  if (const std::optional<int> value = TypedWholeNumber(text)) return *value;
  std::size_t first = text.find_first_not_of(" \t");
  if (first < text.size() && text[first] == '+') ++first;
  const bool digits = first < text.size() && std::isdigit(static_cast<unsigned char>(text[first]));
  return digits && text.find_first_not_of("0123456789 \t", first) == std::string::npos ? LLONG_MAX : 0;
}

}  // namespace

// ---- CPlzjView ----

CPlzjView::CPlzjView(QWidget* parent, std::function<void()> showMembers)
    : CDialogEx(parent, false, false), showMembers_(std::move(showMembers)) {
  BuildModeless(this, res::kCPlzjTemplate);
}

void CPlzjView::showEvent(QShowEvent* event) {
  // The texts are set on every show in the current language.
  setWindowTitle(Q(Bilingual("添加构件", "Add components")));
  SetText(platform::GetDlgItem(this, res::kMemberCountLabel), Bilingual("      构件数量", "Number of components"));
  SetText(platform::GetDlgItem(this, platform::IDOK), Bilingual("确定", "Ok"));
  SetText(platform::GetDlgItem(this, platform::IDCANCEL), Bilingual("取消", "Cancel"));
  CDialogEx::showEvent(event);
}

void CPlzjView::OnBnClickedOk() {
  const std::string text = ControlText(this, res::kMemberCountEdit);
  // An empty count shows a message and still rebuilds and closes; a count AddSeveralMembers
  // refuses returns and keeps the dialog open.
  if (text.empty()) {
    ShowMessage(msg::kEnterMemberQuantity);
  } else if (!AddSeveralMembers(TypedCount(text))) {
    return;
  }
  // The rows are rebuilt here, whatever a click did to the list meanwhile.
  State().m_bDataChanged = true;
  KeepMemberGrid = 0;
  RestoreMemberChecks = 1;
  if (showMembers_) showMembers_();
  // accept() then close(): with WA_DeleteOnClose set, close() also ends this modeless dialog.
  accept();
  close();
}

// ---- CcqxzwzView ----

CcqxzwzView::CcqxzwzView(QWidget* parent, std::function<void()> recompute)
    : CDialogEx(parent, false, false), recompute_(std::move(recompute)) {
  BuildModeless(this, res::kCcqxzwzTemplate);
}

void CcqxzwzView::showEvent(QShowEvent* event) {
  auto* combo = platform::GetDlgItemAs<QComboBox>(this, res::kCastingSideCombo);
  // Only language 1 replaces the title, items and buttons; the first QLabel found takes the title
  // text.
  if (State().m_nLanguage == 1) {
    setWindowTitle(Q("Test area selection"));
    if (auto* label = findChild<QLabel*>()) label->setText(Q("Test area selection"));
    combo->clear();
    combo->addItems({Q("Casting side"), Q("Casting base")});
    SetText(platform::GetDlgItem(this, platform::IDOK), "OK");
    SetText(platform::GetDlgItem(this, platform::IDCANCEL), "CANCLE");
  }
  // A stored choice at or past the item count shows no selection; choice 2 with two items gives
  // -1.
  combo->setCurrentIndex(CastingSideChoice < combo->count() ? CastingSideChoice : -1);
  CDialogEx::showEvent(event);
}

void CcqxzwzView::OnBnClickedOk() {
  const int choice = platform::GetDlgItemAs<QComboBox>(this, res::kCastingSideCombo)->currentIndex();
  // Without a choice the side stays as it was; -1 would leave the members
  // of this curve without strengths.
  if (choice >= 0) CastingSideChoice = choice;
  // Recompute runs even when the choice stayed as it was.
  if (recompute_) recompute_();
  accept();
  close();
}

// ---- XgsjView ----

XgsjView::XgsjView(QWidget* parent, const std::array<std::string, kReadingsPerArea>& readings,
                   const std::string& carbonation)
    : CDialogEx(parent, false, false), m_strReadings(readings), m_strCarbonation(carbonation) {
  platform::BuildDialogControls(this, res::kXgsjTemplate);
  // The reading edits have consecutive ids starting at kFirstReadingEdit, one per reading.
  for (int j = 0; j < kReadingsPerArea; ++j)
    platform::GetDlgItemAs<QLineEdit>(this, res::kFirstReadingEdit + j)->setText(QString::fromStdString(readings[j]));
  platform::GetDlgItemAs<QLineEdit>(this, res::kCarbonationEdit)->setText(QString::fromStdString(carbonation));
  ConnectButtons(this);
}

void XgsjView::OnBnClickedOk() {
  // Each reading from 0 to 81 keeps its typed text. An empty or out-of-range reading becomes "00",
  // and each out-of-range one shows its own message, so three bad readings show three messages.
  constexpr int kMaxDialogReading = 81;
  for (int j = 0; j < kReadingsPerArea; ++j) {
    const std::string text = ControlText(this, res::kFirstReadingEdit + j);
    const std::optional<int> value = TypedWholeNumber(text);
    if (text.empty()) {
      m_strReadings[j] = "00";
    } else if (!value || *value < 0 || *value > kMaxDialogReading) {
      m_strReadings[j] = "00";
      ShowMessage(msg::kReadingNotInRange);
    } else {
      m_strReadings[j] = text;
    }
  }
  const std::string carbonation = ControlText(this, res::kCarbonationEdit);
  const std::optional<double> depth = TypedDecimal(carbonation);
  // Depth must be at least 0 and below 10; 10 itself becomes "00", whereas PlxgView accepts 10.
  if (carbonation.empty()) {
    m_strCarbonation = "00";
  } else if (!depth || *depth < 0 || *depth >= 10) {
    m_strCarbonation = "00";
    ShowMessage(msg::kCarbonationNotInRange);
  } else {
    m_strCarbonation = carbonation;
  }
  // The dialog is accepted even after a message; m_strReadings and m_strCarbonation hold the
  // checked texts.
  accept();
}

// ---- PlxgView ----

PlxgView::PlxgView(QWidget* parent) : CDialogEx(parent, false, false) {
  platform::BuildDialogControls(this, res::kPlxgTemplate);
  ConnectButtons(this);
}

void PlxgView::OnBnClickedOk() {
  // Each failed check shows its field's message and keeps the dialog open. Order is checked only
  // after all three parse: min 60 with max 40 gives the limit error.
  const std::optional<int> min = TypedWholeNumber(ControlText(this, res::kMinReboundEdit));
  if (!min || *min < 0 || *min > 100) {
    ShowMessage(msg::kMinReboundOutOfRange);
    return;
  }
  const std::optional<int> max = TypedWholeNumber(ControlText(this, res::kMaxReboundEdit));
  if (!max || *max < 0 || *max > 100) {
    ShowMessage(msg::kMaxReboundOutOfRange);
    return;
  }
  const std::string carbonation = ControlText(this, res::kBatchCarbonationCombo);
  const std::optional<double> depth = TypedDecimal(carbonation);
  if (!depth || *depth < 0 || *depth > 10) {
    ShowMessage(msg::kCarbonationOutOfRange);
    return;
  }
  if (*max < *min) {
    ShowMessage(msg::kLimitError);
    return;
  }
  // The members change only once every check has passed.
  m_nMin = *min;
  m_nMax = *max;
  m_strCarbonation = carbonation;
  m_nAllAreas = platform::GetDlgItemAs<QCheckBox>(this, res::kAllAreasCheck)->isChecked() ? 1 : 0;
  m_nAllMembers = platform::GetDlgItemAs<QCheckBox>(this, res::kAllMembersCheck)->isChecked() ? 1 : 0;
  accept();
}

// ---- plzjcqView ----

plzjcqView::plzjcqView(QWidget* parent) : CDialogEx(parent, false, false) {
  platform::BuildDialogControls(this, res::kPlzjcqTemplate);
  auto* edit = platform::GetDlgItemAs<QLineEdit>(this, res::kAreaCountEdit);
  // The validator admits digits only, so the text is empty or all digits, and TypedCount gives
  // LLONG_MAX when the digits exceed int.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  ConnectButtons(this);
}

void plzjcqView::OnBnClickedOk() {
  const std::string text = ControlText(this, res::kAreaCountEdit);
  if (text.empty()) {
    ShowMessage(msg::kEnterValue);
    // Empty text shows a message and still accepts, with a count of 0.
    m_nCount = 0;
  } else {
    m_nCount = TypedCount(text);
  }
  accept();
}
