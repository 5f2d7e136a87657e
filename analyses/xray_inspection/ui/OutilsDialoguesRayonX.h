#pragma once
// What the two X-ray inspection dialogs share: a control's text, the selected row of a report
// list, the width of that list, and their keys (Enter adds the record unless a button has the
// focus; Escape does nothing).

#include <functional>
#include <string>

class wxKeyEvent;
class wxListCtrl;
class wxWindow;

// The text of an edit, or the label of another control ("" when there is none).
std::string TexteDeControle(const wxWindow& fenetre, int id);
// The first selected row, or the number of rows when none is.
int LigneSelectionnee(const wxListCtrl& liste);
// The list made at least as wide as all its columns together (its frame and a vertical scroll
// bar beside them), and the dialog it is in grown to hold it: no header is cut by the list's edge.
void LargeurListeSelonColonnes(wxListCtrl& liste);
// The dialogs' key hook.
void ToucheDialogueRayonX(wxWindow& dialogue, wxKeyEvent& e, const std::function<void()>& ajouter);
