#pragma once
// A member's date text in a date picker, for the main form and the earlier view.
#include <string>

class QDateEdit;

// A member without a readable date shows a blank picker, not the last member's date.
void ShowDate(QDateEdit* picker, const std::string& text);
