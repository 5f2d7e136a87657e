// A one-line pop-up in the tooltip colours that never takes the activation: shown after a delay
// or at once, hidden when clicked or when the mouse is over neither it nor its parent (a watch
// timer looks every 200 ms). The tree combo boxes share one instance (Partage), created by the
// first drop-down list that needs it; it goes with the window it was created under, and the
// next list creates it again.
#pragma once

#include <wx/font.h>
#include <wx/popupwin.h>
#include <wx/timer.h>

class CPopupText : public wxPopupWindow {
public:
    static constexpr int TIMER_AFFICHAGE = 1;
    static constexpr int TIMER_SURVEILLANCE = 2;
    static constexpr int PERIODE_SURVEILLANCE = 200;  // ms
    static constexpr int OPTION_BORD_DROIT = 1;       // keep the right edge when the text changes

    CPopupText();
    ~CPopupText() override;

    // Creates the hidden window at (x, y) of the screen. False when it cannot be created.
    bool Creer(int x, int y, wxWindow* parent, int options = 0);

    // Sets the text and sizes the window to it plus the margins (4 pixels a side), keeping its
    // top edge and its left edge (its right edge with OPTION_BORD_DROIT).
    void SetTexte(const wxString& texte);
    const wxString& GetTexte() const { return texte_; }
    // Shows the window after delai ms (at once for 0) and starts the watch timer.
    void AfficherApres(int delai);
    // Stops both timers and hides the window.
    void Annuler();
    // True when the watch timer hid the window since the last AfficherApres.
    bool Annule() const { return annule_; }

    // The shared instance, nullptr until created; CreerPartage creates it under the parent
    // when missing and answers it.
    static CPopupText* Partage();
    static CPopupText* CreerPartage(wxWindow* parent);

private:
    void SurPeinture(wxPaintEvent& e);
    void SurTimer(wxTimerEvent& e);
    void SurClic(wxMouseEvent& e);

    int margeX_ = 4, margeY_ = 4;
    wxFont police_;
    int options_ = 0;
    wxTimer timerAffichage_, timerSurveillance_;
    bool annule_ = false;
    wxString texte_;
};
