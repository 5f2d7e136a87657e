#include "analyses/xray_inspection/ui/OutilsDialoguesRayonX.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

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

void ToucheDialogueRayonX(wxWindow& dialogue, wxKeyEvent& e, const std::function<void()>& ajouter) {
  const int k = e.GetKeyCode();
  if (k == WXK_ESCAPE) return;
  if ((k == WXK_RETURN || k == WXK_NUMPAD_ENTER) && dynamic_cast<wxButton*>(dialogue.FindFocus()) == nullptr) {
    ajouter();
    return;
  }
  e.Skip();
}
