#include "controls/ui/ImagesCoches.h"

#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <vector>

namespace {
bool echecSimule = false;

enum Case { VIDE, DECOCHEE, COCHEE, PARTIELLE, ROUGE };

// One state drawn on the window colour, the box centred in a cote x cote square.
wxBitmap Dessiner(wxWindow* fenetre, int cote, Case c) {
    wxBitmap bmp(cote, cote, 24);
    if (!bmp.IsOk()) return bmp;
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    const wxRect r(0, 0, cote, cote);
    wxRendererNative& rendu = wxRendererNative::Get();
    switch (c) {
        case VIDE: break;
        case DECOCHEE: rendu.DrawCheckBox(fenetre, dc, r, 0); break;
        case COCHEE: rendu.DrawCheckBox(fenetre, dc, r, wxCONTROL_CHECKED); break;
        case PARTIELLE: rendu.DrawCheckBox(fenetre, dc, r, wxCONTROL_UNDETERMINED); break;
        case ROUGE:
            dc.SetPen(*wxRED_PEN);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(1, 1, cote - 2, cote - 2);
            break;
    }
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

bool Construire(wxImageList& liste, wxWindow* fenetre, int cote, const std::vector<Case>& cases) {
    liste.Create(cote, cote, false, static_cast<int>(cases.size()));
    if (echecSimule || !fenetre) return false;
    for (Case c : cases) {
        wxBitmap bmp = Dessiner(fenetre, cote, c);
        if (!bmp.IsOk() || liste.Add(bmp) < 0) {
            liste.RemoveAll();
            return false;
        }
    }
    return true;
}
}  // namespace

bool ImagesCasesArbre(wxImageList& liste, wxWindow* fenetre) {
    return Construire(liste, fenetre, 13, {VIDE, DECOCHEE, COCHEE, PARTIELLE, ROUGE});
}

bool ImagesCasesEnTete(wxImageList& liste, wxWindow* fenetre) {
    return Construire(liste, fenetre, 16, {VIDE, DECOCHEE, COCHEE});
}

void SimulerEchecImagesCoches(bool echec) { echecSimule = echec; }
