#include "model_tools/ui/CFontes.h"

#include <wx/fontenum.h>

wxFont CDescriptionFonte::Creer() const {
    wxFontInfo info(wxSize(0, hauteur));
    info.FaceName(face).Family(wxFONTFAMILY_SWISS);
    if (graisse >= 700) info.Bold();
    return wxFont(info);
}

wxString CFontes::FaceArial() {
    static const wxString face = [] {
        for (const wxString nom : {"Arial", "Liberation Sans"})
            if (wxFontEnumerator::IsValidFacename(nom)) return nom;
        return wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)).GetFaceName();
    }();
    return face;
}

CFontes::CFontes() {
    static const int tailles[NOMBRE][2] = {
        {50, 700}, {35, 700}, {24, 700}, {18, 700}, {14, 700},  {18, 0},   {14, 0},
        {12, 0},   {10, 0},   {8, 0},    {6, 0},    {120, 700}, {90, 700}, {90, 0},
        {90, 0},   {70, 0},   {60, 0},   {70, 0},   {60, 0},    {70, 0},   {30, 0}};
    const wxString face = FaceArial();
    for (int i = 0; i < NOMBRE; ++i) {
        fontes_[static_cast<size_t>(i)].hauteur = tailles[i][0];
        fontes_[static_cast<size_t>(i)].graisse = tailles[i][1];
        fontes_[static_cast<size_t>(i)].face = face;
    }
}

const CDescriptionFonte& CFontes::Description(int slot) const {
    return fontes_[slot >= 0 && slot < NOMBRE ? static_cast<size_t>(slot) : 0];
}
