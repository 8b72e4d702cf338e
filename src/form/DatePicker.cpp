/*
 * Shows a member's date text in a date picker without firing its change signals. The text is read
 * in the picker's display format, then in the system locale's short format. Empty or unreadable
 * text shows a blank at the picker's minimum date.
 */
#include "form/DatePicker.h"

#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QSignalBlocker>

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A date text as the picker shows dates, or as the user's locale writes them.
QDate ParseDate(const QDateEdit& picker, const std::string& text) {
  QDate date = QDate::fromString(ToQt(text), picker.displayFormat());
  if (!date.isValid()) date = QLocale::system().toDate(ToQt(text), QLocale::ShortFormat);
  return date;
}

}  // namespace

void ShowDate(QDateEdit* picker, const std::string& text) {
  if (!picker) return;
  const QSignalBlocker blocker(picker);
  const QDate date = text.empty() ? QDate() : ParseDate(*picker, text);
  if (date.isValid()) {
    picker->setDate(date);
    return;
  }
  // QDateEdit shows the special value text at its minimum date, so a single space reads as a blank
  // field.
  if (picker->specialValueText().isEmpty()) picker->setSpecialValueText(QStringLiteral(" "));
  picker->setDate(picker->minimumDate());
}

