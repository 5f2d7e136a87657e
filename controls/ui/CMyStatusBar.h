// The main frame's status bar: every pane drawn by its XPaneInfo (text with its own font and
// colours in two states, bitmap, or the host of a progress control; scrolling and repeating
// contents), the whole bar painted off-screen and copied at once. The first bar made is the
// process-wide instance: pane progress controls are its children, and the pane-0 progress of
// long computations (platform/Interface.h) is shown in it.
#pragma once

#include "controls/CVoletsBarreEtat.h"

#include <wx/bitmap.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <string>
#include <vector>

class CMyStatusBar : public wxStatusBar {
public:
    CMyStatusBar();
    ~CMyStatusBar() override;

    // Creates the visible bar at the bottom of the parent with the indicators, then
    // gives pane 0 the class-library style. On failure shows message 34763 and answers false.
    bool Creer(wxWindow* parent, const std::vector<unsigned>& ids, unsigned stylePane0);
    // The panes: one per id, each with default pane information; an indicator id's pane shows
    // the text of that string number as its own text.
    void DefinirVolets(const std::vector<unsigned>& ids);

    // std::invalid_argument outside 0 .. count-1.
    XPaneInfo& GetVolet(int index) { return volets.GetVolet(index); }
    void SetTexteVolet(int index, const std::string& actif, const std::string& inactif);
    void SetLargeurVolet(int index, int largeur);
    void SetStylePaneau(int index, unsigned style);  // class-library style, keeps id and width
    // XPaneInfo::SetStyle on the pane, then the bar is repainted without erasing.
    void SetStyleVolet(int index, std::uint32_t style);
    CVoletsBarreEtat& Volets() { return volets; }

    // Places the progress controls and repaints the whole bar at once.
    void OnPaint();
    // The bar drawn into a bitmap of its client size (what painting copies to the screen).
    wxBitmap Rendu();
    // Caps, num and scroll lock states (the bar reads them itself when idle).
    void ActualiserIndicateurs(bool majuscules, bool numerique, bool defilement);
    bool AnimationActive() const { return minuterie.IsRunning(); }
    bool PoigneeDessinee() const;

    static CMyStatusBar* Instance();
    // Pane 0 of the instance as a progress bar: range, step 1, position 0; moved; back to text.
    // Nothing without an instance.
    static void DebutProgression(int minimum, int maximum);
    static void PositionProgression(int position);
    static void FinProgression();

    static constexpr int ID_MINUTERIE = 20000;

private:
    void SurPeinture(wxPaintEvent& e);
    void SurMinuterie(wxTimerEvent& e);
    void SurRepos(wxIdleEvent& e);
    void Dessiner(wxDC& dc);
    void DessinerTexte(wxDC& dc, int index, const wxRect& r, bool actif);
    void DessinerBitmap(wxDC& dc, int index, const wxRect& r);
    void PlacerProgressions();
    void AppliquerLargeurs();

    CVoletsBarreEtat volets;
    std::vector<int> largeursBase;  // each pane's own width, below which its text never shrinks it
    wxWindow* parent = nullptr;
    wxTimer minuterie;
    bool voletActif = true;  // enabled state of the pane being drawn
};
