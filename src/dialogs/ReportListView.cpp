/*
 * Makes the table a child of the dialog, gives it the placeholder's geometry and then the control
 * id, so later lookups by that id find the table; with no placeholder the table keeps its default
 * geometry.
 */
#include "dialogs/ReportListView.h"

#include <QHeaderView>

#include "platform/qt/DialogTemplate.h"

QTableWidget* CreateReportListView(QWidget* dialog, int id) {
  auto* list = new QTableWidget(dialog);
  if (QWidget* placeholder = platform::GetDlgItem(dialog, id)) {
    list->setGeometry(placeholder->geometry());
    delete placeholder;
  }
  platform::SetControlId(list, id);
  list->setShowGrid(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->verticalHeader()->hide();
  list->show();
  return list;
}
