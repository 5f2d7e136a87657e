#include "controls/ui/CColorCEdit.h"

#include "controls/ui/PixelsWx.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

CColorCEdit::CColorCEdit(wxWindow* parent, int id, const std::string& valeur,
                         const wxPoint& position, const wxSize& taille, long styleTexte)
    : wxPanel(parent, id, position, taille, wxBORDER_NONE | wxTAB_TRAVERSAL) {
    edition = new wxTextCtrl(this, id, wxString::FromUTF8(valeur.c_str(), valeur.size()),
                             wxDefaultPosition, wxDefaultSize, styleTexte | wxBORDER_NONE);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(edition, 1, wxEXPAND | wxALL, 1);
    SetSizer(s);
    SetInitialSize(taille == wxDefaultSize ? edition->GetBestSize() + wxSize(2, 2) : taille);
    Bind(wxEVT_PAINT, &CColorCEdit::SurPeinture, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { edition->SetFocus(); });
    Appliquer();
}

void CColorCEdit::Appliquer() {
    edition->SetForegroundColour(CouleurWx(texte));
    if (pinceau.IsOk()) edition->SetBackgroundColour(pinceau.GetColour());
    edition->Refresh();
    Refresh();
    Update();
}

void CColorCEdit::SetCouleurFond(COLORREF c) {
    fond = c;
    pinceau = wxBrush(CouleurWx(c));
    Appliquer();
}

void CColorCEdit::SetCouleurTexte(COLORREF c) {
    texte = c;
    Appliquer();
}

void CColorCEdit::SurPeinture(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize t = GetClientSize();
    dc.SetPen(wxPen(CouleurWx(GRIS_BORDURE)));
    dc.SetBrush(pinceau.IsOk() ? pinceau : wxBrush(GetParent()->GetBackgroundColour()));
    dc.DrawRectangle(0, 0, t.x, t.y);
}
