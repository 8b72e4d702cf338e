/*
 * Shows a CurveTableEditor's rows as green cells and lets one cell at a time be edited in place by
 * a text edit laid over it. The editor owns the data: after each change the view redraws the rows,
 * or the one edited cell, from Rows(). The equation combo decides whether parameter D is shown and
 * which template form is chosen. OK first ends any open cell edit and passes parameters A to D to
 * the editor. Unless the editor answers StaysOpen, OK then runs the recompute callback and
 * accepts.
 */
#include "dialogs/Bjqx_TxView.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

#include "app/Records.h"
#include "dialogs/ReportListView.h"
#include "res/CurveEditorTemplates.h"
#include "tables/StandardTables.h"

namespace {

// Every cell of the table is black on this green, RGB(131,175,155).
const QColor kCellBackground(131, 175, 155);

// Room a heading keeps on each side of its text.
constexpr int kHeadingMargin = 6;

// A new item is made on each call; setItem gives it to the table in place of whatever item the
// cell held.
QTableWidgetItem* CellItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setTextAlignment(Qt::AlignCenter);
  item->setBackground(kCellBackground);
  item->setForeground(Qt::black);
  return item;
}

}  // namespace

Bjqx_TxView::Bjqx_TxView(QWidget* parent, const std::string& tableType,
                         const std::string& templateText, std::function<void()> recompute)
    : ToolDialog(parent, res::kBjqxTxTemplate),
      m_editor(tableType, templateText),
      m_recompute(std::move(recompute)) {

  m_listTable = CreateReportListView(this, res::kBjqxTxList);

  // The cell editor keeps the Enter key, so Enter never reaches OK.
  m_editCell = new QPlainTextEdit(m_listTable->viewport());
  platform::SetControlId(m_editCell, res::kBjqxTxCellEdit);
  // The edit is a child of the table's viewport, so its geometry uses the same coordinates that
  // visualItemRect gives in BeginCellEdit.
  m_editCell->setGeometry(0, 0, 20, 5);
  m_editCell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_editCell->hide();
  // The filter sees the edit lose focus, and that commits the edit through EndCellEdit.
  m_editCell->installEventFilter(this);

  m_comboEquation = platform::GetDlgItemAs<QComboBox>(this, res::kBjqxTxEquationCombo);
  m_comboEquation->setInsertPolicy(QComboBox::NoInsert);

  auto button = [this](int id) { return platform::GetDlgItemAs<QPushButton>(this, id); };
  connect(button(res::kBjqxTxSave), &QPushButton::clicked, this, [this] { SaveToCustomCurve(); });
  connect(button(res::kBjqxTxAddRow), &QPushButton::clicked, this, [this] { AddTableRow(); });
  connect(button(res::kBjqxTxClear), &QPushButton::clicked, this, [this] { ClearTable(); });
  connect(button(res::kBjqxTxOk), &QPushButton::clicked, this, [this] { OnOK(); });
  connect(button(res::kBjqxTxCancel), &QPushButton::clicked, this, [this] { reject(); });
  connect(m_listTable, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { BeginCellEdit(row, column); });
  // Mouse and keyboard alike choose the template.
  connect(m_comboEquation, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int index) { OnEquationCloseUp(index); });
  // Called last, once the list, the cell edit and the combo exist, since OnInitDialog uses all
  // three.
  OnInitDialog();
}

void Bjqx_TxView::OnInitDialog() {
  QFont font(QStringLiteral("宋体"));
  font.setStyleHint(QFont::Serif);
  font.setPointSize(15);
  m_listTable->setFont(font);
  // Without a layout for the table type, the column count, headings and widths are left as the
  // template made them.
  if (const CurveTableLayout* layout = m_editor.Layout()) {
    m_listTable->setColumnCount(layout->columnCount);
    QStringList headings;
    for (int c = 0; c < layout->columnCount; ++c) headings << QString::fromUtf8(layout->headings[c]);
    m_listTable->setHorizontalHeaderLabels(headings);
    // A heading wider than its column in the list's font widens the column.
    const QFontMetrics metrics(font);
    // Column 0 takes keyWidth and the others valueWidth, unless the heading plus 12 pixels is
    // wider: a 90-pixel heading over an 80-wide column gives 102.
    for (int c = 0; c < layout->columnCount; ++c)
      m_listTable->setColumnWidth(c, std::max(c == 0 ? layout->keyWidth : layout->valueWidth,
                                              metrics.horizontalAdvance(headings[c]) + 2 * kHeadingMargin));
  }
  ShowRows();
  // D belongs to the fourth template only.
  OnEquationCloseUp(m_comboEquation->currentIndex());
}

void Bjqx_TxView::ShowRows() {
  const CurveTableRows& rows = m_editor.Rows();
  // Rows beyond the editor's are dropped and every cell present gets a fresh item, so the list
  // follows Rows() after a clear or an added row.
  m_listTable->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) m_listTable->setItem(r, c, CellItem(rows[r][c]));
}

void Bjqx_TxView::SaveToCustomCurve() { m_editor.SaveToCustomCurve(); }

void Bjqx_TxView::AddTableRow() {
  // The list is redrawn only when the editor reports that a row was added.
  if (m_editor.AddTableRow()) ShowRows();
}

void Bjqx_TxView::ClearTable() {
  m_editor.ClearTable();
  ShowRows();
}

void Bjqx_TxView::BeginCellEdit(int row, int column) {
  QTableWidgetItem* item = m_listTable->item(row, column);
  // A double-click on a cell without an item starts no edit.
  if (!item) return;
  m_editRow = row;
  m_editColumn = column;
  m_editCell->setGeometry(m_listTable->visualItemRect(item));
  m_editCell->setFont(m_listTable->font());
  m_editCell->setPlainText(item->text());
  m_editCell->show();
  m_editCell->setFocus();
  m_editCell->selectAll();
}

void Bjqx_TxView::EndCellEdit() {
  // Hiding the edit can move focus away and re-enter here; because the edit is already hidden,
  // that second call does nothing.
  if (!m_editCell->isVisible()) return;
  // Line breaks typed with Enter are no part of a number or key.
  QString text = m_editCell->toPlainText();
  text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  m_editCell->hide();
  // The editor decides what the cell keeps. Only that cell is redrawn from the stored text, and
  // only while the row and column still lie inside Rows().
  m_editor.EndCellEdit(m_editRow, m_editColumn, text.toStdString());
  const CurveTableRows& rows = m_editor.Rows();
  if (m_editRow >= 0 && m_editRow < static_cast<int>(rows.size()) && m_editColumn >= 0 &&
      m_editColumn < static_cast<int>(rows[m_editRow].size()))
    m_listTable->setItem(m_editRow, m_editColumn, CellItem(rows[m_editRow][m_editColumn]));
}

bool Bjqx_TxView::eventFilter(QObject* watched, QEvent* event) {
  // The base result is still returned, so the focus event goes on to the edit.
  if (watched == m_editCell && event->type() == QEvent::FocusOut) EndCellEdit();
  return ToolDialog::eventFilter(watched, event);
}

void Bjqx_TxView::OnEquationCloseUp(int index) {
  // Index -1, meaning no template is chosen, hides D.
  const bool usesD = index >= 0 && TemplateFormUses(index, TemplatePart::D);
  platform::GetDlgItem(this, res::kBjqxTxStaticD)->setVisible(usesD);
  platform::GetDlgItem(this, res::kBjqxTxEditD)->setVisible(usesD);
  ChooseTemplateForm(index);
}

void Bjqx_TxView::OnOK() {
  // Ends an open cell edit first, so a value typed but not yet committed counts.
  EndCellEdit();
  std::array<std::string, 4> parameters;
  const int ids[] = {res::kBjqxTxEditA, res::kBjqxTxEditB, res::kBjqxTxEditC, res::kBjqxTxEditD};
  for (int p = 0; p < 4; ++p) parameters[p] = ItemText(ids[p]);
  // With StaysOpen the dialog stays open and nothing is recomputed.
  if (m_editor.OnOK(parameters) == CurveTableEditor::OkResult::StaysOpen) return;
  if (m_recompute) m_recompute();
  accept();
}
