#include "analyses/xray_inspection/ui/OutilsDialoguesRayonX.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/window.h>

std::string TexteDeControle(const wxWindow& fenetre, int id) {
    const wxWindow* w = fenetre.FindWindow(id);
    if (w == nullptr) return std::string();
    if (auto* t = dynamic_cast<const wxTextCtrl*>(w)) return t->GetValue().utf8_string();
    return w->GetLabel().utf8_string();
}

int LigneSelectionnee(const wxListCtrl& liste) {
    const long i = liste.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return i >= 0 ? static_cast<int>(i) : liste.GetItemCount();
}

void LargeurListeSelonColonnes(wxListCtrl& liste) {
    int colonnes = 0;
    for (int c = 0; c < liste.GetColumnCount(); ++c) colonnes += liste.GetColumnWidth(c);
    // The frame: what the window takes around its client area.
    const int cadre = liste.GetSize().x - liste.GetClientSize().x;
    const int barre = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &liste);
    const int voulue = colonnes + std::max(cadre, 0) + std::max(barre, 16) + 4;
    const wxSize minimum = liste.GetMinSize();
    if (minimum.x >= voulue) return;
    liste.SetMinSize(wxSize(voulue, minimum.y > 0 ? minimum.y : liste.GetSize().y));
    wxWindow* dialogue = wxGetTopLevelParent(&liste);
    if (dialogue == nullptr || dialogue->GetSizer() == nullptr) return;
    const wxSize requise = dialogue->GetSizer()->GetMinSize();
    const wxSize client = dialogue->GetClientSize();
    if (client.x < requise.x || client.y < requise.y) {
        dialogue->SetMinClientSize(requise);
        dialogue->SetClientSize(
            wxSize(std::max(client.x, requise.x), std::max(client.y, requise.y)));
    }
    dialogue->Layout();
}

void ToucheDialogueRayonX(wxWindow& dialogue, wxKeyEvent& e, const std::function<void()>& ajouter) {
    const int k = e.GetKeyCode();
    if (k == WXK_ESCAPE) return;
    if ((k == WXK_RETURN || k == WXK_NUMPAD_ENTER) &&
        dynamic_cast<wxButton*>(dialogue.FindFocus()) == nullptr) {
        ajouter();
        return;
    }
    e.Skip();
}
