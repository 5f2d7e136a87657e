// A docking bar that the user resizes by dragging its inner edge, with separate sizes for top or
// bottom docking, side docking and floating, a caption with a close button, and its sizes kept
// in the profile between runs (CEtatBarreRedim). The bar is a pane of the frame's wxAUI manager:
// the manager draws the caption, the close button and the sashes; the bar records the size it
// is given wherever it sits and gives the manager back the stored size.
#pragma once

#include "controls/CEtatBarreRedim.h"

#include <wx/aui/framemanager.h>
#include <wx/panel.h>

// Alignment bits of the bar style.
constexpr long CBRS_ALIGN_LEFT = 0x1000;
constexpr long CBRS_ALIGN_TOP = 0x2000;
constexpr long CBRS_ALIGN_RIGHT = 0x4000;
constexpr long CBRS_ALIGN_BOTTOM = 0x8000;
constexpr long CBRS_ALIGN_ANY = 0xF000;

class CSizingControlBar : public wxPanel, public CEtatBarreRedim {
public:
    CSizingControlBar() = default;
    ~CSizingControlBar() override;

    // Every size := the default size; the window is a child of the frame, named nom.
    virtual bool Create(const wxString& nom, wxWindow* parent, const wxSize& tailleDefaut,
                        bool poignee, int id, long style);
    // Docks the bar on a side of the frame (dock bar 59419 top, 59420 left, 59421 right,
    // 59422 bottom) in the manager, with its caption; it may dock on the sides of dockables.
    bool Ancrer(wxAuiManager& gestionnaire, int dockBar, const wxString& titre,
                long dockables = CBRS_ALIGN_ANY);

    // Where the bar sits now: a dock bar id, or 0 floating.
    int DockBar() const;
    // The stored size of where the bar sits goes to the manager (the frame is laid out again).
    void AppliquerTaille();
    // The bar's present size is stored for where it sits.
    void MemoriserTaille();
    void ChargerEtat(const std::string& prefixe) override;      // then applies the size
    bool EnregistrerEtat(const std::string& prefixe) override;  // records the size first

    void Montrer(bool visible);  // the bar's menu command; the close button hides it
    bool EstVisible() const;
    void BasculerFlottant();  // double click: docked <-> floating
    bool Poignee() const { return poignee; }
    wxAuiManager* Gestionnaire() const { return gestionnaire; }

protected:
    wxAuiPaneInfo* Info() const;

private:
    void SurTaille(wxSizeEvent& e);
    void SurDoubleClic(wxMouseEvent& e);

    wxAuiManager* gestionnaire = nullptr;
    bool poignee = true;
    long styleBarre = 0;
    bool application = false;  // while the stored size is being applied
};
