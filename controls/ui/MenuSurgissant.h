// The item chosen in a pop-up menu shown at the cursor over a window: its window id, or
// wxID_NONE when the menu is dismissed. Tests replace the chooser to answer without a menu loop.
#pragma once

#include <functional>

class wxMenu;
class wxWindow;

std::function<int(wxWindow& fenetre, wxMenu& menu)>& ChoixMenuSurgissant();
