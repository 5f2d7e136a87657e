#pragma once
// Text cells of the tab-separated reports read by a spreadsheet.

#include <string>

// Tabs and line ends become blanks (they would shift the columns), and a leading "=", "+", "-"
// or "@" gets a "'" so that the spreadsheet shows the text, not a formula.
std::string CelluleTableur(std::string t);
