#pragma once

// Loads the seventeen standard table files from the program directory in their
// fixed order, reporting each one that cannot be opened.
void LoadAllStandardTables();
