// A progress bar that paints itself completely: the filled part in the bar colour, the rest in
// the background colour, and the percentage (or the window text) drawn twice, in the
// text-on-bar colour over the filled part and in the text colour over the rest, so that it reads
// over both. With PBS_VERTICAL it fills upwards and the text reads upwards; with PBS_MARQUEE a band
// moves to and fro on the control's own timer. The state and its answers are CProgressionTexte's.
//
//     auto* p = new CTextProgressCtrl(this, 1234);
//     p->SetRange(0, 100); p->SetBkColor(0xFFFFFF); p->SetBarColor(0x00FF00); p->SetTextColor(0);
//     p->SetPos(50);                                  // shows "50%"
//     p->SetMarquee(true, 50);                        // a moving band, one step every 50 ms
#pragma once

#include "controls/CProgressionTexte.h"

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <string>

class CTextProgressCtrl : public wxWindow {
public:
    // style: PBS_VERTICAL, PBS_MARQUEE (the progress-bar style bits).
    CTextProgressCtrl(wxWindow* parent, int id, std::uint32_t style = 0,
                      const wxPoint& position = wxDefaultPosition,
                      const wxSize& taille = wxDefaultSize);
    ~CTextProgressCtrl() override;

    // The progress-bar messages (every change of the position or a colour repaints at once).
    std::int32_t SetRange(int bas, int haut) { return etat.SetRange(bas, haut); }
    std::int32_t SetRange32(int bas, int haut) { return etat.SetRange(bas, haut); }
    int GetRange(bool bas, PBRANGE* plage = nullptr) const { return etat.GetRange(bas, plage); }
    int SetPos(int position);
    int DeltaPos(int increment);
    int SetStep(int pas) { return etat.SetStep(pas); }
    int StepIt();
    int GetPos() const { return etat.GetPos(); }
    COLORREF SetBarColor(COLORREF c);
    COLORREF SetBkColor(COLORREF c);
    // On: the marquee style and its timer every `intervalleMs`; off: both stop. The percentage
    // is switched off either way. Answers `on`.
    int SetMarquee(bool on, int intervalleMs);
    // The control's own messages.
    COLORREF GetBarColor() const { return etat.GetBarColor(CouleursSysteme()); }
    COLORREF GetBkColor() const { return etat.GetBkColor(CouleursSysteme()); }
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return etat.GetTextColor(CouleursSysteme()); }
    COLORREF SetTextBkColor(COLORREF c);
    COLORREF GetTextBkColor() const { return etat.GetTextBkColor(CouleursSysteme()); }
    int SetShowPercent(bool oui);
    int SetAlignment(int alignement);   // 0 left (vertical: bottom), 2 right (top), else centred
    void SetMarqueeBand(int pourcent);  // kept within 0..100

    const CProgressionTexte& Etat() const { return etat; }
    bool MarqueeActive() const { return minuterie.IsRunning(); }
    // The control as it paints itself; an empty range paints nothing (answers false).
    bool Rendu(wxBitmap& image);
    // The interior (inside the sunken edge) in client coordinates.
    RectVE Interieur() const;
    static CouleursSystemeProgression CouleursSysteme();

private:
    void Repeindre();
    void SurPeinture(wxPaintEvent& e);
    void SurMinuterie(wxTimerEvent& e);
    wxSize DoGetBestSize() const override { return wxSize(200, 20); }

    CProgressionTexte etat;
    wxTimer minuterie;
};
