#pragma once
// Names longer than their box read from their first character: an edit or an
// editable combo box that the program fills shows the start of the text, as
// after Home, where it would otherwise scroll to the end.
class QComboBox;
class QLineEdit;

void ShowFromStart(QLineEdit* edit);
// Only an editable box has a line edit to scroll; a list-only box draws its
// text from the start anyway. A box that tips its whole text has its tip
// brought up to date.
void ShowFromStart(QComboBox* box);
// For a box with items wider than itself: from now on an item the user picks
// shows from its start too, and the box's tooltip is its whole text while
// the box is too narrow to show it (empty otherwise).
void ShowLongItemsFromStart(QComboBox* box);
