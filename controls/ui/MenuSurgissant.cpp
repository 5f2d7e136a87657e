#include "controls/ui/MenuSurgissant.h"

#include <wx/menu.h>
#include <wx/window.h>

std::function<int(wxWindow&, wxMenu&)>& ChoixMenuSurgissant() {
    static std::function<int(wxWindow&, wxMenu&)> choix = [](wxWindow& f, wxMenu& m) {
        return f.GetPopupMenuSelectionFromUser(m);
    };
    return choix;
}
