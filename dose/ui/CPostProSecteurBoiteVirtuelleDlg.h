// The modal projection settings (template 373) of the sector post-processing: the radius of the
// sphere of facets (its centre shown, fixed), or the edges, centre and face resolution of the
// mapping box; both can be taken from the selected node's world box (3337).
#pragma once

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "foundation/CDPoint.h"

class CComposant;
class wxSlider;
class wxTextCtrl;

class CPostProSecteurBoiteVirtuelleDlg : public wxDialog {
public:
    static constexpr int IDD = 373;

    // The values are shown as given; OK keeps what was typed.
    CPostProSecteurBoiteVirtuelleDlg(wxWindow* parent, bool sphere, double dimensions[3],
                                     const CDPoint& centre, int resolution, CComposant* noeud);

    void OnDepuisComposant();
    void SetPositionResolution(int position);

    double dimensions[3] = {-1, -1, -1};
    CDPoint centre;
    int resolution = 128;

private:
    void Afficher();
    void Lire(int id);

    bool sphere_;
    CComposant* noeud_;
    wxTextCtrl* edits_[6] = {};
    wxSlider* curseur_ = nullptr;
    CButtonVE_Image ok_, annuler_, depuis_;
};
