/*
 * Shows a small text window, at once or after a delay, and hides it when the mouse goes elsewhere.
 * Creer comes first, SetTexte then fits the window to its text, and AfficherApres starts the
 * timers: one shows the window, the other keeps checking what lies under the mouse. That check and
 * clicks both end in Annuler. CreerPartage keeps one popup for common use.
 */
#include "controls/ui/CPopupText.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {
CPopupText* partage = nullptr;
}

CPopupText::CPopupText()
    : police_(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      timerAffichage_(this, TIMER_AFFICHAGE),
      timerSurveillance_(this, TIMER_SURVEILLANCE) {}

CPopupText::~CPopupText() {
    timerAffichage_.Stop();
    timerSurveillance_.Stop();
    // A parent destroys its child windows, so the shared popup can go without its users knowing;
    // clearing partage lets CreerPartage build another.
    if (partage == this) partage = nullptr;
}

bool CPopupText::Creer(int x, int y, wxWindow* parent, int options) {
    options_ = options;
    if (!wxPopupWindow::Create(parent, wxBORDER_SIMPLE)) return false;
    SetFont(police_);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetSize(x, y, 1, 1);
    Bind(wxEVT_PAINT, &CPopupText::SurPeinture, this);
    Bind(wxEVT_TIMER, &CPopupText::SurTimer, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
        Bind(type, &CPopupText::SurClic, this);
    return true;
}

void CPopupText::SetTexte(const wxString& texte) {
    texte_ = texte;
    wxClientDC dc(this);
    dc.SetFont(police_);
    wxCoord l = 0, h = 0;
    // A blank stands in for an empty text to keep the height of one line; the width then falls to
    // the margins alone.
    dc.GetTextExtent(texte.empty() ? wxString(" ") : texte, &l, &h);
    if (texte.empty()) l = 0;
    const wxRect avant = GetRect();
    wxRect r(avant.GetPosition(), wxSize(l + 2 * margeX_, h + 2 * margeY_));
    // Keeps the right edge in place: a window at x = 100, 50 wide, that grows to 80 moves to x =
    // 70 and still ends at 149.
    if (options_ & OPTION_BORD_DROIT) r.x = avant.GetRight() + 1 - r.width;
    SetSize(r);
    Refresh();
}

void CPopupText::AfficherApres(int delai) {
    timerSurveillance_.Stop();
    // Runs during the delay too, so a mouse that leaves the parent early cancels the popup before
    // it appears.
    timerSurveillance_.Start(PERIODE_SURVEILLANCE);
    annule_ = false;
    if (delai > 0) timerAffichage_.StartOnce(delai);
    else {
        Show();
        Refresh();
        Update();
    }
}

void CPopupText::Annuler() {
    timerAffichage_.Stop();
    timerSurveillance_.Stop();
    Hide();
}

void CPopupText::SurPeinture(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
    dc.Clear();
    dc.SetFont(police_);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(texte_, wxRect(GetClientSize()), wxALIGN_CENTER);
}

void CPopupText::SurTimer(wxTimerEvent& e) {
    if (e.GetId() == TIMER_AFFICHAGE) {
        Show();
        Refresh();
        Update();
    } else if (e.GetId() == TIMER_SURVEILLANCE && GetParent()) {
        wxWindow* sous = wxFindWindowAtPoint(wxGetMousePosition());
        if (sous != this && sous != GetParent()) {
            // Set here and not in Annuler, so a click does not raise it.
            annule_ = true;
            Annuler();
        }
    }
}

void CPopupText::SurClic(wxMouseEvent& e) {
    Annuler();
    e.Skip();
}

CPopupText* CPopupText::Partage() { return partage; }

CPopupText* CPopupText::CreerPartage(wxWindow* parent) {
    if (!partage) {
        auto* p = new CPopupText();
        if (!p->Creer(0, 0, parent)) {
            delete p;
            return nullptr;
        }
        // Stored only after Creer succeeds, so a failed attempt can be repeated.
        partage = p;
    }
    return partage;
}
