#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "gras_gmsh/gras/CProjetGRAS.h"
#include "platform/Ressources.h"

wxSizer* BoutonsEtapeGRAS(wxDialog* dialogue, CButtonVE_Image& precedent, int idPrecedent, CButtonVE_Image& suivant,
                          int idSuivant, CButtonVE_Image& annuler) {
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    precedent.Create(dialogue, idPrecedent, Texte(81547));
    suivant.Create(dialogue, idSuivant, Texte(81548), BS_DEFPUSHBUTTON);
    annuler.Create(dialogue, wxID_CANCEL, Texte(81517));
    for (CButtonVE_Image* b : {&precedent, &suivant, &annuler}) boutons->Add(b, 0, wxALL, 4);
    return boutons;
}

void RemplirUnitesGRAS(wxChoice* liste, bool longueur, int selection) {
    liste->Clear();
    for (int i = 0;; ++i) {
        const std::string u = longueur ? CProjetGRAS::UniteLongueur(i) : CProjetGRAS::UniteEnergie(i);
        if (u.empty()) break;
        liste->Append(u);
    }
    liste->SetSelection(selection >= 0 && selection < static_cast<int>(liste->GetCount()) ? selection : wxNOT_FOUND);
}
