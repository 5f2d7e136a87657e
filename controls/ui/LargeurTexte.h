// Widths that follow the text they hold: a list column or a status-bar pane is given at least
// its text's width in the control's own font, so that a longer translation or a larger
// desktop font never cuts its header.
#pragma once

#include <wx/listctrl.h>
#include <wx/window.h>

// The larger of `largeur` and the width of `texte` in the window's font plus `marge` pixels
// (the padding and the sort arrow of a header).
inline int LargeurPourTexte(const wxWindow& w, const wxString& texte, int largeur, int marge = 24) {
    const int t = w.GetTextExtent(texte).x + marge;
    return t > largeur ? t : largeur;
}

// InsertColumn with a width of at least the header's text.
inline long InsererColonne(wxListCtrl& liste, long colonne, const wxString& titre, int format,
                           int largeur) {
    return liste.InsertColumn(colonne, titre, format, LargeurPourTexte(liste, titre, largeur));
}
