#pragma once
// The report-style list views of the curve editor and the batch dialog: a
// table in the place the dialog's template keeps for it, with grid lines and
// full-row selection, edited only by the dialog's own code.
#include <QTableWidget>

// Replaces the template's placeholder `id` of `dialog` by the list view.
QTableWidget* CreateReportListView(QWidget* dialog, int id);
